#include "tovrin/app/suggestion.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tovrin::app {
namespace {

TEST(Suggestion, NamesTheNearestCandidateWithinTwoEdits) {
    const std::vector<std::string> candidates{"status",   "store",    "staff",
                                              "--family", "--format", "me"};
    const struct {
        std::string typed;
        std::optional<std::string> meant;
    } cases[] = {
        {"stauts", "status"},     // two neighbours swapped: one edit
        {"stor", "store"},        // one letter missing
        {"stafff", "staff"},      // one too many
        {"--famly", "--family"},  // an option
        {"--fromat", "--format"}, // swapped in an option
        {"mo", std::nullopt},     // one edit, but half of a short word
        {"weather", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(closestTo(c.typed, candidates), c.meant);
    }
    EXPECT_EQ(editDistance("stauts", "status"), 1U);
    EXPECT_EQ(editDistance("", "abc"), 3U);
    EXPECT_EQ(editDistance("kitten", "sitting"), 3U);
}

} // namespace
} // namespace tovrin::app
