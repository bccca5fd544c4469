/*
 * Passes a sign-in ticket between two processes of the same user over a Unix socket, and brings
 * back how the sign-in went. One side opens a SignInListener and calls `serve` again and again;
 * each call deals with at most one event and does not wait for one, until a HandedTicket comes
 * out, whose `answer` replies on the same connection. The other side calls handOverTicket, which
 * sends the ticket as one line and waits for one line back, beginning "signed-in " or "failed ".
 * While the listener serves, each change to `reading_` is followed by `rearm`, which keeps the
 * timer and the watch on the socket in step with it.
 */
#include "tovrin/app/sign_in_handover.hpp"

#include "tovrin/app/settings.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace tovrin::app {

namespace {

constexpr std::string_view socketName = "sign-in.socket";
constexpr std::string_view lockName = "sign-in.lock";
/// A ticket is a few dozen characters; a line longer than this is no ticket.
constexpr std::size_t longestLine = 4096;
/// How long the handler waits for the answer: the exchange is one request, which ends within the
/// request's own deadline (2 minutes unless --timeout says otherwise).
constexpr int answerPatienceMilliseconds = 5 * 60'000;

// Reads errno, so it must be called before anything else can change it.
std::string systemError(std::string_view what) {
    return std::string(what) + ": " + std::strerror(errno);
}

/// Closes a descriptor when it goes out of scope, unless released.
class Descriptor {
public:
    // A negative number stands for no descriptor, so a system call's result can be wrapped at once
    // and tested afterwards with `get`.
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
    // `lstat` looks at a link itself rather than at what it points to, so a link fails the folder
    // test below.
    if (::lstat(path.c_str(), &status) != 0) {
        return systemError(std::string(what) + " " + path.string());
    }
    if (!S_ISDIR(status.st_mode)) {
        return std::string(what) + " " + path.string() + " is not a folder";
    }
    if (status.st_uid != ::geteuid()) {
        return std::string(what) + " " + path.string() + " belongs to another user";
    }
    // Any right for the group or others is refused: 0750 & 0077 leaves 0050, while 0700 leaves 0.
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
    // With `>=`, room is left for the closing zero byte, which the copy below takes along.
    if (text.size() >= sizeof address.sun_path) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

/// Whether the peer of a connected Unix socket is this user.
bool peerIsThisUser(int connection) {
    // The kernel fills this in, not the peer. If it cannot be read, the answer is no.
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
        // A signal that interrupts the wait starts it again; a time-out or an error ends the
        // reading.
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
    // Erases from the line feed to the end, so anything that arrived after the line is dropped as
    // well.
    line.erase(line.find('\n'));
    return line;
}

bool writeAll(int connection, std::string_view text) {
    while (!text.empty()) {
        // Without MSG_NOSIGNAL, writing to a peer that has closed would raise SIGPIPE, which by
        // default ends the process. `send` may take only part of the text, and the loop goes on
        // with the rest.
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
[[nodiscard]] std::expected<std::filesystem::path, std::string> madeFolder() {
    auto folder = signInFolder();
    if (!folder) {
        return folder;
    }
    // EEXIST is accepted because mkdir also reports it for a file or a link of that name; the
    // check below tells these from a proper folder.
    if (::mkdir(folder->c_str(), 0700) != 0 && errno != EEXIST) {
        return std::unexpected(systemError("cannot make " + folder->string()));
    }
    if (const auto problem = problemWithFolder(*folder, "the sign-in folder")) {
        return std::unexpected(*problem);
    }
    return folder;
}

} // namespace

// Checks the runtime folder but only names the one inside it: madeFolder makes and checks that one
// for the listener, and handOverTicket checks it for the handler.
std::expected<std::filesystem::path, std::string> signInFolder() {
    const auto runtime = processEnvironment("XDG_RUNTIME_DIR");
    if (!runtime || runtime->empty()) {
        return std::unexpected("XDG_RUNTIME_DIR is not set, so there is no folder of this login "
                               "session that only you can reach; sign in from a desktop session");
    }
    const std::filesystem::path folder(*runtime);
    // A relative path would depend on the working folder, so the two processes could look in
    // different places.
    if (!folder.is_absolute()) {
        return std::unexpected("XDG_RUNTIME_DIR is not an absolute path: " + *runtime);
    }
    if (const auto problem = problemWithFolder(folder, "XDG_RUNTIME_DIR")) {
        return std::unexpected(*problem);
    }
    return folder / "tovrin";
}

// Owns the connection from here on. If it is destroyed without an answer, the connection closes
// and the handler's readLine gives nothing.
HandedTicket::HandedTicket(int connection, std::string ticket)
    : connection_(connection), ticket_(std::move(ticket)) {}

HandedTicket::~HandedTicket() {
    if (connection_ >= 0) {
        ::close(connection_);
    }
}

// The source is left with -1, so that the descriptor is closed only once.
HandedTicket::HandedTicket(HandedTicket&& other) noexcept
    : connection_(std::exchange(other.connection_, -1)), ticket_(std::move(other.ticket_)) {}

// To be called once, as the connection is closed and forgotten at the end. Line feeds are taken
// out of the text because the first one ends the message for the reader. The result of the write
// is not used: if the handler has gone, the sign-in's outcome stands all the same.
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
    // O_NOFOLLOW makes this fail if the name is a link. The file is left behind afterwards, since
    // what counts is the lock on it; if it were removed, two sign-ins could each lock a file of
    // their own.
    Descriptor lock(
        ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (lock.get() < 0) {
        return std::unexpected(systemError("cannot open " + lockPath.string()));
    }
    // LOCK_NB makes a second sign-in fail at once instead of waiting for the first to end.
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
    Descriptor events(::epoll_create1(EPOLL_CLOEXEC));
    // Not yet set to go off; `rearm` sets it when the first connection is taken.
    Descriptor timer(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC));
    if (events.get() < 0 || timer.get() < 0) {
        return std::unexpected(systemError("cannot watch " + socketPath.string()));
    }
    // Each descriptor is stored as its own event data, by which `serve` tells what an event is
    // about.
    for (const int watched : {listening.get(), timer.get()}) {
        epoll_event event{.events = EPOLLIN, .data = {.fd = watched}};
        if (::epoll_ctl(events.get(), EPOLL_CTL_ADD, watched, &event) != 0) {
            return std::unexpected(systemError("cannot watch " + socketPath.string()));
        }
    }
    // Comes last, so that handlers are refused until everything is being watched. No listener
    // exists yet whose destructor would remove the socket file, so it is removed here.
    if (::listen(listening.get(), 4) != 0) {
        ::unlink(socketPath.c_str());
        return std::unexpected(systemError("cannot listen on " + socketPath.string()));
    }
    // From here on the listener owns all four descriptors and closes them itself.
    return std::unique_ptr<SignInListener>(new SignInListener(
        socketPath, lock.release(), listening.release(), events.release(), timer.release()));
}

SignInListener::SignInListener(std::filesystem::path socketPath, int lock, int socket, int events,
                               int timer)
    : socketPath_(std::move(socketPath)), lock_(lock), socket_(socket), events_(events),
      timer_(timer) {}

SignInListener::~SignInListener() {
    // Removed while the lock is held, so that it never removes the socket of a later sign-in.
    ::unlink(socketPath_.c_str());
    // Handlers whose tickets were not yet read see their connections close. The lock's descriptor
    // is closed last of all, which frees the lock for the next sign-in.
    for (const Reading& reading : reading_) {
        ::close(reading.connection);
    }
    ::close(timer_);
    ::close(events_);
    ::close(socket_);
    ::close(lock_);
}

// Nothing means that no ticket is complete yet, and the caller should call again. An error about a
// single connection comes after that connection has been closed and removed, so the others can
// still be served.
std::expected<std::optional<HandedTicket>, std::string> SignInListener::serve() {
    epoll_event event{};
    const int ready = ::epoll_wait(events_, &event, 1, 0);
    if (ready < 0 && errno != EINTR) {
        return std::unexpected(systemError("cannot wait for the sign-in socket"));
    }
    if (ready <= 0) {
        return std::nullopt;
    }
    if (event.data.fd == socket_) {
        return takeConnection();
    }
    if (event.data.fd == timer_) {
        std::uint64_t expirations = 0;
        // Reading the timer clears it; otherwise epoll would report the same expiry at every call.
        [[maybe_unused]] const auto read = ::read(timer_, &expirations, sizeof expirations);
        const auto now = std::chrono::steady_clock::now();
        // Ends one overdue connection per call. If another is overdue too, `rearm` sets the timer
        // to a time already past, so a later call reports that one with a message of its own.
        for (std::size_t index = 0; index < reading_.size(); ++index) {
            if (reading_[index].deadline <= now) {
                return std::unexpected(
                    endUnserved(index, "a connection brought no ticket within " +
                                           std::to_string(ticketPatience.count()) + " s"));
            }
        }
        rearm();
        return std::nullopt;
    }
    for (std::size_t index = 0; index < reading_.size(); ++index) {
        if (reading_[index].connection == event.data.fd) {
            return readFrom(index);
        }
    }
    return std::nullopt;
}

std::expected<std::optional<HandedTicket>, std::string> SignInListener::takeConnection() {
    // The connection does not block, so a handler that sends nothing cannot hold up `serve`.
    Descriptor connection(::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (connection.get() < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED) {
            return std::nullopt; // the handler gave up before it was taken
        }
        return std::unexpected(systemError("cannot take a connection"));
    }
    if (!peerIsThisUser(connection.get())) {
        return std::unexpected("refused a connection from another user");
    }
    // Watched before it is released into the list, so that a failure here still closes it.
    epoll_event event{.events = EPOLLIN, .data = {.fd = connection.get()}};
    if (::epoll_ctl(events_, EPOLL_CTL_ADD, connection.get(), &event) != 0) {
        return std::unexpected(systemError("cannot watch a connection"));
    }
    // The deadline is set once, on arrival, and later data does not extend it, so a handler that
    // sends a byte now and then is ended as well.
    reading_.push_back(Reading{.connection = connection.release(),
                               .received = {},
                               .deadline = std::chrono::steady_clock::now() + ticketPatience});
    rearm();
    return std::nullopt;
}

std::expected<std::optional<HandedTicket>, std::string>
SignInListener::readFrom(std::size_t index) {
    Reading& reading = reading_[index];
    char buffer[512];
    // One read per call is enough: epoll reports the connection again while bytes are left, and
    // `received` keeps the pieces until a line feed arrives.
    const auto count = ::read(reading.connection, buffer, sizeof buffer);
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
        return std::nullopt;
    }
    // A count of 0 means that the handler closed its end before finishing the line.
    if (count <= 0) {
        return std::unexpected(endUnserved(index, "a connection brought no ticket"));
    }
    reading.received.append(buffer, static_cast<std::size_t>(count));
    const auto end = reading.received.find('\n');
    if (end == std::string::npos) {
        if (reading.received.size() > longestLine) {
            return std::unexpected(endUnserved(index, "a connection brought no ticket"));
        }
        return std::nullopt;
    }
    std::string ticket = reading.received.substr(0, end);
    // The length is tested again for a line that passes the limit in the same read that ends it:
    // with 4000 bytes received and the line feed at 4300, the test above is never reached.
    if (ticket.empty() || end > longestLine) {
        return std::unexpected(endUnserved(index, "a connection brought no ticket"));
    }
    // Copied out because `reading` refers to the element that is erased below. Once out of the
    // epoll set and the list, the connection no longer concerns `serve` or the timer, and its
    // place is free for another.
    const int connection = reading.connection;
    ::epoll_ctl(events_, EPOLL_CTL_DEL, connection, nullptr);
    reading_.erase(reading_.begin() + static_cast<std::ptrdiff_t>(index));
    rearm();
    // The answer is one short line, written whole.
    ::fcntl(connection, F_SETFL, ::fcntl(connection, F_GETFL) & ~O_NONBLOCK);
    return HandedTicket(connection, std::move(ticket));
}

// Returns `why` unchanged, so that a caller can close the connection and report it in one
// statement. The indexes after `index` shift down, so a loop over the list must not simply go on.
std::string SignInListener::endUnserved(std::size_t index, std::string why) {
    ::close(reading_[index].connection); // which takes it out of the epoll set too
    reading_.erase(reading_.begin() + static_cast<std::ptrdiff_t>(index));
    rearm();
    return why;
}

// Works everything out from `reading_` as it is now, so it can be called after any change. With no
// connection left, `when` stays zero, which disarms the timer.
void SignInListener::rearm() {
    itimerspec when{};
    if (!reading_.empty()) {
        auto earliest = reading_.front().deadline;
        for (const Reading& reading : reading_) {
            earliest = std::min(earliest, reading.deadline);
        }
        // The steady clock is CLOCK_MONOTONIC; a deadline already past goes off at once.
        const auto since =
            std::chrono::duration_cast<std::chrono::nanoseconds>(earliest.time_since_epoch());
        // Splits the nanoseconds: 12'500'000'000 becomes 12 s and 500'000'000 ns.
        when.it_value.tv_sec = static_cast<time_t>(since.count() / 1'000'000'000);
        when.it_value.tv_nsec = static_cast<long>(since.count() % 1'000'000'000);
        if (when.it_value.tv_sec == 0 && when.it_value.tv_nsec == 0) {
            when.it_value.tv_nsec = 1; // zero would disarm it
        }
    }
    ::timerfd_settime(timer_, TFD_TIMER_ABSTIME, &when, nullptr);
    // At the most connections, further handlers wait in the socket's queue until one is done.
    const bool room = reading_.size() < mostConnections;
    if (room != watchingSocket_) {
        // Without EPOLLIN the socket stays in the set but its queue is no longer reported;
        // otherwise epoll would announce the waiting handlers at every call although none could be
        // taken.
        epoll_event event{.events = room ? static_cast<std::uint32_t>(EPOLLIN) : 0u,
                          .data = {.fd = socket_}};
        ::epoll_ctl(events_, EPOLL_CTL_MOD, socket_, &event);
        watchingSocket_ = room;
    }
}

// An outcome with `signedIn` false is the listener's own word that the sign-in failed, while an
// error means that no usable answer came back. The ticket must hold no line feed, since the first
// one ends it for the listener.
std::expected<SignInOutcome, std::string> handOverTicket(std::string_view ticket) {
    constexpr std::string_view runSignIn = "run `tovrin sign-in` and sign in on the page it opens";
    const auto folder = signInFolder();
    if (!folder) {
        return std::unexpected(folder.error());
    }
    const std::filesystem::path socketPath = *folder / socketName;
    // Tested on its own so that a folder no sign-in has made yet leads to advice rather than to
    // the system error that problemWithFolder would give.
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
        // Either there is no socket file, or one is left with nobody listening on it; both mean
        // that no sign-in is waiting.
        if (errno == ENOENT || errno == ECONNREFUSED) {
            return std::unexpected("no sign-in is waiting for this link: " +
                                   std::string(runSignIn));
        }
        return std::unexpected(systemError("cannot reach the waiting sign-in"));
    }
    // Has to come before the write, so that the ticket goes only to a process of this user.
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
    // 10 and 7 are the lengths of the two prefixes, spaces included: "failed no network" gives "no
    // network".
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
