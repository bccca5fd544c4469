/*
 * Turns a drawing request, which is an entry and how it is to be drawn, into one run of bytes and
 * back. The format is a sequence of `key value` lines, some followed by raw bytes whose length the
 * line gives. Fields are found by their order, so the writing functions must write in just the
 * order in which the reading ones read, and both sides have to change together. A failed check
 * throws Malformed, which decodeDrawing turns into its error.
 */
#include "entry_transfer.hpp"

#include "tovrin/json/codec.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace tovrin::host {

namespace {

// Collects the encoded drawing. Nothing is escaped in line(), so text that may hold a newline has
// to go through blob().
class Writer {
public:
    void line(std::string_view key, std::string_view value) {
        bytes_.append(key).append(" ").append(value).append("\n");
    }
    // to_chars gives the shortest text that reads back as the same double, whatever the locale.
    // That is at most 24 characters, so the buffer is large enough.
    void number(std::string_view key, double value) {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        line(key, std::string_view(text, end));
    }
    // The length comes first and the bytes follow with no newline of their own: blob("link",
    // "abc") appends "link 3", a newline and "abc", and the next key starts right after the c.
    void blob(std::string_view key, std::string_view value) {
        line(key, std::to_string(value.size()));
        bytes_.append(value);
    }
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

/// Thrown by Reader: what is wrong, for decodeDrawing's error.
struct Malformed {
    std::string what;
};

/// The longest text or pixels a drawing holds: more than any entry's, and exact as a double.
constexpr long long maximumBlob = 1LL << 40;

// Reads the fields from the front of the bytes, dropping each from `rest_` as it goes. The views
// it returns point into the bytes it was given and are good only as long as those are.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}

    /// The value of the next line, which must have `key`.
    std::string_view line(std::string_view key) {
        // The character after the key must be a space, so "head" does not match a "head-width"
        // line. That space also lies before the newline, which keeps the length computed below
        // from going negative.
        const auto end = rest_.find('\n');
        if (end == std::string_view::npos || !rest_.starts_with(key) ||
            rest_.size() <= key.size() || rest_[key.size()] != ' ') {
            throw Malformed{"no \"" + std::string(key) + "\" line"};
        }
        const std::string_view value = rest_.substr(key.size() + 1, end - key.size() - 1);
        rest_.remove_prefix(end + 1);
        return value;
    }
    /// The value of the next line, which must have `key`, without reading past it.
    std::string_view peek(std::string_view key) const { return Reader(*this).line(key); }
    double number(std::string_view key) {
        const std::string_view text = line(key);
        double value = 0;
        // The whole value has to be used up, so "12x" is refused.
        if (std::from_chars(text.data(), text.data() + text.size(), value).ptr !=
            text.data() + text.size()) {
            throw Malformed{"\"" + std::string(key) + "\" is not a number"};
        }
        return value;
    }
    /// A number that must be whole and from `least` to `most`, as a choice or a size is.
    long long whole(std::string_view key, long long least, long long most) {
        // The range test is written as a negation so that NaN, which from_chars can read and for
        // which both comparisons are false, is refused as well.
        const double value = number(key);
        // Compared as doubles first, so that no value outside the range is converted.
        if (!(value >= static_cast<double>(least) && value <= static_cast<double>(most)) ||
            value != std::trunc(value)) {
            throw Malformed{"\"" + std::string(key) + "\" is not a whole number from " +
                            std::to_string(least) + " to " + std::to_string(most)};
        }
        return static_cast<long long>(value);
    }
    std::string_view blob(std::string_view key) {
        const auto size = static_cast<std::size_t>(whole(key, 0, maximumBlob));
        // substr would quietly return a shorter value if the length went beyond what is left.
        if (size > rest_.size()) {
            throw Malformed{"\"" + std::string(key) + "\" is cut short"};
        }
        const std::string_view value = rest_.substr(0, size);
        rest_.remove_prefix(size);
        return value;
    }
    bool done() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

// The cached-at line follows only a "cache" origin; readOrigin expects it there and nowhere else.
void writeOrigin(Writer& out, const std::optional<AnswerOrigin>& origin) {
    out.line("origin", !origin ? "none" : origin->isCached() ? "cache" : "network");
    if (origin && origin->isCached()) {
        if (origin->cachedAt) {
            out.number("cached-at", secondsSince1970(*origin->cachedAt));
        } else {
            out.line("cached-at", "unknown");
        }
    }
}

std::optional<AnswerOrigin> readOrigin(Reader& in) {
    const std::string_view origin = in.line("origin");
    if (origin == "none") {
        return std::nullopt;
    }
    if (origin == "network") {
        return AnswerOrigin::network();
    }
    if (origin != "cache") {
        throw Malformed{"unknown origin"};
    }
    // Peeked at first, since the line may hold a word or a number, and number() has to find it
    // still unread.
    if (in.peek("cached-at") == "unknown") {
        in.line("cached-at");
        return AnswerOrigin{AnswerOrigin::Source::cache, std::nullopt};
    }
    return AnswerOrigin::cache(instantFromSeconds(in.number("cached-at")));
}

// A missing record is written as an empty blob, which cannot be confused with a present one
// because JSON text is never empty.
template <class Record>
void writeRecord(Writer& out, const std::optional<Record>& record) {
    // Records the service sent always encode again.
    out.blob("record", record ? *json::encode(*record) : std::string());
}

template <class Record>
std::optional<Record> readRecord(Reader& in) {
    const std::string_view text = in.blob("record");
    if (text.empty()) {
        return std::nullopt;
    }
    auto record = json::decode<Record>(text);
    if (!record) {
        throw Malformed{"the record does not decode: " + record.error().description()};
    }
    return std::move(*record);
}

// The last branch takes whatever is neither server nor player to be a PlayEntry, and std::get
// throws if it is not. A further kind of entry needs a branch here and in readEntry.
void writeEntry(Writer& out, const AnyEntry& entry) {
    if (const auto* server = std::get_if<widgets::ServerEntry>(&entry)) {
        out.line("entry", "server");
        out.number("date", secondsSince1970(server->date));
        writeRecord(out, server->status);
        writeOrigin(out, server->origin);
    } else if (const auto* player = std::get_if<widgets::PlayerEntry>(&entry)) {
        out.line("entry", "player");
        out.number("date", secondsSince1970(player->date));
        out.blob("name", player->name);
        writeRecord(out, player->profile);
        writeOrigin(out, player->origin);
        out.number("head-width", player->head ? player->head->width : -1);
        out.number("head-height", player->head ? player->head->height : -1);
        out.blob("head",
                 player->head
                     ? std::string_view(reinterpret_cast<const char*>(player->head->rgba.data()),
                                        player->head->rgba.size())
                     : std::string_view());
    } else {
        out.line("entry", "play");
        out.blob("link", std::get<PlayEntry>(entry).link);
    }
}

AnyEntry readEntry(Reader& in) {
    const std::string_view kind = in.line("entry");
    if (kind == "server") {
        widgets::ServerEntry server;
        server.date = instantFromSeconds(in.number("date"));
        server.status = readRecord<NetworkStatus>(in);
        server.origin = readOrigin(in);
        return server;
    }
    if (kind == "player") {
        widgets::PlayerEntry player;
        player.date = instantFromSeconds(in.number("date"));
        player.name = in.blob("name");
        player.profile = readRecord<PlayerProfile>(in);
        player.origin = readOrigin(in);
        // -1 for both when there is no head.
        const long long width = in.whole("head-width", -1, std::numeric_limits<int>::max());
        const long long height = in.whole("head-height", -1, std::numeric_limits<int>::max());
        // Read even when there is no head, as the writer puts an empty blob there.
        const std::string_view pixels = in.blob("head");
        if ((width < 0) != (height < 0)) {
            throw Malformed{"the head has one side"};
        }
        if (width >= 0) {
            // Below 2^62 pixels, so four bytes each stay inside 64 bits.
            const auto count =
                static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
            // A head of 2 by 3 pixels must come with 24 bytes, so the image is built only when its
            // buffer matches its sides.
            if (count * 4 != pixels.size()) {
                throw Malformed{"the head's pixels do not match its size"};
            }
            player.head = std::make_shared<const ui::ImageBuffer>(
                ui::ImageBuffer{static_cast<int>(width), static_cast<int>(height),
                                std::vector<std::uint8_t>(pixels.begin(), pixels.end())});
        }
        return player;
    }
    if (kind == "play") {
        return PlayEntry{std::string(in.blob("link"))};
    }
    throw Malformed{"unknown entry"};
}

} // namespace

std::string encodeDrawing(const EntryDrawing& drawing) {
    Writer out;
    const RenderTarget& target = drawing.target;
    out.line("family", widgets::familyName(target.family));
    out.number("style", static_cast<int>(target.environment.interfaceStyle));
    out.number("text-size", static_cast<int>(target.environment.textSize));
    out.number("scale", static_cast<int>(target.environment.displayScale));
    // A missing output is written as an empty blob, so an empty path comes back as none.
    out.blob("output", target.output ? target.output->string() : std::string());
    out.number("colour", target.terminal.color ? 1 : 0);
    out.number("characters", static_cast<int>(target.terminal.characters));
    writeEntry(out, drawing.entry);
    return out.take();
}

// Gives back a complete drawing or a message, not a partly filled one. Only Malformed is caught;
// other exceptions, such as running out of memory, pass through.
std::expected<EntryDrawing, std::string> decodeDrawing(std::string_view bytes) {
    try {
        Reader in(bytes);
        RenderTarget target;
        const auto family = widgets::familyNamed(in.line("family"));
        if (!family) {
            throw Malformed{"unknown family"};
        }
        target.family = *family;
        // whole() keeps the number between the two enumerators named, so the cast gives no value
        // outside them. An enumerator added beyond either end needs the bound moved here, or
        // drawings that use it are refused; the same holds for the other choices below.
        target.environment.interfaceStyle = static_cast<ui::InterfaceStyle>(
            in.whole("style", static_cast<int>(ui::InterfaceStyle::unspecified),
                     static_cast<int>(ui::InterfaceStyle::dark)));
        target.environment.textSize = static_cast<ui::TextSizeCategory>(
            in.whole("text-size", static_cast<int>(ui::TextSizeCategory::xSmall),
                     static_cast<int>(ui::TextSizeCategory::accessibility5)));
        target.environment.displayScale =
            static_cast<ui::DisplayScale>(in.whole("scale", static_cast<int>(ui::DisplayScale::x1),
                                                   static_cast<int>(ui::DisplayScale::x3)));
        if (const std::string_view output = in.blob("output"); !output.empty()) {
            target.output = std::filesystem::path(output);
        }
        target.terminal.color = in.whole("colour", 0, 1) != 0;
        target.terminal.characters = static_cast<ui::CellCharacters>(
            in.whole("characters", static_cast<int>(ui::CellCharacters::blocks),
                     static_cast<int>(ui::CellCharacters::ascii)));
        AnyEntry entry = readEntry(in);
        // Leftover bytes mean that the two sides disagree on the format, so they are an error and
        // not ignored.
        if (!in.done()) {
            throw Malformed{"bytes after the entry"};
        }
        return EntryDrawing{std::move(entry), std::move(target)};
    } catch (const Malformed& malformed) {
        return std::unexpected("the drawing handed over is malformed: " + malformed.what);
    }
}

} // namespace tovrin::host
