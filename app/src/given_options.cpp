#include "tovrin/app/given_options.hpp"

#include <algorithm>

namespace tovrin::app {

std::vector<std::string> givenProgramOptions(const Invocation& invocation) {
    std::vector<std::string> words;
    for (const std::string& name : invocation.command().programOptions) {
        if (!invocation.given(name)) {
            continue;
        }
        const auto& options = invocation.program().options;
        const auto option = std::ranges::find(options, std::string_view(name), &Option::longName);
        words.push_back(name);
        if (option != options.end() && !option->isFlag()) {
            words.push_back(invocation.value(name).value_or(""));
        }
    }
    return words;
}

} // namespace tovrin::app
