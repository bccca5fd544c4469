/*
 * Decides whether a text is fit to be a setting's value. `problemWith` rejects user information in
 * URLs, then asks the setting's kind, and returns either nothing or a sentence for the user. The
 * `value_kind` functions are the plain yes-or-no tests for the forms of value.
 */
#include "tovrin/app/setting_kinds.hpp"

#include "tovrin/app/settings.hpp"
#include "tovrin/web_origin.hpp"

#include <charconv>
#include <regex>

namespace tovrin::app {

std::optional<std::string> SettingDescription::problemWith(std::string_view text) const {
    const std::string key(name);
    // This must come before the general test, whose message quotes the whole text and would print
    // a password held in the URL.
    if (kind.isURL) {
        if (auto problem = problemWithUserInformation(key, text)) {
            return problem;
        }
    }
    if (kind.accepts(text)) {
        return std::nullopt;
    }
    return key + " must be " + std::string(form.empty() ? kind.form : form) + ", not \"" +
           std::string(text) + "\"";
}

namespace value_kind {

bool isWebURL(std::string_view text) {
    return WebOrigin::of(text).has_value();
}

bool isCheckoutURL(std::string_view text) {
    const auto origin = WebOrigin::of(text);
    // Plain http is accepted only for a loopback host.
    return origin && origin->path == CheckoutURL::path &&
           (origin->scheme == "https" || origin->isLoopback());
}

bool isHostName(std::string_view text) {
    // The build's rule: dot-separated labels of letters, digits and inner hyphens.
    static const std::regex hostName(
        "[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*");
    // The length is tested first, so the expression never runs on a longer text.
    return text.size() <= 253 && std::regex_match(text.begin(), text.end(), hostName);
}

std::optional<std::uint16_t> portNumber(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits: "80x" stops early and "+80" does not parse. 0 and 65536 are
    // refused, so the cast below cannot lose anything.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value == 0 ||
        value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

bool isPort(std::string_view text) {
    return portNumber(text).has_value();
}

bool isName(std::string_view text) {
    // One character other than white space is enough; the text is not trimmed.
    return text.find_first_not_of(" \t\r\n") != std::string_view::npos;
}

} // namespace value_kind

} // namespace tovrin::app
