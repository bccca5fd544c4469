#pragma once

#include "tovrin/expected.hpp"
#include "tovrin/json/codec.hpp"

#include <span>
#include <string>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin {

/// A record the kit decodes, by name, for tools that read documents chosen at run time.
struct RecordType {
    std::string_view name;
    /// Decodes a document as this record (or, with `array`, as an array of it) and encodes it back.
    std::expected<std::string, json::DecodeError> (*reencode)(std::string_view json, bool array);
};

/// Every record of the kit, in alphabetical order of name.
std::span<const RecordType> recordTypes();

/// The record called `name`, or nullptr.
const RecordType* findRecordType(std::string_view name);

} // namespace tovrin

#pragma GCC visibility pop
