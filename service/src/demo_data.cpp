/*
 * Computes the network's status from a time in seconds and keeps no state, so two calls within the
 * same minute agree. onlinePlayersAt() reads the daily curve and adds a small noise, and
 * networkStatusAt() joins that figure with fixed values. networkStatusJSON() and pongTextAt() both
 * render this one status, which keeps the web answer and the ping text in step.
 */
#include "tovrin/demo/demo_data.hpp"

#include "tovrin/demo/json_builder.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

namespace tovrin::demo {
namespace {

constexpr int maxPlayers = 500;
constexpr std::int64_t minutesPerDay = 24 * 60;

// Share of maxPlayers online at the start of each UTC hour: fewest players around 05:00,
// most around 20:00, when the evening in Europe overlaps the afternoon in the Americas.
constexpr std::array<double, 24> hourlyShare = {
    0.42, 0.32, 0.22, 0.14, 0.09, 0.08, 0.10, 0.14, 0.19, 0.24, 0.28, 0.32,
    0.36, 0.40, 0.45, 0.52, 0.60, 0.68, 0.76, 0.83, 0.86, 0.80, 0.68, 0.55,
};

// Rounds towards negative infinity, where C++ division rounds towards zero: -1 / 60 is 0, but here
// it gives -1. Times before 1970 therefore still fall into the right minute and day.
std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// A few players of deterministic noise per minute, so the figure does not look drawn with a ruler.
int jitterFor(std::int64_t minuteOfDay) {
    // Unsigned arithmetic wraps without undefined behaviour. The shift mixes high bits into the
    // low ones, and the remainder maps the result to -6 to 6.
    auto mixed = static_cast<std::uint32_t>(minuteOfDay) * 2654435761u;
    mixed ^= mixed >> 15;
    return static_cast<int>(mixed % 13) - 6;
}

} // namespace

int onlinePlayersAt(std::int64_t nowSeconds) {
    const std::int64_t minuteSince1970 = floorDivide(nowSeconds, 60);
    const std::int64_t minuteOfDay =
        minuteSince1970 - floorDivide(minuteSince1970, minutesPerDay) * minutesPerDay;
    const auto hour = static_cast<std::size_t>(minuteOfDay / 60);
    const double progress = static_cast<double>(minuteOfDay % 60) / 60.0;
    // Interpolates between this hour's share and the next, with hour 23 leading back to hour 0. At
    // 20:30 that is 0.86 + (0.80 - 0.86) * 0.5 = 0.83, or 415 players before the noise.
    const double share =
        hourlyShare[hour] +
        (hourlyShare[(hour + 1) % hourlyShare.size()] - hourlyShare[hour]) * progress;
    const int online = static_cast<int>(share * maxPlayers + 0.5) + jitterFor(minuteOfDay);
    // With the present table the sum lies between 34 and 436; the clamp matters once the table or
    // the noise changes.
    return std::clamp(online, 0, maxPlayers);
}

// `updatedAt` is the start of the current minute, matching the step at which the player count
// changes.
NetworkStatus networkStatusAt(std::int64_t nowSeconds) {
    return NetworkStatus{
        .online = onlinePlayersAt(nowSeconds),
        .maxPlayers = maxPlayers,
        .version = "1.21.50",
        .address = "play.tovrin.example",
        .port = 19132,
        .season = 7,
        .updatedAt = formatTimestampUTC(floorDivide(nowSeconds, 60) * 60 * 1000),
    };
}

std::string networkStatusJSON(std::int64_t nowSeconds) {
    const NetworkStatus status = networkStatusAt(nowSeconds);
    JsonBuilder json;
    json.beginObject()
        .field("online", status.online)
        .field("maxPlayers", status.maxPlayers)
        .field("version", status.version)
        .field("address", status.address)
        .field("port", status.port)
        .field("season", status.season)
        .field("updatedAt", status.updatedAt)
        .endObject();
    return json.str();
}

std::string pongTextAt(std::int64_t nowSeconds, std::uint16_t port) {
    const NetworkStatus status = networkStatusAt(nowSeconds);
    // The network protocol of version 1.21.50.
    constexpr int protocol = 766;
    // The same port fills both the IPv4 and the IPv6 field of the pong.
    const std::string ports = std::to_string(port) + ";" + std::to_string(port) + ";";
    return "MCPE;\u00a7l\u00a7bTovrin\u00a7r Network;" + std::to_string(protocol) + ";" +
           status.version + ";" + std::to_string(status.online) + ";" +
           std::to_string(status.maxPlayers) + ";" + std::to_string(demoServerGUID) +
           ";\u00a77Season " + std::to_string(status.season) + ";Survival;1;" + ports;
}

std::string formatTimestampUTC(std::int64_t millisecondsSince1970) {
    using namespace std::chrono;
    const sys_time<milliseconds> moment{milliseconds(millisecondsSince1970)};
    // floor, not a cast that truncates: a moment before 1970 then belongs to the day it falls in
    // and its time of day stays positive.
    const sys_days day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss<milliseconds> time{moment - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()),
                  int(time.subseconds().count()));
    return text;
}

} // namespace tovrin::demo
