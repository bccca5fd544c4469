/*
 * Turns stop signals into something poll can watch: the constructor blocks their normal delivery
 * and opens a descriptor from which take() reads them.
 */
#include "stop_signals.hpp"

#include <stdexcept>
#include <sys/signalfd.h>
#include <unistd.h>

namespace tovrin::tool {

StopSignalReader::StopSignalReader() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : stopSignals) {
        sigaddset(&signals, signal);
    }
    ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Opened after the blocking, so a signal arriving in between stays pending and is read here
    // instead of ending the process.
    descriptor_ = ::signalfd(-1, &signals, SFD_CLOEXEC);
    if (descriptor_ < 0) {
        throw std::runtime_error("cannot watch for SIGINT, SIGTERM and SIGHUP (signalfd failed)");
    }
}

StopSignalReader::~StopSignalReader() {
    ::close(descriptor_);
}

int StopSignalReader::take() const {
    signalfd_siginfo information{};
    // If the read fails, SIGTERM stands in, so the caller still stops.
    if (::read(descriptor_, &information, sizeof information) != sizeof information) {
        return SIGTERM;
    }
    return static_cast<int>(information.ssi_signo);
}

} // namespace tovrin::tool
