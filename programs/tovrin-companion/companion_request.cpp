#include "companion_request.hpp"

#include <cstddef>
#include <string_view>

namespace tovrin::companion {

namespace {

constexpr std::string_view screenNames[] = {"home", "player", "notice"};

} // namespace

// Every word is "key=value" (or "demo"), so that none starts with a dash: GApplication reads the
// words as options before it hands them on, and would take "--help" or "--" for its own.
std::vector<std::string> Request::arguments() const {
    std::vector<std::string> words;
    if (demo) {
        words.emplace_back("demo");
    } else if (service) {
        words.push_back("service=" + *service);
    }
    if (scheme) {
        words.push_back("scheme=" + *scheme);
    }
    words.push_back("screen=" + std::string(screenNames[static_cast<std::size_t>(screen)]));
    if (screen != ScreenKind::home) {
        words.push_back("subject=" + subject);
    }
    return words;
}

std::expected<Request, std::string> Request::fromArguments(const std::vector<std::string>& words) {
    Request request;
    std::optional<std::string> screen;
    std::optional<std::string> subject;
    for (const std::string& word : words) {
        const auto equals = word.find('=');
        const std::string_view key = std::string_view(word).substr(0, equals);
        std::string value = equals == std::string::npos ? "" : word.substr(equals + 1);
        if (word == "demo") {
            request.demo = true;
        } else if (equals == std::string::npos) {
            return std::unexpected("unknown argument \"" + word + "\"");
        } else if (key == "service") {
            request.service = std::move(value);
        } else if (key == "scheme") {
            request.scheme = std::move(value);
        } else if (key == "screen") {
            screen = std::move(value);
        } else if (key == "subject") {
            subject = std::move(value);
        } else {
            return std::unexpected("unknown argument \"" + word + "\"");
        }
    }
    if (!screen) {
        return std::unexpected("no screen is named");
    }
    std::size_t kind = 0;
    while (kind < std::size(screenNames) && screenNames[kind] != *screen) {
        ++kind;
    }
    if (kind == std::size(screenNames)) {
        return std::unexpected("no screen \"" + *screen + "\"");
    }
    request.screen = static_cast<ScreenKind>(kind);
    if ((request.screen == ScreenKind::home) != !subject) {
        return std::unexpected("the " + *screen + " screen takes " +
                               (subject ? "no subject" : "a subject"));
    }
    request.subject = subject.value_or("");
    return request;
}

} // namespace tovrin::companion
