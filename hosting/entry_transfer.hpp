#pragma once

#include "hosted_widget.hpp"
#include "render_command.hpp"
#include "tovrin/expected.hpp"
#include "tovrin/json/codec.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tovrin::host {

/// One drawing that tovrin-widgets hands to tovrin-widgets-render: the entry it asked the
/// provider for and how to draw it. The host asks (it links the network stack), the renderer
/// draws (it links Cairo and Pango): neither process maps both.
struct EntryDrawing {
    AnyEntry entry;
    RenderTarget target;
};

/// The drawing as bytes: lines of "key value", and texts and pixels as "key LENGTH" lines followed
/// by that many bytes; records in their JSON. Only decodeDrawing reads it.
std::string encodeDrawing(const EntryDrawing& drawing);

/// The drawing that encodeDrawing wrote; the error says what is wrong with the bytes.
[[nodiscard]] std::expected<EntryDrawing, std::string> decodeDrawing(std::string_view bytes);

/// Writes the drawing's lines; each kind writes its entry's with it (WidgetKind::encode).
class TransferWriter {
public:
    void line(std::string_view key, std::string_view value) {
        bytes_.append(key).append(" ").append(value).append("\n");
    }
    void number(std::string_view key, double value);
    void blob(std::string_view key, std::string_view value) {
        line(key, std::to_string(value.size()));
        bytes_.append(value);
    }
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

/// Thrown by TransferReader and the kinds' decode: what is wrong, for decodeDrawing's error.
struct MalformedDrawing {
    std::string what;
};

/// Reads the lines TransferWriter wrote, in order; throws MalformedDrawing when the next one is
/// not what is asked for.
class TransferReader {
public:
    explicit TransferReader(std::string_view bytes) : rest_(bytes) {}

    /// The value of the next line, which must have `key`.
    std::string_view line(std::string_view key);
    /// The value of the next line, which must have `key`, without reading past it.
    std::string_view peek(std::string_view key) const { return TransferReader(*this).line(key); }
    double number(std::string_view key);
    /// A number that must be whole and from `least` to `most`, as a choice or a size is.
    long long whole(std::string_view key, long long least, long long most);
    std::string_view blob(std::string_view key);
    bool done() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

/// Where an entry's figures came from: "origin none|network|cache", then for the cache
/// "cached-at SECONDS|unknown".
void writeOrigin(TransferWriter& out, const std::optional<AnswerOrigin>& origin);
std::optional<AnswerOrigin> readOrigin(TransferReader& in);

/// A record of the service as a "record" text of its JSON, empty for none.
template <class Record>
void writeRecord(TransferWriter& out, const std::optional<Record>& record) {
    // Records the service sent always encode again.
    out.blob("record", record ? *json::encode(*record) : std::string());
}

template <class Record>
std::optional<Record> readRecord(TransferReader& in) {
    const std::string_view text = in.blob("record");
    if (text.empty()) {
        return std::nullopt;
    }
    auto record = json::decode<Record>(text);
    if (!record) {
        throw MalformedDrawing{"the record does not decode: " + record.error().description()};
    }
    return std::move(*record);
}

} // namespace tovrin::host
