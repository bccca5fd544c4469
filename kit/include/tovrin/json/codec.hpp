#pragma once

// Strict JSON decoding and encoding of records, derived from their field tables.
//
// Decoding is all-or-nothing: a missing or null required value, a value of the wrong JSON type, an
// integer field holding a fraction, an enumeration text outside its table or a timestamp that the
// timestamp rule rejects fails the whole document, as does one bad element of an array. Optional
// fields accept a missing key or null and then hold nothing. Unknown keys are ignored. Dates are
// read by the timestamp rule: a number of seconds since 1970, or an ISO-8601 instant
// (SorvidDate::parse).
//
// The kit instantiates both templates for each of its records T and for std::vector<T>.

#include "tovrin/expected.hpp"

#include <optional>
#include <string>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin::json {

/// Where a document failed to decode and why, e.g. "ladders[3].division.percent: expected an
/// integer, found 2.5".
struct DecodeError {
    std::string path;    ///< the value's path from the document's root ("" for the root itself)
    std::string message; ///< what was expected and what was found

    std::string description() const { return path.empty() ? message : path + ": " + message; }
    bool operator==(const DecodeError&) const = default;
};

/// Decodes a JSON document into a T.
template <class T>
[[nodiscard]] std::expected<T, DecodeError> decode(std::string_view json);

/// How encode writes dates: as seconds since 1970 (a number, fraction kept), or as ISO-8601 UTC
/// text with milliseconds, as the service writes them ("2026-12-31T05:40:00.125Z").
enum class DateForm { seconds, iso8601 };

struct EncodeOptions {
    DateForm dates = DateForm::seconds;
};

/// Encodes a value as compact JSON under its field names, leaving absent optional fields out, its
/// dates in the form `options` asks for. Texts keep JSON's own escapes, and every character a
/// terminal acts on (C0 and C1 controls, DEL, direction overrides and isolates) is written as a
/// \u escape, so that the document shows on a terminal as it is. Nothing when a value cannot be
/// written as JSON (a number that is not finite, text that is not UTF-8, or a date as text outside
/// the years 0001 to 9999).
template <class T>
std::optional<std::string> encode(const T& value, EncodeOptions options = {});

/// `text` as a JSON string, quotes and escapes included; nothing when it is not UTF-8. For
/// programs that assemble a document around encoded records.
std::optional<std::string> encodeText(std::string_view text);

} // namespace tovrin::json

#pragma GCC visibility pop
