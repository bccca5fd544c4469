/*
 * Looks up a text and puts the arguments' texts in place of its {name} placeholders, one argument
 * after another; a number first becomes its shortest digits that read back as the same double.
 */
#include "tovrin/ui/copy.hpp"

#include "tovrin/ui/strings.hpp"

#include <array>
#include <charconv>

namespace tovrin::ui {

Description::Description(double value) {
    std::array<char, 32> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    text_.assign(digits.data(), written.ptr);
}

std::string Copy::text(std::string_view key, const std::map<std::string, Description>& arguments) {
    std::string text = StringTable::lookup(key, StringTable::web);
    for (const auto& [name, value] : arguments) {
        const std::string placeholder = "{" + name + "}";
        std::string filled;
        std::size_t from = 0;
        // The search resumes behind each placeholder in the old text, so a value containing its
        // own placeholder is not expanded again.
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, from)) {
            filled.append(text, from, at - from);
            filled += value.text();
            from = at + placeholder.size();
        }
        filled.append(text, from);
        text = std::move(filled);
    }
    return text;
}

} // namespace tovrin::ui
