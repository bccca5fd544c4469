// The drawing tovrin-widgets hands to tovrin-widgets-render: every kind's entries come back whole,
// texts with line feeds, NUL and any byte included, and bytes that are not such a drawing are
// refused saying what is wrong.
#include "entry_transfer.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace tovrin::host {
namespace {

using namespace std::string_literals;

// Presence is compared before the values, and the values only when both sides hold one, so an
// origin lost in transfer gives a plain test failure instead of a read from an empty optional.
void expectSameOrigin(const std::optional<AnswerOrigin>& got,
                      const std::optional<AnswerOrigin>& sent) {
    EXPECT_EQ(got.has_value(), sent.has_value());
    if (got && sent) {
        EXPECT_EQ(*got, *sent);
    }
}

// `sent` decides which kind is compared. The index check is fatal because the std::get calls below
// throw when `got` holds another kind; it ends this function only, so the caller's remaining cases
// still run.
void expectSameEntry(const AnyEntry& got, const AnyEntry& sent) {
    ASSERT_EQ(got.index(), sent.index());
    if (const auto* server = std::get_if<widgets::ServerEntry>(&sent)) {
        const auto& back = std::get<widgets::ServerEntry>(got);
        EXPECT_EQ(secondsSince1970(back.date), secondsSince1970(server->date));
        EXPECT_EQ(back.status, server->status);
        expectSameOrigin(back.origin, server->origin);
    } else if (const auto* player = std::get_if<widgets::PlayerEntry>(&sent)) {
        const auto& back = std::get<widgets::PlayerEntry>(got);
        EXPECT_EQ(secondsSince1970(back.date), secondsSince1970(player->date));
        EXPECT_EQ(back.name, player->name);
        EXPECT_EQ(back.profile, player->profile);
        expectSameOrigin(back.origin, player->origin);
        // Both heads must be null or both set before the block below dereferences them, hence a
        // fatal check. It also tells a null head from an empty buffer, which the width, height and
        // pixels alone could not do.
        ASSERT_EQ(back.head != nullptr, player->head != nullptr);
        if (player->head) {
            EXPECT_EQ(back.head->width, player->head->width);
            EXPECT_EQ(back.head->height, player->head->height);
            EXPECT_EQ(back.head->rgba, player->head->rgba);
        }
    } else {
        // Whatever is neither a server nor a player entry is taken to be a PlayEntry. A new kind
        // in AnyEntry needs its own branch, or std::get throws here.
        EXPECT_EQ(std::get<PlayEntry>(got).link, std::get<PlayEntry>(sent).link);
    }
}

// Fields are compared one by one, so a field added to RenderTarget needs a line here: the round
// trip's comparison of bytes would not notice a field that encoding and decoding both leave out.
void expectSameTarget(const RenderTarget& got, const RenderTarget& sent) {
    EXPECT_EQ(got.family, sent.family);
    EXPECT_EQ(got.environment.interfaceStyle, sent.environment.interfaceStyle);
    EXPECT_EQ(got.environment.textSize, sent.environment.textSize);
    EXPECT_EQ(got.environment.displayScale, sent.environment.displayScale);
    EXPECT_EQ(got.output, sent.output);
    EXPECT_EQ(got.terminal.color, sent.terminal.color);
    EXPECT_EQ(got.terminal.characters, sent.terminal.characters);
}

/// A status whose texts hold a line feed and a NUL.
NetworkStatus status() {
    NetworkStatus status;
    status.online = 204;
    status.maxPlayers = 500;
    status.version = "1.21\n50"s;
    // The `s` suffix keeps the literal's full length. Assigned as a plain C string, the address
    // would end at "play" and the NUL would go untested.
    status.address = "play\0tovrin.example"s;
    status.port = 19132;
    status.season = 7;
    status.updatedAt = instantFromSeconds(1735689600);
    return status;
}

PlayerProfile steve() {
    PlayerProfile profile;
    profile.player.id = 10001;
    profile.player.name = "Steve";
    profile.player.joined = "a line\nand\0more"s;
    profile.ranked.elo = 1480;
    profile.ranked.place = 12;
    return profile;
}

/// Two pixels whose bytes hold what the format's lines are made of.
std::shared_ptr<const ui::ImageBuffer> head() {
    // Two by one pixels at four bytes each make the eight bytes given. The size and the byte count
    // have to agree, since decoding refuses a head whose pixels do not match its sides.
    return std::make_shared<const ui::ImageBuffer>(
        ui::ImageBuffer{2, 1, {'\n', 0, ' ', 0xff, 'e', 'n', 't', '\n'}});
}

// The refusal cases search the encoded text for these settings as "style 1", "text-size 3" and
// "scale 2", and for the untouched terminal colour as "colour 1". Changing a value here means
// changing those searches too.
RenderTarget target(widgets::WidgetFamily family) {
    RenderTarget target;
    target.family = family;
    target.environment.interfaceStyle = ui::InterfaceStyle::light;
    target.environment.textSize = ui::TextSizeCategory::large;
    target.environment.displayScale = ui::DisplayScale::x2;
    return target;
}

// The refusal cases edit this entry's encoded form, so its values appear there as text: the date's
// seconds, "name 5" for the five bytes of "Steve", "origin network", and "head-width 2" with
// "head-height 1".
widgets::PlayerEntry steveEntry() {
    return widgets::PlayerEntry{.date = instantFromSeconds(1735689600),
                                .name = "Steve",
                                .profile = steve(),
                                .head = head(),
                                .origin = AnswerOrigin::network()};
}

TEST(EntryTransfer, EveryKindsEntriesComeBackWhole) {
    using widgets::WidgetFamily;
    // Each setting differs from what target() gives, so one that was dropped in transfer and fell
    // back to a default would show. The next target takes the other end, such as scale x1 against
    // x3.
    RenderTarget everyChoice = target(WidgetFamily::systemMedium);
    everyChoice.environment.interfaceStyle = ui::InterfaceStyle::dark;
    everyChoice.environment.textSize = ui::TextSizeCategory::accessibility5;
    everyChoice.environment.displayScale = ui::DisplayScale::x3;
    everyChoice.output = "/tmp/a line\nand\0a NUL.png"s;
    everyChoice.terminal.color = false;
    everyChoice.terminal.characters = ui::CellCharacters::ascii;
    RenderTarget theLeast = target(WidgetFamily::accessoryInline);
    theLeast.environment.interfaceStyle = ui::InterfaceStyle::unspecified;
    theLeast.environment.textSize = ui::TextSizeCategory::xSmall;
    theLeast.environment.displayScale = ui::DisplayScale::x1;

    widgets::PlayerEntry oddName = steveEntry();
    // The configured name is handed over as it is, line feed, NUL and bytes that are not UTF-8
    // included: the views show it through displayText.
    oddName.name = "Ste\nve\0\xff\xfe"s;
    // The half second checks that a cached answer's time keeps its fraction; .5 is exact in
    // binary, so comparing for equality is sound.
    oddName.origin = AnswerOrigin::cache(instantFromSeconds(1767322800.5));

    widgets::PlayerEntry unconfigured;
    unconfigured.date = instantFromSeconds(1735689600);
    // A head that is present but has no pixels must come back as a non-null pointer, distinct from
    // the null head of `unconfigured`.
    widgets::PlayerEntry emptyHead = unconfigured;
    emptyHead.name = "Steve";
    emptyHead.head = std::make_shared<const ui::ImageBuffer>();

    const struct {
        const char* what;
        EntryDrawing drawing;
    } cases[] = {
        {"a server entry with every target choice",
         {widgets::ServerEntry{.date = instantFromSeconds(1735689600.25),
                               .status = status(),
                               .origin = AnswerOrigin::network()},
          everyChoice}},
        {"the server's placeholder",
         {widgets::ServerEntry{.date = instantFromSeconds(0), .status = std::nullopt}, theLeast}},
        {"a server entry from the cache",
         {widgets::ServerEntry{.date = instantFromSeconds(1735689600),
                               .status = status(),
                               .origin = AnswerOrigin::cache(instantFromSeconds(1735600000))},
          target(WidgetFamily::accessoryCircular)}},
        {"a server entry from a cached copy of unknown age",
         {widgets::ServerEntry{.date = instantFromSeconds(1735689600),
                               .status = status(),
                               .origin = AnswerOrigin{AnswerOrigin::Source::cache, std::nullopt}},
          target(WidgetFamily::systemSmall)}},
        {"a player entry with a head", {steveEntry(), target(WidgetFamily::systemSmall)}},
        {"a player entry with an odd name, from the cache",
         {oddName, target(WidgetFamily::accessoryRectangular)}},
        {"the player widget unconfigured", {unconfigured, target(WidgetFamily::systemMedium)}},
        {"a player entry with an empty head", {emptyHead, target(WidgetFamily::systemSmall)}},
        {"the play control",
         {PlayEntry{"minecraft://?addExternalServer=Tovrin%7Cplay\n\0x:19132"s},
          target(WidgetFamily::control)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = encodeDrawing(c.drawing);
        const auto back = decodeDrawing(bytes);
        // A failed decoding is reported and the loop goes on, so one broken kind does not hide the
        // results of the others.
        if (!back) {
            ADD_FAILURE() << back.error();
            continue;
        }
        expectSameTarget(back->target, c.drawing.target);
        expectSameEntry(back->entry, c.drawing.entry);
        // Encoding the decoded drawing again must give identical bytes, which also covers encoded
        // values that the comparisons above do not look at.
        EXPECT_EQ(encodeDrawing(*back), bytes);
    }
}

/// The player drawing's bytes with the first `from` replaced by `to`.
std::string changed(const std::string& from, const std::string& to) {
    // Only the first match is replaced, and no length elsewhere is adjusted. Swapping "Steve" in
    // its quotes therefore hits the JSON, not the bare name, and keeps the byte count (7 for 7),
    // so the fault lies in the JSON alone.
    std::string bytes = encodeDrawing({steveEntry(), target(widgets::WidgetFamily::systemSmall)});
    const auto at = bytes.find(from);
    // Text that is no longer found fails the test and is named, so a changed format cannot quietly
    // turn a case into an unedited drawing. ASSERT_NE would not compile here, as it returns no
    // value.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? bytes : bytes.replace(at, from.size(), to);
}

TEST(EntryTransfer, RefusesBytesThatAreNoDrawingSayingWhatIsWrong) {
    const std::string whole =
        encodeDrawing({steveEntry(), target(widgets::WidgetFamily::systemSmall)});
    const std::string prefix = "the drawing handed over is malformed: ";
    // Fields are read in a fixed order, so a swapped pair is reported as the missing "style" line.
    // The numbers probe the bounds: 1e300 and nan are refused as lengths although they read as
    // floating-point values. A width of 3 would need 3 × 1 × 4 = 12 bytes where 8 are carried, and
    // two sides of 2147483647 would need more bytes than a signed 64-bit number can count.
    const struct {
        const char* what;
        std::string bytes;
        // The message after the shared prefix. It is matched as a beginning, so the JSON cases can
        // stop before the decoder's own wording.
        std::string error;
    } cases[] = {
        {"nothing", "", "no \"family\" line"},
        {"cut inside the pixels", whole.substr(0, whole.size() - 1), "\"head\" is cut short"},
        {"a byte after the entry", whole + "\n", "bytes after the entry"},
        {"a field out of order", changed("style 1\ntext-size 3\n", "text-size 3\nstyle 1\n"),
         "no \"style\" line"},
        {"an unknown family", changed("family systemSmall", "family systemHuge"), "unknown family"},
        {"an unknown kind", changed("entry player", "entry weather"), "unknown entry"},
        {"an unknown origin", changed("origin network", "origin rumour"), "unknown origin"},
        {"a record whose JSON is not UTF-8", changed("\"Steve\"", "\"Stev\xff\""),
         "the record does not decode: "},
        {"a record whose JSON is cut", changed("{\"player\":{", "[\"player\",{"),
         "the record does not decode: "},
        {"a scale out of its range", changed("scale 2\n", "scale 7\n"),
         "\"scale\" is not a whole number from 1 to 3"},
        {"a style that is not whole", changed("style 1\n", "style 1.5\n"),
         "\"style\" is not a whole number from 0 to 2"},
        {"a text size past the largest", changed("text-size 3\n", "text-size 12\n"),
         "\"text-size\" is not a whole number from 0 to 11"},
        {"colour that is not 0 or 1", changed("colour 1\n", "colour -1\n"),
         "\"colour\" is not a whole number from 0 to 1"},
        {"a date that is not a number", changed("date 1735689600\n", "date soon\n"),
         "\"date\" is not a number"},
        {"a negative length", changed("name 5\n", "name -1\n"),
         "\"name\" is not a whole number from 0 to 1099511627776"},
        {"a length far past the limit", changed("name 5\n", "name 1e300\n"),
         "\"name\" is not a whole number from 0 to 1099511627776"},
        {"a length that is not a number", changed("name 5\n", "name nan\n"),
         "\"name\" is not a whole number from 0 to 1099511627776"},
        {"a head side beyond an int", changed("head-width 2\n", "head-width 1e10\n"),
         "\"head-width\" is not a whole number from -1 to 2147483647"},
        {"a head with one side", changed("head-height 1\n", "head-height -1\n"),
         "the head has one side"},
        {"pixels that do not match the head's size", changed("head-width 2\n", "head-width 3\n"),
         "the head's pixels do not match its size"},
        {"sides as large as an int allows",
         changed("head-width 2\nhead-height 1\n",
                 "head-width 2147483647\nhead-height 2147483647\n"),
         "the head's pixels do not match its size"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto decoded = decodeDrawing(c.bytes);
        // Decoding that succeeds is itself the failure here, and leaves no error to compare.
        if (decoded) {
            ADD_FAILURE() << "decoded";
            continue;
        }
        EXPECT_TRUE(decoded.error().starts_with(prefix + c.error)) << decoded.error();
    }
}

} // namespace
} // namespace tovrin::host
