#pragma once

#include "tovrin/json/record.hpp"

#include <array>
#include <string_view>
#include <utility>

#pragma GCC visibility push(default)

namespace tovrin {

/// The queue a match, standing or summary belongs to. In JSON and in queries a queue is its raw
/// text ("ranked" or "casual"), matched exactly: json::fromWire<Queue>, json::toWire and
/// json::allCases<Queue>() (ranked, then casual).
enum class Queue { ranked, casual };

} // namespace tovrin

template <>
struct tovrin::json::WireNames<tovrin::Queue> {
    static constexpr std::array table{std::pair{tovrin::Queue::ranked, std::string_view{"ranked"}},
                                      std::pair{tovrin::Queue::casual, std::string_view{"casual"}}};
};

#pragma GCC visibility pop
