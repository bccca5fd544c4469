/*
 * Checks the widget bundle as its callers see it: which widgets it offers, in what order and with
 * what texts, families and intents. It also checks that a single widget's own descriptor is the
 * very entry in that list. A second test takes each of six families to its name and back, then
 * tries names that must match no family.
 */
#include "tovrin/widgets/bundle.hpp"
#include "tovrin/widgets/server_widget.hpp"

#include <gtest/gtest.h>

namespace tovrin::widgets {
namespace {

using enum WidgetFamily;

TEST(TovrinWidgets, OffersExactlyTheThreeWidgetsInOrder) {
    const auto widgets = TovrinWidgets::widgets();
    // Ends the test on a wrong count, since the lines below index the first three entries without
    // a check.
    ASSERT_EQ(widgets.size(), 3u);

    EXPECT_EQ(widgets[0].kind, "server");
    EXPECT_EQ(widgets[0].displayName, "Tovrin online");
    EXPECT_EQ(widgets[0].description, "Players on the server right now.");
    EXPECT_EQ(widgets[0].families, (std::vector{systemSmall, systemMedium, accessoryCircular,
                                                accessoryRectangular, accessoryInline}));
    EXPECT_TRUE(widgets[0].configuration.intent.empty());

    EXPECT_EQ(widgets[1].kind, "player");
    EXPECT_EQ(widgets[1].displayName, "Player");
    EXPECT_EQ(widgets[1].description, "A player's global Elo and place.");
    EXPECT_EQ(widgets[1].families, (std::vector{systemSmall, systemMedium, accessoryRectangular}));
    EXPECT_EQ(widgets[1].configuration.intent, "PlayerIntent");
    ASSERT_EQ(widgets[1].configuration.parameters.size(), 1u);
    EXPECT_EQ(widgets[1].configuration.parameters[0].name, "name");
    EXPECT_EQ(widgets[1].configuration.parameters[0].defaultValue, "");

    EXPECT_EQ(widgets[2].kind, "play");
    EXPECT_EQ(widgets[2].displayName, "Play Tovrin");
    EXPECT_EQ(widgets[2].description, "Opens Minecraft with the Tovrin server.");
    EXPECT_EQ(widgets[2].families, (std::vector{control}));

    // Compares addresses, not contents: descriptor() must refer to the same stored entry that
    // widgets() gives a view of, so a list returned as a fresh copy would fail here.
    EXPECT_EQ(&ServerWidget::descriptor(), &widgets[0]);
    EXPECT_EQ(ServerWidget::tapLink, "tovrinmc://home");
    EXPECT_EQ(TovrinWidgets::widget("weather"), nullptr);
}

TEST(WidgetFamily, NamesConvertBothWays) {
    for (const auto& [family, name] : {
             std::pair{systemSmall, "systemSmall"},
             std::pair{systemMedium, "systemMedium"},
             std::pair{accessoryCircular, "accessoryCircular"},
             std::pair{accessoryRectangular, "accessoryRectangular"},
             std::pair{accessoryInline, "accessoryInline"},
             std::pair{control, "control"},
         }) {
        EXPECT_EQ(familyName(family), name);
        EXPECT_EQ(familyNamed(name), family);
    }
    // Near misses: the lookup is exact and case-sensitive, and an empty name gives no family.
    for (const char* name : {"small", "SystemSmall", "systemsmall", ""}) {
        EXPECT_FALSE(familyNamed(name)) << '"' << name << '"';
    }
}

} // namespace
} // namespace tovrin::widgets
