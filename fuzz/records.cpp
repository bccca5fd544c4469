// Every record of the kit decoded from untrusted JSON: the first byte chooses the record and
// whether the document is an array of it. A document that decodes must be valid JSON as a full
// parser sees it, every integer it decodes must be the exact value of its decimal text, and it must
// encode to one that decodes again to the same text.
#include "tovrin/record_catalogue.hpp"

#include "json/kit_records.hpp"
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <simdjson.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace tovrin;
namespace od = simdjson::ondemand;

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    std::abort();
}

/// A decimal number as sign, significant digits (no leading or trailing zeros) and the power of
/// ten they are multiplied by: equal exactly when the numbers are.
struct Decimal {
    bool negative = false;
    std::string digits;
    long long exponent = 0;
    bool operator==(const Decimal&) const = default;
};

Decimal decimalOf(std::string_view text) {
    Decimal decimal;
    std::size_t at = 0;
    if (text.starts_with('-')) {
        decimal.negative = true;
        ++at;
    }
    for (; at < text.size() && text[at] != 'e' && text[at] != 'E'; ++at) {
        if (text[at] == '.') {
            continue;
        }
        decimal.digits += text[at];
    }
    const auto point = text.find('.');
    const auto end = std::min(text.find_first_of("eE"), text.size());
    if (point != std::string_view::npos) {
        decimal.exponent -= static_cast<long long>(end - point - 1);
    }
    if (end < text.size()) {
        decimal.exponent += std::strtoll(std::string(text.substr(end + 1)).c_str(), nullptr, 10);
    }
    decimal.digits.erase(0, decimal.digits.find_first_not_of('0'));
    while (!decimal.digits.empty() && decimal.digits.back() == '0') {
        decimal.digits.pop_back();
        ++decimal.exponent;
    }
    if (decimal.digits.empty()) {
        return Decimal{};
    }
    return decimal;
}

/// The text of every number in the document, by its path (".key" and "[index]"); a key given
/// twice keeps its last value, as a map field does.
void collectNumberTexts(od::value value, const std::string& path,
                        std::map<std::string, std::string>& texts) {
    switch (value.type().value()) {
    case od::json_type::object:
        for (auto field : value.get_object()) {
            collectNumberTexts(field.value(),
                               path + "." + std::string(field.unescaped_key().value()), texts);
        }
        break;
    case od::json_type::array: {
        std::size_t index = 0;
        for (auto element : value.get_array()) {
            collectNumberTexts(element.value(), path + "[" + std::to_string(index++) + "]", texts);
        }
        break;
    }
    case od::json_type::number: {
        std::string_view text = value.raw_json_token();
        text = text.substr(0, text.find_last_not_of(" \t\n\r") + 1);
        texts[path] = std::string(text);
        break;
    }
    default:
        break;
    }
}

/// Every integer member of a decoded value, by its path.
template <class T>
void collectIntegers(const T& value, const std::string& path,
                     std::vector<std::pair<std::string, std::int64_t>>& integers) {
    if constexpr (std::is_same_v<T, std::int64_t>) {
        integers.emplace_back(path, value);
    } else if constexpr (json::Record<T>) {
        json::forEachField<T>([&](const auto& field) {
            collectIntegers(value.*(field.member), path + "." + std::string(field.key), integers);
        });
    } else if constexpr (json::isOptional<T>) {
        if (value) {
            collectIntegers(*value, path, integers);
        }
    } else if constexpr (json::isVector<T>) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            collectIntegers(value[i], path + "[" + std::to_string(i) + "]", integers);
        }
    } else if constexpr (json::isMap<T>) {
        for (const auto& [key, item] : value) {
            collectIntegers(item, path + "." + key, integers);
        }
    }
}

template <class T>
void checkDecodedAs(std::string_view json) {
    const auto decoded = json::decode<T>(json);
    if (!decoded) {
        return;
    }
    const simdjson::padded_string padded(json);
    simdjson::dom::parser full;
    if (const auto error = full.parse(padded).error()) {
        fail(std::string("decoded, but a full parse refuses it: ") +
             simdjson::error_message(error));
    }
    od::parser parser;
    auto document = parser.iterate(padded);
    std::map<std::string, std::string> texts;
    collectNumberTexts(document.get_value().value(), "", texts);
    std::vector<std::pair<std::string, std::int64_t>> integers;
    collectIntegers(*decoded, "", integers);
    for (const auto& [path, value] : integers) {
        const auto text = texts.find(path);
        if (text == texts.end() || decimalOf(text->second) != decimalOf(std::to_string(value))) {
            fail(path + " decoded as " + std::to_string(value) + " from " +
                 (text == texts.end() ? "no number" : text->second));
        }
    }
}

using Check = void (*)(std::string_view json);

/// The typed checks by the name the catalogue gives a record ("AccountInsights.ActivityDay").
const std::map<std::string, std::pair<Check, Check>>& checks() {
    static const auto table = [] {
        std::map<std::string, std::pair<Check, Check>> built;
        const auto add = [&](std::string name, Check one, Check many) {
            name.erase(0, std::string_view("tovrin::").size());
            for (std::size_t at; (at = name.find("::")) != std::string::npos;) {
                name.replace(at, 2, ".");
            }
            built.emplace(std::move(name), std::pair{one, many});
        };
#define TOVRIN_FUZZ_CHECK(T) add(#T, &checkDecodedAs<T>, &checkDecodedAs<std::vector<T>>);
        TOVRIN_NETWORK_STATUS_RECORDS(TOVRIN_FUZZ_CHECK)
        TOVRIN_PLAYER_RANK_RECORDS(TOVRIN_FUZZ_CHECK)
        TOVRIN_PLAYER_RECORDS(TOVRIN_FUZZ_CHECK)
        TOVRIN_LEADERBOARD_RECORDS(TOVRIN_FUZZ_CHECK)
        TOVRIN_MATCH_RECORDS(TOVRIN_FUZZ_CHECK)
        TOVRIN_TIER_RECORDS(TOVRIN_FUZZ_CHECK)
        TOVRIN_CLUB_RECORDS(TOVRIN_FUZZ_CHECK)
        TOVRIN_ACCOUNT_RECORDS(TOVRIN_FUZZ_CHECK)
        TOVRIN_STAFF_RECORDS(TOVRIN_FUZZ_CHECK)
        TOVRIN_STORE_RECORDS(TOVRIN_FUZZ_CHECK)
#undef TOVRIN_FUZZ_CHECK
        return built;
    }();
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto types = tovrin::recordTypes();
    const std::size_t choice = data[0] % (types.size() * 2);
    const auto& type = types[choice / 2];
    const bool array = choice % 2 == 1;
    const std::string_view json(reinterpret_cast<const char*>(data + 1), size - 1);

    const auto check = checks().find(std::string(type.name));
    if (check == checks().end()) {
        fail("no typed check for " + std::string(type.name));
    }
    (array ? check->second.second : check->second.first)(json);

    const auto encoded = type.reencode(json, array);
    if (!encoded) {
        return 0;
    }
    const auto again = type.reencode(*encoded, array);
    if (!again || *again != *encoded) {
        std::abort();
    }
    return 0;
}
