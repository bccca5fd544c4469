#include "tovrin/ui/palette.hpp"

#include <gtest/gtest.h>
TEST(Palette, Builds) {
    EXPECT_EQ(tovrin::ui::Palette::background.resolve(tovrin::ui::InterfaceStyle::light).alpha, 1);
}
