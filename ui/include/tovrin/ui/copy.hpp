#pragma once

#include <concepts>
#include <map>
#include <string>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin::ui {

/// A value's textual description, as `Copy::text` inserts it: texts as they are, integers and
/// floating-point numbers in decimal (the shortest form that reads back the same), booleans as
/// "true" or "false".
class Description {
public:
    Description(std::string_view text) : text_(text) {}   // NOLINT: any text describes itself
    Description(const char* text) : text_(text) {}        // NOLINT
    Description(const std::string& text) : text_(text) {} // NOLINT
    Description(bool value) : text_(value ? "true" : "false") {} // NOLINT
    template <std::integral Integer>
    requires(!std::same_as<Integer, bool> && !std::same_as<Integer, char>)
        Description(Integer value)
        : text_(std::to_string(value)) {} // NOLINT
    Description(double value);            // NOLINT

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

/// The application's texts. It has no instances.
struct Copy {
    Copy() = delete;

    /// The entry for `key` in the string table "Web" (the key itself when the table has none),
    /// with every "{name}" of each argument's name replaced by its value's description:
    /// case-sensitive, left to right, over the whole text, in the order of the names.
    /// Placeholders without an argument stay as they are.
    static std::string text(std::string_view key,
                            const std::map<std::string, Description>& arguments);
};

} // namespace tovrin::ui

#pragma GCC visibility pop
