// `tovrin`'s calls whose JSON body carries the caller's texts, as a user runs them: a text that is
// not UTF-8, which JSON cannot hold, is refused before anything is sent, so that no service gets a
// signed request without its body.
#include "support/child_program.hpp"
#include "support/demo_sign_in.hpp"
#include "support/temporary_folder.hpp"
#include "tovrin/credentials.hpp"
#include "tovrin/demo/demo_service.hpp"
#include "tovrin/file_keychain.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tovrin {
namespace {

TEST(RequestBodies, TextsThatAreNotUTF8AreRefusedBeforeAnythingIsSent) {
    demo::DemoService service;
    const testing::TemporaryFolder home;
    // The owner's session, in the file store that tovrin falls back to without a Secret Service.
    {
        const auto session = std::make_shared<HttpSession>();
        const APIClient client(service.baseURL(), session, std::make_shared<Credentials>(),
                               std::nullopt);
        const auto owner = testing::signInToDemo(client, *session, "Tovrin");
        ASSERT_TRUE(owner) << owner.error();
        ASSERT_TRUE(FileKeychain(home.path() / "data" / "tovrin" / "keychain")
                        .add(*Credentials::serviceFor(service.baseURL()), owner->token));
    }
    const struct {
        std::string what;
        std::vector<std::string> arguments;
        /// The refusal, or nothing for a call that goes out.
        std::optional<std::string> refused;
    } cases[] = {
        {"punish, the same reason in UTF-8",
         {"staff", "punish", "Steve", "mute", "1h", "spam \u00e9"},
         std::nullopt},
        {"punish, a reason that is not UTF-8",
         {"staff", "punish", "Steve", "mute", "1h", "spam \xe9"},
         "The reason is not UTF-8 text; nothing was sent"},
        {"punish, a duration that is not UTF-8",
         {"staff", "punish", "Steve", "mute", "1h\xff", "spam"},
         "The duration is not UTF-8 text; nothing was sent"},
        {"pardon, a type that is not UTF-8",
         {"staff", "pardon", "Steve", "ban\xff"},
         "The type is not UTF-8 text; nothing was sent"},
        {"set-rank, a rank that is not UTF-8",
         {"staff", "set-rank", "Alex", "vip\xc0\xaf"},
         "The rank is not UTF-8 text; nothing was sent"},
        {"place, the same tier in UTF-8", {"staff", "place", "Steve", "sumo", "pe", "HT3"}, {}},
        {"place, a tier that is not UTF-8",
         {"staff", "place", "Steve", "sumo", "pe", "HT3\xff"},
         "The tier is not UTF-8 text; nothing was sent"},
        {"place, a name that is not UTF-8",
         {"staff", "place", "Ste\xffve", "sumo", "pe", "HT3"},
         "The name is not UTF-8 text; nothing was sent"},
        {"checkout, the same nickname in UTF-8", {"store", "checkout", "101", "Steve"}, {}},
        {"checkout, a nickname that is not UTF-8",
         {"store", "checkout", "101", "Steve\xff"},
         "The nickname is not UTF-8 text; nothing was sent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--service", service.baseURL()});
        if (arguments.front() == "store") {
            arguments.insert(arguments.end(), {"--store", service.storeBaseURL(), "--checkout",
                                               service.checkoutURL()});
        }
        service.resetCounters();
        const testing::ProgramEnd end =
            testing::run(TOVRIN_PROGRAM, arguments,
                         {"XDG_DATA_HOME=" + (home.path() / "data").string(),
                          "XDG_CONFIG_HOME=" + (home.path() / "config").string(),
                          "XDG_CACHE_HOME=" + (home.path() / "cache").string(),
                          "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent"});
        if (c.refused) {
            EXPECT_EQ(end.exitStatus, 1);
            EXPECT_EQ(end.err, "tovrin: " + *c.refused + "\n");
            EXPECT_EQ(end.out, "");
            EXPECT_EQ(service.requestCount(), 0u);
        } else {
            EXPECT_EQ(end.exitStatus, 0) << end.err;
            EXPECT_EQ(service.requestCount(), 1u);
        }
    }
}

} // namespace
} // namespace tovrin
