#include "tovrin/app/app_link.hpp"

#include "tovrin/display_text.hpp"
#include "tovrin/url_encoding.hpp"

#include <optional>

namespace tovrin::app {

namespace {

constexpr std::string_view linkPrefix = "tovrinmc://";
constexpr std::string_view playerPrefix = "player/";
constexpr std::string_view signInPrefix = "sign-in?ticket=";
constexpr std::string_view knownLinks =
    "tovrinmc://home, tovrinmc://player/NAME and tovrinmc://sign-in?ticket=…";

/// A decoded text a display would show as it is: no control character, no bidirectional override
/// or isolate, nothing but well-formed UTF-8.
bool isPlainText(std::string_view text) {
    // Comparing with displayText's own result keeps this test in step with whatever that function
    // replaces.
    return displayText(text) == text;
}

[[nodiscard]] std::expected<AppLink, std::string> playerLink(std::string_view encodedName) {
    // A question mark written as %3F passes here and becomes part of the name.
    if (encodedName.find('?') != std::string_view::npos) {
        return std::unexpected("a tovrinmc://player/ link takes no query (?…)");
    }
    auto name = percentDecoded(encodedName);
    if (!name) {
        return std::unexpected("the player name of a tovrinmc://player/ link has a malformed "
                               "escape (% is followed by two hexadecimal digits)");
    }
    if (name->empty()) {
        return std::unexpected("a tovrinmc://player/ link names no player");
    }
    if (!isPlainText(*name)) {
        return std::unexpected("the player name of a tovrinmc://player/ link holds control "
                               "characters or is not UTF-8 text");
    }
    return PlayerLink{std::move(*name)};
}

[[nodiscard]] std::expected<AppLink, std::string> signInLink(std::string_view encodedTicket) {
    // As with the name, the test is on the encoded text: %26 stays part of the ticket, while a
    // bare & would begin a second parameter.
    if (encodedTicket.find('&') != std::string_view::npos) {
        return std::unexpected("a tovrinmc://sign-in link takes the ticket and nothing else");
    }
    auto ticket = percentDecoded(encodedTicket);
    if (!ticket) {
        return std::unexpected("the ticket of a tovrinmc://sign-in link has a malformed escape");
    }
    if (ticket->empty()) {
        return std::unexpected("a tovrinmc://sign-in link holds no ticket");
    }
    if (!isTicketText(*ticket)) {
        return std::unexpected("the ticket of a tovrinmc://sign-in link holds spaces or control "
                               "characters");
    }
    return SignInLink{std::move(*ticket)};
}

} // namespace

bool isTicketText(std::string_view text) {
    // The space is tested by itself, since plain text may hold one.
    return !text.empty() && text.find(' ') == std::string_view::npos && isPlainText(text);
}

bool hasScheme(std::string_view text) {
    // RFC 3986: a letter, then letters, digits, "+", "-" and ".", then ":".
    const auto colon = text.find(':');
    // Position 0 means an empty scheme, npos means no colon at all.
    if (colon == 0 || colon == std::string_view::npos) {
        return false;
    }
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = text[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // Digits and signs count only after the first character: "x+1:" has a scheme, "1x:" has
        // none.
        if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) {
            return false;
        }
    }
    return true;
}

std::expected<AppLink, std::string> parseAppLink(std::string_view text) {
    if (!text.starts_with(linkPrefix)) {
        if (hasScheme(text)) {
            return std::unexpected("not a tovrinmc:// link: its scheme is \"" +
                                   displayText(text.substr(0, text.find(':'))) +
                                   "\"; this program opens " + std::string(knownLinks));
        }
        return std::unexpected("not a tovrinmc:// link; this program opens " +
                               std::string(knownLinks));
    }
    std::string_view rest = text.substr(linkPrefix.size());
    // Tested once for every form, so the functions below never meet a bare #.
    if (rest.find('#') != std::string_view::npos) {
        return std::unexpected("a tovrinmc:// link has no fragment (#…)");
    }
    // Only the exact word matches; "home/" and "home?x" fall through to the messages below.
    if (rest == "home") {
        return HomeLink{};
    }
    if (rest.starts_with(playerPrefix)) {
        return playerLink(rest.substr(playerPrefix.size()));
    }
    if (rest.starts_with(signInPrefix)) {
        return signInLink(rest.substr(signInPrefix.size()));
    }
    // No form matched, so the host only chooses the message: "player" without its slash and
    // "sign-in?code=1" each get the one for their form. Without a delimiter the host is all of the
    // rest.
    const std::string_view host = rest.substr(0, rest.find_first_of("/?"));
    if (host == "home") {
        return std::unexpected("tovrinmc://home takes nothing after it");
    }
    if (host == "player") {
        return std::unexpected("a tovrinmc://player/ link names no player");
    }
    if (host == "sign-in") {
        return std::unexpected("a tovrinmc://sign-in link is tovrinmc://sign-in?ticket=… and "
                               "nothing else");
    }
    return std::unexpected("tovrinmc://" + displayText(host) +
                           " is not a link this program opens; it opens " +
                           std::string(knownLinks));
}

} // namespace tovrin::app
