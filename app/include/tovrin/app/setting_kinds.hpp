#pragma once

// What a row of the settings table is made of: the kinds of value a setting holds (each with its
// check, its form in messages and its type in the settings file) and the typed handle by which a
// program reads a setting's value.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tovrin::app {

/// How a kind of value is checked and written.
struct ValueKind {
    bool (*accepts)(std::string_view text);
    /// What a value must be, as a message says it: "a port, a whole number from 1 to 65535".
    std::string_view form;
    /// Whether it is a URL, which must hold no user name or password.
    bool isURL = false;
    /// Whether the settings file writes it as a TOML integer (a quoted string otherwise).
    bool isInteger = false;
};

/// What the table says of a setting.
struct SettingRow {
    /// Its key in the settings file and in `settings set`.
    std::string_view name;
    std::string_view variable;
    /// The option that gives it on a command line; empty when none does.
    std::string_view option;
    std::string_view meaning;
    /// What its value must be, when the row says it more exactly than its kind.
    std::string_view form = {};
    /// The values the completions offer for it, beyond its key.
    std::span<const std::string_view> choices = {};
};

/// A setting as every program reads it: its row, its kind and its build's default.
struct SettingDescription : SettingRow {
    ValueKind kind;
    /// The build's value as text; nullptr for a setting that is unset unless given.
    std::string (*buildDefault)(const SettingDescription& setting) = nullptr;

    /// What is wrong with `text` as its value, or nothing when it is good. A URL that holds a user
    /// name or password is refused first, without being quoted.
    std::optional<std::string> problemWith(std::string_view text) const;
};

namespace value_kind {

// Each kind: its ValueKind, the type a program reads (Value), the type the build's default is
// given in (Fallback), and how a checked text becomes a Value and a Fallback becomes text.

bool isWebURL(std::string_view text);
bool isCheckoutURL(std::string_view text);
bool isHostName(std::string_view text);
std::optional<std::uint16_t> portNumber(std::string_view text);
bool isPort(std::string_view text);
bool isName(std::string_view text);

struct Text {
    using Value = std::string;
    using Fallback = std::string_view;
    static Value read(std::string_view text) { return std::string(text); }
    static std::string text(Fallback value) { return std::string(value); }
};

/// An http:// or https:// URL with a host.
struct WebURL : Text {
    static constexpr ValueKind kind{&isWebURL, "an http:// or https:// URL with a host", true};
};

/// The checkout endpoint: an HTTPS URL whose path is /api/store/checkout.
struct CheckoutURL : Text {
    static constexpr std::string_view path = "/api/store/checkout";
    static constexpr ValueKind kind{
        &isCheckoutURL,
        "an HTTPS URL whose path is /api/store/checkout (http only on this machine: 127.0.0.1, "
        "::1 or localhost), for example https://api.example.org/api/store/checkout",
        true};
};

struct HostName : Text {
    static constexpr ValueKind kind{&isHostName, "a host name such as play.example.org"};
};

/// A player's name: any text that is not blank.
struct Name : Text {
    static constexpr ValueKind kind{&isName, "a player's name"};
};

struct Port {
    using Value = std::uint16_t;
    using Fallback = std::uint16_t;
    static constexpr ValueKind kind{&isPort, "a port, a whole number from 1 to 65535", false, true};
    static Value read(std::string_view text) { return *portNumber(text); }
    static std::string text(Fallback value) { return std::to_string(value); }
};

} // namespace value_kind

/// A setting of kind `Kind` that always has a value, the build's unless given: Settings::get
/// gives its Kind::Value.
template <class Kind>
struct Setting : SettingDescription {
    using Value = typename Kind::Value;
    typename Kind::Fallback fallback;

    consteval Setting(SettingRow row, typename Kind::Fallback buildValue)
        : SettingDescription{row, Kind::kind, &defaultText}, fallback(buildValue) {}

private:
    static std::string defaultText(const SettingDescription& setting) {
        return Kind::text(static_cast<const Setting&>(setting).fallback);
    }
};

/// A setting of kind `Kind` that is unset unless given: Settings::get gives an optional Value.
template <class Kind>
struct OptionalSetting : SettingDescription {
    using Value = std::optional<typename Kind::Value>;

    consteval explicit OptionalSetting(SettingRow row) : SettingDescription{row, Kind::kind} {}
};

} // namespace tovrin::app
