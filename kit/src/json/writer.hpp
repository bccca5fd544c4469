#pragma once

#include "tovrin/json/codec.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace tovrin::json::detail {

/// Appends compact JSON text. Separators are the caller's: the codecs know when a comma is due.
class Writer {
public:
    Writer() = default;
    explicit Writer(EncodeOptions options) : options_(options) {}

    const EncodeOptions& options() const { return options_; }
    void raw(char c) { out_.push_back(c); }
    /// `text` as a JSON string: besides JSON's own escapes, every character a terminal acts on
    /// (DEL, C1 controls, direction overrides and isolates) as a \u escape.
    void string(std::string_view text);
    void integer(std::int64_t value);
    void number(double value);
    void boolean(bool value) { out_.append(value ? "true" : "false"); }

    /// False once a value could not be written as JSON (non-finite number, text that is not UTF-8,
    /// a date outside the calendar as text).
    bool ok() const { return ok_; }
    void fail() { ok_ = false; }
    std::string take() { return std::move(out_); }

private:
    EncodeOptions options_;
    std::string out_;
    bool ok_ = true;
};

} // namespace tovrin::json::detail
