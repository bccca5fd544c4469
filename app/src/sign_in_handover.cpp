#include "tovrin/app/sign_in_handover.hpp"

#include "tovrin/app/settings.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace tovrin::app {

namespace {

constexpr std::string_view socketName = "sign-in.socket";
constexpr std::string_view lockName = "sign-in.lock";
/// A ticket is a few dozen characters; a line longer than this is no ticket.
constexpr std::size_t longestLine = 4096;
/// How long the waiting sign-in gives a handler that connected to write its ticket.
constexpr int ticketPatienceMilliseconds = 10'000;
/// How long the handler waits for the answer: the exchange is one request, which ends within the
/// request's own deadline (2 minutes unless --timeout says otherwise).
constexpr int answerPatienceMilliseconds = 5 * 60'000;

std::string systemError(std::string_view what) {
    return std::string(what) + ": " + std::strerror(errno);
}

/// Closes a descriptor when it goes out of scope, unless released.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }
    int release() { return std::exchange(descriptor_, -1); }

private:
    int descriptor_;
};

/// Why the folder `path` may not hold the socket, if anything: it must be a folder (not a link)
/// that the user owns and only the user may enter.
std::optional<std::string> problemWithFolder(const std::filesystem::path& path,
                                             std::string_view what) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        return systemError(std::string(what) + " " + path.string());
    }
    if (!S_ISDIR(status.st_mode)) {
        return std::string(what) + " " + path.string() + " is not a folder";
    }
    if (status.st_uid != ::geteuid()) {
        return std::string(what) + " " + path.string() + " belongs to another user";
    }
    if ((status.st_mode & 0077) != 0) {
        return std::string(what) + " " + path.string() +
               " may be entered by other users; `chmod 700 " + path.string() + "` mends it";
    }
    return std::nullopt;
}

std::optional<sockaddr_un> socketAddress(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    if (text.size() >= sizeof address.sun_path) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

/// Whether the peer of a connected Unix socket is this user.
bool peerIsThisUser(int connection) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
}

/// Reads one line (without its line feed) within `patience`; nothing when the peer closed first,
/// the time ran out or the line is too long.
std::optional<std::string> readLine(int connection, int patience) {
    std::string line;
    char buffer[512];
    while (line.find('\n') == std::string::npos) {
        pollfd readable{connection, POLLIN, 0};
        const int ready = ::poll(&readable, 1, patience);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return std::nullopt;
        }
        const auto count = ::read(connection, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return std::nullopt;
        }
        line.append(buffer, static_cast<std::size_t>(count));
        if (line.size() > longestLine) {
            return std::nullopt;
        }
    }
    line.erase(line.find('\n'));
    return line;
}

bool writeAll(int connection, std::string_view text) {
    while (!text.empty()) {
        const auto written = ::send(connection, text.data(), text.size(), MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

/// The folder made if need be; fails as signInFolder does.
std::expected<std::filesystem::path, std::string> madeFolder() {
    auto folder = signInFolder();
    if (!folder) {
        return folder;
    }
    if (::mkdir(folder->c_str(), 0700) != 0 && errno != EEXIST) {
        return std::unexpected(systemError("cannot make " + folder->string()));
    }
    if (const auto problem = problemWithFolder(*folder, "the sign-in folder")) {
        return std::unexpected(*problem);
    }
    return folder;
}

} // namespace

std::expected<std::filesystem::path, std::string> signInFolder() {
    const auto runtime = processEnvironment("XDG_RUNTIME_DIR");
    if (!runtime || runtime->empty()) {
        return std::unexpected("XDG_RUNTIME_DIR is not set, so there is no folder of this login "
                               "session that only you can reach; sign in from a desktop session");
    }
    const std::filesystem::path folder(*runtime);
    if (!folder.is_absolute()) {
        return std::unexpected("XDG_RUNTIME_DIR is not an absolute path: " + *runtime);
    }
    if (const auto problem = problemWithFolder(folder, "XDG_RUNTIME_DIR")) {
        return std::unexpected(*problem);
    }
    return folder / "tovrin";
}

HandedTicket::HandedTicket(int connection, std::string ticket)
    : connection_(connection), ticket_(std::move(ticket)) {}

HandedTicket::~HandedTicket() {
    if (connection_ >= 0) {
        ::close(connection_);
    }
}

HandedTicket::HandedTicket(HandedTicket&& other) noexcept
    : connection_(std::exchange(other.connection_, -1)), ticket_(std::move(other.ticket_)) {}

void HandedTicket::answer(const SignInOutcome& outcome) {
    std::string line = (outcome.signedIn ? "signed-in " : "failed ") + outcome.text;
    std::erase(line, '\n');
    writeAll(connection_, line + "\n");
    ::close(std::exchange(connection_, -1));
}

std::expected<std::unique_ptr<SignInListener>, std::string> SignInListener::open() {
    const auto folder = madeFolder();
    if (!folder) {
        return std::unexpected(folder.error());
    }
    const std::filesystem::path lockPath = *folder / lockName;
    Descriptor lock(
        ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (lock.get() < 0) {
        return std::unexpected(systemError("cannot open " + lockPath.string()));
    }
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return std::unexpected("another `tovrin sign-in` is waiting for its sign-in page; "
                                   "finish or cancel that one first");
        }
        return std::unexpected(systemError("cannot lock " + lockPath.string()));
    }
    const std::filesystem::path socketPath = *folder / socketName;
    const auto address = socketAddress(socketPath);
    if (!address) {
        return std::unexpected("the socket's path is too long for a Unix socket: " +
                               socketPath.string());
    }
    // Holding the lock, whatever socket is there was left by a sign-in that ended without removing
    // it.
    if (::unlink(socketPath.c_str()) != 0 && errno != ENOENT) {
        return std::unexpected(systemError("cannot remove the old " + socketPath.string()));
    }
    Descriptor listening(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (listening.get() < 0) {
        return std::unexpected(systemError("cannot make a Unix socket"));
    }
    // The socket file is made with the umask's bits removed: none for the group and others.
    const mode_t previous = ::umask(0077);
    const int bound =
        ::bind(listening.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address);
    ::umask(previous);
    if (bound != 0) {
        return std::unexpected(systemError("cannot listen on " + socketPath.string()));
    }
    if (::listen(listening.get(), 4) != 0) {
        ::unlink(socketPath.c_str());
        return std::unexpected(systemError("cannot listen on " + socketPath.string()));
    }
    return std::unique_ptr<SignInListener>(
        new SignInListener(socketPath, lock.release(), listening.release()));
}

SignInListener::SignInListener(std::filesystem::path socketPath, int lock, int socket)
    : socketPath_(std::move(socketPath)), lock_(lock), socket_(socket) {}

SignInListener::~SignInListener() {
    // Removed while the lock is held, so that it never removes the socket of a later sign-in.
    ::unlink(socketPath_.c_str());
    ::close(socket_);
    ::close(lock_);
}

std::expected<HandedTicket, std::string> SignInListener::accept() {
    Descriptor connection(::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC));
    if (connection.get() < 0) {
        return std::unexpected(systemError("cannot take a connection"));
    }
    if (!peerIsThisUser(connection.get())) {
        return std::unexpected("refused a connection from another user");
    }
    auto ticket = readLine(connection.get(), ticketPatienceMilliseconds);
    if (!ticket || ticket->empty()) {
        return std::unexpected("a connection brought no ticket");
    }
    return HandedTicket(connection.release(), std::move(*ticket));
}

std::expected<SignInOutcome, std::string> handOverTicket(std::string_view ticket) {
    constexpr std::string_view runSignIn = "run `tovrin sign-in` and sign in on the page it opens";
    const auto folder = signInFolder();
    if (!folder) {
        return std::unexpected(folder.error());
    }
    const std::filesystem::path socketPath = *folder / socketName;
    if (::access(folder->c_str(), F_OK) != 0) {
        return std::unexpected("no sign-in is waiting for this link: " + std::string(runSignIn));
    }
    if (const auto problem = problemWithFolder(*folder, "the sign-in folder")) {
        return std::unexpected(*problem);
    }
    const auto address = socketAddress(socketPath);
    Descriptor connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!address || connection.get() < 0) {
        return std::unexpected(systemError("cannot reach the waiting sign-in"));
    }
    if (::connect(connection.get(), reinterpret_cast<const sockaddr*>(&*address),
                  sizeof *address) != 0) {
        if (errno == ENOENT || errno == ECONNREFUSED) {
            return std::unexpected("no sign-in is waiting for this link: " +
                                   std::string(runSignIn));
        }
        return std::unexpected(systemError("cannot reach the waiting sign-in"));
    }
    if (!peerIsThisUser(connection.get())) {
        return std::unexpected("the sign-in socket " + socketPath.string() +
                               " belongs to another user; the ticket was not handed over");
    }
    if (!writeAll(connection.get(), std::string(ticket) + "\n")) {
        return std::unexpected("the waiting sign-in went away before it took the ticket: " +
                               std::string(runSignIn));
    }
    const auto answer = readLine(connection.get(), answerPatienceMilliseconds);
    if (!answer) {
        return std::unexpected("the waiting sign-in ended without saying how the sign-in went; "
                               "`tovrin me` says whether you are signed in");
    }
    if (answer->starts_with("signed-in ")) {
        return SignInOutcome{.signedIn = true, .text = answer->substr(10)};
    }
    if (answer->starts_with("failed ")) {
        return SignInOutcome{.signedIn = false, .text = answer->substr(7)};
    }
    return std::unexpected("the waiting sign-in answered something else than how the sign-in "
                           "went");
}

} // namespace tovrin::app
