#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace tovrin::app::testing {

/// Sets an environment variable, or removes it for a null value, for the scope, and puts back what
/// it held before. `changed` runs after each change (tzset for TZ).
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value, void (*changed)() = nullptr)
        : name_(name), changed_(changed) {
        if (const char* old = std::getenv(name)) {
            previous_ = old;
        }
        set(value);
    }
    ~ScopedVariable() { set(previous_ ? previous_->c_str() : nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void set(const char* value) {
        value != nullptr ? ::setenv(name_.c_str(), value, 1) : ::unsetenv(name_.c_str());
        if (changed_ != nullptr) {
            changed_();
        }
    }

    std::string name_;
    void (*changed_)();
    std::optional<std::string> previous_;
};

} // namespace tovrin::app::testing
