#pragma once

// The command table both programs declare their commands in, and the one grammar it gives them:
// options before or after the command (a program's options anywhere, a command's own anywhere
// after the command's name), "--opt value" and "--opt=value", "--" ending the options, `help` and
// `help COMMAND`, --help and --version, "did you mean …?" for a mistyped command or option, and
// usage errors that print the message and the usage of the command at hand (exit status 2). The
// table stays walkable (commands, words, options, help texts) for the man pages and completions.

#include <cstddef>
#include <expected>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::app {

/// A bad command line that a command finds itself: the program prints the message and the
/// command's usage on standard error and exits with status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An option: a flag, or an option with a value ("--limit N", "--limit=N").
struct Option {
    /// Its spellings, comma-separated: "--limit", "-o,--output".
    std::string names;
    /// What its value is called in the usage ("N", "URL"); empty for a flag.
    std::string valueName;
    std::string help;
    /// What is wrong with a value, if anything (checked before the command runs).
    std::function<std::optional<std::string>(std::string_view value)> check = {};
    /// The values the completions offer for it, when it takes one of a few; a value name of
    /// alternatives ("light|dark") offers those, "FILE" and "DIR" offer files and folders.
    std::vector<std::string> choices = {};

    /// Its last long spelling, by which the invocation names it: "--output".
    std::string_view longName() const;
    bool isFlag() const { return valueName.empty(); }
};

/// A programming error: a command read an option that its entry in the table does not give it.
class OptionNotTaken : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Reads an option's value into its type, or says what is wrong with the text (the usage error's
/// message).
template <class T>
using ValueParser = std::function<std::expected<T, std::string>(std::string_view text)>;

/// An option with a value, declared once: its entry in the tables (spelling, value name, help,
/// completions) and the parser to its type, which is also the entry's check, so that a value is
/// refused before the command runs. A command lists it among its options and reads it with
/// Invocation::get.
template <class T>
class Valued {
public:
    Valued(Option entry, ValueParser<T> parse)
        : entry_(std::move(entry)), parse_(std::move(parse)) {
        entry_.check = [parse = parse_](std::string_view text) -> std::optional<std::string> {
            auto value = parse(text);
            return value ? std::nullopt : std::optional(std::move(value.error()));
        };
    }

    const Option& entry() const { return entry_; }
    operator const Option&() const { return entry_; }
    std::expected<T, std::string> parse(std::string_view text) const { return parse_(text); }
    /// The same option, explained in a program's own words.
    Valued withHelp(std::string help) const {
        Valued option = *this;
        option.entry_.help = std::move(help);
        return option;
    }

private:
    Option entry_;
    ValueParser<T> parse_;
};

/// An option without a value, declared once; Invocation::given says whether it was given.
class Flag {
public:
    Flag(std::string names, std::string help) : entry_{std::move(names), "", std::move(help)} {}

    const Option& entry() const { return entry_; }
    operator const Option&() const { return entry_; }
    Flag withHelp(std::string help) const {
        Flag flag = *this;
        flag.entry_.help = std::move(help);
        return flag;
    }

private:
    Option entry_;
};

/// An option whose value is any text that `check` (when given) lets through.
Valued<std::string> textOption(Option entry);

/// The long names of `options`, as Command::programOptions lists them.
std::vector<std::string> longNamesOf(const std::vector<Option>& options);

class Invocation;

/// What a command does once its command line is read; answers the exit status.
using Action = std::function<int()>;

/// A command: its words, its own options and subcommands, and what it runs.
struct Command {
    std::string name;
    /// One line for the list of commands.
    std::string summary;
    /// Its words as its usage shows them ("NAME MODE", "[TEXT]"), and how many it takes.
    std::string words = {};
    /// The values the completions offer for its words, when they take one of a few; a word
    /// FILE in `words` offers files.
    std::vector<std::string> wordChoices = {};
    std::size_t minimumWords = 0;
    std::size_t maximumWords = 0;
    /// What a wrong number of words is told it takes ("a player's name"; "no arguments" unless
    /// given).
    std::string takes = {};
    /// The paragraphs of its usage after the usage line.
    std::string description = {};
    /// Options of its own, accepted anywhere after its name (and by its subcommands).
    std::vector<Option> options = {};
    /// The program's options it uses, by long name; its subcommands use them too. Any other of
    /// the program's options is refused for it.
    std::vector<std::string> programOptions = {};
    /// Its subcommands; the command itself runs without one only when it has a `run`.
    std::vector<Command> subcommands = {};
    /// What its subcommands are called in an error: "unknown staff tool \"x\"".
    std::string subcommandNoun = "command";
    /// Reads the options and words it needs and answers what it then does. Reading has no effect
    /// (nothing is written, started or asked) and reads every option before any UsageError about
    /// them, so that every command's reading can be tried on its own: the hidden command
    /// checkOptionsCommand makes tries them all.
    std::function<Action(const Invocation&)> run = {};
    /// Words that are never repeated in an error (a token typed where it does not belong).
    bool secretWords = false;
    /// Left out of the help, the man page, the completions and "did you mean": a command that
    /// the build runs, not a person.
    bool hidden = false;
};

/// A term of a man page's list and what the page says of it: an environment variable, a file, an
/// exit status, an example's command line.
struct ManualEntry {
    std::string term;
    std::string text;
};

/// What a program's man page says beyond its commands and options.
struct ManualSections {
    std::vector<ManualEntry> environment = {};
    std::vector<ManualEntry> files = {};
    std::vector<ManualEntry> exitStatus = {};
    /// Command lines, each with what it does.
    std::vector<ManualEntry> examples = {};
    /// Other pages, as "name(section)".
    std::vector<std::string> seeAlso = {};
};

/// A program: its name and version, its options (accepted before or after any command), its
/// commands and the lines its help ends with.
struct Program {
    std::string name;
    std::string version;
    std::string summary;
    std::vector<Option> options;
    std::vector<Command> commands;
    std::string footer = {};
    /// Runs before any command, once the command line is read: checks across options (throwing
    /// UsageError) and settings they make for the whole process.
    std::function<void(const Invocation&)> prepare = {};
    ManualSections manual = {};
};

/// What a command line asked of a command: its words and the options given (the program's, its
/// ancestors' and its own).
class Invocation {
public:
    Invocation(const Program& program, std::vector<const Command*> path,
               std::vector<std::string> words,
               std::map<std::string, std::vector<std::string>> given);

    const Program& program() const { return *program_; }
    const std::vector<std::string>& words() const { return words_; }
    /// Whether the command at hand takes `option` (its own, an ancestor's or the program's).
    bool takes(const Option& option) const;
    /// Whether `option` was given; throws OptionNotTaken when the command does not take it.
    bool given(const Option& option) const;
    /// The option's value (the last one given counting) read into its type, when given; throws
    /// OptionNotTaken when the command does not take it.
    template <class T>
    std::optional<T> get(const Valued<T>& option) const {
        const auto text = textOf(option);
        if (!text) {
            return std::nullopt;
        }
        auto value = option.parse(*text);
        if (!value) {
            throw UsageError(value.error());
        }
        return std::move(*value);
    }
    /// The option's value as it was typed (the last one given counting), when given: for a
    /// program that hands the option on to another; throws OptionNotTaken when the command does
    /// not take it.
    std::optional<std::string> givenText(const Option& option) const { return textOf(option); }
    /// The command at hand and its usage.
    const Command& command() const { return *path_.back(); }
    std::string usage() const;

private:
    /// The text of an option the command takes, when given.
    std::optional<std::string> textOf(const Option& option) const;

    const Program* program_;
    std::vector<const Command*> path_;
    std::vector<std::string> words_;
    std::map<std::string, std::vector<std::string>, std::less<>> given_;
};

/// The help of a command (the path of commands from the program down to it; the program's own
/// help when empty), generated from the table.
std::string usageOf(const Program& program, const std::vector<const Command*>& path);

/// Every option that the command at the end of `path` takes (the program itself when empty): its
/// own and its ancestors', the program's options it uses, -h/--help, and --version for the program.
std::vector<const Option*> optionsOf(const Program& program,
                                     const std::vector<const Command*>& path);

/// Parses the command line against the table and runs the command it names; returns the exit
/// status: the command's, 0 after help or the version (on standard output), 2 for bad usage (the
/// message and the usage of the command at hand on standard error), 1 when the command throws
/// anything but a UsageError (its message on standard error). Every text from the command line
/// is shown as displayText shows it.
int runCommandLine(const Program& program, int argc, const char* const* argv);

/// The hidden command `check-options`: reads every command of the program with no option given,
/// as Command::run reads them, and fails naming each command that reads an option it does not
/// take.
Command checkOptionsCommand();

} // namespace tovrin::app
