// The user's files as both programs meet them: the settings file, the desktop's placement file and
// a document to decode. Whatever stands at such a name (a named pipe, a device, a folder, a file
// of any size, a link to one of them) never holds a program up and is never read past its limit;
// a write replaces only a regular file or nothing, keeping a link to one; and writers at once all
// land.
#include "support/child_program.hpp"
#include "support/settings_variables.hpp"
#include "support/temporary_folder.hpp"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <simdjson.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace tovrin {
namespace {

namespace fs = std::filesystem;
using testing::ChildProgram;
using testing::ProgramEnd;

constexpr std::size_t mebibyte = 1024 * 1024;
/// What the programs take at most: a settings or placement file, a document to decode.
constexpr std::size_t configurationLimit = mebibyte;
// 16,777,216 bytes. These are the test's own figures, and files of exactly this size and of one
// byte more are built from them: a changed limit in the programs has to be changed here too.
constexpr std::size_t documentLimit = 16 * mebibyte;

// Cuts each stream to its first 2000 characters, so that a program that prints a large file does
// not flood the test's report.
std::string describe(const ProgramEnd& end) {
    return "exit " + std::to_string(end.exitStatus) + ", signal " + std::to_string(end.signal) +
           "\nout: " + end.out.substr(0, 2000) + "\nerr: " + end.err.substr(0, 2000);
}

// Gives an empty string both for an empty file and for one that cannot be opened; the checks that
// use it look for some text, so either fails them with a plain message.
std::string readFile(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Creates the missing folders above the file and replaces earlier content. Opening follows a link,
// so writing to a link's name changes its target.
void writeFile(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// Waits for the program's end. One that is still running after a minute, far longer than any
/// read of a file takes, waits on something it should not (a pipe without a writer): the test
/// fails and the program is killed, so that the next case runs.
ProgramEnd endOf(ChildProgram& program, const std::string& what) {
    // Taken before the other thread starts, so that the kill below needs nothing from `program`
    // while wait() is running on it.
    const pid_t pid = program.pid();
    // The explicit policy matters: a deferred call would not start until get(), and wait_for()
    // would report that at once as not ready, failing a program that is doing well.
    auto end = std::async(std::launch::async, [&] { return program.wait(); });
    if (end.wait_for(std::chrono::minutes{1}) != std::future_status::ready) {
        ADD_FAILURE() << what << " was still running after a minute";
        ::kill(pid, SIGKILL);
    }
    // After the kill wait() comes back as well, with SIGKILL as the signal, so the thread is
    // always finished before `program` can go out of scope in the caller.
    return end.get();
}

/// A user's home with its own config folder, and the environment that names it (no system files,
/// no TOVRIN_* variables of the test's own, no session bus).
struct Home {
    // Everything else in the struct is a path below this folder, so two Home objects share no file
    // and each case starts from nothing.
    testing::TemporaryFolder folder;

    fs::path config() const { return folder.path() / "config"; }
    fs::path settingsFile() const { return config() / "tovrin" / "config.toml"; }
    fs::path placementFile() const { return config() / "tovrin" / "desktop.toml"; }
    /// A folder for what the test puts elsewhere: the targets of links.
    fs::path elsewhere() const { return folder.path() / "elsewhere"; }

    // Makes the folders in advance because mkfifo(), mknod() and create_symlink() create no
    // parents. The files themselves stay absent until a test puts something at their names.
    Home() {
        fs::create_directories(config() / "tovrin");
        fs::create_directories(elsewhere());
    }
    // Starts from the test's environment without its settings variables and adds the home's own.
    // The `no-system` and `no-bus` names are never created, so there is nothing to be found behind
    // them.
    std::vector<std::string> environment() const {
        std::vector<std::string> variables = testing::withoutSettingsVariables();
        variables.insert(
            variables.end(),
            {"HOME=" + folder.path().string(), "XDG_CONFIG_HOME=" + config().string(),
             "XDG_CONFIG_DIRS=" + (folder.path() / "no-system").string(),
             "XDG_DATA_HOME=" + (folder.path() / "data").string(),
             "XDG_CACHE_HOME=" + (folder.path() / "cache").string(),
             "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (folder.path() / "no-bus").string()});
        return variables;
    }
    // The first argument names the command in the report of a hang, so `arguments` must not be
    // empty. The call returns only after the program has ended, and a descriptor passed in
    // `streams` must stay open until then.
    ProgramEnd run(const std::string& program, const std::vector<std::string>& arguments,
                   testing::Streams streams = {}) const {
        ChildProgram child(program, arguments, environment(), streams);
        return endOf(child, arguments.front());
    }
};

/// Something that can stand at a file's name, for a reader that takes at most `limit` bytes, and
/// how the refusal names it after the file's path (the target of a link in its place).
struct Kind {
    std::string name;
    // Called once `file`'s folder exists and its own name is still free. Only the oversized kinds
    // use `limit`; the others are refused for what they are.
    std::function<void(const fs::path& file, const Home& home, std::size_t limit)> make;
    // Returns the text from the file's path on. For the oversized kinds it stops before the size,
    // so that the same text fits the limit of 1 MiB and that of 16 MiB.
    std::function<std::string(const fs::path& file, const Home& home)> says;
};

// The file is written empty first because resize_file() needs an existing one; extending it fills
// the rest with zero bytes that take up no space on most file systems.
void makeFile(const fs::path& file, std::size_t size) {
    writeFile(file, "");
    fs::resize_file(file, size); // sparse: no test writes megabytes of zeros
}

// Seven things that must be refused, four of them reached through a link to something that is no
// regular file or past its limit. Each would do different harm if opened carelessly: a pipe
// blocks, /dev/zero never ends, a large file fills memory.
std::vector<Kind> refusedKinds() {
    // Builds the refusal for kinds whose text after the path is the same in any home. The text is
    // captured by value, since the returned function outlives this call.
    const auto fixed = [](std::string text) {
        return [text](const fs::path& file, const Home&) { return file.string() + text; };
    };
    return {
        {"a named pipe without a writer",
         [](const fs::path& file, const Home&, std::size_t) {
             // Opening such a pipe for reading normally blocks until a writer appears, and none
             // ever does here. A failing ASSERT_EQ leaves only this function; the caller goes on.
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         },
         fixed(" is a named pipe, not a regular file")},
        {"a link to a named pipe",
         [](const fs::path& file, const Home& home, std::size_t) {
             // The pipe stands in another folder, so the refusal can be checked for naming both
             // the link and its target.
             ASSERT_EQ(::mkfifo((home.elsewhere() / "pipe").c_str(), 0600), 0);
             fs::create_symlink(home.elsewhere() / "pipe", file);
         },
         [](const fs::path& file, const Home& home) {
             return file.string() + " (a link to " + (home.elsewhere() / "pipe").string() +
                    ") is a named pipe, not a regular file";
         }},
        {"a link to /dev/zero",
         [](const fs::path& file, const Home&, std::size_t) {
             // Reading this device gives zero bytes without end, so its size cannot be learned by
             // reading it to the end.
             fs::create_symlink("/dev/zero", file);
         },
         fixed(" (a link to /dev/zero) is a device, not a regular file")},
        {"a link to /dev/null",
         [](const fs::path& file, const Home&, std::size_t) {
             // Reads as empty at once, so a program that did not look at the type would take it
             // for an empty file and carry on without a word.
             fs::create_symlink("/dev/null", file);
         },
         fixed(" (a link to /dev/null) is a device, not a regular file")},
        {"a folder",
         [](const fs::path& file, const Home&, std::size_t) { fs::create_directory(file); },
         fixed(" is a folder, not a regular file")},
        {"a regular file one byte past the limit",
         [](const fs::path& file, const Home&, std::size_t limit) { makeFile(file, limit + 1); },
         [](const fs::path& file, const Home&) { return file.string() + " holds more than "; }},
        {"a link to a file one byte past the limit",
         [](const fs::path& file, const Home& home, std::size_t limit) {
             // The limit applies to the target's size, not to the link's own few bytes. The
             // expected text names the link alone here, without the target in brackets.
             makeFile(home.elsewhere() / "large", limit + 1);
             fs::create_symlink(home.elsewhere() / "large", file);
         },
         [](const fs::path& file, const Home&) { return file.string() + " holds more than "; }},
    };
}

/// A command that reads one of the user's files, and how it says that the file is refused.
struct Reader {
    std::string program;
    std::vector<std::string> arguments; ///< "FILE" stands for the file's path
    int status;
    /// Where the refusal is written and what stands around it.
    bool onOutput;
    // Must stand directly before the file's path: it is joined with the kind's text and searched
    // for as one piece.
    std::string before;
    // Searched for from the refusal onwards, not directly behind it, because the wording in
    // between depends on the kind. Empty where nothing particular has to follow.
    std::string after;
};

// Runs every reader of a role against every refused kind: six settings readers, three placement
// readers and one document reader, ten in all, times seven kinds makes 70 runs. endOf() bounds
// each of them, which is what turns a blocked read into a failure.
TEST(UserFiles, OnlyARegularFileWithinItsLimitIsReadAndNothingWaits) {
    // The two `settings` listings report the unusable file as part of their output; the other
    // commands say it on standard error. Commands that change a setting are here too, since they
    // have to read the file before they can write it.
    const std::vector<Reader> settingsReaders{
        {TOVRIN_PROGRAM, {"settings"}, 1, true, "\ncannot use: ", ""},
        {TOVRIN_PROGRAM,
         {"status"},
         1,
         false,
         "tovrin: a setting cannot be used: ",
         " (`settings`"},
        {TOVRIN_PROGRAM, {"settings", "set", "player", "Steve"}, 1, false, "tovrin: ", "\n"},
        {TOVRIN_WIDGETS_PROGRAM, {"settings"}, 1, true, "\ncannot use: ", ""},
        {TOVRIN_WIDGETS_PROGRAM,
         {"bar", "server"},
         1,
         false,
         "tovrin-widgets: a setting cannot be used: ",
         " (`settings`"},
        {TOVRIN_WIDGETS_PROGRAM,
         {"settings", "unset", "player"},
         1,
         false,
         "tovrin-widgets: ",
         "\n"},
    };
    const std::vector<Reader> placementReaders{
        {TOVRIN_WIDGETS_PROGRAM,
         {"desktop", "list"},
         1,
         false,
         "tovrin-widgets: ",
         " (mend or remove the file)\n"},
        {TOVRIN_WIDGETS_PROGRAM,
         {"desktop", "add", "server", "--family", "systemSmall"},
         1,
         false,
         "tovrin-widgets: ",
         " (mend or remove the file)\n"},
        {TOVRIN_WIDGETS_PROGRAM,
         {"desktop", "remove", "1"},
         1,
         false,
         "tovrin-widgets: ",
         " (mend or remove the file)\n"},
    };
    const std::vector<Reader> documentReaders{
        {TOVRIN_PROGRAM,
         {"decode", "NetworkStatus", "FILE"},
         1,
         false,
         "tovrin: cannot decode: ",
         ""},
    };
    // `readers` is a reference to one of the vectors above, which must therefore be declared first
    // and outlive this table. `file` is a function because the path is known only once a Home
    // exists.
    const struct {
        std::string role;
        std::function<fs::path(const Home&)> file;
        std::size_t limit;
        const std::vector<Reader>& readers;
    } roles[] = {
        {"the settings file", [](const Home& home) { return home.settingsFile(); },
         configurationLimit, settingsReaders},
        {"the placement file", [](const Home& home) { return home.placementFile(); },
         configurationLimit, placementReaders},
        {"a document to decode", [](const Home& home) { return home.elsewhere() / "status.json"; },
         documentLimit, documentReaders},
    };
    for (const auto& role : roles) {
        for (const Kind& kind : refusedKinds()) {
            for (const Reader& reader : role.readers) {
                // A fresh home for each run: the kinds are created at the very same name, so one
                // left over from the run before would make the next creation fail.
                const Home home;
                const fs::path file = role.file(home);
                std::string command;
                for (const std::string& word : reader.arguments) {
                    command += " " + word;
                }
                SCOPED_TRACE(role.role + " as " + kind.name + ":" + command);
                kind.make(file, home, role.limit);
                std::vector<std::string> arguments = reader.arguments;
                std::ranges::replace(arguments, std::string("FILE"), file.string());
                const ProgramEnd end = home.run(reader.program, arguments);
                EXPECT_EQ(end.exitStatus, reader.status) << describe(end);
                const std::string& said = reader.onOutput ? end.out : end.err;
                // Built after the kind has been made and from the same home, as the path and a
                // link's target differ from run to run.
                const std::string refusal = reader.before + kind.says(file, home);
                EXPECT_NE(said.find(refusal), std::string::npos) << refusal << '\n'
                                                                 << describe(end);
                // If the refusal is missing, the inner search gives npos and the outer one finds
                // nothing from there, so this check fails too and cannot pass on a stray match.
                EXPECT_NE(said.find(reader.after, said.find(refusal)), std::string::npos)
                    << describe(end);
                // One line says it, however large the file.
                EXPECT_LT(end.out.size() + end.err.size(), 4096u) << describe(end);
            }
        }
    }
}

// The counterpart of the refusals: six cases, each once as a plain file and once behind a link,
// twelve runs in all. The files at the limit hold exactly as many bytes as allowed, which shows
// that the limit itself is still accepted.
TEST(UserFiles, ALinkToARegularFileIsFollowedAndAFileAtItsLimitIsRead) {
    // `text` must not be longer than `size`, or the unsigned subtraction wraps round. For example,
    // the 16 bytes of `player = "Full"` with its line end get 1,048,560 number signs behind them,
    // one long comment line that makes up 1 MiB.
    const auto padded = [](std::string text, std::size_t size) {
        // TOML comments and JSON white space fill the file up to its size.
        return text + std::string(size - text.size(), text.starts_with("{") ? ' ' : '#');
    };
    const std::string status =
        readFile(TOVRIN_SOURCE_DIR "/kit/tests/fixtures/network_status.json");
    // Only the beginning of the decoded document is compared; it is the same with and without
    // padding, as the white space is not part of the value.
    const std::string decoded = "{\"online\":1287,\"maxPlayers\":5000,";
    const struct {
        std::string name;
        std::function<fs::path(const Home&)> file;
        std::string content;
        std::string program;
        std::vector<std::string> arguments;
        std::string out; ///< found in standard output
    } cases[] = {
        {"the settings file",
         [](const Home& home) { return home.settingsFile(); },
         "player = \"Linked\"\n",
         TOVRIN_PROGRAM,
         {"settings"},
         testing::settingsKeyCell("player") + "Linked "},
        {"the settings file at its limit",
         [](const Home& home) { return home.settingsFile(); },
         padded("player = \"Full\"\n", configurationLimit),
         TOVRIN_WIDGETS_PROGRAM,
         {"settings"},
         testing::settingsKeyCell("player") + "Full "},
        {"the placement file",
         [](const Home& home) { return home.placementFile(); },
         "[[widget]]\nid = 4\nkind = \"server\"\nfamily = \"systemSmall\"\n",
         TOVRIN_WIDGETS_PROGRAM,
         {"desktop", "list"},
         "\n4\tserver\tsystemSmall\t"},
        {"the placement file at its limit",
         [](const Home& home) { return home.placementFile(); },
         padded("[[widget]]\nid = 5\nkind = \"play\"\nfamily = \"control\"\n", configurationLimit),
         TOVRIN_WIDGETS_PROGRAM,
         {"desktop", "list"},
         "\n5\tplay\tcontrol\t"},
        {"a document",
         [](const Home& home) { return home.elsewhere() / "status.json"; },
         status,
         TOVRIN_PROGRAM,
         {"decode", "NetworkStatus", "FILE"},
         decoded},
        {"a document at its limit",
         [](const Home& home) { return home.elsewhere() / "status.json"; },
         padded(status, documentLimit),
         TOVRIN_PROGRAM,
         {"decode", "NetworkStatus", "FILE"},
         decoded},
    };
    for (const auto& c : cases) {
        for (const bool linked : {false, true}) {
            SCOPED_TRACE(c.name + (linked ? " behind a link" : ""));
            const Home home;
            const fs::path file = c.file(home);
            // Without a link the target is the file itself, so one write serves both variants.
            // With a link it lies in a folder that only writeFile() creates.
            const fs::path target = linked ? home.elsewhere() / "linked" / "target" : file;
            writeFile(target, c.content);
            if (linked) {
                // Made after the target has been written, and at a name that is still free,
                // because create_symlink() does not replace anything.
                fs::create_symlink(target, file);
            }
            std::vector<std::string> arguments = c.arguments;
            std::ranges::replace(arguments, std::string("FILE"), file.string());
            const ProgramEnd end = home.run(c.program, arguments);
            EXPECT_EQ(end.exitStatus, 0) << describe(end);
            EXPECT_NE(end.out.find(c.out), std::string::npos) << describe(end);
        }
    }
}

// Covers the input that has no name of its own to be refused by: it may be a device, unlike a
// named document, and is held only to the number of bytes. Three inputs, each given without a file
// name and with "-", make six runs.
TEST(UserFiles, DecodeHoldsStandardInputToTheLimitOfAnAnswer) {
    const std::string status =
        readFile(TOVRIN_SOURCE_DIR "/kit/tests/fixtures/network_status.json");
    const Home home;
    const fs::path atLimit = home.elsewhere() / "at-limit.json";
    // JSON allows white space after the value, so the spaces change the size and nothing else: the
    // document stays valid at 16,777,216 bytes.
    writeFile(atLimit, status + std::string(documentLimit - status.size(), ' '));
    const fs::path pastLimit = home.elsewhere() / "past-limit.json";
    // One byte more than the other file, so that the two together pin the limit down exactly.
    writeFile(pastLimit, status + std::string(documentLimit + 1 - status.size(), ' '));
    const struct {
        std::string input;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {atLimit.string(), 0, "{\"online\":1287,", ""},
        {pastLimit.string(), 1, "",
         "tovrin: cannot decode: standard input holds more than 16 MiB\n"},
        // A stream without end is read no further than one byte past the limit.
        {"/dev/zero", 1, "", "tovrin: cannot decode: standard input holds more than 16 MiB\n"},
    };
    for (const auto& c : cases) {
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"decode", "NetworkStatus"},
              std::vector<std::string>{"decode", "NetworkStatus", "-"}}) {
            SCOPED_TRACE(c.input + " on standard input, " + std::to_string(arguments.size()) +
                         " words");
            // Opened anew for each run, because a descriptor shared with a child shares its read
            // position: a second run on the same one would start where the first had stopped.
            // O_CLOEXEC keeps the original descriptor from staying open in the child.
            const int input = ::open(c.input.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(input, 0);
            const ProgramEnd end = home.run(TOVRIN_PROGRAM, arguments, {.input = input});
            ::close(input);
            EXPECT_EQ(end.exitStatus, c.status) << describe(end);
            EXPECT_TRUE(end.out.starts_with(c.out)) << describe(end);
            // Compared whole, so a successful run has to leave standard error empty and a refused
            // one has to say just this line.
            EXPECT_EQ(end.err, c.err) << describe(end);
        }
    }
}

/// A character device of the test's own, in its folder: the one /dev/null is, so that whatever a
/// faulty write did to it touches no file of the system's.
void makeDevice(const fs::path& node) {
    // Making a character device takes the CAP_MKNOD capability on Linux; without it mknod() fails
    // and the test is marked as failed here. The mode asked for is still subject to the process's
    // umask.
    ASSERT_EQ(::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0) << node;
}

// Uses lstat(), so a link to the device does not count as the device. Type and device number are
// both compared: a regular file put in its place fails the first, another device the second.
bool isThatDevice(const fs::path& node) {
    struct stat info {};
    return ::lstat(node.c_str(), &info) == 0 && S_ISCHR(info.st_mode) &&
           info.st_rdev == makedev(1, 3);
}

// Three commands that write, each tried once with a link to a regular file, which must work, and
// then with four things that must be left as they are. A write that goes to a new file and is
// renamed over the name would replace the link or device itself, which is what these cases would
// notice.
TEST(UserFiles, AWriteReplacesOnlyARegularFileOrNothingAndKeepsALinkToOne) {
    // Relative to the config folder. Its parent, unlike `tovrin`, is not made by Home, so the test
    // has to create it before it can put anything there.
    const std::string autostart =
        fs::path("autostart") / (std::string(TOVRIN_APP_IDENTIFIER) + ".Desktop.desktop");
    const struct {
        std::string name;
        std::function<fs::path(const Home&)> file; ///< the name the command writes
        std::vector<std::string> arguments;
        std::string written; ///< found in the file once written
        /// Whether it reads the file before it writes it, and so refuses what it cannot read.
        bool readsFirst;
    } writers[] = {
        {"settings set",
         [](const Home& home) { return home.settingsFile(); },
         {"settings", "set", "player", "Steve"},
         "player = 'Steve'\n",
         true},
        {"desktop add",
         [](const Home& home) { return home.placementFile(); },
         {"desktop", "add", "play", "--family", "control"},
         "kind = \"play\"",
         true},
        {"desktop autostart",
         [autostart](const Home& home) { return home.config() / autostart; },
         {"desktop", "autostart"},
         "[Desktop Entry]\n",
         false},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.name);
        {
            SCOPED_TRACE("a link to a regular file");
            const Home home;
            const fs::path file = writer.file(home);
            const fs::path target = home.elsewhere() / "dotfiles" / file.filename();
            // An empty file is enough: it is valid TOML for the writers that read first, and
            // whatever is found in it later was put there by the command.
            writeFile(target, "");
            fs::create_directories(file.parent_path());
            fs::create_symlink(target, file);
            const ProgramEnd end = home.run(TOVRIN_WIDGETS_PROGRAM, writer.arguments);
            EXPECT_EQ(end.exitStatus, 0) << describe(end);
            // read_symlink() throws for anything but a link, so the type is asked first; a link
            // that was replaced then shows up as an unequal path and not as an exception.
            EXPECT_EQ(fs::is_symlink(file) ? fs::read_symlink(file) : "not a link", target);
            // Read through the target's own name, so the text must have reached the file behind
            // the link.
            EXPECT_NE(readFile(target).find(writer.written), std::string::npos) << readFile(target);
        }
        const struct {
            std::string name;
            std::function<void(const fs::path& file, const Home& home)> make;
            // Checked after the command has been refused: the thing made before must still be of
            // its kind, and for a link both the link and what it leads to count.
            std::function<bool(const fs::path& file, const Home& home)> intact;
            /// After the file's path, the refusal of a writer that reads first, and of one that
            /// only writes.
            std::string readerSays;
            // A command that does not read first meets the obstacle only when it writes, so its
            // refusal has other words. In both texts LINKED stands for the target's path.
            std::string writerSays;
        } refused[] = {
            {"a link to a character device",
             [](const fs::path& file, const Home& home) {
                 makeDevice(home.elsewhere() / "null");
                 fs::create_symlink(home.elsewhere() / "null", file);
             },
             [](const fs::path& file, const Home& home) {
                 return fs::is_symlink(file) && isThatDevice(home.elsewhere() / "null");
             },
             " (a link to LINKED) is a device, not a regular file",
             " is a symbolic link to LINKED, which is a device, so it is not written"},
            {"a character device", [](const fs::path& file, const Home&) { makeDevice(file); },
             [](const fs::path& file, const Home&) { return isThatDevice(file); },
             " is a device, not a regular file", " is a device, so it is not written"},
            {"a named pipe",
             [](const fs::path& file, const Home&) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
             [](const fs::path& file, const Home&) { return fs::is_fifo(file); },
             " is a named pipe, not a regular file", " is a named pipe, so it is not written"},
            {"a link that leads nowhere",
             [](const fs::path& file, const Home& home) {
                 fs::create_symlink(home.elsewhere() / "missing", file);
             },
             [](const fs::path& file, const Home& home) {
                 // The link must still be there and its target still absent: a plain open for
                 // writing would have followed the link and created the missing file.
                 return fs::is_symlink(file) && !fs::exists(home.elsewhere() / "missing");
             },
             // There is no file to read: the write refuses it.
             " is a symbolic link that leads to no file, so it is not written",
             " is a symbolic link that leads to no file, so it is not written"},
        };
        for (const auto& kind : refused) {
            SCOPED_TRACE(kind.name);
            const Home home;
            const fs::path file = writer.file(home);
            fs::create_directories(file.parent_path());
            kind.make(file, home);
            const ProgramEnd end = home.run(TOVRIN_WIDGETS_PROGRAM, writer.arguments);
            std::string says = writer.readsFirst ? kind.readerSays : kind.writerSays;
            // Puts the real path in place of the six letters of LINKED. Only the first kind has
            // them, and there at most once in a text, so one replacement is enough.
            if (const auto at = says.find("LINKED"); at != std::string::npos) {
                says.replace(at, 6, (home.elsewhere() / "null").string());
            }
            EXPECT_EQ(end.exitStatus, 1) << describe(end);
            // Anchored at the start of standard error, while text may follow, such as the advice
            // to mend or remove the file.
            EXPECT_TRUE(end.err.starts_with("tovrin-widgets: " + file.string() + says))
                << says << '\n'
                << describe(end);
            EXPECT_TRUE(kind.intact(file, home));
            // Nothing was made beside it, nor beside what a link leads to.
            for (const fs::path& folder : {file.parent_path(), home.elsewhere()}) {
                // Looks for temporary files that a refused write left behind. Allowed are the
                // thing itself, lock files by their `.lock` ending, and the device that the first
                // kind places in the other folder.
                for (const auto& entry : fs::directory_iterator(folder)) {
                    const std::string name = entry.path().filename().string();
                    EXPECT_TRUE(entry.path() == file || name.ends_with(".lock") ||
                                entry.path() == home.elsewhere() / "null")
                        << entry.path();
                }
            }
        }
    }
}

/// Programs that wait at a starting line, each in a shell reading its standard input, and all
/// start at once when the line is let go (their input ends), so that their writes meet.
class StartingLine {
public:
    // O_CLOEXEC is essential for the write end: a child that inherited a copy would keep the pipe
    // open, and the programs waiting on it would not see their input end when go() closes the
    // test's copy.
    StartingLine() {
        if (::pipe2(line_, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe2() failed");
        }
    }
    // Lets go first, so that shells still waiting when a test returns early reach the end of their
    // input.
    ~StartingLine() {
        go();
        ::close(line_[0]);
    }
    StartingLine(const StartingLine&) = delete;
    StartingLine& operator=(const StartingLine&) = delete;

    // Starts the program's shell at once; the program itself does not run until go().
    // `environment` is passed on to the shell, and from there to the program.
    std::unique_ptr<ChildProgram> program(const std::string& path,
                                          const std::vector<std::string>& arguments,
                                          const std::vector<std::string>& environment) const {
        // The word after the script becomes $0 and the rest $@, so the script runs the path with
        // its arguments, quoted and thus unsplit. read fails at the end of input, but the
        // semicolon goes on regardless. exec replaces the shell, so the process id and exit status
        // are the program's.
        std::vector<std::string> words{"-c", "read -r _; exec \"$0\" \"$@\"", path};
        words.insert(words.end(), arguments.begin(), arguments.end());
        return std::make_unique<ChildProgram>("/bin/sh", words, environment,
                                              testing::Streams{.input = line_[0]});
    }
    // Closes the only write end, which ends the input of all waiting shells together. Nothing is
    // written, because a line of text would be consumed by one reader alone. The -1 makes a second
    // call, such as the destructor's, do nothing.
    void go() {
        if (line_[1] >= 0) {
            ::close(line_[1]);
            line_[1] = -1;
        }
    }

private:
    // The read end comes first, then the write end, in the order pipe2() fills them.
    int line_[2] = {-1, -1};
};

// A writer that read the file, waited and wrote back its old copy would undo the changes made in
// between. The test looks for such losses twice: among four settings written five times each, and
// among twenty widgets that are all different entries.
TEST(UserFiles, WritersAtOnceAllLand) {
    const Home home;
    // Twenty changes of four keys, by both programs, all at once.
    const std::string keys[] = {"player", "game-host", "game-port", "store"};
    // Gives each writer a value of its own that fits its key. Writer 6, for example, has 6 % 4 =
    // 2, so it sets `game-port` to 20006. The stored value can thus be traced back to one writer.
    const auto value = [](std::size_t writer) {
        switch (writer % 4) {
        case 0:
            return "Player" + std::to_string(writer);
        case 1:
            return "host" + std::to_string(writer) + ".example.org";
        case 2:
            return std::to_string(20000 + writer);
        default:
            return "https://store" + std::to_string(writer) + ".example.org";
        }
    };
    StartingLine start;
    std::vector<std::unique_ptr<ChildProgram>> writers;
    for (std::size_t writer = 0; writer < 20; ++writer) {
        // Even writers use `tovrin`, odd ones `tovrin-widgets`. As the key goes by the remainder
        // of 4, the first sets `player` and `game-port` and the second `game-host` and `store`,
        // all in the same file.
        writers.push_back(start.program(writer % 2 == 0 ? TOVRIN_PROGRAM : TOVRIN_WIDGETS_PROGRAM,
                                        {"settings", "set", keys[writer % 4], value(writer)},
                                        home.environment()));
    }
    start.go();
    for (std::size_t writer = 0; writer < writers.size(); ++writer) {
        // Waited for in the order of starting, not of finishing; a program that ends earlier is
        // simply collected later.
        const ProgramEnd end = endOf(*writers[writer], "settings set");
        EXPECT_EQ(end.exitStatus, 0) << describe(end);
        EXPECT_EQ(end.out,
                  "Set " + keys[writer % 4] + " in " + home.settingsFile().string() + ".\n")
            << describe(end);
    }
    const ProgramEnd shown = home.run(TOVRIN_PROGRAM, {"settings", "--json"});
    ASSERT_EQ(shown.exitStatus, 0) << describe(shown) << readFile(home.settingsFile());
    // Owns the memory that `settings` and the views taken from it refer to, so it has to stay
    // alive and unused for another parse until the checks are done.
    simdjson::dom::parser parser;
    const simdjson::dom::element settings = parser.parse(shown.out);
    for (std::size_t key = 0; key < 4; ++key) {
        SCOPED_TRACE(keys[key]);
        std::set<std::string> written;
        // Collects the five values this key may have, for key 1 those of writers 1, 5, 9, 13 and
        // 17. Which of them comes last is not determined, so any one is right, but the key must be
        // there.
        for (std::size_t writer = key; writer < 20; writer += 4) {
            written.insert(value(writer));
        }
        std::string_view stored;
        EXPECT_EQ(settings[keys[key]]["value"].get(stored), simdjson::SUCCESS)
            << "not in the file:\n"
            << readFile(home.settingsFile());
        EXPECT_TRUE(written.contains(std::string(stored))) << stored;
        // The value has to come from the file; a default or a variable would mean that the writes
        // did not take effect.
        EXPECT_TRUE(std::string_view(settings[keys[key]]["source"]).starts_with("file "));
    }

    // Twenty widgets placed at once: each has an id of its own and all are in the file.
    StartingLine placing;
    std::vector<std::unique_ptr<ChildProgram>> placers;
    for (int placer = 0; placer < 20; ++placer) {
        // The position in the file is not given: each run has to choose an id itself while
        // nineteen others do the same, so reading the highest id and writing the new entry must
        // not be interleaved with another run.
        placers.push_back(placing.program(TOVRIN_WIDGETS_PROGRAM,
                                          {"desktop", "add", "server", "--family", "systemSmall",
                                           "--margin", std::to_string(placer)},
                                          home.environment()));
    }
    placing.go();
    std::set<std::string> placed;
    for (auto& placer : placers) {
        const ProgramEnd end = endOf(*placer, "desktop add");
        EXPECT_EQ(end.exitStatus, 0) << describe(end);
        // Keeps the part before the colon, such as "placed widget 7". Two runs that were given the
        // same id would leave the same text, and the set would hold fewer than twenty.
        placed.insert(end.out.substr(0, end.out.find(':')));
    }
    EXPECT_EQ(placed.size(), 20u);
    const ProgramEnd listed = home.run(TOVRIN_WIDGETS_PROGRAM, {"desktop", "list"});
    ASSERT_EQ(listed.exitStatus, 0) << describe(listed);
    // The home had no placement file, so the ids must be exactly 1 to 20. The line break and tab
    // around the number keep 1 from being found in 11 or 21.
    for (int id = 1; id <= 20; ++id) {
        EXPECT_TRUE(placed.contains("placed widget " + std::to_string(id))) << id;
        EXPECT_NE(listed.out.find("\n" + std::to_string(id) + "\tserver\tsystemSmall\t"),
                  std::string::npos)
            << listed.out;
    }
}

// The message must stay short however many unknown keys a file holds: up to three are named with
// their lines, the rest only counted.
TEST(UserFiles, UnknownKeysAreNamedAFewThenCounted) {
    // Built from the programs' own table of settings, so that a new setting does not make the
    // expected text out of date.
    std::string settingKeys;
    for (const app::SettingDescription* setting : app::setting::all) {
        settingKeys += (settingKeys.empty() ? "" : ", ") + std::string(setting->name);
    }
    const struct {
        std::size_t keys;
        std::string problem; ///< after "PATH:1:1: "
    } cases[] = {
        {1, "unknown setting \"x0\"; the settings are " + settingKeys + "\n"},
        {2, "unknown settings \"x0\" (line 1) and \"x1\" (line 2); the settings are service, "},
        {3, "unknown settings \"x0\" (line 1), \"x1\" (line 2) and \"x2\" (line 3); the "
            "settings are "},
        // Short keys, so that as many as the run fit in a settings file.
        {100000, "unknown settings \"x0\" (line 1), \"x1\" (line 2), \"x2\" (line 3) and 99,997 "
                 "more; the settings are " +
                     settingKeys},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const Home home;
        std::string text;
        // Key number n stands on line n + 1, which gives the line numbers expected above. For
        // 100,000 keys the text comes to 888,890 bytes, still below the 1,048,576 a settings file
        // may hold, so it is refused for its keys and not for its size.
        for (std::size_t key = 0; key < c.keys; ++key) {
            text += "x" + std::to_string(key) + "=1\n";
        }
        writeFile(home.settingsFile(), text);
        // The position is that of the first unknown key. With 100,000 keys, three are named and
        // 100,000 - 3 = 99,997 are counted.
        const std::string problem = home.settingsFile().string() + ":1:1: " + c.problem;
        ProgramEnd end = home.run(TOVRIN_PROGRAM, {"settings"});
        EXPECT_EQ(end.exitStatus, 1) << describe(end);
        EXPECT_NE(end.out.find("\ncannot use: " + problem), std::string::npos) << describe(end);
        // The bound is the same for one key and for 100,000, so a message that grew with the file
        // would exceed it.
        EXPECT_LT(end.out.size(), 1500u) << describe(end);
        end = home.run(TOVRIN_WIDGETS_PROGRAM, {"bar", "server"});
        EXPECT_EQ(end.exitStatus, 1) << describe(end);
        // Only the problem's first line is compared, without its line end, since this command puts
        // more text behind it on the same line.
        EXPECT_NE(end.err.find("tovrin-widgets: a setting cannot be used: " +
                               problem.substr(0, problem.find('\n'))),
                  std::string::npos)
            << describe(end);
        EXPECT_LT(end.err.size(), 1500u) << describe(end);
    }
}

} // namespace
} // namespace tovrin
