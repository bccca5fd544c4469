// What the programs say when something is wrong, each through the program that meets it: the
// message names the fault and what mends it, and the program's own line breaks stay line breaks.
#include "support/child_program.hpp"
#include "support/temporary_folder.hpp"
#include "tovrin/credentials.hpp"
#include "tovrin/demo/demo_service.hpp"
#include "tovrin/file_keychain.hpp"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tovrin {
namespace {

namespace fs = std::filesystem;
using testing::ProgramEnd;

/// A user's home with its own XDG folders (the runtime folder 0700), a stand-in xdg-open first on
/// PATH that fails as one without a browser does, and the file store holding the tokens (the
/// session bus leads nowhere); beside a demo service that serves one fixed moment.
class Home {
public:
    Home() {
        for (const char* folder : {"bin", "data", "config", "cache", "runtime"}) {
            fs::create_directories(root() / folder);
        }
        fs::permissions(root() / "runtime", fs::perms::owner_all);
        std::ofstream(root() / "bin" / "xdg-open") << "#!/bin/sh\nexit 4\n";
        fs::permissions(root() / "bin" / "xdg-open", fs::perms::owner_all);
    }

    fs::path root() const { return folder_.path(); }
    std::string service() const { return service_.baseURL(); }
    FileKeychain keychain() const { return FileKeychain(root() / "data" / "tovrin" / "keychain"); }
    /// The file that holds the token of the demo service.
    fs::path tokenFile() const { return keychain().file(*Credentials::serviceFor(service())); }
    void storeToken(std::string_view token) const {
        ASSERT_TRUE(keychain().add(*Credentials::serviceFor(service()), token));
    }

    /// `text` with "{home}", "{service}" and "{token file}" written out.
    std::string filled(std::string text) const {
        for (const auto& [name, value] :
             {std::pair<std::string, std::string>{"{home}", root().string()},
              {"{service}", service()},
              {"{token file}", tokenFile().string()}}) {
            for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at)) {
                text.replace(at, name.size(), value);
                at += value.size();
            }
        }
        return text;
    }

    std::vector<std::string> environment() const {
        return {"HOME=" + root().string(),
                "XDG_DATA_HOME=" + (root() / "data").string(),
                "XDG_CONFIG_HOME=" + (root() / "config").string(),
                "XDG_CACHE_HOME=" + (root() / "cache").string(),
                "XDG_RUNTIME_DIR=" + (root() / "runtime").string(),
                "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (root() / "no-bus").string(),
                "PATH=" + (root() / "bin").string() + ":" + std::getenv("PATH")};
    }

private:
    testing::TemporaryFolder folder_;
    demo::DemoService service_{{.fixedNow = 1735689600}};
};

TEST(FaultMessages, SayWhatIsWrongThroughTheProgramThatMeetsIt) {
    const struct {
        std::string label;
        const char* program;
        std::vector<std::string> arguments;
        std::function<void(const Home&)> setUp;
        int exitStatus;
        /// What standard error holds; empty when it must be empty.
        std::string error;
        /// What standard output starts with.
        std::string output;
        /// For a command that goes on waiting: stopped by SIGTERM once it wrote a line of error.
        bool waits = false;
    } cases[] = {
        {"render's picture is a folder",
         TOVRIN_WIDGETS_PROGRAM,
         {"--demo", "render", "server", "--family", "systemSmall", "-o", "{home}/widget.png"},
         [](const Home& home) { fs::create_directory(home.root() / "widget.png"); },
         1,
         "tovrin-widgets: cannot write {home}/widget.png: Is a directory\n",
         ""},
        {"watch's picture is a folder",
         TOVRIN_WIDGETS_PROGRAM,
         {"--demo", "watch", "server", "--family", "systemSmall", "-o", "{home}/widget.png"},
         [](const Home& home) { fs::create_directory(home.root() / "widget.png"); },
         1, // it goes on watching, and ends failed
         "tovrin-widgets: cannot write {home}/widget.png: Is a directory\n",
         "",
         true},
        {"the gallery's index is a folder",
         TOVRIN_WIDGETS_PROGRAM,
         {"gallery", "-o", "{home}/gallery"},
         [](const Home& home) { fs::create_directories(home.root() / "gallery" / "index.html"); },
         1,
         "tovrin-widgets: cannot write {home}/gallery/index.html: Is a directory\n",
         ""},
        {"the token file may be read by others",
         TOVRIN_PROGRAM,
         {"me", "insights", "--service", "{service}"},
         [](const Home& home) {
             home.storeToken("token");
             fs::permissions(home.tokenFile(), fs::perms(0644));
         },
         1,
         "tovrin: The stored session token was refused: {token file} can be read or written by "
         "other users (mode 0644), so the item in it is not used: make it private with `chmod 600 "
         "{token file}`, or store the token again\n",
         ""},
        // The status needs no sign-in, so the token is not read at all.
        {"the stored token holds a line break, in a bar",
         TOVRIN_WIDGETS_PROGRAM,
         {"bar", "server", "--service", "{service}"},
         [](const Home& home) { home.storeToken("abc\ndef"); },
         0,
         "",
         "Tovrin · 204 online\n"},
        {"the stored token holds a line break, on a call that needs it",
         TOVRIN_PROGRAM,
         {"me", "--service", "{service}"},
         [](const Home& home) { home.storeToken("abc\ndef"); },
         1,
         "tovrin: The stored session token cannot be sent: it holds a line break or NUL; store "
         "the token again, or remove it\n",
         ""},
        {"xdg-open fails to open the sign-in page",
         TOVRIN_PROGRAM,
         {"sign-in", "--service", "{service}"},
         [](const Home&) {},
         128 + SIGTERM,
         "tovrin: xdg-open could not open the link (exit status 4); open the page yourself:\n"
         "  {service}auth/microsoft?app=",
         "",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Home home;
        c.setUp(home);
        std::vector<std::string> arguments;
        for (const std::string& argument : c.arguments) {
            arguments.push_back(home.filled(argument));
        }
        const std::string error = home.filled(c.error);
        testing::ChildProgram program(c.program, arguments, home.environment());
        std::string said;
        if (c.waits) {
            // Its errors begin with its name; what it wrote before is its progress.
            const std::string name = error.substr(0, error.find(": ") + 2);
            for (std::string line = program.nextErrorLine(); !line.empty();
                 line = program.nextErrorLine()) {
                said += line;
                if (line.starts_with(name)) {
                    break;
                }
            }
            program.signal(SIGTERM);
        }
        const ProgramEnd end = program.wait();
        said += end.err;
        EXPECT_EQ(end.exitStatus, c.exitStatus) << said;
        if (error.empty()) {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_NE(said.find(error), std::string::npos) << said;
        }
        EXPECT_TRUE(end.out.starts_with(c.output)) << end.out;
    }
}

} // namespace
} // namespace tovrin
