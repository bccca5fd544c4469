/*
 * Checks that the play control's action opens a game link carrying the server's name, host and
 * port, with the host taken from the build settings or from the caller, and that its kind, label
 * and symbol stay fixed.
 */
#include "tovrin/build_settings.hpp"
#include "tovrin/widgets/play_control.hpp"

#include <gtest/gtest.h>

namespace tovrin::widgets {
namespace {

TEST(PlayControl, OpensTheGameWithTheServerAdded) {
    EXPECT_EQ(OpenTovrin::gameLink("play.tovrin.example"),
              "minecraft://?addExternalServer=Tovrin%7Cplay.tovrin.example:19132");

    const OpenURLResult result = OpenTovrin::perform();
    // The host depends on the build settings, so only the text around it is compared.
    EXPECT_TRUE(result.url.starts_with("minecraft://?addExternalServer=Tovrin%7C"));
    EXPECT_TRUE(result.url.ends_with(":19132"));
    EXPECT_EQ(result, OpenURLResult{OpenTovrin::gameLink(build_settings::gameServerHost)});
    EXPECT_EQ(OpenTovrin::perform("mc.example.org", 25000).url,
              "minecraft://?addExternalServer=Tovrin%7Cmc.example.org:25000");

    EXPECT_EQ(PlayControl::descriptor().kind, "play");
    EXPECT_EQ(PlayControl::buttonLabel, "Play Tovrin");
    EXPECT_EQ(PlayControl::buttonSymbol, "play.fill");
}

} // namespace
} // namespace tovrin::widgets
