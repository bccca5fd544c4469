#include "support/text_pattern.hpp"

#include <iterator>
#include <regex>

namespace tovrin::testing {

struct TextPattern::Compiled {
    std::regex expression;
};

namespace {

using Match = std::match_results<std::string_view::const_iterator>;

} // namespace

TextPattern::TextPattern(std::string_view pattern)
    : compiled_(
          std::make_shared<const Compiled>(Compiled{std::regex(pattern.begin(), pattern.end())})) {}

std::string TextPattern::literal(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (std::string_view("\\^$.|?*+()[]{}/").find(c) != std::string_view::npos) {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

bool TextPattern::matchesWhole(std::string_view text) const {
    return std::regex_match(text.begin(), text.end(), compiled_->expression);
}

bool TextPattern::occursIn(std::string_view text) const {
    return std::regex_search(text.begin(), text.end(), compiled_->expression);
}

std::optional<std::vector<std::string>> TextPattern::groupsOfWhole(std::string_view text) const {
    Match match;
    if (!std::regex_match(text.begin(), text.end(), match, compiled_->expression)) {
        return std::nullopt;
    }
    std::vector<std::string> groups;
    for (const auto& group : match) {
        groups.push_back(group.str());
    }
    return groups;
}

std::optional<std::size_t> TextPattern::matchLengthAt(std::string_view text, std::size_t at) const {
    Match match;
    if (at > text.size() ||
        !std::regex_search(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), match,
                           compiled_->expression, std::regex_constants::match_continuous)) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(match.length(0));
}

std::string TextPattern::replacedIn(std::string_view text, std::string_view replacement) const {
    std::string result;
    std::regex_replace(std::back_inserter(result), text.begin(), text.end(), compiled_->expression,
                       std::string(replacement));
    return result;
}

} // namespace tovrin::testing
