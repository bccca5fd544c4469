#pragma once

#include <ostream>
#include <string_view>

namespace tovrin::app {

/// A terminal that shows one picture at a time, each drawn over the last (as `watch` does): from
/// the first frame on it holds the terminal's alternate screen with the cursor hidden, and giving
/// it up (destroying it, on every way out of its scope) shows the cursor and leaves the alternate
/// screen, so the user's scrollback comes back as it was. Nothing is written before the first
/// frame, so a program that stops before drawing leaves the terminal untouched.
class RedrawnScreen {
public:
    explicit RedrawnScreen(std::ostream& terminal) : terminal_(terminal) {}
    ~RedrawnScreen();
    RedrawnScreen(const RedrawnScreen&) = delete;
    RedrawnScreen& operator=(const RedrawnScreen&) = delete;

    /// Whether frames written to `descriptor` can be redrawn in place: it is a terminal and TERM
    /// names one that takes escape sequences. Elsewhere frames are written one after another.
    static bool possible(int descriptor);

    /// Clears the screen and writes `frame` from its top left corner, flushed.
    void show(std::string_view frame);

    static constexpr std::string_view enter =
        "\x1b[?1049h\x1b[?25l";                               ///< alternate screen, no cursor
    static constexpr std::string_view home = "\x1b[H\x1b[2J"; ///< cursor home, erase all
    static constexpr std::string_view leave = "\x1b[?25h\x1b[?1049l"; ///< cursor, main screen

private:
    std::ostream& terminal_;
    bool entered_ = false;
};

} // namespace tovrin::app
