// The registry of widget kinds: its kinds are the bundle's widgets, and each kind's entry crosses
// to the drawing helpers and back unchanged, in the hand-over's bytes as they are.
#include "entry_transfer.hpp"
#include "tovrin/json/codec.hpp"
#include "tovrin/widgets/bundle.hpp"
#include "widget_kinds.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace tovrin::host {
namespace {

// The whole file is read in binary mode before decoding, so the decoder gets the stored bytes with
// no newline translation.
template <class Record>
Record fixture(const std::string& name) {
    std::ifstream file(std::filesystem::path(TOVRIN_FIXTURES_DIR) / name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    auto record = json::decode<Record>(text.str());
    EXPECT_TRUE(record.has_value()) << name;
    return std::move(*record);
}

TEST(WidgetKinds, AreTheBundlesWidgetsInOrder) {
    std::vector<std::string_view> bundle;
    for (const auto& widget : widgets::TovrinWidgets::widgets()) {
        bundle.push_back(widget.kind);
    }
    // Comparing whole vectors checks the number and the order together: a widget added to, dropped
    // from or moved in only one of the two lists fails here.
    EXPECT_EQ(std::vector<std::string_view>(WidgetKinds::names.begin(), WidgetKinds::names.end()),
              bundle);
    // The empty `std::type_identity` tag lets the lambda deduce `Kind` without building an object
    // of it. The ASSERT inside returns from the lambda alone, so it ends the checks of one kind
    // and not the test.
    forEachKind([]<class Kind>(std::type_identity<Kind>) {
        EXPECT_EQ(Kind::descriptor().kind, Kind::name);
        const auto named = kindNamed(Kind::name);
        ASSERT_TRUE(named.has_value());
        EXPECT_TRUE(std::holds_alternative<std::type_identity<Kind>>(*named)) << Kind::name;
    });
    // A name outside the registry, the empty one included, must give no kind rather than fall back
    // to one.
    EXPECT_FALSE(kindNamed("Server").has_value());
    EXPECT_FALSE(kindNamed("").has_value());
}

/// Each kind's entries in the states that write different lines.
std::vector<std::pair<std::string, AnyEntry>> entriesOfEachKind() {
    // The quarter second is exact in binary, so the literal carries a fraction without any
    // rounding of its own.
    const Instant at = instantFromSeconds(1767225600.25);
    const auto status = fixture<NetworkStatus>("network_status.json");
    const auto profile = fixture<PlayerProfile>("player_profile.json");
    // Two pixels by one at four bytes each make these eight bytes; the high values are not valid
    // UTF-8, so they must cross as raw bytes.
    const auto head = std::make_shared<const ui::ImageBuffer>(
        ui::ImageBuffer{2, 1, {1, 2, 3, 4, 250, 251, 252, 253}});
    // The unknown player's name holds a newline, which would end a line of the hand-over if
    // strings were not preceded by their length, and one character of three bytes, which tells a
    // count of bytes from a count of characters.
    return {
        {"server, loading", widgets::ServerEntry{at, std::nullopt}},
        {"server, from the network", widgets::ServerEntry{at, status, AnswerOrigin::network()}},
        {"server, cached", widgets::ServerEntry{at, status, AnswerOrigin::cache(at)}},
        {"server, cached when unknown",
         widgets::ServerEntry{at, status, AnswerOrigin{AnswerOrigin::Source::cache, std::nullopt}}},
        {"player, unconfigured", widgets::PlayerEntry{at, "", {}, {}}},
        {"player, unknown",
         widgets::PlayerEntry{at, "No\nbody \xE2\x80\xAE", {}, {}, AnswerOrigin::network()}},
        {"player, with head",
         widgets::PlayerEntry{at, "Steve", profile, head, AnswerOrigin::cache(at)}},
        {"play", PlayEntry{"minecraft://?addExternalServer=Tovrin|play.tovrin:25565"}},
        {"play, empty link", PlayEntry{""}},
    };
}

TEST(WidgetKinds, EachEntryCrossesToTheDrawingHelpersUnchanged) {
    RenderTarget target;
    target.family = widgets::WidgetFamily::systemMedium;
    // The blank in the path shows that the output is not split at spaces.
    target.output = "/tmp/a b.png";
    for (const auto& [name, entry] : entriesOfEachKind()) {
        SCOPED_TRACE(name);
        const std::string bytes = encodeDrawing({entry, target});
        const auto decoded = decodeDrawing(bytes);
        ASSERT_TRUE(decoded.has_value()) << decoded.error();
        // The index tells which alternative the variant holds. The checks on the link and the
        // origin go through `HostedWidget`; the origin is compared only for presence, its value
        // being left to the comparison of bytes below.
        EXPECT_EQ(decoded->entry.index(), entry.index());
        EXPECT_EQ(HostedWidget::tapLink(decoded->entry), HostedWidget::tapLink(entry));
        EXPECT_EQ(HostedWidget::cachedOrigin(decoded->entry).has_value(),
                  HostedWidget::cachedOrigin(entry).has_value());
        // Whatever decode lost or changed, encoding again shows.
        EXPECT_EQ(encodeDrawing(*decoded), bytes);
        // Every byte is read: a cut one leaves the drawing malformed.
        EXPECT_FALSE(decodeDrawing(std::string_view(bytes).substr(0, bytes.size() - 1)));
    }
}

// A round trip cannot notice encoder and decoder changing together, so these cases pin the literal
// bytes.
TEST(WidgetKinds, TheHandOverKeepsItsBytes) {
    RenderTarget target;
    const Instant at = instantFromSeconds(1767225600);
    // The target is written ahead of the entry, so this text, from a default target, begins all
    // three cases.
    const std::string head = "family systemSmall\nstyle 0\ntext-size 3\nscale 1\noutput 0\n"
                             "colour 1\ncharacters 0\n";
    // A counted string is followed directly by the next field, with no newline between: the name
    // "Al" gives `name 2`, a newline, then `Alrecord 0`. A player without a head writes -1 for
    // both sides and a length of 0.
    const struct {
        AnyEntry entry;
        std::string bytes;
    } cases[] = {
        {widgets::ServerEntry{at, std::nullopt, AnswerOrigin::cache(at)},
         "entry server\ndate 1767225600\nrecord 0\norigin cache\ncached-at 1767225600\n"},
        {widgets::PlayerEntry{at, "Al", {}, {}},
         "entry player\ndate 1767225600\nname 2\nAlrecord 0\norigin none\nhead-width -1\n"
         "head-height -1\nhead 0\n"},
        {PlayEntry{"x"}, "entry play\nlink 1\nx"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeDrawing({c.entry, target}), head + c.bytes);
    }
}

} // namespace
} // namespace tovrin::host
