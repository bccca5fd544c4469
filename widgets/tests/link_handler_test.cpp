// tovrin-widgets as the desktop's handler of tovrinmc:// links, and sign-in on the desktop, as a
// user runs them: the companion window is a stand-in that records its command line, the browser a
// stand-in xdg-open that fetches the sign-in page with curl and follows its link to the handler,
// against a demo service of the test's own whose clock the test moves.
#include "support/awaited_file.hpp"
#include "support/child_program.hpp"
#include "support/temporary_folder.hpp"
#include "tovrin/credentials.hpp"
#include "tovrin/demo/demo_service.hpp"
#include "tovrin/file_keychain.hpp"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace tovrin {
namespace {

namespace fs = std::filesystem;
using testing::ChildProgram;
using testing::ProgramEnd;

std::string readFile(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

void writeProgram(const fs::path& path, const std::string& script) {
    std::ofstream(path) << script;
    fs::permissions(path, fs::perms::owner_all);
}

std::string describe(const ProgramEnd& end) {
    return "exit " + std::to_string(end.exitStatus) + ", signal " + std::to_string(end.signal) +
           "\nout: " + end.out + "\nerr: " + end.err;
}

/// A user's session: a home with its own XDG folders (the runtime folder 0700), stand-ins for the
/// companion window and the browser first on PATH, and the file store holding the tokens (the
/// session bus leads nowhere).
class Session {
public:
    Session() {
        for (const char* folder : {"bin", "data", "config", "cache", "runtime"}) {
            fs::create_directories(root() / folder);
        }
        fs::permissions(root() / "runtime", fs::perms::owner_all);
        writeProgram(bin() / "tovrin-companion",
                     "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >\"$(dirname \"$0\")/companion\"\n");
        useBrowser(true);
    }

    /// The browser fetches the page it is given and saves the page's link (in `link`); when
    /// `follow`, it opens that link with the handler as the desktop does (its output and exit
    /// status in `handler`). It writes `browsed` when it ends, however it ends.
    void useBrowser(bool follow) const {
        writeProgram(bin() / "xdg-open",
                     std::string("#!/bin/sh\n"
                                 "dir=$(dirname \"$0\")\n"
                                 "trap 'touch \"$dir/browsed\"' EXIT\n"
                                 "page=$(curl -sSf -m 60 \"$1\") || exit 4\n"
                                 "link=$(printf '%s\\n' \"$page\" | sed -n "
                                 "'s/.*href=\"\\(tovrinmc:[^\"]*\\)\".*/\\1/p')\n"
                                 "printf '%s' \"$link\" >\"$dir/link\"\n") +
                         (follow ? "\"$TOVRIN_WIDGETS\" open \"$link\" >\"$dir/handler.new\" 2>&1\n"
                                   "echo \"exit $?\" >>\"$dir/handler.new\"\n"
                                   "mv \"$dir/handler.new\" \"$dir/handler\"\n"
                                 : ""));
    }

    fs::path root() const { return folder_.path(); }
    fs::path bin() const { return root() / "bin"; }
    fs::path socket() const { return root() / "runtime" / "tovrin" / "sign-in.socket"; }

    std::vector<std::string> environment() const {
        return {"HOME=" + root().string(),
                "XDG_DATA_HOME=" + (root() / "data").string(),
                "XDG_CONFIG_HOME=" + (root() / "config").string(),
                "XDG_CACHE_HOME=" + (root() / "cache").string(),
                "XDG_RUNTIME_DIR=" + (root() / "runtime").string(),
                "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (root() / "no-bus").string(),
                "PATH=" + bin().string() + ":" + std::getenv("PATH"),
                "TOVRIN_COMPANION=" + (bin() / "tovrin-companion").string(),
                std::string("TOVRIN_WIDGETS=") + TOVRIN_WIDGETS_PROGRAM,
                "DISPLAY",
                "WAYLAND_DISPLAY"};
    }

    ProgramEnd widgets(const std::vector<std::string>& arguments) const {
        return testing::run(TOVRIN_WIDGETS_PROGRAM, arguments, environment());
    }
    ProgramEnd tovrin(const std::vector<std::string>& arguments) const {
        return testing::run(TOVRIN_PROGRAM, arguments, environment());
    }
    /// `tovrin sign-in --service URL` and `options`, left waiting.
    std::unique_ptr<ChildProgram> startSignIn(const std::string& service,
                                              const std::vector<std::string>& options = {}) const {
        std::vector<std::string> arguments{"sign-in", "--service", service};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return std::make_unique<ChildProgram>(TOVRIN_PROGRAM, arguments, environment());
    }
    /// A connection to the waiting sign-in's socket that brings nothing; -1 when none is made.
    int connectIdly() const {
        const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = socket().string();
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        if (::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
            0) {
            ::close(connection);
            return -1;
        }
        return connection;
    }
    /// Waits until the browser has ended, or `signIn` has.
    bool awaitBrowser(const ChildProgram& signIn) const {
        return testing::awaitFile(bin(), "browsed", signIn.pid());
    }

    /// What the companion stand-in was started with: the count of its arguments, then each on a
    /// line; empty when it was not started.
    std::string companion() const { return readFile(bin() / "companion"); }

    /// The token stored for `service`, if any.
    std::optional<std::string> storedToken(const std::string& service) const {
        const FileKeychain keychain(root() / "data" / "tovrin" / "keychain");
        const auto found = keychain.find(*Credentials::serviceFor(service));
        return found ? *found : std::nullopt;
    }

private:
    testing::TemporaryFolder folder_;
};

/// The handler refuses every text but the system's links, and opens none of them.
TEST(LinkHandler, RefusesWhatTheSystemDoesNotMake) {
    const Session session;
    struct Case {
        std::string link;
        std::string message;
    };
    const std::vector<Case> cases{
        {"https://tovrin.example/player/Steve", "its scheme is \"https\""},
        {"minecraft://?addExternalServer=x", "its scheme is \"minecraft\""},
        {"TOVRINMC://home", "its scheme is \"TOVRINMC\""},
        {"tovrinmc://shop/12", "tovrinmc://shop is not a link this program opens"},
        {"tovrinmc://", "tovrinmc:// is not a link this program opens"},
        {"tovrinmc://home/extra", "tovrinmc://home takes nothing after it"},
        {"tovrinmc://home?tab=1", "tovrinmc://home takes nothing after it"},
        {"tovrinmc://home#top", "no fragment"},
        {"tovrinmc://player", "names no player"},
        {"tovrinmc://player/", "names no player"},
        {"tovrinmc://player/Steve?tab=wins", "takes no query"},
        {"tovrinmc://player/Ste%2", "malformed escape"},
        {"tovrinmc://player/Ste%zzve", "malformed escape"},
        {"tovrinmc://player/Ste%0Ave", "control characters"},
        {"tovrinmc://player/%E2%80%AEevetS", "control characters"},
        {"tovrinmc://player/%FF", "not UTF-8"},
        {"tovrinmc://sign-in", "tovrinmc://sign-in?ticket="},
        {"tovrinmc://sign-in?code=x", "tovrinmc://sign-in?ticket="},
        {"tovrinmc://sign-in?ticket=", "holds no ticket"},
        {"tovrinmc://sign-in?ticket=secret-ticket&next=x", "the ticket and nothing else"},
        {"tovrinmc://sign-in?ticket=secret%20ticket", "spaces or control characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const ProgramEnd end = session.widgets({"open", c.link});
        EXPECT_EQ(end.exitStatus, 2) << describe(end);
        EXPECT_TRUE(end.err.starts_with("tovrin-widgets: cannot open the link: ")) << end.err;
        EXPECT_NE(end.err.find(c.message), std::string::npos) << end.err;
        EXPECT_EQ(end.err.find("secret"), std::string::npos) << end.err;
        EXPECT_EQ(session.companion(), "");
    }
}

/// Home and player links reach the companion window as its screen's words, the name decoded and
/// whole, after the options that choose the service.
TEST(LinkHandler, OpensTheCompanionOnTheLinkedScreen) {
    const Session session;
    struct Case {
        std::vector<std::string> arguments;
        std::string companion;
    };
    const std::vector<Case> cases{
        {{"open", "tovrinmc://player/Steve%2FX"}, "2\nplayer\nSteve/X\n"},
        {{"open", "tovrinmc://player/Pixel%20Knight/and/more"},
         "2\nplayer\nPixel Knight/and/more\n"},
        {{"open", "tovrinmc://player/-x"}, "3\nplayer\n--\n-x\n"},
        {{"open", "tovrinmc://home"}, "1\nhome\n"},
        {{"--service", "http://127.0.0.1:9/api/v1/", "--timeout", "5", "open",
          "tovrinmc://player/%C3%9Cber"},
         "6\n--service\nhttp://127.0.0.1:9/api/v1/\n--timeout\n5\nplayer\nÜber\n"},
        {{"--demo", "open", "tovrinmc://home"}, "2\n--demo\nhome\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const ProgramEnd end = session.widgets(c.arguments);
        EXPECT_EQ(end.exitStatus, 0) << describe(end);
        EXPECT_EQ(session.companion(), c.companion);
    }
}

/// --register writes the user's handler entry naming this program and makes it the default for
/// tovrinmc:// links, as xdg-mime reads it back; --unregister removes it.
TEST(LinkHandler, RegistersForOneUser) {
    const Session session;
    const std::string entryName = std::string(TOVRIN_APP_IDENTIFIER) + ".desktop";
    const fs::path entry = session.root() / "data" / "applications" / entryName;
    // Another program that takes the links too: only the default makes ours the one.
    fs::create_directories(entry.parent_path());
    std::ofstream(entry.parent_path() / "another-handler.desktop")
        << "[Desktop Entry]\nType=Application\nName=Another\nExec=/bin/true %u\n"
           "MimeType=x-scheme-handler/tovrinmc;\nNoDisplay=true\n";
    const ProgramEnd registered = session.widgets({"open", "--register"});
    ASSERT_EQ(registered.exitStatus, 0) << describe(registered);
    EXPECT_EQ(registered.out, "wrote " + entry.string() + "\ntovrinmc:// links open with " +
                                  TOVRIN_WIDGETS_PROGRAM + " open\n");
    const std::string text = readFile(entry);
    EXPECT_NE(text.find("\nExec=" + std::string(TOVRIN_WIDGETS_PROGRAM) + " open %u\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nMimeType=x-scheme-handler/tovrinmc;\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nNoDisplay=true\n"), std::string::npos) << text;
    const ProgramEnd query =
        testing::run("/usr/bin/xdg-mime", {"query", "default", "x-scheme-handler/tovrinmc"},
                     session.environment());
    EXPECT_EQ(query.out, entryName + "\n") << describe(query);
    const std::string defaults = readFile(session.root() / "config" / "mimeapps.list");
    EXPECT_NE(defaults.find("\nx-scheme-handler/tovrinmc=" + entryName), std::string::npos)
        << defaults;

    const ProgramEnd unregistered = session.widgets({"open", "--unregister"});
    EXPECT_EQ(unregistered.exitStatus, 0) << describe(unregistered);
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_EQ(session.widgets({"open", "--register", "server"}).exitStatus, 2);
}

/// The whole sign-in on the desktop: `tovrin sign-in` opens the page in the browser, the page's
/// link reaches the handler, which hands the ticket over; tovrin stores the session's token for
/// that service, and both say who signed in. Neither the ticket nor the token is ever shown.
TEST(DesktopSignIn, CompletesThroughTheBrowserAndTheHandler) {
    const Session session;
    const demo::DemoService service;
    auto signIn = session.startSignIn(service.baseURL());
    const ProgramEnd signedIn = signIn->wait();
    ASSERT_TRUE(session.awaitBrowser(*signIn));
    const std::string handler = readFile(session.bin() / "handler");
    EXPECT_EQ(signedIn.exitStatus, 0) << describe(signedIn) << handler;
    EXPECT_TRUE(signedIn.out.starts_with("Signed in as Steve; the session lasts until "))
        << signedIn.out;
    EXPECT_NE(signedIn.err.find("Opened the sign-in page in your browser; waiting for it to hand "
                                "back (for 10 min; Ctrl-C cancels)"),
              std::string::npos)
        << signedIn.err;
    EXPECT_EQ(handler, "Signed in as Steve\nexit 0\n");
    EXPECT_EQ(session.companion(), "2\nnotice\nSigned in as Steve\n");
    EXPECT_FALSE(fs::exists(session.socket()));

    const ProgramEnd me = session.tovrin({"me", "--service", service.baseURL()});
    EXPECT_EQ(me.exitStatus, 0) << describe(me);
    EXPECT_NE(me.out.find("Authenticated  yes\nPlayer name    Steve\n"), std::string::npos)
        << me.out;

    const std::string link = readFile(session.bin() / "link");
    const std::string ticket = link.substr(link.find("ticket=") + 7);
    const auto token = session.storedToken(service.baseURL());
    ASSERT_TRUE(token);
    ASSERT_GT(ticket.size(), 20u);
    for (const std::string& output :
         {signedIn.out, signedIn.err, handler, session.companion(), me.out, me.err}) {
        EXPECT_EQ(output.find(ticket), std::string::npos) << output;
        EXPECT_EQ(output.find(*token), std::string::npos) << output;
    }
}

/// Hands `link` (the browser's own when empty) to a waiting sign-in once the browser has fetched
/// its page and `meanwhile` ran; both must fail, saying why, and store nothing.
void expectRefusedTicket(const Session& session, const demo::DemoService& service, std::string link,
                         const std::function<void()>& meanwhile) {
    session.useBrowser(false);
    auto signIn = session.startSignIn(service.baseURL());
    ASSERT_TRUE(session.awaitBrowser(*signIn));
    meanwhile();
    if (link.empty()) {
        link = readFile(session.bin() / "link");
    }
    const ProgramEnd handler = session.widgets({"open", link});
    const ProgramEnd failed = signIn->wait();
    const std::string why = "The ticket is unknown, used or expired: sign in again";
    EXPECT_EQ(handler.exitStatus, 1) << describe(handler);
    EXPECT_EQ(handler.err, "tovrin-widgets: the sign-in failed: " + why + "\n");
    EXPECT_EQ(session.companion(), "2\nnotice\nThe sign-in failed: " + why + "\n");
    EXPECT_EQ(failed.exitStatus, 1) << describe(failed);
    EXPECT_NE(failed.err.find("tovrin: " + why + "\n"), std::string::npos) << failed.err;
    EXPECT_EQ(failed.out, "");
    EXPECT_FALSE(session.storedToken(service.baseURL()));
    const std::string ticket = link.substr(link.find("ticket=") + 7);
    for (const std::string& output : {handler.out, handler.err, failed.out, failed.err}) {
        EXPECT_EQ(output.find(ticket), std::string::npos) << output;
    }
}

/// A ticket that waited past its five minutes, by the service's clock, signs nobody in; while the
/// first sign-in waits, a second one refuses to start.
TEST(DesktopSignIn, RefusesAStaleTicket) {
    const Session session;
    demo::DemoService service;
    expectRefusedTicket(session, service, "", [&] {
        const ProgramEnd second = session.tovrin({"sign-in", "--service", service.baseURL()});
        EXPECT_EQ(second.exitStatus, 1) << describe(second);
        EXPECT_NE(second.err.find("another `tovrin sign-in` is waiting"), std::string::npos)
            << second.err;
        service.advanceClock(5 * 60 + 1);
    });
}

/// A ticket that signed someone in once signs nobody in again.
TEST(DesktopSignIn, RefusesAUsedTicket) {
    const demo::DemoService service;
    std::string used;
    {
        const Session first;
        auto signIn = first.startSignIn(service.baseURL());
        ASSERT_EQ(signIn->wait().exitStatus, 0);
        ASSERT_TRUE(first.awaitBrowser(*signIn));
        used = readFile(first.bin() / "link");
    }
    const Session session;
    expectRefusedTicket(session, service, used, [] {});
}

/// Writes `text` and a line feed to the waiting sign-in's socket, as the handler does but without
/// the handler's checks of a ticket; the line the sign-in answers.
std::string handOverUnchecked(const fs::path& socket, const std::string& text) {
    const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socket.string().copy(address.sun_path, sizeof address.sun_path - 1);
    std::string answer;
    if (::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        const std::string line = text + "\n";
        if (::write(connection, line.data(), line.size()) == static_cast<ssize_t>(line.size())) {
            char buffer[512];
            for (ssize_t got; (got = ::read(connection, buffer, sizeof buffer)) > 0;) {
                answer.append(buffer, static_cast<std::size_t>(got));
            }
        }
    }
    ::close(connection);
    return answer;
}

/// A ticket that is not UTF-8 cannot be written into the exchange's JSON: the sign-in refuses it
/// without asking the service, and says so on both ends.
TEST(DesktopSignIn, RefusesATicketThatIsNotUTF8WithoutAskingTheService) {
    const Session session;
    demo::DemoService service;
    std::mutex mutex;
    std::vector<std::string> asked;
    service.observe([&](const demo::RecordedRequest& request) {
        const std::lock_guard lock(mutex);
        asked.push_back(request.method + " " + request.path);
    });
    session.useBrowser(false);
    auto signIn = session.startSignIn(service.baseURL());
    ASSERT_TRUE(session.awaitBrowser(*signIn));
    const std::string answer = handOverUnchecked(session.socket(), "ticket\xff");
    const ProgramEnd failed = signIn->wait();
    service.observe({});

    const std::string why = "The ticket is not UTF-8 text; nothing was sent";
    EXPECT_EQ(answer, "failed the sign-in failed: " + why + "\n");
    EXPECT_EQ(failed.exitStatus, 1) << describe(failed);
    EXPECT_NE(failed.err.find("tovrin: " + why + "\n"), std::string::npos) << failed.err;
    EXPECT_FALSE(session.storedToken(service.baseURL()));
    // The browser fetched the sign-in page; nothing else was asked.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].starts_with("GET /api/v1/auth/")) << asked[0];
}

/// Without a waiting sign-in the handler says to run one, and shows that in the window too.
TEST(DesktopSignIn, HandlerWithoutAWaitingSignInSaysToRunOne) {
    const Session session;
    const ProgramEnd end = session.widgets({"open", "tovrinmc://sign-in?ticket=secret-ticket"});
    const std::string message =
        "o sign-in is waiting for this link: run `tovrin sign-in` and sign in on the page it opens";
    EXPECT_EQ(end.exitStatus, 1) << describe(end);
    EXPECT_EQ(end.err, "tovrin-widgets: n" + message + "\n");
    EXPECT_EQ(session.companion(), "2\nnotice\nN" + message + "\n");
}

/// Ctrl-C, SIGTERM and the hang-up of the terminal end the wait, store nothing and remove the
/// socket. The browser started meanwhile blocks no signal, though tovrin blocks those it reads
/// itself (bash keeps the mask it is started with, where dash clears it).
TEST(DesktopSignIn, EndsOnEachStopSignal) {
    for (const int stop : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(stop));
        const Session session;
        const demo::DemoService service;
        // The stand-in reads its own mask without starting a process (bash blocks signals of its
        // own for a moment around each fork) and writes it into a pipe that the test reads. It
        // ends with an explicit success: the loop's status is its last line's failed match, and
        // tovrin reports a browser that failed when it sees that end before the test's signal.
        const fs::path blockedPipe = session.bin() / "blocked";
        ASSERT_EQ(::mkfifo(blockedPipe.c_str(), 0600), 0);
        writeProgram(session.bin() / "xdg-open",
                     "#!/bin/bash\nwhile IFS= read -r line; do\n"
                     "  [[ $line == SigBlk:* ]] && printf '%s\\n' \"$line\" >\"${0%/*}/blocked\"\n"
                     "done </proc/$$/status\nexit 0\n");
        auto signIn = session.startSignIn(service.baseURL());
        std::string line;
        do {
            line = signIn->nextErrorLine();
        } while (!line.empty() && !line.starts_with("Opened the sign-in page"));
        ASSERT_FALSE(line.empty());
        // Opening the pipe waits for the browser to start and write it.
        const std::string blocked = readFile(blockedPipe);
        EXPECT_TRUE(fs::exists(session.socket()));
        signIn->signal(stop);
        const ProgramEnd end = signIn->wait();
        EXPECT_EQ(end.exitStatus, 128 + stop) << describe(end);
        EXPECT_EQ(end.err, "tovrin: sign-in cancelled; nothing was stored\n");
        EXPECT_FALSE(fs::exists(session.socket()));
        EXPECT_FALSE(session.storedToken(service.baseURL()));
        ASSERT_TRUE(blocked.starts_with("SigBlk:\t")) << blocked;
        const unsigned long long mask = std::stoull(blocked.substr(8), nullptr, 16);
        EXPECT_EQ(mask & (1ULL << (stop - 1)), 0u) << blocked;
    }
}

/// Connections that bring no ticket are served beside the handler's, each with a deadline of its
/// own: five held open while the page hands back hold nothing up.
TEST(DesktopSignIn, ConnectionsThatBringNothingDoNotHoldUpTheHandOver) {
    const Session session;
    const demo::DemoService service;
    session.useBrowser(false);
    // The wait is the test's limit: a hand-over held up behind them (5 s or more each) would not
    // come in time, and the sign-in would give up.
    auto signIn = session.startSignIn(service.baseURL(), {"--wait", "20"});
    ASSERT_TRUE(session.awaitBrowser(*signIn)); // listening since before the browser started
    std::vector<int> idle;
    for (int connection = 0; connection < 5; ++connection) {
        idle.push_back(session.connectIdly());
        ASSERT_GE(idle.back(), 0) << std::strerror(errno);
    }
    const ProgramEnd handler = session.widgets({"open", readFile(session.bin() / "link")});
    const ProgramEnd signedIn = signIn->wait();
    for (const int connection : idle) {
        ::close(connection);
    }
    EXPECT_EQ(handler.exitStatus, 0) << describe(handler);
    EXPECT_EQ(handler.out, "Signed in as Steve\n");
    EXPECT_EQ(signedIn.exitStatus, 0) << describe(signedIn);
    EXPECT_TRUE(signedIn.out.starts_with("Signed in as Steve; ")) << signedIn.out;
}

/// A connection that brings no ticket is closed when its own time runs out, and the sign-in goes
/// on waiting for the handler.
TEST(DesktopSignIn, ClosesAConnectionThatBringsNoTicketInTime) {
    const Session session;
    const demo::DemoService service;
    session.useBrowser(false);
    auto signIn = session.startSignIn(service.baseURL());
    ASSERT_TRUE(session.awaitBrowser(*signIn));
    const int idle = session.connectIdly();
    ASSERT_GE(idle, 0) << std::strerror(errno);
    std::string line;
    do {
        line = signIn->nextErrorLine();
    } while (!line.empty() && line.find("brought no ticket") == std::string::npos);
    EXPECT_EQ(line, "tovrin: a connection brought no ticket within 5 s; still waiting\n");
    char byte = 0;
    EXPECT_EQ(::read(idle, &byte, 1), 0); // closed by the sign-in
    ::close(idle);

    const ProgramEnd handler = session.widgets({"open", readFile(session.bin() / "link")});
    const ProgramEnd signedIn = signIn->wait();
    EXPECT_EQ(handler.exitStatus, 0) << describe(handler);
    EXPECT_EQ(signedIn.exitStatus, 0) << describe(signedIn);
}

/// A browser that fails is named with its status and the page to open by hand, on a line of its
/// own as sign-in first showed it, and the sign-in waits on.
TEST(DesktopSignIn, SaysWhenTheBrowserFailsAndWaitsOn) {
    const Session session;
    const demo::DemoService service;
    writeProgram(session.bin() / "xdg-open", "#!/bin/sh\nexit 4\n");
    auto signIn = session.startSignIn(service.baseURL());
    ASSERT_EQ(signIn->nextErrorLine(), "Sign in on this page:\n");
    const std::string page = signIn->nextErrorLine();
    ASSERT_TRUE(page.starts_with("  " + service.baseURL())) << page;
    EXPECT_TRUE(signIn->nextErrorLine().starts_with("Opened the sign-in page in your browser"));
    EXPECT_EQ(signIn->nextErrorLine(), "tovrin: xdg-open could not open the link (exit status 4); "
                                       "open the page yourself:\n");
    EXPECT_TRUE(fs::exists(session.socket()));
    // tovrin reads the signal only once it has said all that about the browser.
    signIn->signal(SIGINT);
    const ProgramEnd end = signIn->wait();
    EXPECT_EQ(end.exitStatus, 128 + SIGINT) << describe(end);
    EXPECT_EQ(end.err, page + "tovrin: sign-in cancelled; nothing was stored\n");
}

/// A sign-in whose page hands nothing back within --wait ends, and removes its socket.
TEST(DesktopSignIn, GivesUpAfterItsWait) {
    const Session session;
    const demo::DemoService service;
    writeProgram(session.bin() / "xdg-open", "#!/bin/sh\n");
    const ProgramEnd end =
        session.tovrin({"sign-in", "--service", service.baseURL(), "--wait", "0.5"});
    EXPECT_EQ(end.exitStatus, 1) << describe(end);
    EXPECT_TRUE(end.err.ends_with("tovrin: the sign-in page handed nothing back within 1 s; run "
                                  "`tovrin sign-in` again (--wait SECONDS waits longer)\n"))
        << end.err;
    EXPECT_FALSE(fs::exists(session.socket()));
}

/// The socket is made only in a runtime folder that is the user's alone.
TEST(DesktopSignIn, NeedsAPrivateRuntimeFolder) {
    const Session session;
    const demo::DemoService service;
    const fs::path open = session.root() / "open";
    fs::create_directories(open);
    ::chmod(open.c_str(), 0755);
    struct Case {
        std::string variable;
        std::string message;
    };
    const std::vector<Case> cases{
        {"XDG_RUNTIME_DIR", "XDG_RUNTIME_DIR is not set, so there is no folder of this login "
                            "session that only you can reach; sign in from a desktop session"},
        {"XDG_RUNTIME_DIR=relative", "XDG_RUNTIME_DIR is not an absolute path: relative"},
        {"XDG_RUNTIME_DIR=" + open.string(), "XDG_RUNTIME_DIR " + open.string() +
                                                 " may be entered by other users; `chmod 700 " +
                                                 open.string() + "` mends it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        auto environment = session.environment();
        std::erase_if(environment, [](const std::string& entry) {
            return entry.starts_with("XDG_RUNTIME_DIR=");
        });
        environment.push_back(c.variable);
        const ProgramEnd end =
            testing::run(TOVRIN_PROGRAM, {"sign-in", "--service", service.baseURL()}, environment);
        EXPECT_EQ(end.exitStatus, 1) << describe(end);
        EXPECT_EQ(end.err, "tovrin: cannot wait for the sign-in: " + c.message + "\n");
        EXPECT_FALSE(fs::exists(session.bin() / "browsed"));
    }
}

} // namespace
} // namespace tovrin
