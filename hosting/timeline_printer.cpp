/*
 * Pads each key to twelve columns so that the values line up.
 */
#include "timeline_printer.hpp"

namespace tovrin::host {

void printLine(std::ostream& out, std::string_view key, std::string_view value) {
    // Keys may have at most 12 characters, since the subtraction below is unsigned.
    constexpr std::size_t keyColumn = 12;
    out << "  " << key << std::string(keyColumn - key.size(), ' ') << value << '\n';
}

} // namespace tovrin::host
