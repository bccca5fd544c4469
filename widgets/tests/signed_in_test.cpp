// A signed-in user's figures: the calls that need no sign-in go without the stored token, so that
// with the service out of reach the bars and the timeline show the cache's figures, as anyone's
// do, while a call that needs sign-in (`tovrin me`) still carries the token.
#include "support/child_program.hpp"
#include "support/demo_sign_in.hpp"
#include "support/temporary_folder.hpp"
#include "tovrin/credentials.hpp"
#include "tovrin/demo/demo_service.hpp"
#include "tovrin/file_keychain.hpp"
#include "tovrin/response_cache.hpp"

#include <gtest/gtest.h>
#include <mutex>

namespace tovrin {
namespace {

using testing::ProgramEnd;

std::string words(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& word : arguments) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

std::string describe(const ProgramEnd& end) {
    return "exit " + std::to_string(end.exitStatus) + ", signal " + std::to_string(end.signal) +
           "\nout: " + end.out + "\nerr: " + end.err;
}

TEST(SignedIn, CallsThatNeedNoSignInShowTheCachesFiguresWhenTheServiceIsOutOfReach) {
    const testing::TemporaryFolder home;
    const std::vector<std::string> environment{
        "XDG_CACHE_HOME=" + (home.path() / "cache").string(),
        "XDG_CONFIG_HOME=" + (home.path() / "config").string(),
        "XDG_DATA_HOME=" + (home.path() / "data").string(), "TZ=UTC",
        // No Secret Service answers: the token is in the file store, as sign-in keeps it then.
        "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (home.path() / "no-bus").string()};
    demo::DemoService service({.fixedNow = 1735689600});
    const std::string url = service.baseURL();
    const auto withService = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), {"--service", url});
        return arguments;
    };

    const auto session = std::make_shared<HttpSession>();
    const APIClient signingIn(url, session, std::make_shared<Credentials>(), std::nullopt);
    const auto signedIn = testing::signInToDemo(signingIn, *session, "Steve");
    ASSERT_TRUE(signedIn) << signedIn.error();
    const FileKeychain keychain(home.path() / "data" / "tovrin" / "keychain");
    ASSERT_TRUE(keychain.add(*Credentials::serviceFor(url), signedIn->token));

    // The paths of the requests that carried a token, as the service saw them.
    std::mutex seenMutex;
    std::vector<std::string> signedPaths;
    service.observe([&](const demo::RecordedRequest& request) {
        if (request.header("Authorization")) {
            std::lock_guard lock(seenMutex);
            signedPaths.push_back(request.path);
        }
    });
    const auto signedSoFar = [&] {
        std::lock_guard lock(seenMutex);
        return signedPaths;
    };

    const struct {
        const char* program;
        std::vector<std::string> arguments;
        /// What the output shows once the cache answers for the service.
        std::string cached;
    } cases[] = {
        {TOVRIN_WIDGETS_PROGRAM, {"bar", "server"}, "Tovrin · 204 online (cached)\n"},
        {TOVRIN_WIDGETS_PROGRAM,
         {"bar", "player", "--name", "Steve", "--format", "waybar"},
         R"("class":"stale")"},
        // Without figures it would say that no earlier answer is cached.
        {TOVRIN_WIDGETS_PROGRAM, {"timeline", "server"}, "\n  Online      204 players of 500\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(words(c.arguments));
        const ProgramEnd end = testing::run(c.program, withService(c.arguments), environment);
        EXPECT_EQ(end.exitStatus, 0) << describe(end);
        EXPECT_EQ(end.err, "");
    }
    EXPECT_EQ(signedSoFar(), std::vector<std::string>{}); // none carried the token

    // A call that needs sign-in carries it.
    const ProgramEnd me = testing::run(TOVRIN_PROGRAM, withService({"me"}), environment);
    EXPECT_EQ(me.exitStatus, 0) << describe(me);
    EXPECT_NE(me.out.find("Authenticated  yes\nPlayer name    Steve\n"), std::string::npos)
        << me.out;
    EXPECT_EQ(signedSoFar(), std::vector<std::string>{"/api/v1/auth/me"});
    const ResponseCache cache(home.path() / "cache" / "sorvid");
    EXPECT_TRUE(std::filesystem::exists(cache.file(url + "network/status")));

    service.stop();
    for (const auto& c : cases) {
        SCOPED_TRACE(words(c.arguments) + ", out of reach");
        const ProgramEnd end = testing::run(c.program, withService(c.arguments), environment);
        EXPECT_EQ(end.exitStatus, 0) << describe(end);
        EXPECT_NE(end.out.find(c.cached), std::string::npos) << end.out;
    }
}

} // namespace
} // namespace tovrin
