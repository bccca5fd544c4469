/*
 * Turns one drawing into bytes and back again. The writer appends to a string while the reader
 * consumes from the front of a view, and nothing is skipped or looked up by key, so encodeDrawing
 * and decodeDrawing must name the same fields in the same order. The entry comes last, behind its
 * kind's name, in whatever form that kind encodes. Reading problems travel as thrown
 * MalformedDrawing values until decodeDrawing turns them into its error.
 */
#include "entry_transfer.hpp"

#include <charconv>
#include <cmath>
#include <optional>

namespace tovrin::host {

namespace {

/// The longest text or pixels a drawing holds: more than any entry's, and exact as a double.
constexpr long long maximumBlob = 1LL << 40;

// The kind's name goes first because readEntry needs it to choose which kind decodes the lines
// that follow.
void writeEntry(TransferWriter& out, const AnyEntry& entry) {
    visitEntry(entry, [&]<class Kind>(std::type_identity<Kind>, const typename Kind::Entry& one) {
        out.line("entry", Kind::name);
        Kind::encode(out, one);
    });
}

AnyEntry readEntry(TransferReader& in) {
    const std::string_view name = in.line("entry");
    const auto kind = kindNamed(name);
    if (!kind) {
        throw MalformedDrawing{"unknown entry"};
    }
    // The kind found is a variant of type tags without data; visiting it only selects the decode
    // to call.
    return std::visit(
        [&]<class Kind>(std::type_identity<Kind>) -> AnyEntry { return Kind::decode(in); }, *kind);
}

} // namespace

void TransferWriter::number(std::string_view key, double value) {
    // The shortest text that reads back as the same double is at most 24 characters, so 32
    // suffice. It has no terminating zero, hence the view up to the end pointer.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    line(key, std::string_view(text, end));
}

std::string_view TransferReader::line(std::string_view key) {
    const auto end = rest_.find('\n');
    // The space after the key is checked so that a key which merely begins a longer one does not
    // match: "text" is refused on a "text-size" line.
    if (end == std::string_view::npos || !rest_.starts_with(key) || rest_.size() <= key.size() ||
        rest_[key.size()] != ' ') {
        throw MalformedDrawing{"no \"" + std::string(key) + "\" line"};
    }
    // With "scale 2" and a newline ahead, end is 7 and the key has 5 characters, so the value is 1
    // character from position 6, and 8 are then dropped. The value is a view into the caller's
    // bytes and lives only as long as they do.
    const std::string_view value = rest_.substr(key.size() + 1, end - key.size() - 1);
    rest_.remove_prefix(end + 1);
    return value;
}

double TransferReader::number(std::string_view key) {
    const std::string_view text = line(key);
    double value = 0;
    // Characters left over after the number, as in "2x", leave the pointer short of the end and
    // are refused.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ptr !=
        text.data() + text.size()) {
        throw MalformedDrawing{"\"" + std::string(key) + "\" is not a number"};
    }
    return value;
}

long long TransferReader::whole(std::string_view key, long long least, long long most) {
    // The range test is written negated so that NaN, which fails both comparisons, is refused as
    // well. With a range of 0 to 1, both 2 and 0.5 throw.
    const double value = number(key);
    // Compared as doubles first, so that no value outside the range is converted.
    if (!(value >= static_cast<double>(least) && value <= static_cast<double>(most)) ||
        value != std::trunc(value)) {
        throw MalformedDrawing{"\"" + std::string(key) + "\" is not a whole number from " +
                               std::to_string(least) + " to " + std::to_string(most)};
    }
    return static_cast<long long>(value);
}

std::string_view TransferReader::blob(std::string_view key) {
    const auto size = static_cast<std::size_t>(whole(key, 0, maximumBlob));
    // Checked before the substr, which would otherwise return a shorter value without complaint.
    // The bytes are taken by length, so they may hold newlines, and the next line starts right
    // behind them with no separator.
    if (size > rest_.size()) {
        throw MalformedDrawing{"\"" + std::string(key) + "\" is cut short"};
    }
    const std::string_view value = rest_.substr(0, size);
    rest_.remove_prefix(size);
    return value;
}

void writeOrigin(TransferWriter& out, const std::optional<AnswerOrigin>& origin) {
    // Only a cached origin is followed by a second line, and readOrigin branches the same way; a
    // line added to one side alone would put the reader out of step.
    out.line("origin", !origin ? "none" : origin->isCached() ? "cache" : "network");
    if (origin && origin->isCached()) {
        if (origin->cachedAt) {
            out.number("cached-at", secondsSince1970(*origin->cachedAt));
        } else {
            out.line("cached-at", "unknown");
        }
    }
}

std::optional<AnswerOrigin> readOrigin(TransferReader& in) {
    const std::string_view origin = in.line("origin");
    if (origin == "none") {
        return std::nullopt;
    }
    if (origin == "network") {
        return AnswerOrigin::network();
    }
    if (origin != "cache") {
        throw MalformedDrawing{"unknown origin"};
    }
    // Peeking reads from a copy of the reader, so the line is still there for whichever branch
    // consumes it; number would throw on "unknown".
    if (in.peek("cached-at") == "unknown") {
        in.line("cached-at");
        return AnswerOrigin{AnswerOrigin::Source::cache, std::nullopt};
    }
    return AnswerOrigin::cache(instantFromSeconds(in.number("cached-at")));
}

std::string encodeDrawing(const EntryDrawing& drawing) {
    TransferWriter out;
    const RenderTarget& target = drawing.target;
    out.line("family", widgets::familyName(target.family));
    // Choices are written as their enumerators' numeric values, so the writing and the reading
    // program must agree on the order of these enums.
    out.number("style", static_cast<int>(target.environment.interfaceStyle));
    out.number("text-size", static_cast<int>(target.environment.textSize));
    out.number("scale", static_cast<int>(target.environment.displayScale));
    // No path is written as a blob of length 0, which decodeDrawing reads back as no path.
    out.blob("output", target.output ? target.output->string() : std::string());
    out.number("colour", target.terminal.color ? 1 : 0);
    out.number("characters", static_cast<int>(target.terminal.characters));
    writeEntry(out, drawing.entry);
    return out.take();
}

std::expected<EntryDrawing, std::string> decodeDrawing(std::string_view bytes) {
    try {
        TransferReader in(bytes);
        RenderTarget target;
        const auto family = widgets::familyNamed(in.line("family"));
        if (!family) {
            throw MalformedDrawing{"unknown family"};
        }
        target.family = *family;
        // The cast itself checks nothing, so the bounds must be the enum's lowest and highest
        // values. An enumerator added beyond them is refused here until the bound moves; the same
        // holds for the choices below.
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
        // Bytes left over mean that the writer and the reader disagree about the fields, even if
        // each line so far could be read.
        if (!in.done()) {
            throw MalformedDrawing{"bytes after the entry"};
        }
        return EntryDrawing{std::move(entry), std::move(target)};
    } catch (const MalformedDrawing& malformed) {
        return std::unexpected("the drawing handed over is malformed: " + malformed.what);
    }
}

} // namespace tovrin::host
