/*
 * Turns the options that were given, and that the command lists in programOptions, back into a
 * flat list of words.
 */
#include "tovrin/app/given_options.hpp"

#include <algorithm>

namespace tovrin::app {

std::vector<std::string> givenProgramOptions(const Invocation& invocation) {
    std::vector<std::string> words;
    for (const Option& option : invocation.program().options) {
        const std::string name(option.longName());
        if (std::ranges::find(invocation.command().programOptions, name) ==
                invocation.command().programOptions.end() ||
            !invocation.given(option)) {
            continue;
        }
        words.push_back(name);
        if (!option.isFlag()) {
            // A valued option takes two words, and the second stays, empty, when givenText holds
            // none.
            words.push_back(invocation.givenText(option).value_or(""));
        }
    }
    return words;
}

} // namespace tovrin::app
