/*
 * Builds the ping datagram and reads a received datagram as its pong. Reading goes from the
 * outside in: size, identifier, magic and timestamp are checked before the text is split into
 * fields and converted to a status. The result says whether the datagram answers one of the
 * caller's pings, answers another ping or is malformed, with the reason for the last. Fields are
 * split as views into the datagram, but the status holds its own strings, stripped of formatting
 * codes, so it does not depend on the receive buffer.
 */
#include "ping/pong.hpp"

#include "tovrin/game_ping.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>
#include <simdjson.h>
#include <string_view>
#include <vector>

namespace tovrin::ping {
namespace {

constexpr unsigned char pingIdentifier = 0x01;
constexpr unsigned char pongIdentifier = 0x1c;
constexpr std::array<unsigned char, 16> magic = {0x00, 0xff, 0xff, 0x00, 0xfe, 0xfe, 0xfe, 0xfe,
                                                 0xfd, 0xfd, 0xfd, 0xfd, 0x12, 0x34, 0x56, 0x78};
constexpr std::size_t timestampAt = 1;
constexpr std::size_t pingMagicAt = 9;
// 1 identifier byte + 8 of timestamp + 8 of server GUID.
constexpr std::size_t pongMagicAt = 17;
// 17 + 16 bytes of magic; the two length bytes then complete the 35-byte header.
constexpr std::size_t lengthAt = 33;
constexpr std::string_view formattingMark = "\u00a7";

/// The fields a status cannot do without, in the order the text gives them.
constexpr std::array<std::string_view, 6> requiredFields = {
    "edition", "message", "protocol", "version", "players online", "maximum players"};

void writeBigEndian(std::uint64_t value, unsigned char* at) {
    // Highest byte first and always eight bytes, so `at` needs room for eight: 0x0102 is written
    // as six zero bytes, 0x01, 0x02.
    for (int shift = 56; shift >= 0; shift -= 8) {
        *at++ = static_cast<unsigned char>(value >> shift);
    }
}

std::uint64_t readBigEndian(const unsigned char* at, std::size_t bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
        // The bytes 0x01, 0x2c give 1 * 256 + 44 = 300.
        value = value << 8 | at[i];
    }
    return value;
}

/// A field's text for a message: quoted when short, its size otherwise.
std::string shown(std::string_view field) {
    // Keeps messages short, as a field may be nearly as long as the whole datagram.
    if (field.size() <= 24) {
        return "\"" + std::string(field) + "\"";
    }
    return "a text of " + std::to_string(field.size()) + " bytes";
}

/// Digits only, no sign or space, at most `largest`.
std::optional<std::uint32_t> wholeNumber(std::string_view text, std::uint32_t largest) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first non-digit, so the end must be compared too: "12x"
    // would otherwise pass as 12. A number too big for 32 bits comes back as an error, not
    // wrapped.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        value > largest) {
        return std::nullopt;
    }
    return value;
}

/// The text's fields; a ";" that ends the text ends its last field.
std::vector<std::string_view> fieldsOf(std::string_view text) {
    std::vector<std::string_view> fields;
    // Empty fields between separators are kept, so that later ones keep their index: "a;;b;" gives
    // "a", "", "b". An empty text gives no fields.
    while (!text.empty()) {
        const auto separator = text.find(';');
        fields.push_back(text.substr(0, separator));
        text.remove_prefix(separator == std::string_view::npos ? text.size() : separator + 1);
    }
    return fields;
}

// Gives typed access to the fields by index and remembers the first bad number, so that a caller
// can read every field and ask once at the end. It holds views: the text must outlive it.
class StatusText {
public:
    explicit StatusText(std::string_view text) : fields_(fieldsOf(text)) {}

    std::optional<std::string> problem() const { return problem_; }

    // Does no range check: the index must be below size(), as it must for number().
    std::string text(std::size_t index) const { return withoutFormattingCodes(fields_[index]); }

    int number(std::size_t index, std::string_view name) {
        // The 0 for a bad number is only a filler; problem() is then set, and readStatus drops the
        // status.
        return static_cast<int>(
            checked(fields_[index], name, std::numeric_limits<int>::max()).value_or(0));
    }

    std::optional<std::string> optionalText(std::size_t index) const {
        if (!given(index)) {
            return std::nullopt;
        }
        return text(index);
    }

    template <class Integer>
    std::optional<Integer> optionalNumber(std::size_t index, std::string_view name) {
        // A missing or empty field is no error, but one that is filled in wrongly is: for a port,
        // "" gives nullopt, while "70000" exceeds 65535 and records a problem.
        if (!given(index)) {
            return std::nullopt;
        }
        const auto value = checked(fields_[index], name,
                                   static_cast<std::uint32_t>(std::numeric_limits<Integer>::max()));
        if (!value) {
            return std::nullopt;
        }
        return static_cast<Integer>(*value);
    }

    std::size_t size() const { return fields_.size(); }

private:
    bool given(std::size_t index) const {
        return index < fields_.size() && !fields_[index].empty();
    }

    std::optional<std::uint32_t> checked(std::string_view field, std::string_view name,
                                         std::uint32_t largest) {
        const auto value = wholeNumber(field, largest);
        // Only the first problem is kept.
        if (!value && !problem_) {
            problem_ = "its " + std::string(name) + " is not a whole number from 0 to " +
                       std::to_string(largest) + " but " + shown(field);
        }
        return value;
    }

    std::vector<std::string_view> fields_;
    std::optional<std::string> problem_;
};

PongReading readStatus(std::uint64_t timestamp, std::string_view text) {
    // Comes first, so that the strings of the status and any field quoted in a message are valid
    // UTF-8. Splitting at ";" then cannot cut a character, as no byte of a multi-byte one is
    // ASCII.
    if (!simdjson::validate_utf8(text.data(), text.size())) {
        return MalformedPong{"its text is not UTF-8"};
    }
    StatusText fields(text);
    // Guards the unchecked reads of fields 0 to 5 below.
    if (fields.size() < requiredFields.size()) {
        std::string names;
        for (const std::string_view name : requiredFields) {
            names += (names.empty() ? "" : ", ") + std::string(name);
        }
        return MalformedPong{"its text has " + std::to_string(fields.size()) +
                             " fields, fewer than the " + std::to_string(requiredFields.size()) +
                             " of a status (" + names + ")"};
    }
    // Braced initialisers run in order, so with several bad numbers the reported problem is that
    // of the earliest field.
    GameServerStatus status{
        .edition = fields.text(0),
        .messageOfTheDay = fields.text(1),
        .protocol = fields.number(2, requiredFields[2]),
        .version = fields.text(3),
        .playersOnline = fields.number(4, requiredFields[4]),
        .maxPlayers = fields.number(5, requiredFields[5]),
        // Field 6, the server's identifier, is nothing a person reads.
        .subMessageOfTheDay = fields.optionalText(7),
        .gameMode = fields.optionalText(8),
        .gameModeNumber = fields.optionalNumber<int>(9, "game mode number"),
        .portIPv4 = fields.optionalNumber<std::uint16_t>(10, "IPv4 port"),
        .portIPv6 = fields.optionalNumber<std::uint16_t>(11, "IPv6 port"),
    };
    // Must follow the reading of all fields, since that is what records a problem.
    if (const auto problem = fields.problem()) {
        return MalformedPong{*problem};
    }
    return AnsweredPong{timestamp, std::move(status)};
}

} // namespace

std::array<unsigned char, pingBytes> pingDatagram(std::uint64_t timestamp,
                                                  std::uint64_t clientGUID) {
    std::array<unsigned char, pingBytes> datagram{};
    datagram[0] = pingIdentifier;
    writeBigEndian(timestamp, &datagram[timestampAt]);
    std::ranges::copy(magic, &datagram[pingMagicAt]);
    // 9 + 16 = 25, so the GUID fills bytes 25 to 32, the last of the 33.
    writeBigEndian(clientGUID, &datagram[pingMagicAt + magic.size()]);
    return datagram;
}

PongReading readPong(std::span<const unsigned char> datagram,
                     std::span<const std::uint64_t> timestamps) {
    if (datagram.empty()) {
        return MalformedPong{"it is empty"};
    }
    if (datagram.size() > maximumPongBytes) {
        return MalformedPong{"it is longer than the " + std::to_string(maximumPongBytes) +
                             " bytes a pong may have"};
    }
    if (datagram[0] != pongIdentifier) {
        char first[8];
        std::snprintf(first, sizeof first, "0x%02x", datagram[0]);
        return MalformedPong{"it is not a pong: its first byte is " + std::string(first) +
                             ", a pong's is 0x1c"};
    }
    // The fixed offsets below read up to byte 34, so this has to come before them.
    if (datagram.size() < pongHeaderBytes) {
        return MalformedPong{"it is cut short: " + std::to_string(datagram.size()) +
                             " bytes, fewer than the " + std::to_string(pongHeaderBytes) +
                             " before a pong's text"};
    }
    if (!std::ranges::equal(datagram.subspan(pongMagicAt, magic.size()), magic)) {
        return MalformedPong{"its magic bytes are not the protocol's"};
    }
    const std::uint64_t timestamp = readBigEndian(&datagram[timestampAt], 8);
    // Checked before the text, so another ping's pong is passed over as such even if its text is
    // broken.
    if (std::ranges::find(timestamps, timestamp) == timestamps.end()) {
        return OtherPingsPong{};
    }
    const auto declared = readBigEndian(&datagram[lengthAt], 2);
    const auto text = datagram.subspan(pongHeaderBytes);
    // Both directions fail: a 40-byte datagram has 5 bytes of text, and a declared 4 or 6 is
    // malformed.
    if (text.size() != declared) {
        return MalformedPong{"its text is " + std::to_string(text.size()) +
                             " bytes, but its length says " + std::to_string(declared)};
    }
    return readStatus(timestamp,
                      std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

std::string withoutFormattingCodes(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    // Each turn searches only what is left after the removed code, so a mark that is itself the
    // code is dropped with it: "§§a" gives "a", and "§aHi§" gives "Hi".
    for (auto mark = text.find(formattingMark); mark != std::string_view::npos;
         mark = text.find(formattingMark)) {
        plain.append(text.substr(0, mark));
        text.remove_prefix(mark + formattingMark.size());
        // The code is one character, of one to four bytes by its first.
        const auto lead = text.empty() ? 0 : static_cast<unsigned char>(text.front());
        const std::size_t code = text.empty()  ? 0
                                 : lead < 0xc0 ? 1
                                 : lead < 0xe0 ? 2
                                 : lead < 0xf0 ? 3
                                               : 4;
        // The text may end inside a character, and remove_prefix must not go past its end.
        text.remove_prefix(std::min(code, text.size()));
    }
    plain.append(text);
    return plain;
}

} // namespace tovrin::ping
