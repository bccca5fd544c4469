#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace tovrin::testing {

/// Why the private Secret Service of kit/tests/support/with_secret_service is not there, or nothing
/// when it runs. Tests of the Secret Service run only on that private bus, never on the user's.
inline std::optional<std::string> privateSecretServiceMissing() {
    const char* state = std::getenv("TOVRIN_TEST_SECRET_SERVICE");
    if (state == nullptr) {
        return "no private Secret Service: run this test through ctest, or under "
               "kit/tests/support/with_secret_service, which starts one (the user's own keyring "
               "is never used)";
    }
    if (std::string_view(state) == "ready") {
        return std::nullopt;
    }
    return std::string("the private Secret Service did not start: ") + state;
}

/// CI installs everything the private Secret Service needs, so there a missing one fails the test
/// instead of skipping it.
inline bool mustRunEverything() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && ci[0] != '\0';
}

} // namespace tovrin::testing

/// Skips the current test (fails it under CI) when the private Secret Service is missing.
#define TOVRIN_REQUIRE_PRIVATE_SECRET_SERVICE()                                                    \
    if (const auto missing = ::tovrin::testing::privateSecretServiceMissing()) {                   \
        if (::tovrin::testing::mustRunEverything()) {                                              \
            FAIL() << *missing;                                                                    \
        }                                                                                          \
        GTEST_SKIP() << *missing;                                                                  \
    }
