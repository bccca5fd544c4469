#pragma once

// The command table both programs declare their commands in, and the one grammar it gives them:
// options before or after the command (a program's options anywhere, a command's own anywhere
// after the command's name), "--opt value" and "--opt=value", "--" ending the options, `help` and
// `help COMMAND`, --help and --version, "did you mean …?" for a mistyped command or option, and
// usage errors that print the message and the usage of the command at hand (exit status 2). The
// table stays walkable (commands, words, options, help texts) for the man pages and completions.

#include <cstddef>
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

class Invocation;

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
    std::function<int(const Invocation&)> run = {};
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
    /// Whether the option named by its long name was given.
    bool given(std::string_view option) const;
    /// The option's value, the last one given counting.
    std::optional<std::string> value(std::string_view option) const;
    /// The command at hand and its usage.
    const Command& command() const { return *path_.back(); }
    std::string usage() const;

private:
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

} // namespace tovrin::app
