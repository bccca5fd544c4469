/*
 * Turns a program's table of commands into a completion script for bash, zsh or fish, and supplies
 * the `completion` command that prints it. levelsOf flattens the tree of commands into a list of
 * levels, leaving out hidden commands; the chosen shell's function then writes the levels as data
 * and adds a fixed walker with the program's names filled in. bash and zsh share the arrays that
 * `tables` writes, while fish gets one `complete` line per command and option. Files and folders
 * travel through the levels as marks among the ordinary words, and each script has to turn these
 * into its shell's own path completion.
 */
#include "tovrin/app/shell_completion.hpp"

#include <algorithm>
#include <iostream>

// Each script holds the table as data (the commands of each command, the options each takes, the
// values of options and words) and a short walker in the shell's own language that reads the
// command line typed so far: it follows the command names, skips the value of an option that takes
// one, and stops taking options after "--". Levels are named by the command line that reaches
// them ("tovrin store items"), so no key is ever empty.

namespace tovrin::app {

// The match is exact, so "Bash" gives nothing; completionCommand turns nothing into a usage error.
std::optional<Shell> shellNamed(std::string_view name) {
    if (name == "bash") {
        return Shell::bash;
    }
    if (name == "zsh") {
        return Shell::zsh;
    }
    if (name == "fish") {
        return Shell::fish;
    }
    return std::nullopt;
}

namespace {

// The marks share space-separated lists with real choices, so no choice may be spelled like one;
// the zsh script drops every word that begins with "@". The bash and zsh templates spell the marks
// out again and must change along with these.
constexpr std::string_view filesMark = "@files";
constexpr std::string_view foldersMark = "@folders";
constexpr std::string_view helpSummary = "Show the help of the program or of a command.";

// Empty parts are dropped: "a,,b" gives "a" and "b". The first `min` turns npos into the text's
// size, and the second keeps remove_prefix within the text when no separator is left.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(separator), text.size());
        if (end > 0) {
            parts.emplace_back(text.substr(0, end));
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return parts;
}

std::string joined(const std::vector<std::string>& words, std::string_view separator = " ") {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : std::string(separator)) + word;
    }
    return text;
}

/// What a value offers: its choices, and the marks for files or folders.
std::vector<std::string> offeredFor(const Option& option) {
    if (!option.choices.empty()) {
        return option.choices;
    }
    if (option.valueName.find('|') != std::string::npos) {
        return split(option.valueName, '|');
    }
    if (option.valueName == "FILE") {
        return {std::string(filesMark)};
    }
    if (option.valueName == "DIR") {
        return {std::string(foldersMark)};
    }
    return {};
}

std::vector<std::string> offeredFor(const Command& command) {
    std::vector<std::string> offered = command.wordChoices;
    // Looks for FILE anywhere in a word, so that "[FILE]" and "FILE..." count as well.
    if (std::ranges::any_of(split(command.words, ' '), [](std::string_view word) {
            return word.find("FILE") != std::string_view::npos;
        })) {
        offered.emplace_back(filesMark);
    }
    return offered;
}

/// One level of the command line: the program itself or one of its commands.
struct Level {
    std::string key; ///< "tovrin", "tovrin store items"
    std::vector<std::pair<std::string, std::string>> commands;
    // Borrowed pointers, which must stay valid until the script has been written.
    std::vector<const Option*> options;
    std::vector<std::string> words;
};

// Walks the tree depth first. `path` holds the commands from the program down to the present level
// and is empty for the program itself; each push is undone after the call, so the caller gets it
// back unchanged. A level is added before those below it, which puts the program's level first,
// where levelsOf expects it.
void addLevels(const Program& program, std::vector<const Command*>& path,
               std::vector<Level>& levels) {
    Level level{
        .key = program.name, .commands = {}, .options = optionsOf(program, path), .words = {}};
    for (const Command* command : path) {
        level.key += ' ' + command->name;
    }
    // Refers to the command's own list and not to `path`, so it stays valid while `path` grows and
    // shrinks in the loop below.
    const std::vector<Command>& subcommands =
        path.empty() ? program.commands : path.back()->subcommands;
    for (const Command& command : subcommands) {
        if (!command.hidden) {
            level.commands.emplace_back(command.name, command.summary);
        }
    }
    if (path.empty()) {
        // `help` is added by hand at the program's level alone; levelsOf makes the level that goes
        // with it.
        level.commands.emplace_back("help", helpSummary);
    } else {
        level.words = offeredFor(*path.back());
    }
    levels.push_back(std::move(level));
    for (const Command& command : subcommands) {
        if (!command.hidden) {
            path.push_back(&command);
            addLevels(program, path, levels);
            path.pop_back();
        }
    }
}

/// Every level, the program's first, and `help`, whose words are the program's commands.
std::vector<Level> levelsOf(const Program& program) {
    std::vector<Level> levels;
    std::vector<const Command*> path;
    addLevels(program, path, levels);
    Level help{.key = program.name + " help", .commands = {}, .options = {}, .words = {}};
    // Reads the first level before `help` is appended to the list, and leaves out its own name so
    // that `help help` is not offered.
    for (const auto& [name, summary] : levels.front().commands) {
        if (name != "help") {
            help.words.push_back(name);
        }
    }
    const std::vector<const Option*> programOptions = optionsOf(program, {});
    // The program's options must include one whose long name is "--help", since what `find`
    // returns is dereferenced directly.
    help.options.push_back(*std::ranges::find(programOptions, "--help", &Option::longName));
    levels.push_back(std::move(help));
    return levels;
}

/// Every spelling of every option that takes a value, whose next word the walkers skip.
std::vector<std::string> valuedSpellings(const std::vector<Level>& levels) {
    std::vector<std::string> spellings;
    for (const Level& level : levels) {
        for (const Option* option : level.options) {
            if (!option->isFlag()) {
                for (std::string& spelling : split(option->names, ',')) {
                    if (std::ranges::find(spellings, spelling) == spellings.end()) {
                        spellings.push_back(std::move(spelling));
                    }
                }
            }
        }
    }
    return spellings;
}

/// `text` in single quotes for bash and zsh.
std::string quoted(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

/// `text` in single quotes for fish, on one line.
std::string fishQuoted(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'' || c == '\\') {
            out += '\\';
        }
        out += c == '\n' ? ' ' : c;
    }
    return out + "'";
}

/// A shell function's name for the program: "tovrin-widgets" → "_tovrin_widgets".
std::string functionName(std::string_view program) {
    std::string name = "_";
    for (const char c : program) {
        name += c == '-' ? '_' : c;
    }
    return name;
}

/// The tables both bash and zsh read, as associative arrays: command names, options, word values,
/// option values (by level and spelling), and the spellings that take a value. With `described`,
/// also the commands as "name:summary" lines, and the options so, for zsh's _describe.
std::string tables(const std::vector<Level>& levels, const std::string& prefix, bool described) {
    // `-g` makes the arrays global even when the shell loads the script from within a function;
    // without it they would be gone when that function returned.
    std::string names = "declare -gA " + prefix + "_names=(\n";
    std::string commands = "declare -gA " + prefix + "_commands=(\n";
    std::string options = "declare -gA " + prefix + "_options=(\n";
    std::string words = "declare -gA " + prefix + "_words=(\n";
    std::string values = "declare -gA " + prefix + "_values=(\n";
    const auto entry = [&](std::string_view key, std::string_view value) {
        return "  [" + quoted(key) + "]=" + quoted(value) + "\n";
    };
    for (const Level& level : levels) {
        std::vector<std::string> commandNames;
        std::vector<std::string> commandLines;
        for (const auto& [name, summary] : level.commands) {
            commandNames.push_back(name);
            // _describe splits such a line at its first colon, so a command's name must not
            // contain one.
            commandLines.push_back(name + ':' + summary);
        }
        std::vector<std::string> optionNames;
        std::vector<std::string> optionLines;
        for (const Option* option : level.options) {
            for (const std::string& spelling : split(option->names, ',')) {
                optionNames.push_back(spelling);
                optionLines.push_back(spelling + ':' + option->help);
                if (const auto offered = offeredFor(*option); !offered.empty()) {
                    // Each spelling gets its own key, such as 'tovrin store --format', because the
                    // walker looks up the option as it was typed. An option that offers nothing
                    // gets no key.
                    values += entry(level.key + ' ' + spelling, joined(offered));
                }
            }
        }
        // A level without commands gets no key; the scripts read this array with a `-` default, so
        // a missing key counts as empty text.
        if (!commandNames.empty()) {
            names += entry(level.key, joined(commandNames));
            commands += entry(level.key, joined(commandLines, "\n"));
        }
        // zsh gets one "spelling:help" line per option, to be split at line feeds; bash gets the
        // bare spellings separated by spaces.
        options += entry(level.key, described ? joined(optionLines, "\n") : joined(optionNames));
        if (!level.words.empty()) {
            words += entry(level.key, joined(level.words));
        }
    }
    // The commands' array is written only when described, as bash has no use for the summaries.
    // The last list has a space at both ends so that a search for the word with spaces around it
    // finds whole spellings only: "--out" is not found in " --output ".
    return names + ")\n" + (described ? commands + ")\n" : "") + options + ")\n" + words + ")\n" +
           values + ")\n" + prefix +
           // Qualified: where <iomanip> is seen, lookup by argument would pick std::quoted.
           "_valued=" + app::quoted(" " + joined(valuedSpellings(levels)) + " ") + "\n";
}

/// A script's template with its placeholders filled in: {f}, the prefix of its functions and
/// tables, and {program}, the program's name.
std::string filledIn(std::string_view text, const std::string& prefix, const std::string& program) {
    // Goes through the template once, so text that was filled in is not searched again.
    // `${f}_valued` becomes `$_tovrin_valued` and `${{f}_names[$level]-}` becomes
    // `${_tovrin_names[$level]-}`, while zsh's own `(f)` flag is left alone because it has no
    // braces.
    std::string out;
    while (!text.empty()) {
        if (text.starts_with("{f}")) {
            out += prefix;
            text.remove_prefix(3);
        } else if (text.starts_with("{program}")) {
            out += program;
            text.remove_prefix(9);
        } else {
            out += text.front();
            text.remove_prefix(1);
        }
    }
    return out;
}

std::string bashScript(const Program& program, const std::vector<Level>& levels) {
    const std::string f = functionName(program.name);
    std::string script = "# bash completion for " + program.name +
                         ": its commands, their options and the values these take.\n# Written "
                         "from its command table by `" +
                         program.name + " completion bash`.\n\n";
    script += tables(levels, f, false);
    // The loop stops before the word being typed, so that word never changes the level. bash by
    // default splits "--format=json" into "--format", "=" and "json": the "=" therefore leaves the
    // option pending, and a current word of just "=" is treated as empty so that all the values
    // are offered. "--" is tested before "-*", which would match it too, but after a pending
    // option, whose value it may be.
    script += filledIn(R"(
# Offers the words of $1 that start with $2, and files or folders where $1 has their mark.
{f}_offer() {
  local words=" $1 " marks=
  [[ $words == *' @files '* ]] && marks=-f
  [[ $words == *' @folders '* ]] && marks=-d
  words=${words// @files / }
  words=${words// @folders / }
  mapfile -t COMPREPLY < <(compgen -W "$words" -- "$2")
  if [[ -n $marks ]]; then
    compopt -o filenames 2>/dev/null
    local -a paths
    mapfile -t paths < <(compgen "$marks" -- "$2")
    COMPREPLY+=("${paths[@]}")
  fi
}

{f}() {
  local cur=${COMP_WORDS[COMP_CWORD]} level={program} option= ended= word i
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if [[ -n $option ]]; then
      [[ $word == = ]] || option=
    elif [[ -n $ended ]]; then
      continue
    elif [[ $word == -- ]]; then
      ended=1
    elif [[ $word == -* ]]; then
      [[ $word != *=* && ${f}_valued == *" $word "* ]] && option=$word
    elif [[ " ${{f}_names[$level]-} " == *" $word "* ]]; then
      level+=" $word"
    fi
  done
  [[ $cur == = ]] && cur=
  if [[ -n $option ]]; then
    {f}_offer "${{f}_values[$level $option]-}" "$cur"
  elif [[ -z $ended && $cur == -* ]]; then
    {f}_offer "${{f}_options[$level]-}" "$cur"
  elif [[ -n $ended ]]; then
    {f}_offer "${{f}_words[$level]-}" "$cur"
  else
    {f}_offer "${{f}_names[$level]-} ${{f}_words[$level]-}" "$cur"
  fi
}

complete -F {f} {program}
)",
                       f, program.name);
    return script;
}

std::string zshScript(const Program& program, const std::vector<Level>& levels) {
    const std::string f = functionName(program.name);
    // `#compdef` has to be on the first line, where zsh's completion system looks for it.
    std::string script = "#compdef " + program.name + "\n# zsh completion for " + program.name +
                         ": its commands, their options and the values these take.\n# Written "
                         "from its command table by `" +
                         program.name + " completion zsh`.\n\n";
    script += tables(levels, f, true);
    // zsh counts words from 1, the program's name being the first, so the loop starts at 2.
    // "--format=js" is one word here: the option is cut off at the "=", and `compset -P` sets that
    // part aside so that only "js" is matched. The ending serves both ways of loading: run as the
    // autoloaded function, the script calls the function it has just defined, and when sourced it
    // registers that function with `compdef`.
    script += filledIn(R"(
# Offers the words of $1, and files or folders where $1 has their mark.
{f}_offer() {
  local -a offered=(${=1})
  (( ${offered[(I)@files]} )) && _files
  (( ${offered[(I)@folders]} )) && _files -/
  offered=(${offered:#@*})
  (( $#offered )) && compadd -- $offered
  return 0
}

_{program}() {
  local level={program} option= ended= word key cur=${words[CURRENT]}
  local -a reply
  local -i i
  for (( i = 2; i < CURRENT; i++ )); do
    word=${words[i]}
    if [[ -n $option ]]; then
      option=
    elif [[ -n $ended ]]; then
      continue
    elif [[ $word == -- ]]; then
      ended=1
    elif [[ $word == -* ]]; then
      [[ $word != *=* && ${f}_valued == *" $word "* ]] && option=$word
    elif [[ " ${{f}_names[$level]-} " == *" $word "* ]]; then
      level+=" $word"
    fi
  done
  if [[ -z $option && -z $ended && $cur == -*=* ]]; then
    option=${cur%%=*}
    compset -P '*='
  fi
  if [[ -n $option ]]; then
    key="$level $option"
    {f}_offer "${{f}_values[$key]-}"
  elif [[ -z $ended && $cur == -* ]]; then
    reply=(${(f){f}_options[$level]})
    _describe -t options option reply
  else
    if [[ -z $ended && -n ${{f}_commands[$level]-} ]]; then
      reply=(${(f){f}_commands[$level]})
      _describe -t commands command reply
    fi
    {f}_offer "${{f}_words[$level]-}"
  fi
}

if [[ ${funcstack[1]-} == _{program} ]]; then
  _{program} "$@"
else
  compdef _{program} {program}
fi
)",
                       f, program.name);
    return script;
}

std::string fishScript(const Program& program, const std::vector<Level>& levels) {
    // One more underscore than in the other scripts: "__tovrin" for "tovrin".
    const std::string f = "_" + functionName(program.name);
    std::string script = "# fish completion for " + program.name +
                         ": its commands, their options and the values these take.\n# Written "
                         "from its command table by `" +
                         program.name + " completion fish`.\n\n";
    std::vector<std::string> keys;
    for (const Level& level : levels) {
        // Quoted one by one, since a key holds spaces and must remain a single element of fish's
        // list.
        keys.push_back(fishQuoted(level.key));
    }
    script += "set -g " + f + "_levels " + joined(keys) + "\nset -g " + f + "_valued";
    for (const std::string& spelling : valuedSpellings(levels)) {
        script += ' ' + fishQuoted(spelling);
    }
    // `commandline -opc` gives the words before the one being typed, of which the first, the
    // program, is dropped. A word goes one level down only if the level's key with that word added
    // is in the list of levels, so after `help` the command names do not move it on. The final
    // `complete -f` turns file names off everywhere, and the lines written below turn them on
    // where they belong.
    script += filledIn(R"(

# The level of the command line typed so far, named by the commands that reach it.
function {f}_level
    set -l level {program}
    set -l option
    set -l ended
    set -l typed (commandline -opc)
    set -e typed[1]
    for word in $typed
        if test -n "$option"
            set option
        else if test -n "$ended"
            continue
        else if test "$word" = --
            set ended 1
        else if string match -q -- '-*' $word
            if not string match -q -- '*=*' $word; and contains -- $word ${f}_valued
                set option $word
            end
        else if contains -- "$level $word" ${f}_levels
            set level "$level $word"
        end
    end
    echo $level
end

function {f}_at
    test ({f}_level) = "$argv[1]"
end

complete -c {program} -f
)",
                       f, program.name);
    for (const Level& level : levels) {
        // The key is quoted twice, once as the argument of the `_at` function and once within the
        // whole condition: `-n '__tovrin_at \'tovrin store\''`.
        const std::string head = "complete -c " + program.name + " -n " +
                                 fishQuoted(f + "_at " + fishQuoted(level.key)) + ' ';
        for (const auto& [name, summary] : level.commands) {
            script += head + "-a " + fishQuoted(name) + " -d " + fishQuoted(summary) + '\n';
        }
        for (const Option* option : level.options) {
            std::string line = head;
            for (const std::string& spelling : split(option->names, ',')) {
                // fish wants the names without their dashes: "--format" becomes "-l format" and
                // "-f" becomes "-s f". `-s` takes a single character, so a spelling with one dash
                // must be one letter long.
                line += (spelling.starts_with("--") ? "-l " + spelling.substr(2)
                                                    : "-s " + spelling.substr(1)) +
                        ' ';
            }
            const std::vector<std::string> offered = offeredFor(*option);
            // A flag adds nothing, whereas a freely typed value gets `-x`, which asks for a value
            // and offers no files. Looking at the first offer is enough to find a mark, since an
            // option's mark comes alone.
            if (offered.empty()) {
                line += option->isFlag() ? "" : "-x ";
            } else if (offered.front() == filesMark) {
                line += "-r -F ";
            } else if (offered.front() == foldersMark) {
                line += "-x -a '(__fish_complete_directories)' ";
            } else {
                line += "-x -a " + fishQuoted(joined(offered)) + ' ';
            }
            script += line + "-d " + fishQuoted(option->help) + '\n';
        }
        std::vector<std::string> choices = level.words;
        // The mark must not be offered as a word, so it is taken out of the copy; `-F` brings back
        // the file names that the script turned off for the whole program.
        if (std::erase(choices, std::string(filesMark)) > 0) {
            script += head + "-F\n";
        }
        if (!choices.empty()) {
            script += head + "-a " + fishQuoted(joined(choices)) + '\n';
        }
    }
    return script;
}

} // namespace

std::string completionScriptOf(const Program& program, Shell shell) {
    const std::vector<Level> levels = levelsOf(program);
    switch (shell) {
    case Shell::bash:
        return bashScript(program, levels);
    case Shell::zsh:
        return zshScript(program, levels);
    case Shell::fish:
        return fishScript(program, levels);
    }
    // Reached only with a Shell value that none of the cases names.
    return {};
}

// `program` is used for the description's text alone; the script is made from the program that the
// invocation gives when the command is run.
Command completionCommand(const std::string& program) {
    return Command{
        .name = "completion",
        .summary = "Print the completion script for a shell: bash, zsh or fish.",
        .words = "SHELL",
        .wordChoices = {"bash", "zsh", "fish"},
        .minimumWords = 1,
        .maximumWords = 1,
        .takes = "one shell: bash, zsh or fish",
        .description = "Prints the script that completes the commands of " + program +
                       ", their options and the values these take, in SHELL: bash, zsh or fish. "
                       "Installing puts each where its shell finds it (docs/integration.md); to "
                       "try one, `source <(" +
                       program + " completion bash)` in bash or zsh, or `" + program +
                       " completion fish | source` in fish.",
        .run = [](const Invocation& invocation) -> Action {
            // The word is copied into the action but the program is held by reference, so the
            // program must outlive the action. Reading the first word relies on the minimum of one
            // set above.
            return [&program = invocation.program(), name = invocation.words().front()] {
                const auto shell = shellNamed(name);
                if (!shell) {
                    throw UsageError("unknown shell \"" + name + "\"; it is bash, zsh or fish");
                }
                std::cout << completionScriptOf(program, *shell);
                return 0;
            };
        },
    };
}

} // namespace tovrin::app
