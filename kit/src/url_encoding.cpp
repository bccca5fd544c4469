/*
 * Percent-encodes text for different parts of a URL and decodes it again. The public encoders
 * share encode() and differ in the table of bytes they let through and in whether existing escapes
 * are kept. Only encodePath() keeps them; the other two treat "%" as plain text and write "%25".
 * Encoding works byte by byte, so a character outside ASCII becomes several escapes.
 */
#include "tovrin/url_encoding.hpp"

#include <array>

namespace tovrin {

namespace {

using ByteSet = std::array<bool, 256>;

// Runs at compile time: the letters, digits and four marks allowed everywhere, plus `extra`.
constexpr ByteSet makeSet(std::string_view extra) {
    ByteSet set{};
    for (int c = 0; c < 256; ++c) {
        set[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '.' || c == '_' || c == '~';
    }
    for (const char c : extra) {
        // A plain char may be signed; the cast keeps the index from being negative.
        set[static_cast<unsigned char>(c)] = true;
    }
    return set;
}

constexpr ByteSet segmentBytes = makeSet("!$&'()*+,;=:@");
constexpr ByteSet pathBytes = makeSet("!$&'()*+,;=:@/");
// "&", "=" and "+" are missing, so a value "a&b=c" becomes "a%26b%3Dc" and cannot split the query.
constexpr ByteSet queryBytes = makeSet("!$'()*,;:@/?");

void appendEscape(std::string& out, unsigned char byte) {
    static constexpr char hex[] = "0123456789ABCDEF";
    out.push_back('%');
    out.push_back(hex[byte >> 4]);
    out.push_back(hex[byte & 0xF]);
}

std::string encode(std::string_view text, const ByteSet& allowed, bool keepEscapes) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (allowed[byte]) {
            out.push_back(text[i]);
        } else if (keepEscapes && text[i] == '%' && i + 2 < text.size() &&
                   hexDigitValue(text[i + 1]) >= 0 && hexDigitValue(text[i + 2]) >= 0) {
            // "%2F" passes whole, while "%zz" fails the digit test and becomes "%25zz". The loop's
            // own step adds the third byte.
            out.append(text.substr(i, 3));
            i += 2;
        } else {
            appendEscape(out, byte);
        }
    }
    return out;
}

} // namespace

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// One malformed escape rejects the whole text. "+" stays a plus, and the result may hold any byte,
// even NUL.
std::optional<std::string> percentDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // An escape cut short, as in "%4", counts as a bad digit instead of being read past the
        // end.
        const int high = i + 1 < text.size() ? hexDigitValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hexDigitValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // "%41" gives 4 * 16 + 1 = 65, the letter "A".
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

std::string encodePathSegment(std::string_view text) {
    // Dots are allowed bytes, so encode() would leave these two names unchanged, and they have a
    // meaning of their own in a path. Here they become "%2E" and "%2E%2E".
    if (text == "." || text == "..") {
        std::string out;
        for (const char c : text) {
            appendEscape(out, static_cast<unsigned char>(c));
        }
        return out;
    }
    return encode(text, segmentBytes, false);
}

std::string encodePath(std::string_view path) {
    return encode(path, pathBytes, true);
}

std::string encodeQueryComponent(std::string_view text) {
    return encode(text, queryBytes, false);
}

} // namespace tovrin
