#pragma once

#include "tovrin/instant.hpp"

#include <optional>
#include <string>

#pragma GCC visibility push(default)

namespace tovrin {

/// Where an answer came from: the service, just now, or the response cache, which serves the last
/// good answer when the network fails, however old it is.
struct AnswerOrigin {
    enum class Source { network, cache };

    Source source = Source::network;
    /// When the cached copy was written (when the service sent it); absent for an answer from the
    /// network.
    std::optional<Instant> cachedAt;

    static AnswerOrigin network() { return {}; }
    static AnswerOrigin cache(Instant written) { return {Source::cache, written}; }
    bool isCached() const { return source == Source::cache; }

    friend bool operator==(const AnswerOrigin&, const AnswerOrigin&) = default;
};

/// A decoded answer with where it came from and its body exactly as the service sent it (from the
/// cache: as it sent it when the copy was written).
template <class Record>
struct Answer {
    Record record;
    AnswerOrigin origin;
    std::string body;
};

} // namespace tovrin

#pragma GCC visibility pop
