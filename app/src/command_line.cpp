// The only source that sees CLI11: it is heavy to compile, and the table above it is what the
// programs, their man pages and completions walk.
#include "tovrin/app/command_line.hpp"

#include "tovrin/app/suggestion.hpp"
#include "tovrin/display_text.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <expected>
#include <iostream>
#include <memory>
#include <sstream>

namespace tovrin::app {

// Takes the last spelling of the comma-separated list: "-o,--output" gives "--output", and
// "--version" is returned whole. The long spelling must therefore stand last in names. The result
// points into names and lives no longer than the option.
std::string_view Option::longName() const {
    const std::string_view spellings(names);
    const std::size_t comma = spellings.rfind(',');
    return comma == std::string_view::npos ? spellings : spellings.substr(comma + 1);
}

// Keeps pointers to the program and to its commands, not copies, so the command table must outlive
// the invocation.
Invocation::Invocation(const Program& program, std::vector<const Command*> path,
                       std::vector<std::string> words,
                       std::map<std::string, std::vector<std::string>> given)
    : program_(&program), path_(std::move(path)), words_(std::move(words)),
      given_(given.begin(), given.end()) {}

// Options are matched by long name, not by address, so two entries that share a long name count as
// the same option here.
bool Invocation::takes(const Option& option) const {
    const auto accepted = optionsOf(*program_, path_);
    return std::ranges::find(accepted, option.longName(), &Option::longName) != accepted.end();
}

// Reading an option that the table does not give this command throws, even when the user never
// typed it. A wrong table entry thus shows on every run that reads the option, and
// checkOptionsCommand can find it without any options given.
std::optional<std::string> Invocation::textOf(const Option& option) const {
    if (!takes(option)) {
        std::string command = program_->name;
        for (const Command* each : path_) {
            command += ' ' + each->name;
        }
        throw OptionNotTaken(command + " reads " + std::string(option.longName()) +
                             ", which its entry in the command table does not give it");
    }
    const auto found = given_.find(option.longName());
    if (found == given_.end() || found->second.empty()) {
        return std::nullopt;
    }
    // The last use wins: "--service A --service B" gives B. A flag that was given yields an empty
    // text, which differs from nullopt.
    return found->second.back();
}

bool Invocation::given(const Option& option) const {
    // Called only for its check that the command takes the option; the value is dropped.
    textOf(option);
    return given_.contains(option.longName());
}

std::string Invocation::usage() const {
    return usageOf(*program_, path_);
}

Valued<std::string> textOption(Option entry) {
    // Copied out first, because entry is moved away in the same expression that builds the reader.
    auto check = entry.check;
    return Valued<std::string>(
        std::move(entry),
        [check](std::string_view text) -> std::expected<std::string, std::string> {
            if (check) {
                // A check answers a message when the text is wrong and nothing when it is fine.
                if (auto wrong = check(text)) {
                    return std::unexpected(std::move(*wrong));
                }
            }
            return std::string(text);
        });
}

std::vector<std::string> longNamesOf(const std::vector<Option>& options) {
    std::vector<std::string> names;
    for (const Option& option : options) {
        names.emplace_back(option.longName());
    }
    return names;
}

namespace {

constexpr std::size_t helpWidth = 100;
// A longer label does not widen the label column; table puts its help on the next line instead.
constexpr std::size_t widestLabel = 26;
const Option helpOption{"-h,--help", "", "show this help"};
const Option versionOption{"--version", "", "print the program's name and version"};

/// "-o, --output FILE"
std::string labelOf(const Option& option) {
    std::string label;
    std::string_view spellings(option.names);
    while (!spellings.empty()) {
        // find gives npos after the last comma, and min turns that into the end of the text. The
        // same clamp below keeps remove_prefix within the view.
        const std::size_t comma = std::min(spellings.find(','), spellings.size());
        label += (label.empty() ? "" : ", ") + std::string(spellings.substr(0, comma));
        spellings.remove_prefix(std::min(comma + 1, spellings.size()));
    }
    return option.isFlag() ? label : label + ' ' + option.valueName;
}

/// `text` wrapped to the help's width, each line after the first indented by `indent`.
std::string wrapped(std::string_view text, std::size_t indent) {
    std::string out;
    // The caller has already filled the line up to indent, so counting starts there. Widths are
    // counted in bytes.
    std::size_t column = indent;
    std::istringstream words{std::string(text)};
    for (std::string word; words >> word;) {
        // A column beyond indent means the line already holds a word. A word too long for any line
        // therefore stands alone on its line instead of leaving an empty one before it. With a
        // 10-byte word, column 89 still fits (89 + 1 + 10 = 100) and column 90 wraps.
        if (column > indent && column + 1 + word.size() > helpWidth) {
            out += '\n' + std::string(indent, ' ');
            column = indent;
        } else if (column > indent) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
    }
    return out;
}

/// Each paragraph of `text` wrapped to the help's width, ending in a line break. A paragraph with
/// indented lines is a list or a table, kept as it is written.
std::string paragraphs(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find("\n\n"), text.size());
        std::string_view paragraph = text.substr(0, end);
        // The mark of a list is a line break followed by two spaces, so indentation of the
        // paragraph's first line alone does not count.
        const bool asWritten = paragraph.find("\n  ") != std::string_view::npos;
        // One line break is added below, so those the text already ends in are dropped to avoid
        // blank lines.
        while (asWritten && paragraph.ends_with('\n')) {
            paragraph.remove_suffix(1);
        }
        out += (out.empty() ? "" : "\n") +
               (asWritten ? std::string(paragraph) : wrapped(paragraph, 0)) + '\n';
        text.remove_prefix(std::min(end + 2, text.size()));
    }
    return out;
}

/// Rows of "  label  help", the help in a column of its own.
std::string table(const std::vector<std::pair<std::string, std::string>>& rows) {
    // The column is as wide as the longest label that is within widestLabel. With labels of 10 and
    // 30 bytes the width is 10 and the help starts at column 14; the longer label stands on its
    // own line with its help below, at that same column.
    std::size_t width = 0;
    for (const auto& [label, help] : rows) {
        if (label.size() <= widestLabel) {
            width = std::max(width, label.size());
        }
    }
    std::string out;
    for (const auto& [label, help] : rows) {
        const std::size_t indent = 2 + width + 2;
        out += "  " + label;
        if (label.size() > width) {
            out += '\n' + std::string(indent, ' ');
        } else {
            out += std::string(width - label.size() + 2, ' ');
        }
        out += wrapped(help, indent) + '\n';
    }
    return out;
}

/// "tovrin store items"
std::string nameOf(const Program& program, const std::vector<const Command*>& path) {
    std::string name = program.name;
    for (const Command* command : path) {
        name += ' ' + command->name;
    }
    return name;
}

/// "store items", or the program's name for the program itself.
std::string commandNameOf(const Program& program, const std::vector<const Command*>& path) {
    if (path.empty()) {
        return program.name;
    }
    // Cuts the program's name and the space after it, which nameOf puts in front whenever the path
    // is not empty.
    return nameOf(program, path).substr(program.name.size() + 1);
}

bool usesProgramOption(const std::vector<const Command*>& path, std::string_view option) {
    // One command on the path is enough, so a program option listed by a parent command is taken
    // by its subcommands too.
    return std::ranges::any_of(path, [&](const Command* command) {
        return std::ranges::find(command->programOptions, option) != command->programOptions.end();
    });
}

std::string joinedAlternatives(const std::vector<Command>& commands) {
    std::string text;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // Gives "a", "a or b" or "a, b or c". The first name is tested first, so a single one gets
        // no "or".
        text += (i == 0 ? "" : i + 1 == commands.size() ? " or " : ", ") + commands[i].name;
    }
    return text;
}

} // namespace

std::vector<const Option*> optionsOf(const Program& program,
                                     const std::vector<const Command*>& path) {
    // Order matters to the help: the innermost command's options come first, then its parents',
    // the program's and the built-in ones. The pointers lead into the table, which must outlive
    // the list.
    std::vector<const Option*> options;
    for (auto command = path.rbegin(); command != path.rend(); ++command) {
        for (const Option& option : (*command)->options) {
            options.push_back(&option);
        }
    }
    for (const Option& option : program.options) {
        // Without a command every program option is listed, so that the program's help shows them
        // all; with one, only those the path names in programOptions.
        if (path.empty() || usesProgramOption(path, option.longName())) {
            options.push_back(&option);
        }
    }
    options.push_back(&helpOption);
    if (path.empty()) {
        options.push_back(&versionOption);
    }
    return options;
}

std::string usageOf(const Program& program, const std::vector<const Command*>& path) {
    const std::string name = nameOf(program, path);
    const std::vector<Command>& subcommands =
        path.empty() ? program.commands : path.back()->subcommands;
    std::string usage;
    if (path.empty()) {
        usage =
            "Usage: " + name + " [OPTIONS] COMMAND [ARGUMENTS]\n\n" + paragraphs(program.summary);
    } else {
        const Command& command = *path.back();
        std::vector<std::string> lines;
        // A command may both run by itself and have subcommands; it then gets two usage lines, the
        // second aligned under the first.
        if (command.run) {
            lines.push_back(name + (command.words.empty() ? "" : " " + command.words) +
                            " [OPTIONS]");
        }
        if (!subcommands.empty()) {
            lines.push_back(name + " COMMAND [ARGUMENTS] [OPTIONS]");
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            usage += (i == 0 ? "Usage: " : "       ") + lines[i] + '\n';
        }
        const std::string& about =
            command.description.empty() ? command.summary : command.description;
        usage += '\n' + paragraphs(about);
    }
    if (!subcommands.empty()) {
        std::vector<std::pair<std::string, std::string>> rows;
        for (const Command& command : subcommands) {
            // Hidden commands are left out of the listing only: they still run, and their own help
            // can still be asked for.
            if (command.hidden) {
                continue;
            }
            rows.emplace_back(command.name + (command.words.empty() ? "" : " " + command.words),
                              command.summary);
        }
        if (path.empty()) {
            // help is not in the command table, so its row is added by hand.
            rows.emplace_back("help [COMMAND]", "show the help of the program or of a command");
        }
        usage += "\nCommands:\n" + table(rows);
    }
    std::vector<std::pair<std::string, std::string>> rows;
    for (const Option* option : optionsOf(program, path)) {
        rows.emplace_back(labelOf(*option), option->help);
    }
    usage += "\nOptions:\n" + table(rows);
    if (path.empty() && !program.footer.empty()) {
        usage += '\n' + paragraphs(program.footer);
    }
    return usage;
}

namespace {

/// The command line read against the table by CLI11.
class Reading {
public:
    explicit Reading(const Program& program) {
        // Called without arguments, this removes CLI11's own help flag, so that --help is an
        // option like the others and runCommandLine answers it.
        root_.set_help_flag();
        // Arguments that nothing takes are kept instead of ending the parse; misuse later reports
        // them in the program's own words.
        root_.allow_extras();
        // Options are all declared on the root. Falling through lets one written after a
        // subcommand reach it there.
        root_.fallthrough();
        // At most one subcommand is chosen at each level, which is why path and leftOver need to
        // look only at the front one.
        root_.require_subcommand(0, 1);
        // Every option is known to the program as a whole, so that it parses wherever it
        // stands; whether the command at hand takes it is judged afterwards, from the table.
        add(helpOption);
        add(versionOption);
        for (const Option& option : program.options) {
            add(option);
        }
        for (const Command& command : program.commands) {
            addCommand(root_, command);
        }
        // Gets no entry in commands_, which is how path recognises it and stops.
        help_ = root_.add_subcommand("help", "");
        prepare(*help_);
        help_->add_option("words", helpWords_);
    }

    /// Reads the arguments; the parse error, when CLI11 gave up. Those after the first "--" are
    /// words, whatever they look like, and never reach CLI11, which hands them to whichever
    /// command has room.
    std::optional<std::string> parse(int argc, const char* const* argv) {
        // For "tovrin store items -- -x" CLI11 sees the first three arguments and afterEnd_ holds
        // "-x". Without a "--" the end is argv + argc, which must not be stepped past, hence the
        // test below.
        const auto end = std::find(argv, argv + argc, std::string_view("--"));
        afterEnd_.assign(end == argv + argc ? end : end + 1, argv + argc);
        try {
            root_.parse(static_cast<int>(end - argv), argv);
        } catch (const CLI::ArgumentMismatch& error) {
            // "--service: 1 required TEXT missing": the option named first has no value.
            const std::string what = error.what();
            // The option's name is taken from the message, up to the first colon. When it is not a
            // known option with a value, CLI11's message is passed on unchanged.
            const std::string option = what.substr(0, what.find(':'));
            const auto known = options_.find(option);
            if (known != options_.end() && !known->second.option->isFlag()) {
                return option + " needs a value (" + known->second.option->valueName + ")";
            }
            return what;
        } catch (const CLI::ParseError& error) {
            return std::string(error.what());
        }
        return std::nullopt;
    }

    /// The commands named, from the program's down to the one at hand.
    std::vector<const Command*> path() const {
        // Follows the chosen subcommand from level to level. It also works after a failed parse,
        // when runCommandLine uses it to pick the usage to show.
        std::vector<const Command*> path;
        const CLI::App* app = &root_;
        for (auto chosen = app->get_subcommands(); !chosen.empty();
             chosen = app->get_subcommands()) {
            app = chosen.front();
            const auto command = commands_.find(app);
            if (command == commands_.end()) {
                break; // `help`
            }
            path.push_back(command->second);
        }
        return path;
    }

    bool helpChosen() const { return help_->parsed(); }
    const std::vector<std::string>& helpWords() const { return helpWords_; }

    /// The words of `command`: those it read, then those after "--", which ends the options.
    std::vector<std::string> wordsOf(const Command& command) const {
        // Only commands without subcommands have an entry in words_. Any other gets an empty list
        // here, and misuse reports the words after "--" as left over.
        const auto words = words_.find(&command);
        std::vector<std::string> all =
            words == words_.end() ? std::vector<std::string>{} : *words->second;
        if (words != words_.end()) {
            all.insert(all.end(), afterEnd_.begin(), afterEnd_.end());
        }
        return all;
    }

    /// The arguments no command took, in the order given: before "--" (unread) and after it.
    struct LeftOver {
        std::vector<std::string> unread;
        std::vector<std::string> afterEnd;
    };
    LeftOver leftOver() const {
        LeftOver left{.unread = {}, .afterEnd = afterEnd_};
        const CLI::App* app = &root_;
        for (;;) {
            // remaining answers for one level alone, so each chosen command is asked in turn. It
            // returns a list of its own, from which the words can be moved.
            for (std::string& word : app->remaining()) {
                left.unread.push_back(std::move(word));
            }
            const auto chosen = app->get_subcommands();
            if (chosen.empty()) {
                break;
            }
            app = chosen.front();
        }
        return left;
    }

    /// The options given, by long name, with their values (one empty text per use of a flag).
    std::map<std::string, std::vector<std::string>> given() const {
        std::map<std::string, std::vector<std::string>> given;
        for (const auto& [name, known] : options_) {
            // options_ has one entry per spelling, and all of an option's entries share one parsed
            // option. Counting only the long name's entry keeps "-o" and "--output" from being
            // reported as two options.
            if (known.parsed->count() == 0 || name != known.option->longName()) {
                continue;
            }
            // The list's length is the number of times the flag was used; its texts are empty.
            given[name] = known.option->isFlag() ? std::vector<std::string>(known.parsed->count())
                                                 : known.parsed->results();
        }
        return given;
    }

private:
    struct Known {
        // The table's entry that was declared first under this long name.
        const Option* option;
        // Owned by root_, and shared by all spellings of the option.
        CLI::Option* parsed;
    };

    void add(const Option& option) {
        // Commands may declare the same long name, but CLI11 parses it by the first declaration.
        // All of them must therefore agree on whether the option takes a value.
        if (options_.contains(std::string(option.longName()))) {
            return; // declared by another command too
        }
        // Each use takes exactly one value, so the words after it stay words. TakeAll keeps the
        // values of repeated uses, which lets misuse check every one and textOf pick the last.
        CLI::Option* parsed = option.isFlag()
                                  ? root_.add_flag(option.names)
                                  : root_.add_option(option.names)
                                        ->expected(1)
                                        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        std::string_view spellings(option.names);
        while (!spellings.empty()) {
            const std::size_t comma = std::min(spellings.find(','), spellings.size());
            // Every spelling is entered, so that parse finds the option whichever one CLI11 names
            // in its error.
            options_.emplace(std::string(spellings.substr(0, comma)), Known{&option, parsed});
            spellings.remove_prefix(std::min(comma + 1, spellings.size()));
        }
    }

    static void prepare(CLI::App& app) {
        app.set_help_flag();
        app.allow_extras();
        app.fallthrough();
        app.require_subcommand(0, 1);
    }

    void addCommand(CLI::App& parent, const Command& command) {
        CLI::App* app = parent.add_subcommand(command.name, command.summary);
        prepare(*app);
        // Lets path translate the subcommand CLI11 chose back into the table's entry.
        commands_.emplace(app, &command);
        for (const Option& option : command.options) {
            add(option);
        }
        if (command.subcommands.empty()) {
            // Every word goes to the command, which counts them itself, so that a wrong count is
            // told in the command's own terms.
            auto& words = words_[&command] = std::make_unique<std::vector<std::string>>();
            app->add_option("words", *words);
        }
        for (const Command& subcommand : command.subcommands) {
            addCommand(*app, subcommand);
        }
    }

    CLI::App root_;
    CLI::App* help_ = nullptr;
    std::vector<std::string> helpWords_;
    // The arguments after the first "--", which CLI11 never sees.
    std::vector<std::string> afterEnd_;
    // Keyed by every spelling, short and long.
    std::map<std::string, Known> options_;
    std::map<const CLI::App*, const Command*> commands_;
    // Holds an entry only for commands without subcommands.
    std::map<const Command*, std::unique_ptr<std::vector<std::string>>> words_;
};

/// What the program says of a bad command line, and the usage it then shows.
struct BadUsage {
    std::string message;
    std::vector<const Command*> path;
};

std::string countError(const Program& program, const std::vector<const Command*>& path) {
    // The path must not be empty. The message never repeats what was typed, so misuse can use it
    // for commands with secret words.
    const Command& command = *path.back();
    return commandNameOf(program, path) + " takes " +
           (command.takes.empty() ? std::string("no arguments") : command.takes);
}

std::string unknownOption(std::string_view word, const std::vector<const Option*>& accepted) {
    // Drops a value attached with "=", so "--sevice=URL" is compared, and named in the message, as
    // "--sevice".
    const std::string_view name = word.substr(0, word.find('='));
    std::vector<std::string> spellings;
    for (const Option* option : accepted) {
        std::string_view names(option->names);
        while (!names.empty()) {
            const std::size_t comma = std::min(names.find(','), names.size());
            spellings.emplace_back(names.substr(0, comma));
            names.remove_prefix(std::min(comma + 1, names.size()));
        }
    }
    std::string message = "unknown option " + std::string(name);
    if (const auto meant = closestTo(name, spellings)) {
        message += "; did you mean " + *meant + "?";
    }
    return message;
}

std::string unknownCommand(const Program& program, const std::vector<const Command*>& path,
                           std::string_view word) {
    const std::vector<Command>& commands =
        path.empty() ? program.commands : path.back()->subcommands;
    std::vector<std::string> names;
    for (const Command& command : commands) {
        // A hidden command is never suggested; help is, at the top level, although the table does
        // not hold it.
        if (!command.hidden) {
            names.push_back(command.name);
        }
    }
    if (path.empty()) {
        names.emplace_back("help");
    }
    std::string message = path.empty()
                              ? "unknown command \"" + std::string(word) + "\""
                              : "unknown " + commandNameOf(program, path) + ' ' +
                                    path.back()->subcommandNoun + " \"" + std::string(word) + "\"";
    if (const auto meant = closestTo(word, names)) {
        message += "; did you mean " + *meant + "?";
    }
    return message;
}

/// The commands `help WORDS` names, or what is wrong with them.
[[nodiscard]] std::expected<std::vector<const Command*>, BadUsage>
helpPath(const Program& program, const std::vector<std::string>& words) {
    std::vector<const Command*> path;
    for (const std::string& word : words) {
        const std::vector<Command>& commands =
            path.empty() ? program.commands : path.back()->subcommands;
        const auto found = std::ranges::find(commands, word, &Command::name);
        if (found == commands.end()) {
            // The path holds the words understood so far, so "help store itms" shows the usage of
            // store along with the message.
            return std::unexpected(BadUsage{unknownCommand(program, path, word), path});
        }
        path.push_back(&*found);
    }
    return path;
}

/// What is wrong with the command line as read, judged against the table.
std::optional<BadUsage> misuse(const Program& program, const Reading& reading,
                               const std::vector<const Command*>& path) {
    // The checks run in a fixed order and the first that fails is told: arguments left over, then
    // options, then a missing command or subcommand, then the number of words.
    const std::vector<const Option*> accepted = optionsOf(program, path);
    const bool secret = !path.empty() && path.back()->secretWords;
    const Reading::LeftOver left = reading.leftOver();
    std::vector<std::string> unread = left.unread;
    // Words after "--" go to a command that takes words; any other command has none to take.
    if (path.empty() || !path.back()->subcommands.empty()) {
        // For a command without subcommands these words are not left over: wordsOf includes them,
        // and they are counted below.
        unread.insert(unread.end(), left.afterEnd.begin(), left.afterEnd.end());
    }
    for (const std::string& word : unread) {
        // A leftover argument may be a mistyped secret, so the message gives only what the command
        // takes and never the word itself.
        if (secret) {
            return BadUsage{countError(program, path), path};
        }
        // A lone "-" is treated as a word, not as an option.
        if (word.starts_with('-') && word.size() > 1) {
            return BadUsage{unknownOption(word, accepted), path};
        }
        if (path.empty() || !path.back()->subcommands.empty()) {
            return BadUsage{unknownCommand(program, path, word), path};
        }
        return BadUsage{countError(program, path), path};
    }
    for (const auto& [name, values] : reading.given()) {
        const auto option = std::ranges::find(accepted, std::string_view(name), &Option::longName);
        // Every option parses anywhere, so this is where one that belongs to another command is
        // refused.
        if (option == accepted.end()) {
            return BadUsage{path.empty()
                                ? name + " goes with a command"
                                : commandNameOf(program, path) + " takes no " + name + " option",
                            path};
        }
        if ((*option)->check) {
            // All values are checked, although only the last is used: a bad one followed by a good
            // one is still refused.
            for (const std::string& value : values) {
                if (auto wrong = (*option)->check(value)) {
                    return BadUsage{std::move(*wrong), path};
                }
            }
        }
    }
    if (path.empty()) {
        return BadUsage{"a command is needed", path};
    }
    const Command& command = *path.back();
    // Without run the command only groups its subcommands, so one of those has to be named.
    if (!command.run) {
        return BadUsage{commandNameOf(program, path) + " needs " +
                            joinedAlternatives(command.subcommands),
                        path};
    }
    const std::size_t count = reading.wordsOf(command).size();
    if (count < command.minimumWords || count > command.maximumWords) {
        return BadUsage{countError(program, path), path};
    }
    return std::nullopt;
}

int badUsage(const Program& program, const BadUsage& bad) {
    // The message may repeat arguments as they were typed, so displayText keeps control characters
    // in them from reaching the terminal.
    std::cerr << program.name << ": " << displayText(bad.message) << "\n\n"
              << usageOf(program, bad.path);
    return 2;
}

} // namespace

int runCommandLine(const Program& program, int argc, const char* const* argv) {
    Reading reading(program);
    const auto failed = reading.parse(argc, argv);
    // Taken before the failure is handled, so that the usage shown is that of the command the
    // parse had reached.
    std::vector<const Command*> path = reading.path();
    if (failed) {
        return badUsage(program, BadUsage{*failed, path});
    }
    const auto given = reading.given();
    // Help is answered before misuse is asked, so --help works even beside options or words the
    // command would refuse.
    if (given.contains("--help") || (reading.helpChosen() && reading.helpWords().empty())) {
        std::cout << usageOf(program, path);
        return 0;
    }
    if (reading.helpChosen()) {
        const auto named = helpPath(program, reading.helpWords());
        if (!named) {
            return badUsage(program, named.error());
        }
        std::cout << usageOf(program, *named);
        return 0;
    }
    if (given.contains("--version")) {
        std::cout << program.name << ' ' << program.version << '\n';
        return 0;
    }
    // With no arguments at all the usage stands alone, without the message "a command is needed"
    // that misuse would give.
    if (argc <= 1) {
        std::cerr << usageOf(program, path);
        return 2;
    }
    // Once this passes, the path is not empty and its last command has a run, which the lines
    // below rely on.
    if (const auto bad = misuse(program, reading, path)) {
        return badUsage(program, *bad);
    }
    const Invocation invocation(program, path, reading.wordsOf(*path.back()), given);
    try {
        if (program.prepare) {
            // Runs before the command reads its options; an error thrown here is reported like one
            // from the command.
            program.prepare(invocation);
        }
        // run only reads the options and words and returns the work as an Action. findMisreadings
        // depends on this split, so a command's run must not do the work itself.
        const Action action = path.back()->run(invocation);
        return action();
    } catch (const UsageError& error) {
        // A wrong use shows the usage and exits with 2; any other failure shows its message alone
        // and exits with 1.
        return badUsage(program, BadUsage{error.what(), path});
    } catch (const std::exception& failure) {
        std::cerr << program.name << ": " << displayText(failure.what()) << '\n';
        return 1;
    }
}

namespace {

/// The commands under `path` that read an option they do not take, with what each read.
void findMisreadings(const Program& program, std::vector<const Command*>& path,
                     std::vector<std::string>& misread) {
    // The path must hold at least the command to check. Each subcommand is pushed and popped
    // again, so the caller gets the path back unchanged.
    const Command& command = *path.back();
    if (command.run) {
        // Words enough for the command (one at least, when it takes any), as a person might
        // give them.
        std::vector<std::string> words(
            std::max(command.minimumWords, std::min<std::size_t>(command.maximumWords, 1)),
            command.wordChoices.empty() ? std::string("1") : command.wordChoices.front());
        // No options are given: textOf throws for one that is not the command's before it looks
        // for a value.
        const Invocation invocation(program, path, std::move(words), {});
        try {
            // The returned Action is dropped without being called, so nothing is carried out. The
            // first misreading ends run, so at most one is found per command.
            command.run(invocation);
        } catch (const OptionNotTaken& wrong) {
            misread.emplace_back(wrong.what());
        } catch (const UsageError&) {
            // Refused for an option it needs, once it has read them all.
        }
    }
    for (const Command& subcommand : command.subcommands) {
        path.push_back(&subcommand);
        findMisreadings(program, path, misread);
        path.pop_back();
    }
}

} // namespace

Command checkOptionsCommand() {
    return Command{
        .name = "check-options",
        .summary = "Check that every command reads only the options it takes.",
        .run = [](const Invocation& invocation) -> Action {
            // Refers to the program itself, not to the invocation, so the Action does not depend
            // on the invocation staying alive.
            return [&program = invocation.program()] {
                std::vector<std::string> misread;
                for (const Command& command : program.commands) {
                    std::vector<const Command*> path{&command};
                    findMisreadings(program, path, misread);
                }
                for (const std::string& each : misread) {
                    std::cerr << program.name << ": " << each << '\n';
                }
                // The exit status tells a build or test whether the table and the commands agree.
                if (!misread.empty()) {
                    return 1;
                }
                std::cout << "every command of " << program.name
                          << " reads only the options it takes\n";
                return 0;
            };
        },
        .hidden = true,
    };
}

} // namespace tovrin::app
