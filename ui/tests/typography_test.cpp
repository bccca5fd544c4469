/*
 * Pins the values the UI draws text and motion with: which face file and weight each font request
 * ends up with, what size it takes in each tested text size category, and the spacing, radius and
 * animation constants. Font requests are built as plain values, then resolved through a shared
 * font library that reads the default face folder. One test loads a second library from an empty
 * folder to compare the fallback face with the system face. Most tests loop over a table of input
 * and expected result, so a new font or category is covered by adding a row.
 */
#include "support/temporary_folder.hpp"
#include "tovrin/ui/font_library.hpp"
#include "tovrin/ui/metrics.hpp"
#include "tovrin/ui/motion.hpp"
#include "tovrin/ui/typography.hpp"

#include <gtest/gtest.h>
#include <string_view>

namespace tovrin::ui {
namespace {

using Weight = Typeface::Weight;

// Loads the faces on the first call and hands the same library to later callers, so the tests
// share one load. It is const because they also share its state.
const FontLibrary& fonts() {
    static const FontLibrary library = *FontLibrary::load(FontLibrary::defaultFaceFolder());
    return library;
}

// A request for a weight the family has no face for lands on a neighbouring one: display regular
// gives Geologica-Medium at 500, and mono semibold gives JetBrainsMonoRoman-Medium, also at 500.
// The name is checked on the font, while family and weight are checked on what the library found,
// so a wrong name and a missing file fail in different places.
TEST(Typeface, EachWeightSelectsItsFaceAndTheFaceFileIsThere) {
    const struct {
        Font font;
        // Empty for system fonts, which are picked by design and weight and carry no face name.
        std::string_view face;
        std::string_view family; // as the face file names it
        // The weight the library reports, which can differ from the one asked for: mono semibold
        // expects 500, not 600.
        int weight;
    } rows[] = {
        {Typeface::display(20, Weight::regular, TextStyle::body), "Geologica-Medium",
         "Geologica Thin Roman", 500},
        {Typeface::display(20, Weight::medium, TextStyle::body), "Geologica-Medium",
         "Geologica Thin Roman", 500},
        {Typeface::display(20, Weight::semibold, TextStyle::body), "Geologica-SemiBold",
         "Geologica Thin Roman", 600},
        {Typeface::display(20, Weight::bold, TextStyle::body), "Geologica-Bold",
         "Geologica Thin Roman", 700},
        {Typeface::body(20, Weight::regular, TextStyle::body), "Onest-Regular", "Onest", 400},
        {Typeface::body(20, Weight::medium, TextStyle::body), "Onest-Medium", "Onest", 500},
        {Typeface::body(20, Weight::semibold, TextStyle::body), "Onest-SemiBold", "Onest", 600},
        {Typeface::body(20, Weight::bold, TextStyle::body), "Onest-Bold", "Onest", 700},
        {Typeface::mono(20, Weight::regular, TextStyle::body), "JetBrainsMonoRoman-Regular",
         "JetBrains Mono", 400},
        {Typeface::mono(20, Weight::medium, TextStyle::body), "JetBrainsMonoRoman-Medium",
         "JetBrains Mono", 500},
        {Typeface::mono(20, Weight::semibold, TextStyle::body), "JetBrainsMonoRoman-Medium",
         "JetBrains Mono", 500},
        {Typeface::mono(20, Weight::bold, TextStyle::body), "JetBrainsMonoRoman-Bold",
         "JetBrains Mono", 700},
        // A weight set on a kit face picks that weight of its family.
        {Font::tovrinFootnote.withWeight(FontWeight::semibold), "Onest-Regular", "Onest", 600},
        // The system face and its monospaced design.
        {Font::system(TextStyle::body), "", "Inter", 400},
        {Font::system(TextStyle::headline), "", "Inter", 600},
        {Font::system(44, FontWeight::bold, FontDesign::monospaced), "", "JetBrains Mono", 700},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.font.face, row.face);
        // The 20 is the resolved size. It plays no part in the expectations, so the system rows
        // can pass it whatever size their own font has.
        const FontLibrary::Face face = fonts().faceFor({row.font, 20});
        EXPECT_FALSE(face.isFallback) << row.face;
        EXPECT_EQ(face.family, row.family) << row.face;
        EXPECT_EQ(face.weight, row.weight) << row.face;
    }
}

// Loading a folder without faces still succeeds. The loss shows up per lookup, as isFallback on
// the returned face, so a caller that cares has to check that flag.
TEST(Typeface, AFaceThatCannotBeFoundFallsBackToTheSystemFaceOfTheSameSize) {
    const testing::TemporaryFolder empty;
    const auto withoutFaces = FontLibrary::load(empty.path());
    ASSERT_TRUE(withoutFaces) << withoutFaces.error();
    const ResolvedFont body{Font::tovrinBody, 16};
    const FontLibrary::Face face = withoutFaces->faceFor(body);
    EXPECT_TRUE(face.isFallback);
    EXPECT_EQ(face.family, "Inter");

    // Both runs hold the same characters at size 16 and differ in the font alone, so a difference
    // in measured size can only come from the face.
    const TextRun kitFace{"Tovrin 1287", body, std::nullopt, 0, false};
    const TextRun systemFace{
        "Tovrin 1287", {Font::system(16, FontWeight::regular), 16}, std::nullopt, 0, false};
    EXPECT_EQ(withoutFaces->measure(kitFace).size, withoutFaces->measure(systemFace).size);
    // The control for the line above: with the real faces loaded the two runs measure differently,
    // so the equality there comes from the fallback and not from two faces that happen to be
    // equally wide.
    EXPECT_NE(fonts().measure(kitFace).size, fonts().measure(systemFace).size);
}

// Compares whole Font values, so face, size and the text style it scales with must agree. Changing
// a named font means changing its row here too.
TEST(NamedFonts, AreTheirTypefaceCalls) {
    const struct {
        const Font& font;
        Font expected;
    } rows[] = {
        {Font::tovrinHero, Typeface::display(34, Weight::bold, TextStyle::largeTitle)},
        {Font::tovrinTitle, Typeface::display(28, Weight::bold, TextStyle::title)},
        {Font::tovrinTitle2, Typeface::display(22, Weight::semibold, TextStyle::title2)},
        {Font::tovrinTitle3, Typeface::display(19, Weight::semibold, TextStyle::title3)},
        {Font::tovrinHeadline, Typeface::body(16, Weight::semibold, TextStyle::headline)},
        {Font::tovrinBody, Typeface::body(16, Weight::regular, TextStyle::body)},
        {Font::tovrinCallout, Typeface::body(15, Weight::regular, TextStyle::callout)},
        {Font::tovrinFootnote, Typeface::body(13, Weight::regular, TextStyle::footnote)},
        {Font::tovrinCaption, Typeface::body(11, Weight::medium, TextStyle::caption)},
        {Font::tovrinStat, Typeface::mono(22, Weight::bold, TextStyle::title2)},
        {Font::tovrinNumber, Typeface::mono(15, Weight::medium, TextStyle::body)},
        {Font::tovrinSmallNumber, Typeface::mono(12, Weight::medium, TextStyle::footnote)},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.font, row.expected) << row.expected.face;
        // At the large category the scale factor is 1, so the nominal size comes back unchanged,
        // for example 16 for tovrinBody.
        EXPECT_EQ(row.font.pointSize(TextSizeCategory::large), row.font.size) << row.expected.face;
    }
    // The table compares typeface calls with each other, so a renamed face could change both sides
    // alike. These literals tie two of the fonts to a fixed name.
    EXPECT_EQ(Font::tovrinHero.face, "Geologica-Bold");
    EXPECT_EQ(Font::tovrinStat.face, "JetBrainsMonoRoman-Bold");
}

// The expected size is the nominal size times the style's size in the category, divided by the
// style's size at large. For tovrinBody at xLarge that is 16 * 19 / 17, about 17.88. tovrinStat is
// 22 and title2 is also 22 at large, so it lands on title2's own size: 24 at xLarge.
TEST(NamedFonts, ScaleLikeTheirTextStyleAcrossTextSizeCategories) {
    const struct {
        TextSizeCategory category;
        double stat;     // tovrinStat, 22 relative to title2
        double body;     // tovrinBody, 16 relative to body
        double headline; // the platform's headline style itself
    } rows[] = {
        {TextSizeCategory::xSmall, 22.0 * 19 / 22, 16.0 * 14 / 17, 14},
        {TextSizeCategory::large, 22, 16, 17},
        {TextSizeCategory::xLarge, 24, 16.0 * 19 / 17, 19},
        {TextSizeCategory::xxxLarge, 28, 16.0 * 23 / 17, 23},
        {TextSizeCategory::accessibility1, 34, 16.0 * 28 / 17, 28},
        {TextSizeCategory::accessibility5, 56, 16.0 * 53 / 17, 53},
    };
    for (const auto& row : rows) {
        // The scaled sizes are fractions such as 16 * 14 / 17 with no exact binary form, so these
        // comparisons allow for the last bits of rounding.
        EXPECT_DOUBLE_EQ(Font::tovrinStat.pointSize(row.category), row.stat);
        EXPECT_DOUBLE_EQ(Font::tovrinBody.pointSize(row.category), row.body);
        EXPECT_DOUBLE_EQ(Font::system(TextStyle::headline).pointSize(row.category), row.headline);
        // A font of fixed size does not scale.
        EXPECT_EQ(Font::system(44, FontWeight::bold).pointSize(row.category), 44);
    }
}

// The digits in a spacing name are its number of four-point units, so s5 is 20 and s16 is 64. The
// sequence skips some units, such as 7 and 9.
TEST(Metrics, SpacingIsOnAFourPointGridAndRadiiMatchIt) {
    const struct {
        double space;
        int units;
    } steps[] = {{Space::s1, 1},   {Space::s2, 2},  {Space::s3, 3}, {Space::s4, 4},
                 {Space::s5, 5},   {Space::s6, 6},  {Space::s8, 8}, {Space::s10, 10},
                 {Space::s12, 12}, {Space::s16, 16}};
    for (const auto& step : steps) {
        EXPECT_EQ(step.space, 4 * step.units);
    }
    EXPECT_EQ(Radius::xs, 6);
    EXPECT_EQ(Radius::sm, 10);
    EXPECT_EQ(Radius::md, 14);
    // Tied to the spacing step instead of a literal, so lg and s5 have to change together; both
    // are 20.
    EXPECT_EQ(Radius::lg, Space::s5);
}

TEST(Motion, NamedAnimationsCarryTheirCurvesAndParameters) {
    EXPECT_EQ(Motion::press, Motion::easeOut(0.12));
    EXPECT_EQ(Motion::hover, Motion::easeOut(0.16));
    EXPECT_EQ(Motion::popover, Motion::easeOut(0.22));
    EXPECT_EQ(Motion::reveal, Motion::easeOut(0.5));
    // Checked field by field, so a failure names the parameter that moved, while the other
    // animations are compared as whole values.
    EXPECT_EQ(Motion::scope.curve, Motion::Curve::spring);
    EXPECT_EQ(Motion::scope.response, 0.36);
    EXPECT_EQ(Motion::scope.dampingFraction, 0.86);
    EXPECT_EQ(Motion::sheet, Motion::spring(0.4, 0.94, 0));
}

} // namespace
} // namespace tovrin::ui
