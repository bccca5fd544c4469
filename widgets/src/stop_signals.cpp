/*
 * Turns SIGINT, SIGTERM and SIGHUP into a stop request that the program can act on in ordinary
 * code. A reader thread waits for them on a descriptor: the first is recorded and requests the
 * stop, the second ends the process. Threads inherit the signal mask, so the object has to be made
 * before other threads start; one with these signals unblocked could still be ended by them.
 */
#include "tovrin/widgets/stop_signals.hpp"

#include <cerrno>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <system_error>
#include <unistd.h>

namespace tovrin::widgets {

namespace {

sigset_t stopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : StopSignals::handled) {
        sigaddset(&signals, signal);
    }
    return signals;
}

} // namespace

StopSignals::StopSignals() {
    const sigset_t signals = stopSignals();
    // A signalfd reports only signals that stay pending, so they must be blocked first or their
    // default action would run.
    pthread_sigmask(SIG_BLOCK, &signals, &previousMask_);
    signals_ = ::signalfd(-1, &signals, SFD_CLOEXEC);
    wake_ = ::eventfd(0, EFD_CLOEXEC);
    if (signals_ < 0 || wake_ < 0) {
        // Saved at once, since the calls below may change `errno`.
        const int error = errno;
        for (const int fd : {signals_, wake_}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
        pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
        throw std::system_error(error, std::system_category(),
                                "cannot watch SIGINT, SIGTERM and SIGHUP");
    }
    // The reader starts with every signal blocked, so that none meant for the program (SIGUSR1
    // for a reload, say) is ever delivered to it.
    sigset_t all;
    sigfillset(&all);
    sigset_t mine;
    pthread_sigmask(SIG_SETMASK, &all, &mine);
    try {
        reader_ = std::jthread([this] { readSignals(); });
    } catch (...) {
        pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
        ::close(signals_);
        ::close(wake_);
        throw;
    }
    // Back to the mask with the stop signals blocked, not to `previousMask_`: they must stay
    // blocked while the reader watches.
    pthread_sigmask(SIG_SETMASK, &mine, nullptr);
}

void StopSignals::readSignals() {
    pollfd watched[] = {{signals_, POLLIN, 0}, {wake_, POLLIN, 0}};
    while (true) {
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // Checked before the signals, so that a destructor waiting in `join` is not held up by one
        // that is pending.
        if (watched[1].revents != 0) {
            return;
        }
        signalfd_siginfo info{};
        if (::read(signals_, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) {
            continue;
        }
        const int signal = static_cast<int>(info.ssi_signo);
        int none = 0;
        // Succeeds only while `received_` is 0, so the first signal stays on record and any later
        // one falls through.
        if (received_.compare_exchange_strong(none, signal)) {
            source_.request_stop();
            continue;
        }
        // Asked twice: what did not stop at the first is not waited for. The signal ends the
        // process as it would have without us.
        std::signal(signal, SIG_DFL);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        // This thread blocks every signal and `raise` sends to the calling thread, so without this
        // the signal would stay pending.
        pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
        std::raise(signal);
    }
}

StopSignals::~StopSignals() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
    // The write above ends the reader's `poll`. Joining comes before the closes, so the reader
    // never uses a closed descriptor.
    reader_.join();
    ::close(signals_);
    ::close(wake_);
    // Restores the calling thread's mask only, so the object should be destroyed on the thread
    // that made it.
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

} // namespace tovrin::widgets
