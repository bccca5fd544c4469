/*
 * Draws whole frames over one another on a terminal: the first `show` sends `enter` once, and the
 * destructor sends `leave` only if that happened.
 */
#include "tovrin/app/redrawn_screen.hpp"

#include "tovrin/app/terminal.hpp"

namespace tovrin::app {

bool RedrawnScreen::possible(int descriptor) {
    return isTerminal(descriptor) && terminalType() == TerminalType::capable;
}

void RedrawnScreen::show(std::string_view frame) {
    if (!entered_) {
        terminal_ << enter;
        entered_ = true;
    }
    terminal_ << home << frame << std::flush;
}

RedrawnScreen::~RedrawnScreen() {
    if (entered_) {
        terminal_ << leave << std::flush;
    }
}

} // namespace tovrin::app
