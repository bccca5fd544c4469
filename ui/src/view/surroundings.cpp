/*
 * Works out what a node passes on to the nodes inside it and how texts there look as a result.
 * Each step down a tree makes a changed copy, so siblings do not affect one another.
 */
#include "view/surroundings.hpp"

#include <glib.h>
#include <memory>

namespace tovrin::ui {

Surroundings Surroundings::with(const nodes::Inherited& values) const {
    Surroundings inner = *this;
    if (values.font) {
        inner.font = *values.font;
        // A new font brings its own weight; an outer weight no longer applies to it.
        inner.fontWeight.reset();
    }
    if (values.fontWeight) {
        inner.fontWeight = values.fontWeight;
    }
    if (values.foreground) {
        inner.foreground = *values.foreground;
    }
    if (values.lineLimit) {
        inner.lineLimit = *values.lineLimit;
    }
    if (values.minimumScaleFactor) {
        inner.minimumScaleFactor = *values.minimumScaleFactor;
    }
    if (values.textCase) {
        inner.textCase = values.textCase;
    }
    // Monospaced digits can be switched on further in but not off again.
    inner.monospacedDigit = inner.monospacedDigit || values.monospacedDigit;
    if (values.buttonStyle) {
        inner.buttonStyle = values.buttonStyle;
    }
    return inner;
}

Font Surroundings::effectiveFont() const {
    Font effective = font;
    if (fontWeight) {
        effective.weightOverride = fontWeight;
    }
    effective.monospacedDigits = effective.monospacedDigits || monospacedDigit;
    return effective;
}

std::string Surroundings::shownText(const std::string& content) const {
    if (!textCase) {
        return content;
    }
    // GLib allocates the result, so it has to go back through g_free. The case change follows the
    // current locale and may alter the number of characters: "ß" upper-cases to "SS".
    const auto changed = std::unique_ptr<char, decltype(&g_free)>(
        *textCase == TextCase::uppercase
            ? g_utf8_strup(content.data(), static_cast<gssize>(content.size()))
            : g_utf8_strdown(content.data(), static_cast<gssize>(content.size())),
        &g_free);
    return changed.get();
}

} // namespace tovrin::ui
