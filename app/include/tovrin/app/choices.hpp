#pragma once

// A set of allowed values, declared once with their spellings: it reads a value, and names the
// values for help texts, value names and completions.

#include "tovrin/app/command_line.hpp"
#include "tovrin/json/record.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovrin::app {

template <class T>
class Choices {
public:
    explicit Choices(std::vector<std::pair<std::string, T>> values) : values_(std::move(values)) {}

    /// The values of an enumeration, spelt as its json::WireNames table spells them.
    static Choices ofWireNames() requires requires { json::WireNames<T>::table; }
    {
        std::vector<std::pair<std::string, T>> values;
        for (const auto& [value, name] : json::WireNames<T>::table) {
            values.emplace_back(std::string(name), value);
        }
        return Choices(std::move(values));
    }

    std::optional<T> find(std::string_view name) const {
        const auto found = std::ranges::find(values_, name, &std::pair<std::string, T>::first);
        return found == values_.end() ? std::nullopt : std::optional<T>(found->second);
    }
    /// The first name of `value`.
    std::string nameOf(const T& value) const {
        return std::ranges::find(values_, value, &std::pair<std::string, T>::second)->first;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> names;
        for (const auto& [name, value] : values_) {
            names.push_back(name);
        }
        return names;
    }
    /// "a, b or c"
    std::string alternatives() const { return joined(", ", " or "); }
    /// "a, b, c"
    std::string list() const { return joined(", ", ", "); }
    /// "a|b|c"
    std::string valueName() const { return joined("|", "|"); }

private:
    std::string joined(std::string_view separator, std::string_view last) const {
        std::string text;
        for (std::size_t i = 0; i < values_.size(); ++i) {
            text += std::string(i == 0                    ? ""
                                : i + 1 == values_.size() ? last
                                                          : separator) +
                    values_[i].first;
        }
        return text;
    }

    std::vector<std::pair<std::string, T>> values_;
};

/// What an option of `choices` refuses: "NAME takes TAKES, not "VALUE"".
inline std::string refusal(std::string_view name, std::string_view takes, std::string_view value) {
    return std::string(name) + " takes " + std::string(takes) + ", not \"" + std::string(value) +
           "\"";
}

/// An option whose value is one of `choices`: they are its completions and, unless `valueName`
/// is given, its value name ("light|dark"); any other value is refused as taking `takes` (the
/// alternatives unless given).
template <class T>
Valued<T> choiceOption(std::string names, const Choices<T>& choices, std::string help,
                       std::string valueName = {}, std::string takes = {}) {
    Option entry{std::move(names), valueName.empty() ? choices.valueName() : std::move(valueName),
                 std::move(help)};
    entry.choices = choices.names();
    std::string name(entry.longName());
    return Valued<T>(std::move(entry),
                     [choices, name = std::move(name),
                      takes = takes.empty() ? choices.alternatives() : std::move(takes)](
                         std::string_view text) -> std::expected<T, std::string> {
                         if (const auto value = choices.find(text)) {
                             return *value;
                         }
                         return std::unexpected(refusal(name, takes, text));
                     });
}

} // namespace tovrin::app
