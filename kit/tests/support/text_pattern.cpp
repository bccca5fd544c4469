/*
 * Runs the tests' pattern checks by handing each match to a separate thread with a large stack
 * while the caller waits for its answer. The constructor compiles the expression once, and copies
 * of a TextPattern share that immutable object. Each matching method wraps its work in a lambda
 * for onADeepStack, which brings the result or the exception back to the calling thread. The
 * lambdas hold references to the caller's text, which is sound because the thread is joined before
 * the method returns.
 */
#include "support/text_pattern.hpp"

#include <exception>
#include <iterator>
#include <optional>
#include <pthread.h>
#include <regex>
#include <stdexcept>

namespace tovrin::testing {

struct TextPattern::Compiled {
    std::regex expression;
};

namespace {

using Match = std::match_results<std::string_view::const_iterator>;

/// libstdc++'s matcher recurses once for each character a repetition takes, so matching a long
/// output takes a deep stack, deeper still in an unoptimised sanitizer build. Each match runs on a
/// thread of its own whose stack has room for that; only the pages it touches take memory.
template <class Work>
auto onADeepStack(Work work) -> decltype(work()) {
    using Result = decltype(work());
    // Lives on the caller's stack and is shared with the thread by address. The thread fills
    // either result or failure, and the caller reads them only after the join, so no lock is
    // needed.
    struct Job {
        Work& work;
        std::optional<Result> result;
        std::exception_ptr failure;
    } job{work, std::nullopt, nullptr};
    pthread_attr_t attributes;
    ::pthread_attr_init(&attributes);
    ::pthread_attr_setstacksize(&attributes, std::size_t{512} << 20);
    pthread_t thread;
    const int started = ::pthread_create(
        &thread, &attributes,
        [](void* argument) -> void* {
            auto& running = *static_cast<Job*>(argument);
            try {
                // When Result is itself an optional, a match that finds nothing still fills the
                // outer optional with an empty inner one, so the dereference at the end holds.
                running.result.emplace(running.work());
            } catch (...) {
                // An exception that left a thread's start function would end the whole program, so
                // it is carried over and rethrown in the caller.
                running.failure = std::current_exception();
            }
            return nullptr;
        },
        &job);
    ::pthread_attr_destroy(&attributes);
    if (started != 0) {
        throw std::runtime_error("cannot start a thread to match a pattern on");
    }
    ::pthread_join(thread, nullptr);
    if (job.failure) {
        std::rethrow_exception(job.failure);
    }
    return std::move(*job.result);
}

} // namespace

// A malformed pattern throws std::regex_error here, on the caller's own thread, and not at the
// first match.
TextPattern::TextPattern(std::string_view pattern)
    : compiled_(
          std::make_shared<const Compiled>(Compiled{std::regex(pattern.begin(), pattern.end())})) {}

std::string TextPattern::literal(std::string_view text) {
    std::string escaped;
    // Puts a backslash before each character with a meaning in the grammar: "1.5 (a)" becomes
    // "1\.5 \(a\)".
    for (const char c : text) {
        if (std::string_view("\\^$.|?*+()[]{}/").find(c) != std::string_view::npos) {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

bool TextPattern::matchesWhole(std::string_view text) const {
    return onADeepStack(
        [&] { return std::regex_match(text.begin(), text.end(), compiled_->expression); });
}

bool TextPattern::occursIn(std::string_view text) const {
    return onADeepStack(
        [&] { return std::regex_search(text.begin(), text.end(), compiled_->expression); });
}

std::optional<std::vector<std::string>> TextPattern::groupsOfWhole(std::string_view text) const {
    return onADeepStack([&]() -> std::optional<std::vector<std::string>> {
        Match match;
        if (!std::regex_match(text.begin(), text.end(), match, compiled_->expression)) {
            return std::nullopt;
        }
        std::vector<std::string> groups;
        for (const auto& group : match) {
            groups.push_back(group.str());
        }
        return groups;
    });
}

std::optional<std::size_t> TextPattern::matchLengthAt(std::string_view text, std::size_t at) const {
    return onADeepStack([&]() -> std::optional<std::size_t> {
        Match match;
        // The bound comes first because an iterator past the end may not even be formed; `at`
        // equal to the size is allowed and can give an empty match of length 0. match_continuous
        // pins the match to `at`, and since the search starts there, ^ matches there too.
        if (at > text.size() ||
            !std::regex_search(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), match,
                               compiled_->expression, std::regex_constants::match_continuous)) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(match.length(0));
    });
}

std::string TextPattern::replacedIn(std::string_view text, std::string_view replacement) const {
    return onADeepStack([&] {
        std::string result;
        std::regex_replace(std::back_inserter(result), text.begin(), text.end(),
                           compiled_->expression, std::string(replacement));
        return result;
    });
}

} // namespace tovrin::testing
