/*
 * Builds a sorted, searchable table of the kit's record types, each paired with a function that
 * decodes JSON as that type and encodes it again. A macro expands the kit's record list into a
 * constant array, from which the table is derived once, on first use. Listing and lookup both read
 * that one table, and lookup relies on its order.
 */
#include "tovrin/record_catalogue.hpp"

#include "json/kit_records.hpp"
#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace tovrin {

namespace {

template <class T>
[[nodiscard]] std::expected<std::string, json::DecodeError> reencode(std::string_view json,
                                                                     bool array) {
    const auto encodeBack = [](const auto& value) -> std::expected<std::string, json::DecodeError> {
        if (auto text = json::encode(value)) {
            return std::move(*text);
        }
        // Reported as a DecodeError so that both failures reach the caller as one type.
        return std::unexpected(
            json::DecodeError{"", "the decoded value cannot be written as JSON"});
    };
    if (array) {
        auto values = json::decode<std::vector<T>>(json);
        return values ? encodeBack(*values) : std::unexpected(values.error());
    }
    auto value = json::decode<T>(json);
    return value ? encodeBack(*value) : std::unexpected(value.error());
}

/// A record as the kit's lists name it ("tovrin::AccountInsights::ActivityDay").
struct ListedRecord {
    std::string_view qualifiedName;
    decltype(RecordType::reencode) reencode;
};

// #T turns the type's spelling in the list into its name, so each entry there has to be written
// with its full "tovrin::" prefix.
#define TOVRIN_LISTED_RECORD(T) ListedRecord{#T, reencode<T>},
constexpr ListedRecord listed[] = {TOVRIN_KIT_RECORDS(TOVRIN_LISTED_RECORD)};
#undef TOVRIN_LISTED_RECORD

/// The catalogue, derived from the kit's lists of records: each named as a document's type is
/// ("AccountInsights.ActivityDay"), in alphabetical order.
struct Catalogue {
    std::array<std::string, std::size(listed)> names;
    std::array<RecordType, std::size(listed)> types;

    Catalogue() {
        constexpr std::string_view namespacePrefix = "tovrin::";
        for (std::size_t i = 0; i < std::size(listed); ++i) {
            std::string& name = names[i];
            // Cuts the prefix by length without comparing it:
            // "tovrin::AccountInsights::ActivityDay" loses 8 characters, and the loop below makes
            // the rest "AccountInsights.ActivityDay".
            name = listed[i].qualifiedName.substr(namespacePrefix.size());
            for (std::size_t at; (at = name.find("::")) != std::string::npos;) {
                name.replace(at, 2, ".");
            }
            types[i] = RecordType{name, listed[i].reencode};
        }
        // Sorts only `types`, after the names have their final form; from here on names[i] need
        // not belong to types[i].
        std::ranges::sort(types, {}, &RecordType::name);
    }
};

const Catalogue& catalogue() {
    // Built by the first call, even if several threads make it at once, and kept until the program
    // ends.
    static const Catalogue built;
    return built;
}

} // namespace

std::span<const RecordType> recordTypes() {
    return catalogue().types;
}

const RecordType* findRecordType(std::string_view name) {
    const auto& types = catalogue().types;
    const auto found = std::ranges::lower_bound(types, name, {}, &RecordType::name);
    // lower_bound gives the first name not less than the wanted one, which may be a different name
    // or the end.
    return found != types.end() && found->name == name ? &*found : nullptr;
}

} // namespace tovrin
