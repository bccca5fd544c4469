// Every command that README.md and docs/*.md show in a fenced block runs as a reader would run it:
// from the source tree's root, where build/dev is the build under test, with tovrin and
// tovrin-widgets on PATH, and with a settings file that names a demo service this test starts.
// Commands that wait for a person or run until stopped meet stand-ins: a token on standard input,
// a sign-in page opened by the test, an xdg-open that records its link, a SIGTERM once the first
// line or picture has arrived. The few commands that cannot run here are listed below with why.
#include "support/awaited_file.hpp"
#include "support/child_program.hpp"
#include "support/settings_variables.hpp"
#include "support/temporary_folder.hpp"
#include "tovrin/demo/sign_in_page.hpp"
#include "tovrin/http_session.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <simdjson.h>
#include <span>
#include <sstream>

namespace tovrin {
namespace {

namespace fs = std::filesystem;
using testing::ChildProgram;
using testing::ProgramEnd;

const fs::path sourceRoot = TOVRIN_SOURCE_DIR;

/// One command of the docs: where it stands and what it says.
struct Example {
    std::string file; ///< relative to the source root
    int line = 0;
    std::string command;
    /// The line of the block's opening fence: the commands of a block run one after another in
    /// one home, as a reader follows them.
    int block = 0;
    /// Set for a status bar's command: the bar runs it through a shell, as if clicked.
    bool fromBarConfiguration = false;

    std::string where() const { return file + ":" + std::to_string(line) + ": " + command; }
};

/// A fenced block: its language (the word after the fence) and its lines with their numbers.
struct Block {
    int line = 0; ///< of the opening fence
    std::string language;
    std::vector<std::pair<int, std::string>> lines;
};

std::string readFile(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

/// The fenced blocks of a Markdown file. A fence line inside a block that does not close it (a
/// fence with text after it) is an error: Markdown would read on to the next fence, and the
/// commands between would be shown as text and never run.
std::vector<Block> fencedBlocks(const std::string& file) {
    std::istringstream text(readFile(sourceRoot / file));
    std::vector<Block> blocks;
    std::optional<Block> open;
    int openedAt = 0;
    std::string line;
    for (int number = 1; std::getline(text, line); ++number) {
        const auto start = line.find_first_not_of(' ');
        const bool fence = start != std::string::npos && line.compare(start, 3, "```") == 0;
        if (!open) {
            if (fence) {
                open = Block{number, line.substr(start + 3), {}};
                openedAt = number;
            }
            continue;
        }
        if (!fence) {
            open->lines.emplace_back(number, line);
            continue;
        }
        if (line.find_first_not_of("` ") != std::string::npos) {
            ADD_FAILURE() << file << ":" << number
                          << ": a fence with text after it inside the block "
                          << "opened at line " << openedAt << "; put the text on its own line";
        }
        blocks.push_back(std::move(*open));
        open.reset();
    }
    if (open) {
        ADD_FAILURE() << file << ":" << openedAt << ": the block is never closed";
    }
    return blocks;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

/// The shell commands of a block: in a block of prompts ("$ command", then its output) the lines
/// after a prompt; in a block of shell (sh, bash) every line that is not a comment, a line ending
/// in a backslash continued by the next. A block without a language and without prompts is output.
void addShellCommands(const std::string& file, const Block& block, std::vector<Example>& examples) {
    const bool prompts = std::ranges::any_of(
        block.lines, [](const auto& numbered) { return startsWith(numbered.second, "$ "); });
    const bool shell = block.language == "sh" || block.language == "bash";
    if (!prompts && !shell) {
        return;
    }
    std::optional<Example> continued;
    for (const auto& [number, text] : block.lines) {
        std::string command = text;
        if (!continued) {
            if (prompts ? !startsWith(command, "$ ")
                        : command.find_first_not_of(' ') == std::string::npos ||
                              startsWith(command, "#")) {
                continue;
            }
            continued = Example{file, number, {}, block.line};
            if (prompts) {
                command.erase(0, 2);
            }
        }
        const bool goesOn = command.ends_with('\\');
        if (goesOn) {
            command.pop_back();
        }
        continued->command += command;
        if (!goesOn) {
            examples.push_back(std::move(*continued));
            continued.reset();
        }
    }
}

/// The keys of status-bar configurations whose values are commands the bar runs.
bool isCommandKey(std::string_view key) {
    return key == "exec" || key == "command" || startsWith(key, "on-click") ||
           startsWith(key, "click-") || startsWith(key, "scroll-");
}

void addJSONCommands(const simdjson::dom::element& value, const Example& where,
                     std::vector<Example>& examples) {
    simdjson::dom::object object;
    simdjson::dom::array array;
    if (value.get(object) == simdjson::SUCCESS) {
        for (const auto field : object) {
            std::string_view command;
            if (isCommandKey(field.key) && field.value.get(command) == simdjson::SUCCESS) {
                Example example = where;
                example.command = std::string(command);
                examples.push_back(std::move(example));
            } else {
                addJSONCommands(field.value, where, examples);
            }
        }
    } else if (value.get(array) == simdjson::SUCCESS) {
        for (const auto item : array) {
            addJSONCommands(item, where, examples);
        }
    }
}

/// The commands of a status bar's configuration: the values of its command keys, in JSON (a
/// fragment of a waybar configuration, which must read as the members of an object) or in INI
/// (i3blocks, polybar).
void addBarCommands(const std::string& file, const Block& block, std::vector<Example>& examples) {
    if (block.language == "json") {
        std::string text;
        for (const auto& numbered : block.lines) {
            text += numbered.second + "\n";
        }
        if (text.find("\"exec\"") == std::string::npos) {
            return; // JSON output, not a configuration
        }
        const Example where{file, block.line, {}, block.line, true};
        const auto first = examples.size();
        simdjson::dom::parser parser;
        simdjson::dom::element document;
        if (const auto error =
                parser.parse(simdjson::padded_string("{" + text + "}")).get(document);
            error) {
            ADD_FAILURE() << file << ":" << block.line
                          << ": the configuration is not JSON: " << simdjson::error_message(error);
            return;
        }
        addJSONCommands(document, where, examples);
        // Each command is named by the line that holds it.
        for (auto example = examples.begin() + static_cast<std::ptrdiff_t>(first);
             example != examples.end(); ++example) {
            const auto holder = std::ranges::find_if(block.lines, [&](const auto& numbered) {
                return contains(numbered.second, example->command);
            });
            if (holder != block.lines.end()) {
                example->line = holder->first;
            }
        }
    } else if (block.language == "ini") {
        for (const auto& [number, text] : block.lines) {
            const auto equals = text.find('=');
            if (equals == std::string::npos || startsWith(text, "[")) {
                continue;
            }
            const auto trimmed = [](std::string word) {
                word.erase(0, word.find_first_not_of(' '));
                word.erase(word.find_last_not_of(' ') + 1);
                return word;
            };
            if (isCommandKey(trimmed(text.substr(0, equals)))) {
                examples.push_back(
                    Example{file, number, trimmed(text.substr(equals + 1)), block.line, true});
            }
        }
    }
}

std::vector<std::string> documentedFiles() {
    std::vector<std::string> files{"README.md"};
    for (const auto& entry : fs::directory_iterator(sourceRoot / "docs")) {
        if (entry.path().extension() == ".md") {
            files.push_back("docs/" + entry.path().filename().string());
        }
    }
    std::sort(files.begin() + 1, files.end());
    return files;
}

/// A command the test does not run, and why.
struct NotRun {
    std::string_view start; ///< the command's beginning
    std::string_view reason;
};

const NotRun shellCommandsNotRun[] = {
    {"scripts/dev ", "the README's first two commands: they install packages and build"},
    {"fuzz/run", "builds the asan preset and fuzzes for 20 seconds or longer"},
    {"build/asan/fuzz/", "the fuzz targets of the asan build, which fuzz/run makes"},
    {"build/dev/bin/tovrin-widgets --demo desktop",
     "shows windows until stopped, on a display: the desktop tests run it under Xvfb and sway"},
    {"systemctl --user", "needs a user's service manager, which tests do not have; "
                         "integration.installed checks the units with systemd-analyze"},
    {"cmake --install ", "installs system-wide; packaging/installed_check.sh installs into a "
                         "scratch prefix, moves it and runs it"},
    {"/opt/tovrin/", "the installation the line before makes"},
    {"cmake --preset ci ", "builds the packages; scripts/package-check does, in CI"},
    {"sudo apt-get install ",
     "installs the packages system-wide; scripts/package-check does, in CI"},
};

/// The docs' placeholders and their demo service on port 8080, written as this test's service.
std::string withService(std::string command, const std::string& baseURL) {
    const std::string origin = baseURL.substr(0, baseURL.find("/api/v1/") + 1);
    const std::pair<std::string, std::string> replacements[] = {
        {"http://127.0.0.1:8080/", origin},
        {"--port 8080", "--port 0"},
        {"--service URL", "--service " + baseURL},
    };
    for (const auto& [from, to] : replacements) {
        for (auto at = command.find(from); at != std::string::npos;
             at = command.find(from, at + to.size())) {
            command.replace(at, from.size(), to);
        }
    }
    return command;
}

bool runsUntilStopped(const std::string& command) {
    return contains(command, "--follow") || contains(command, " watch ") ||
           contains(command, "tovrin-demo-service");
}

/// The file a command writes with `-o FILE`, if any.
std::optional<std::string> outputFile(const std::string& command) {
    std::istringstream words(command);
    for (std::string word; words >> word;) {
        if (word == "-o" && words >> word) {
            return word;
        }
    }
    return std::nullopt;
}

std::string systemPath() {
    const char* path = std::getenv("PATH");
    return path != nullptr ? path : "/usr/bin:/bin";
}

/// Where the examples run: a copy of the source tree's root made of links, with build/dev the build
/// under test; a folder on PATH with the programs and a stand-in xdg-open; the demo service.
class Playground {
public:
    Playground() {
        fs::create_directories(root());
        for (const auto& entry : fs::directory_iterator(sourceRoot)) {
            if (entry.path().filename() != "build") {
                fs::create_directory_symlink(entry.path(), root() / entry.path().filename());
            }
        }
        fs::create_directories(root() / "build");
        fs::create_directory_symlink(TOVRIN_BUILD_DIR, root() / "build" / "dev");
        fs::create_directories(programs());
        fs::create_symlink(TOVRIN_PROGRAM, programs() / "tovrin");
        fs::create_symlink(TOVRIN_WIDGETS_PROGRAM, programs() / "tovrin-widgets");
        fs::create_symlink(TOVRIN_DEMO_SERVICE_PROGRAM, programs() / "tovrin-demo-service");
        // Records its arguments, one a line after their count, as the project's link checks do.
        std::ofstream(programs() / "xdg-open")
            << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >\"$(dirname \"$0\")/opened\"\n";
        fs::permissions(programs() / "xdg-open", fs::perms::owner_exec, fs::perm_options::add);
        const std::string line = service_.nextLine();
        const std::string_view listening = "Tovrin demo service listening on ";
        if (!startsWith(line, listening)) {
            throw std::runtime_error("the demo service did not start: " + line);
        }
        // The URL is the line's last word; the line ends in a line feed.
        const auto url = line.rfind(' ') + 1;
        baseURL_ = line.substr(url, line.size() - url - 1);
    }

    fs::path root() const { return folder_.path() / "root"; }
    fs::path programs() const { return folder_.path() / "bin"; }
    const std::string& baseURL() const { return baseURL_; }

    /// A user's home, fresh for each block of commands, whose settings name the demo service and
    /// the player that docs/status-bars.md sets once; `settings` replaces that file.
    std::vector<std::string> freshHome(const testing::TemporaryFolder& home,
                                       const std::optional<std::string>& settings = {}) const {
        const fs::path config = home.path() / "config" / "tovrin";
        fs::create_directories(config);
        std::ofstream(config / "config.toml")
            << settings.value_or("service = \"" + baseURL_ + "\"\nplayer = \"Steve\"\n");
        for (const char* folder : {"cache", "data", "runtime"}) {
            fs::create_directories(home.path() / folder);
        }
        fs::permissions(home.path() / "runtime", fs::perms::owner_all);
        std::vector<std::string> environment = testing::withoutSettingsVariables();
        environment.insert(
            environment.end(),
            {"HOME=" + home.path().string(), "XDG_CONFIG_HOME=" + (home.path() / "config").string(),
             "XDG_CONFIG_DIRS=" + (home.path() / "no-system").string(),
             "XDG_CACHE_HOME=" + (home.path() / "cache").string(),
             "XDG_DATA_HOME=" + (home.path() / "data").string(),
             "XDG_RUNTIME_DIR=" + (home.path() / "runtime").string(),
             "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (home.path() / "no-bus").string(),
             "PATH=" + programs().string() + ":" + systemPath()});
        return environment;
    }

    /// Runs `command` through the shell from the root, with `environment`; a command that runs
    /// until stopped is the shell's last word (exec), so that SIGTERM reaches the program itself.
    ChildProgram start(const std::string& command, const std::vector<std::string>& environment,
                       int standardInput = -1) const {
        const std::string script = "cd \"$0\" || exit 125\n" +
                                   std::string(runsUntilStopped(command) ? "exec " : "") + command;
        return ChildProgram("/bin/sh", {"-c", script, root().string()}, environment,
                            {.input = standardInput});
    }

private:
    testing::TemporaryFolder folder_;
    ChildProgram service_{TOVRIN_DEMO_SERVICE_PROGRAM, {}};
    std::string baseURL_;
};

std::string describe(const ProgramEnd& end) {
    return "exit status " +
           (end.signal != 0 ? "none, killed by signal " + std::to_string(end.signal)
                            : std::to_string(end.exitStatus)) +
           "\nstandard output:\n" + end.out + "\nstandard error:\n" + end.err;
}

/// A pipe whose read end a child reads as its standard input.
struct InputPipe {
    int ends[2] = {-1, -1};
    InputPipe() {
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe2() failed");
        }
    }
    ~InputPipe() {
        closeReadEnd();
        closeWriteEnd();
    }
    void write(std::string_view text) const {
        ASSERT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void closeReadEnd() { closeEnd(0); }
    void closeWriteEnd() { closeEnd(1); }

private:
    void closeEnd(int end) {
        if (ends[end] >= 0) {
            ::close(ends[end]);
            ends[end] = -1;
        }
    }
};

/// Runs one example with its stand-ins in the home `environment` names and says what went wrong,
/// or nothing.
std::string runExample(const Playground& playground, const Example& example,
                       std::vector<std::string> environment) {
    if (example.fromBarConfiguration) {
        environment.push_back("BLOCK_BUTTON=1"); // as i3blocks sets it for a click
    }
    const std::string command = withService(example.command, playground.baseURL());
    fs::remove(playground.programs() / "opened");
    const auto picture = outputFile(command);
    if (picture) {
        fs::remove(playground.root() / *picture); // so that only this run's picture counts
    }
    InputPipe input;
    ChildProgram program = playground.start(command, environment, input.ends[0]);
    input.closeReadEnd();
    std::string failure;
    if (contains(command, "token set")) {
        input.write("demo-session-token\n");
    } else if (contains(command, "sign-in")) {
        // A person opens the page it names and pastes the link the page hands back (the
        // browser's hand-over has a test of its own).
        std::string line;
        do {
            line = program.nextErrorLine();
        } while (!line.empty() && !startsWith(line, "  http"));
        std::optional<std::string> ticket;
        if (!line.empty()) {
            HttpSession session;
            const auto page = session.perform(HttpRequest{.url = line.substr(2, line.size() - 3),
                                                          .method = "GET",
                                                          .headers = {},
                                                          .body = {}});
            if (page) {
                ticket = demo::ticketOfSignInPage(page->body);
            }
        }
        if (!ticket) {
            failure = "no sign-in page with a ticket at \"" + line + "\"";
        } else {
            input.write("tovrinmc://sign-in?ticket=" + *ticket + "\n");
        }
    }
    input.closeWriteEnd();
    if (runsUntilStopped(command)) {
        const bool arrived = picture
                                 ? testing::awaitFile(playground.root(), *picture, program.pid())
                                 : !program.nextLine().empty();
        if (!arrived) {
            failure =
                picture ? "it ended before writing " + *picture : "it ended before its first line";
        }
        program.signal(SIGTERM);
    }
    const ProgramEnd end = program.wait();
    if (!failure.empty()) {
        return failure + "\n" + describe(end);
    }
    if (end.exitStatus != 0) {
        return describe(end);
    }
    for (const std::string_view refusal : {"unknown command", "unknown option", "did you mean"}) {
        if (contains(end.out + end.err, refusal)) {
            return "it says \"" + std::string(refusal) + "\"\n" + describe(end);
        }
    }
    const fs::path opened = playground.programs() / "opened";
    if (contains(command, " open ") || contains(command, "--open")) {
        const std::string link = readFile(opened);
        if (!startsWith(link, "1\ntovrinmc://") && !startsWith(link, "1\nminecraft://")) {
            return "xdg-open was not handed one link of the widgets but: \"" + link + "\"\n" +
                   describe(end);
        }
    } else if (contains(command, "sign-in")) {
        // It opens its sign-in page in the browser, and took the pasted link here.
        const std::string page = readFile(opened);
        if (!startsWith(page, "1\nhttp://") || !contains(page, "/auth/microsoft?app=")) {
            return "xdg-open was not handed the sign-in page but: \"" + page + "\"\n" +
                   describe(end);
        }
    } else if (fs::exists(opened)) {
        return "it ran xdg-open with: " + readFile(opened);
    }
    return {};
}

/// Runs every example but those on the list of commands not run, and checks that each entry of that
/// list still stands for a documented command.
void runEvery(const std::vector<Example>& examples, std::span<const NotRun> notRun,
              const Playground& playground) {
    std::vector<bool> listedSeen(notRun.size());
    std::unique_ptr<testing::TemporaryFolder> home;
    std::vector<std::string> environment;
    const Example* blockStart = nullptr;
    for (const Example& example : examples) {
        if (blockStart == nullptr || blockStart->file != example.file ||
            blockStart->block != example.block) {
            blockStart = &example;
            home = std::make_unique<testing::TemporaryFolder>();
            environment = playground.freshHome(*home);
        }
        const auto listed = std::ranges::find_if(
            notRun, [&](const NotRun& entry) { return startsWith(example.command, entry.start); });
        if (listed != notRun.end()) {
            listedSeen[static_cast<std::size_t>(listed - notRun.begin())] = true;
            continue;
        }
        if (const std::string failure = runExample(playground, example, environment);
            !failure.empty()) {
            ADD_FAILURE() << example.where() << "\n" << failure;
        }
    }
    for (std::size_t i = 0; i < notRun.size(); ++i) {
        EXPECT_TRUE(listedSeen[i]) << "no documented command starts with \"" << notRun[i].start
                                   << "\" any more: take it off the list of those not run";
    }
}

TEST(DocumentedExamples, EveryShellCommandRuns) {
    const Playground playground;
    std::vector<Example> examples;
    for (const std::string& file : documentedFiles()) {
        for (const Block& block : fencedBlocks(file)) {
            addShellCommands(file, block, examples);
        }
    }
    ASSERT_FALSE(examples.empty());
    runEvery(examples, shellCommandsNotRun, playground);
}

TEST(DocumentedExamples, EveryStatusBarCommandRuns) {
    const Playground playground;
    std::vector<Example> examples;
    for (const Block& block : fencedBlocks("docs/status-bars.md")) {
        addBarCommands("docs/status-bars.md", block, examples);
    }
    // Each bar of the page runs at least the server widget's line.
    for (const std::string_view format : {"waybar", "i3blocks", "polybar"}) {
        EXPECT_TRUE(std::ranges::any_of(examples,
                                        [&](const Example& example) {
                                            return contains(example.command,
                                                            "--format " + std::string(format));
                                        }))
            << "no " << format << " command found in docs/status-bars.md";
    }
    runEvery(examples, {}, playground);
}

TEST(DocumentedExamples, TheSettingsFileReads) {
    const Playground playground;
    int files = 0;
    for (const Block& block : fencedBlocks("docs/settings.md")) {
        if (block.language != "toml") {
            continue;
        }
        ++files;
        std::string text;
        for (const auto& numbered : block.lines) {
            text += numbered.second + "\n";
        }
        const testing::TemporaryFolder home;
        const ProgramEnd end =
            playground.start("tovrin settings", playground.freshHome(home, text)).wait();
        EXPECT_EQ(end.exitStatus, 0)
            << "docs/settings.md:" << block.line << ": the file does not read\n"
            << describe(end);
        // Each key of the file is taken from it.
        std::istringstream keys(text);
        for (std::string line; std::getline(keys, line);) {
            if (line.empty() || startsWith(line, "#")) {
                continue;
            }
            const std::string key = line.substr(0, line.find(' '));
            const std::string shown = "\n" + end.out;
            const auto at = shown.find("\n" + key + " ");
            EXPECT_TRUE(at != std::string::npos &&
                        contains(shown.substr(at, shown.find('\n', at + 1) - at), " file "))
                << key << " is not taken from the file:\n"
                << end.out;
        }
    }
    EXPECT_EQ(files, 1) << "docs/settings.md shows one settings file";
}

} // namespace
} // namespace tovrin
