#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::testing {

/// A regular expression (ECMAScript grammar) for the tests' checks of program output. It is
/// compiled in one file, so that a test file that checks a pattern does not build <regex> again.
class TextPattern {
public:
    explicit TextPattern(std::string_view pattern);

    /// The pattern that matches `text` and nothing else.
    static std::string literal(std::string_view text);

    bool matchesWhole(std::string_view text) const;
    bool occursIn(std::string_view text) const;
    /// The whole match and each group's text (empty for a group that took no part), when the
    /// pattern matches the whole of `text`.
    std::optional<std::vector<std::string>> groupsOfWhole(std::string_view text) const;
    /// The length of the match that starts exactly at `at`, if there is one.
    std::optional<std::size_t> matchLengthAt(std::string_view text, std::size_t at) const;
    /// `text` with every match replaced by `replacement` ($1 and the like name groups).
    std::string replacedIn(std::string_view text, std::string_view replacement) const;

private:
    struct Compiled;
    std::shared_ptr<const Compiled> compiled_;
};

} // namespace tovrin::testing
