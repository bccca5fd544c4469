/*
 * Waits in one poll loop on the stop signals, the hand-over socket, standard input and the
 * browser's opener, until a ticket, a signal or the deadline ends it. Signals are looked at first,
 * so a stop wins over a ticket that arrives in the same round. Connections without a ticket and
 * lines that hold none leave the loop running. The opener's process descriptor belongs to
 * awaitTicket, which closes it before each return.
 */
#include "sign_in_return.hpp"

#include "command.hpp"
#include "tovrin/app/app_link.hpp"
#include "tovrin/app/child_exit.hpp"
#include "tovrin/app/url_opener.hpp"

#include <cerrno>
#include <poll.h>
#include <stdexcept>
#include <sys/syscall.h>
#include <unistd.h>

namespace tovrin::tool {

namespace {

/// The ticket of a pasted line, or why it holds none.
[[nodiscard]] std::expected<std::string, std::string> pastedTicket(std::string_view line) {
    // Drops the '\r' of a CRLF line end and the blanks that copying may add: " abc \r" becomes
    // "abc".
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
        line.remove_suffix(1);
    }
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        line.remove_prefix(1);
    }
    // Text with a scheme is judged as a link only and is not tried as a bare ticket, so the
    // message can say what is wrong with the link.
    if (app::hasScheme(line)) {
        const auto link = app::parseAppLink(line);
        if (!link) {
            return std::unexpected(link.error());
        }
        // A link can parse and still be of another kind, which carries no ticket.
        if (const auto* signIn = std::get_if<app::SignInLink>(&*link)) {
            return signIn->ticket;
        }
        return std::unexpected("that is not the tovrinmc://sign-in link the page ends on");
    }
    if (!app::isTicketText(line)) {
        return std::unexpected("that is neither the tovrinmc://sign-in link the page ends on nor "
                               "a ticket");
    }
    return std::string(line);
}

/// Says what the opener's end means, when it failed.
void tellOpenerEnd(pid_t opener, const std::string& page) {
    // Called once the process descriptor is readable, which means the opener has already ended.
    const auto status = app::awaitExit(opener, "xdg-open");
    if (!status) {
        return;
    }
    if (const auto outcome = app::openerOutcome(*status, page.substr(0, page.find(':')));
        !outcome) {
        printError({outcome.error() + "; open the page yourself:", "  " + page});
    }
}

} // namespace

SignInReturn awaitTicket(const SignInWait& wait) {
    using Clock = std::chrono::steady_clock;
    // A steady clock keeps the deadline in place when the system's time is changed.
    const auto deadline = Clock::now() + wait.patience;
    int opener = -1;
    if (wait.opener) {
        // A process descriptor turns readable when the process ends, which lets poll watch it
        // beside the others. If the call fails it stays -1: the opener's end then goes untold, but
        // the wait works.
        opener = static_cast<int>(::syscall(SYS_pidfd_open, *wait.opener, 0));
    }
    int input = STDIN_FILENO;
    std::string pasted;
    const auto closeOpener = [&] {
        if (opener >= 0) {
            ::close(opener);
            opener = -1;
        }
    };
    while (true) {
        // Rounded up, so that 0.4 ms left counts as 1 and the wait does not end early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            closeOpener();
            return WaitTimedOut{};
        }
        // poll skips the entries whose descriptor is -1.
        pollfd watched[] = {{wait.signals.descriptor(), POLLIN, 0},
                            {wait.listener.descriptor(), POLLIN, 0},
                            {input, POLLIN, 0},
                            {opener, POLLIN, 0}};
        // Each poll lasts at most a minute, which keeps the timeout within an int; a wait of
        // 600,000 ms simply takes ten rounds or more.
        const int ready =
            ::poll(watched, 4, static_cast<int>(std::min<long long>(left.count(), 60'000)));
        if (ready < 0 && errno != EINTR) {
            closeOpener();
            throw std::runtime_error("cannot wait for the sign-in (poll failed)");
        }
        // The minute ran out or a signal interrupted poll; the top of the loop checks the deadline
        // again.
        if (ready <= 0) {
            continue;
        }
        if (watched[0].revents != 0) {
            closeOpener();
            return WaitStopped{wait.signals.take()};
        }
        // An ended process stays readable, so the descriptor is closed at its first event;
        // otherwise poll would return at once in every later round.
        if (watched[3].revents != 0) {
            closeOpener();
            tellOpenerEnd(*wait.opener, wait.page);
        }
        if (watched[1].revents != 0) {
            auto served = wait.listener.serve();
            if (!served) {
                printError(served.error() + "; still waiting");
            } else if (*served) {
                closeOpener();
                // Taken before the object that holds it is moved into the result.
                std::string ticket = (*served)->ticket();
                return ReturnedTicket{std::move(ticket), std::move(**served)};
            }
        }
        if (watched[2].revents != 0) {
            char buffer[4096];
            const auto count = ::read(input, buffer, sizeof buffer);
            if (count > 0) {
                pasted.append(buffer, static_cast<std::size_t>(count));
            } else if (count == 0 || errno != EINTR) {
                input = -1; // closed: the handler alone can bring the ticket now
                // Ends a last line that came without a newline, so that the loop below still reads
                // it.
                if (!pasted.empty() && !pasted.ends_with('\n')) {
                    pasted += '\n';
                }
            }
            // One read can bring several lines or part of one. Whole lines are taken off the front
            // and an unfinished rest waits for the next read: "a\nb" handles "a" and keeps "b".
            for (auto end = pasted.find('\n'); end != std::string::npos; end = pasted.find('\n')) {
                const std::string line = pasted.substr(0, end);
                pasted.erase(0, end + 1);
                if (line.find_first_not_of(" \t\r") == std::string::npos) {
                    continue;
                }
                auto ticket = pastedTicket(line);
                if (ticket) {
                    closeOpener();
                    return ReturnedTicket{std::move(*ticket), std::nullopt};
                }
                printError(ticket.error() + "; still waiting");
            }
            // Only an unfinished line is left here; the limit stops input without newlines from
            // growing the buffer without end.
            if (pasted.size() > 4096) {
                pasted.clear();
            }
        }
    }
}

} // namespace tovrin::tool
