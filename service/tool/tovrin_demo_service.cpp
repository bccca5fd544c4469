// tovrin-demo-service: runs the demo community service until SIGINT, SIGTERM or SIGHUP.

#include "tovrin/demo/demo_service.hpp"
#include "tovrin/demo/store_data.hpp"

#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <pthread.h>
#include <string>
#include <string_view>

namespace {

// Put together at run time because the shop's identifier comes from the store data. The text goes
// to standard output when help was asked for, and to standard error after a faulty command line.
std::string usage() {
    return "Usage: tovrin-demo-service [--host HOST] [--port PORT] [--ping-port PORT]\n"
           "                           [--now SECONDS] [--help]\n"
           "\n"
           "Serves the demo community service until interrupted: its REST interface under\n"
           "/api/v1/, its checkout call at /api/store/checkout and the demo store platform\n"
           "under /store-platform/ (shop " +
           std::string(tovrin::demo::storeShopIdentifier) +
           "), and answers the game's pings on UDP as\n"
           "the network's game server. Once it listens it prints a line that names both\n"
           "addresses, the URL last.\n"
           "\n"
           "  --host HOST       address to listen on (default 127.0.0.1)\n"
           "  --port PORT       port to listen on, 0-65535 (default 0: the system chooses a\n"
           "                    free one)\n"
           "  --ping-port PORT  UDP port that answers game pings, 0-65535 (default: the same\n"
           "                    number as the HTTP port; 0: the system chooses a free one)\n"
           "  --now SECONDS     serve the data of this moment, in seconds since 1970, instead\n"
           "                    of the clock's (the answers are then the same on every run)\n"
           "  --help            show this text and exit\n";
}

// Not derived from std::exception, so main can tell a faulty command line, which exits with 2 and
// the usage text, from a service that failed, which exits with 1.
struct UsageError {
    std::string message;
};

// Reads into a type wider than the result, so that 65536 is seen as too large instead of wrapping
// to 0. Empty text, a sign, a leading space and anything after the digits, as in "80x", all give
// nullopt.
std::optional<std::uint16_t> parsePort(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

// Takes a minus sign, unlike parsePort, so moments before 1970 can be given. A number that does
// not fit 64 bits is refused, not clamped.
std::optional<std::int64_t> parseSeconds(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

/// The service's options from the command line; nullopt when help was asked for.
std::optional<tovrin::demo::DemoService::Options> parseArguments(int argc, char** argv) {
    // Starts from the defaults and overwrites only what is named; when an option is repeated, the
    // last value wins.
    tovrin::demo::DemoService::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Help ends the parsing at once, so later arguments are not checked, while a mistake
        // before it has already been thrown. After an option that takes a value the word is that
        // value: "--host --help" sets the host.
        if (argument == "--help" || argument == "-h") {
            return std::nullopt;
        }
        // Tested before the value is fetched, so an unknown last argument is reported as unknown
        // and not as lacking a value.
        if (argument != "--host" && argument != "--port" && argument != "--ping-port" &&
            argument != "--now") {
            throw UsageError{"unknown argument '" + std::string(argument) + "'"};
        }
        if (i + 1 == argc) {
            throw UsageError{std::string(argument) + " needs a value"};
        }
        // Steps over the value, so that the loop does not read it as an option.
        const std::string_view value = argv[++i];
        // What is neither --host nor --now below must be one of the two port options, since other
        // names were refused above. emplace() is evaluated for --ping-port alone, so pingPort
        // stays empty unless that option is given.
        if (argument == "--host") {
            if (value.empty()) {
                throw UsageError{"--host needs a non-empty address"};
            }
            options.host = value;
        } else if (argument == "--now") {
            options.fixedNow = parseSeconds(value);
            if (!options.fixedNow) {
                throw UsageError{"--now must be a whole number of seconds since 1970, not '" +
                                 std::string(value) + "'"};
            }
        } else if (const auto port = parsePort(value)) {
            (argument == "--port" ? options.port : options.pingPort.emplace()) = *port;
        } else {
            throw UsageError{std::string(argument) + " must be a number from 0 to 65535, not '" +
                             std::string(value) + "'"};
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    std::optional<tovrin::demo::DemoService::Options> options;
    try {
        options = parseArguments(argc, argv);
    } catch (const UsageError& error) {
        std::cerr << "tovrin-demo-service: " << error.message << "\n\n" << usage();
        return 2;
    }
    // Empty options mean that help was asked for, which counts as success.
    if (!options) {
        std::cout << usage();
        return 0;
    }

    // Blocked before the service starts its threads, so that they inherit the mask and the
    // signals reach sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&stopSignals, signal);
    }
    // A blocked signal stays pending, so one that arrives while the service is still starting is
    // not lost: sigwait then returns at once.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        // Lives inside the try block, so an exception from its start is reported below, and after
        // a stop signal it is destroyed before main returns 0.
        tovrin::demo::DemoService service(*options);
        // The URL stays the line's last word, which scripts take.
        std::cout << "Tovrin demo service listening on UDP " << service.pingAddress()
                  << " for game pings and on " << service.baseURL() << std::endl;
        int received = 0;
        // Which signal came makes no difference: each of the three ends the wait and leads to the
        // same orderly exit. The line above was flushed by std::endl, so a script reading through
        // a pipe has the address before this wait begins.
        sigwait(&stopSignals, &received);
    } catch (const std::exception& error) {
        std::cerr << "tovrin-demo-service: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
