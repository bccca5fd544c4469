#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin {

/// An absolute URL: a scheme followed by "://" and an authority, as libcurl's URL parser accepts
/// it, any scheme allowed. The text is kept exactly as it was given.
class URL {
public:
    /// The URL written as `text`, or nothing when `text` is empty or not an absolute URL (a
    /// relative reference, spaces, a port out of range, …).
    static std::optional<URL> parse(std::string_view text);

    /// An empty URL, only for filling in by a decoder.
    URL() = default;

    const std::string& text() const { return text_; }

    bool operator==(const URL&) const = default;

private:
    explicit URL(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

} // namespace tovrin

template <>
struct std::hash<tovrin::URL> {
    std::size_t operator()(const tovrin::URL& url) const noexcept {
        return std::hash<std::string>{}(url.text());
    }
};

#pragma GCC visibility pop
