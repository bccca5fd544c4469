#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tovrin::json::detail {

/// Appends compact JSON text. Separators are the caller's: the codecs know when a comma is due.
class Writer {
public:
    void raw(char c) { out_.push_back(c); }
    void string(std::string_view text);
    void integer(std::int64_t value);
    void number(double value);
    void boolean(bool value) { out_.append(value ? "true" : "false"); }

    /// False once a value could not be written as JSON (non-finite number, text that is not UTF-8).
    bool ok() const { return ok_; }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
    bool ok_ = true;
};

} // namespace tovrin::json::detail
