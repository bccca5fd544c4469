/*
 * Compares two JSON documents and lists their differences as readable lines, none when they agree.
 * The static entry point parses both texts, then a recursive walk goes down the two trees side by
 * side, extending a path that names the current value. Objects are matched by key and arrays by
 * position, and mismatches are added to one list shared by the whole walk. Date texts are turned
 * into seconds so that they can be compared with numbers.
 */
#pragma once

#include "support/text_pattern.hpp"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <optional>
#include <simdjson.h>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::testing {

/// Seconds since 1970 of an ISO-8601 instant in UTC as the service writes one
/// ("2026-12-31T20:15:30Z", "2026-12-31T20:15:30.250Z"), or nothing for any other text.
inline std::optional<double> isoInstantSeconds(std::string_view text) {
    // Static, so the pattern is built once, on the first call.
    static const TextPattern instant(R"((\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(\.\d+)?Z)");
    const auto found = instant.groupsOfWhole(text);
    if (!found) {
        return std::nullopt;
    }
    const std::vector<std::string>& parts = *found;
    std::tm utc{};
    // tm counts years from 1900 and months from 0: December 2026 becomes 126 and 11.
    utc.tm_year = std::stoi(parts[1]) - 1900;
    utc.tm_mon = std::stoi(parts[2]) - 1;
    utc.tm_mday = std::stoi(parts[3]);
    utc.tm_hour = std::stoi(parts[4]);
    utc.tm_min = std::stoi(parts[5]);
    utc.tm_sec = std::stoi(parts[6]);
    // The group includes the point, so ".250" reads as 0.25.
    const double fraction = parts[7].empty() ? 0.0 : std::stod(parts[7]);
    // timegm takes the fields as UTC; mktime would shift them by the machine's time zone.
    return static_cast<double>(timegm(&utc)) + fraction;
}

/// Where a record's encoding differs from the document it was decoded from, both read in one
/// canonical form: keys in any order, a null the same as a missing key (an absent optional is
/// left out), a date the same instant as ISO-8601 text or as seconds since 1970 (to the
/// microsecond), numbers equal by value (12 and 12.0). Every key of `written` must come back in
/// `encoded` with its value, and `encoded` may hold nothing else. Each difference is one line:
/// "members[0].contributed: missing from the encoding (written 9826)".
class JsonComparison {
public:
    static std::vector<std::string> differences(std::string_view written,
                                                std::string_view encoded) {
        JsonComparison comparison;
        // Each document needs its own parser, because elements point into their parser's memory
        // and a second parse would invalidate the first tree. Both parsers must outlive the
        // comparison.
        simdjson::dom::parser writtenParser;
        simdjson::dom::parser encodedParser;
        const simdjson::padded_string writtenText(written);
        const simdjson::padded_string encodedText(encoded);
        simdjson::dom::element writtenRoot;
        simdjson::dom::element encodedRoot;
        if (const auto error = writtenParser.parse(writtenText).get(writtenRoot)) {
            return {std::string("the written document is not JSON: ") +
                    simdjson::error_message(error)};
        }
        if (const auto error = encodedParser.parse(encodedText).get(encodedRoot)) {
            return {std::string("the encoding is not JSON: ") + simdjson::error_message(error)};
        }
        comparison.compare(writtenRoot, encodedRoot, "");
        return comparison.found_;
    }

private:
    static std::string shown(simdjson::dom::element value) {
        std::string text = simdjson::minify(value);
        // Keeps a line short: a longer value is cut to 57 characters plus the three dots, 60 in
        // all.
        return text.size() > 60 ? text.substr(0, 57) + "..." : text;
    }

    void differ(const std::string& path, std::string what) {
        found_.push_back((path.empty() ? "(the document)" : path) + ": " + std::move(what));
    }

    /// `path` names the value: "ladders[3].division".
    void compare(simdjson::dom::element written, simdjson::dom::element encoded,
                 const std::string& path) {
        using Type = simdjson::dom::element_type;
        // The order of the branches matters: numbers are taken before the type check at the end,
        // which would otherwise call 12 and 12.0 different because one is an integer and the other
        // a double.
        if (written.is_object() && encoded.is_object()) {
            compareObjects(written.get_object().value_unsafe(), encoded.get_object().value_unsafe(),
                           path);
        } else if (written.is_array() && encoded.is_array()) {
            compareArrays(written.get_array().value_unsafe(), encoded.get_array().value_unsafe(),
                          path);
        } else if (written.is_number() && encoded.is_number()) {
            if (!sameNumber(written, encoded)) {
                differ(path, "written " + shown(written) + ", encoded " + shown(encoded));
            }
        } else if (written.is_string() && encoded.is_number()) {
            // Only a written text against an encoded number is tried as a date:
            // "2026-12-31T20:15:30.250Z" matches 1798748130.25. Text that is no instant counts as
            // a difference. The reverse pairing falls through to the type check.
            const auto instant = isoInstantSeconds(written.get_string().value_unsafe());
            const double seconds = encoded.get_double().value_unsafe();
            if (!instant || std::abs(*instant - seconds) > 1e-6) {
                differ(path, "written " + shown(written) + ", encoded " + shown(encoded));
            }
        } else if (written.type() != encoded.type() ||
                   (written.type() == Type::STRING &&
                    written.get_string().value_unsafe() != encoded.get_string().value_unsafe()) ||
                   (written.type() == Type::BOOL &&
                    written.get_bool().value_unsafe() != encoded.get_bool().value_unsafe())) {
            differ(path, "written " + shown(written) + ", encoded " + shown(encoded));
        }
    }

    // Integers are compared as integers, since a double cannot tell 9007199254740992 from
    // 9007199254740993. Doubles are used only when at least one side is not an integer.
    static bool sameNumber(simdjson::dom::element a, simdjson::dom::element b) {
        const auto integer = [](simdjson::dom::element value) {
            return value.is_int64() || value.is_uint64();
        };
        if (integer(a) && integer(b)) {
            if (a.is_int64() && b.is_int64()) {
                return a.get_int64().value_unsafe() == b.get_int64().value_unsafe();
            }
            // At least one value exceeds the int64 range here. A negative partner is no uint64, so
            // the pair is unequal before either value is read.
            return a.is_uint64() && b.is_uint64() &&
                   a.get_uint64().value_unsafe() == b.get_uint64().value_unsafe();
        }
        return a.get_double().value_unsafe() == b.get_double().value_unsafe();
    }

    // Goes through the keys twice: first those of the written object, looked up in the encoded
    // one, then those of the encoded object, to find what the written one lacks. Looking up by key
    // makes their order irrelevant.
    void compareObjects(simdjson::dom::object written, simdjson::dom::object encoded,
                        const std::string& path) {
        const auto member = [&](std::string_view key) {
            return path.empty() ? std::string(key) : path + "." + std::string(key);
        };
        for (const auto field : written) {
            simdjson::dom::element counterpart;
            // at_key gives an error for a missing key, and the null test runs only after a
            // successful lookup. A null thus counts as absent.
            const bool present =
                !encoded.at_key(field.key).get(counterpart) && !counterpart.is_null();
            if (field.value.is_null()) {
                if (present) {
                    differ(member(field.key), "written null, encoded " + shown(counterpart));
                }
            } else if (!present) {
                differ(member(field.key),
                       "missing from the encoding (written " + shown(field.value) + ")");
            } else {
                compare(field.value, counterpart, member(field.key));
            }
        }
        for (const auto field : encoded) {
            simdjson::dom::element counterpart;
            // A null in the encoding is passed over, as it equals a missing key. The counterpart
            // is filled only when the lookup succeeds, so its null test has to come second.
            if (!field.value.is_null() &&
                (written.at_key(field.key).get(counterpart) || counterpart.is_null())) {
                differ(member(field.key),
                       "encoded " + shown(field.value) + ", not in the written document");
            }
        }
    }

    void compareArrays(simdjson::dom::array written, simdjson::dom::array encoded,
                       const std::string& path) {
        // Different lengths give one line and no element comparison, since one inserted element
        // would make all later ones look changed. Equal lengths also let the loop below test only
        // one iterator.
        if (written.size() != encoded.size()) {
            differ(path, "written " + std::to_string(written.size()) + " elements, encoded " +
                             std::to_string(encoded.size()));
            return;
        }
        std::size_t index = 0;
        for (auto w = written.begin(), e = encoded.begin(); w != written.end(); ++w, ++e, ++index) {
            // Nulls keep their place here, unlike in objects: a null element matches only another
            // null.
            compare(*w, *e, path + "[" + std::to_string(index) + "]");
        }
    }

    std::vector<std::string> found_;
};

} // namespace tovrin::testing
