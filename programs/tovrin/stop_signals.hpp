#pragma once

// The signals with which a person or the session ends `tovrin` while it waits for them: commands
// that wait (sign-in, a token typed at the terminal) end on each of them alike, tidily.

#include <csignal>

namespace tovrin::tool {

/// Ctrl-C, kill's default, and the hang-up of the terminal or session the program runs in.
inline constexpr int stopSignals[] = {SIGINT, SIGTERM, SIGHUP};

/// The stop signals, blocked for the whole process and read from a descriptor instead. Made before
/// any thread starts, so that every thread inherits the mask.
class StopSignalReader {
public:
    StopSignalReader();
    ~StopSignalReader();
    StopSignalReader(const StopSignalReader&) = delete;
    StopSignalReader& operator=(const StopSignalReader&) = delete;

    /// Readable once a signal came (for poll).
    int descriptor() const { return descriptor_; }
    /// The signal that came (after poll said so).
    int take() const;

private:
    int descriptor_;
};

} // namespace tovrin::tool
