// A game server's pong, as the ping reads a datagram from the address it pinged. The datagram's
// own timestamp counts as the ping's, so that its text is read. A pong that reads has texts of
// well-formed UTF-8 without a formatting code left, counts that are not negative, and came in at
// most maximumPongBytes.
#include "ping/pong.hpp"
#include "tovrin/game_ping.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <simdjson.h>
#include <string_view>

namespace {

void checkText(std::string_view text) {
    if (!simdjson::validate_utf8(text.data(), text.size()) ||
        text.find("\u00a7") != std::string_view::npos) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint64_t timestamp = 0;
    for (std::size_t at = 1; at < 9 && at < size; ++at) {
        timestamp = timestamp << 8 | data[at];
    }
    const std::array<std::uint64_t, 1> timestamps{timestamp};
    const auto reading = tovrin::ping::readPong(std::span(data, size), timestamps);
    const auto* answered = std::get_if<tovrin::ping::AnsweredPong>(&reading);
    if (answered == nullptr) {
        return 0;
    }
    const tovrin::GameServerStatus& status = answered->status;
    if (size > tovrin::maximumPongBytes || answered->timestamp != timestamp ||
        status.protocol < 0 || status.playersOnline < 0 || status.maxPlayers < 0 ||
        status.gameModeNumber.value_or(0) < 0) {
        std::abort();
    }
    for (const std::string_view text :
         {std::string_view(status.edition), std::string_view(status.messageOfTheDay),
          std::string_view(status.version)}) {
        checkText(text);
    }
    for (const auto& text : {status.subMessageOfTheDay, status.gameMode}) {
        checkText(text.value_or(""));
    }
    return 0;
}
