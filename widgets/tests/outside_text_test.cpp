// Texts from outside (the service's answers, the command line) through every output of the two
// programs: control characters and direction overrides arrive as visible escapes, JSON stays
// valid JSON, and the only escapes sent raw are the programs' own.
#include "support/child_program.hpp"
#include "support/pseudo_terminal.hpp"
#include "support/temporary_folder.hpp"
#include "support/text_pattern.hpp"
#include "tovrin/api/leaderboards.hpp"
#include "tovrin/api/players.hpp"
#include "tovrin/api/server.hpp"
#include "tovrin/api_client.hpp"
#include "tovrin/demo/demo_service.hpp"
#include "tovrin/json/codec.hpp"
#include "tovrin/store/store_records.hpp"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <simdjson.h>

namespace tovrin {
namespace {

using testing::ProgramEnd;

/// One kind of character a hostile text may hold, and how a line of text shows it. Texts laid out
/// in lines take a line break (CR, LF) as the end of a line.
struct HostileText {
    std::string_view kind;
    std::string raw;
    std::string shown;
    bool breaksLine = false;
};

const std::vector<HostileText>& hostileTexts() {
    static const std::vector<HostileText> texts{
        {"window title (OSC 0, BEL)", "\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
        {"screen clear (CSI)", "\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H"},
        {"clipboard write (OSC 52)", "\x1b]52;c;b3duZWQ=\x1b\\", "\\x1b]52;c;b3duZWQ=\\x1b\\"},
        {"carriage return", "over\rwrite", "over\\x0dwrite", true},
        {"line feed", "one\nforged: yes", "one\\x0aforged: yes", true},
        {"tab", "a\tb", "a\\x09b"},
        {"DEL", "rub\x7fout", "rub\\x7fout"},
        {"C1 control sequence introducer", "\u009b2J", "\\u{009b}2J"},
        {"C1 operating system command", "\u009d0;owned\u009c", "\\u{009d}0;owned\\u{009c}"},
        {"bidirectional override", "\u202elanif", "\\u{202e}lanif"},
        {"bidirectional isolate", "\u2066x\u2069", "\\u{2066}x\\u{2069}"},
    };
    return texts;
}

/// Where `output` holds a control character, a C1 control or a direction override sent raw,
/// other than the line feeds in `allowed` and the escapes that match `ownEscapes`.
std::optional<std::size_t> rawControlIn(const std::string& output, std::string_view allowed = "\n",
                                        const testing::TextPattern* ownEscapes = nullptr) {
    const std::string_view text = output;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const bool c0 = byte < 0x20 || byte == 0x7F;
        if (c0 && allowed.find(static_cast<char>(byte)) != std::string_view::npos) {
            continue;
        }
        if (byte == 0x1B && ownEscapes != nullptr) {
            if (const auto length = ownEscapes->matchLengthAt(text, at)) {
                at += *length - 1;
                continue;
            }
        }
        const bool c1 = byte == 0xC2 && at + 1 < text.size() &&
                        static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[at + 1]) <= 0x9F;
        const auto third = at + 2 < text.size() ? static_cast<unsigned char>(text[at + 2]) : 0;
        const bool bidi = (text.substr(at, 2) == "\xe2\x80" && third >= 0xAA && third <= 0xAE) ||
                          (text.substr(at, 2) == "\xe2\x81" && third >= 0xA6 && third <= 0xA9);
        if (c0 || c1 || bidi) {
            return at;
        }
    }
    return std::nullopt;
}

std::string field(const std::string& json, const char* key) {
    simdjson::dom::parser parser;
    simdjson::dom::element object;
    std::string_view value;
    if (parser.parse(json).get(object) != simdjson::SUCCESS ||
        object[key].get(value) != simdjson::SUCCESS) {
        ADD_FAILURE() << "not a JSON object with a text \"" << key << "\": " << json;
        return {};
    }
    return std::string(value);
}

/// The text as the bars' one-line texts show it: a line break is a space.
std::string onOneLine(const HostileText& text) {
    if (!text.breaksLine) {
        return text.shown;
    }
    std::string line = text.raw;
    std::ranges::replace_if(
        line, [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return line;
}

/// The server's status with a hostile text as its version and address.
NetworkStatus hostileStatus(const HostileText& text) {
    NetworkStatus status;
    status.online = 3;
    status.maxPlayers = 10;
    status.version = text.raw;
    status.address = text.raw;
    status.port = 19132;
    status.season = 4;
    return status;
}

/// The demo service answering hostile texts in the server's status (version, address), in
/// Steve's profile (name, rank) and in the store's catalogue (a category's name, an item's name
/// and description) and purchases (the buyer, the item's name), and a problem document quoting one
/// for the player "Nobody".
class OutsideText : public ::testing::TestWithParam<std::string_view> {
public:
    void serve(const HostileText& text) {
        service_.answer("/api/v1/network/status",
                        demo::Reply{.body = *json::encode(hostileStatus(text))});
        PlayerProfile hostile = steve_;
        hostile.player.name = text.raw;
        hostile.player.rank.displayName = text.raw;
        service_.answer("/api/v1/players/Steve", demo::Reply{.body = *json::encode(hostile)});
        service_.answer(
            "/api/v1/players/Nobody",
            demo::Reply{.status = 404,
                        .body = *json::encode(std::map<std::string, std::string>{
                            {"title", "Not found"}, {"detail", "No player " + text.raw}})});
        Leaderboard board{.board = "sumo",
                          .queue = Queue::ranked,
                          .displayName = text.raw,
                          .season = 7,
                          .entries = {{.place = 1,
                                       .name = text.raw,
                                       .rank = steve_.player.rank,
                                       .elo = 1500,
                                       .games = 3,
                                       .wins = 2,
                                       .losses = 1}}};
        board.entries[0].rank.displayName = text.raw;
        service_.answer("/api/v1/leaderboards/sumo", demo::Reply{.body = *json::encode(board)});
        const StoreCatalogue catalogue{.currency = "EUR",
                                       .categories = {{.id = 1,
                                                       .name = text.raw,
                                                       .items = {{.id = 101,
                                                                  .name = text.raw,
                                                                  .cost = 4.99,
                                                                  .description = text.raw,
                                                                  .image = std::nullopt}}}}};
        service_.answer("/store-platform/shop.getItems",
                        demo::Reply{.body = "{\"response\":" + *json::encode(catalogue) + "}"});
        const std::vector<StorePurchase> purchases{
            {.buyer = text.raw, .item = {.id = 101, .name = text.raw, .image = std::nullopt}}};
        service_.answer("/store-platform/shop.getLastPurchases",
                        demo::Reply{.body = "{\"response\":" + *json::encode(purchases) + "}"});
    }

    /// The options that lead `tovrin store` to the demo's store platform.
    std::vector<std::string> storeOptions() const {
        return {"--store", service_.storeBaseURL(), "--checkout", service_.checkoutURL()};
    }

    /// A file of the test's own holding `contents`.
    std::string file(std::string_view name, std::string_view contents) const {
        const auto path = folder_.path() / name;
        std::ofstream(path) << contents;
        return path.string();
    }

    /// Runs `program` against the service, with a cache and a token store of its own and no
    /// Secret Service.
    ProgramEnd run(const char* program, std::vector<std::string> arguments,
                   std::vector<std::string> environment = {}) {
        arguments.insert(arguments.end(), {"--service", service_.baseURL()});
        return runAlone(program, std::move(arguments), std::move(environment));
    }
    /// Runs `program` as run() does, its standard output a terminal of 100 columns, whose output
    /// (line breaks as CR LF) is the end's `out`.
    ProgramEnd runAtTerminal(const char* program, std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), {"--service", service_.baseURL()});
        testing::PseudoTerminal screen;
        testing::ChildProgram child(program, arguments, programEnvironment({"TERM=xterm"}),
                                    {.output = screen.terminal()});
        screen.handOver();
        const std::string written = screen.readToEnd();
        ProgramEnd end = child.wait();
        end.out = written;
        return end;
    }
    /// Runs `program` as run() does, without naming the service.
    ProgramEnd runAlone(const char* program, std::vector<std::string> arguments,
                        std::vector<std::string> environment = {}) {
        return testing::run(program, arguments, programEnvironment(std::move(environment)));
    }

private:
    /// A cache and a token store of the test's own, no Secret Service, and `environment`.
    std::vector<std::string> programEnvironment(std::vector<std::string> environment) const {
        environment.insert(environment.end(),
                           {"XDG_CACHE_HOME=" + (folder_.path() / "cache").string(),
                            "XDG_DATA_HOME=" + (folder_.path() / "data").string(),
                            "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent", "LC_ALL=C.UTF-8"});
        return environment;
    }

    demo::DemoService service_;
    testing::TemporaryFolder folder_;
    PlayerProfile steve_ = [this] {
        const APIClient client(service_.baseURL(), std::make_shared<HttpSession>(),
                               std::make_shared<Credentials>(), std::nullopt);
        return client.send(API::player("Steve")).value();
    }();
};

/// Each output: what it is run as, and what it must show of a hostile text.
struct Output {
    std::string_view name;
    std::function<void(OutsideText&, const HostileText&)> check;
};

/// Our own colours, the only escapes the terminal renderer may send.
const testing::TextPattern colourEscape(R"(\x1b\[(?:[34]8;2;\d{1,3};\d{1,3};\d{1,3}|39|49|0)m)");

const std::vector<Output>& outputs();

TEST_P(OutsideText, ArrivesEscaped) {
    const auto output = std::ranges::find(outputs(), GetParam(), &Output::name);
    ASSERT_NE(output, outputs().end());
    for (const HostileText& text : hostileTexts()) {
        SCOPED_TRACE(text.kind);
        serve(text);
        output->check(*this, text);
    }
}

/// The first escape of a text as shown: "\\x1b", "\\u{202e}".
std::string firstEscape(const HostileText& text) {
    const std::size_t at = text.shown.find('\\');
    return text.shown.substr(at, text.shown[at + 1] == 'x' ? 4 : 8);
}

const std::vector<Output>& outputs() {
    static const std::vector<Output> table{
        {"tovrin_text",
         [](OutsideText& fixture, const HostileText& text) {
             const ProgramEnd end = fixture.run(TOVRIN_PROGRAM, {"status"});
             EXPECT_EQ(end.exitStatus, 0) << end.err;
             EXPECT_NE(end.out.find("\nVersion      " + text.shown + "\n"), std::string::npos)
                 << end.out;
             EXPECT_NE(end.out.find("\nAddress      " + text.shown + "\n"), std::string::npos);
             EXPECT_EQ(rawControlIn(end.out), std::nullopt) << end.out;
         }},
        {"tovrin_json",
         [](OutsideText& fixture, const HostileText& text) {
             const ProgramEnd end = fixture.run(TOVRIN_PROGRAM, {"status", "--json"});
             EXPECT_EQ(end.exitStatus, 0) << end.err;
             // JSON keeps the data: its own escapes carry the text exactly.
             EXPECT_EQ(field(end.out, "version"), text.raw) << end.out;
             for (const char c : end.out.substr(0, end.out.size() - 1)) {
                 EXPECT_GE(static_cast<unsigned char>(c), 0x20) << end.out;
             }
         }},
        {"tovrin_error",
         [](OutsideText& fixture, const HostileText& text) {
             const ProgramEnd end = fixture.run(TOVRIN_PROGRAM, {"player", "Nobody"});
             EXPECT_EQ(end.exitStatus, 1);
             EXPECT_EQ(end.out, "");
             EXPECT_EQ(end.err, "tovrin: No player " + text.shown + "\n");
         }},
        {"timeline_server",
         [](OutsideText& fixture, const HostileText& text) {
             const ProgramEnd end = fixture.run(TOVRIN_WIDGETS_PROGRAM, {"timeline", "server"});
             EXPECT_EQ(end.exitStatus, 0) << end.err;
             EXPECT_NE(end.out.find("\n  Version     " + text.shown + "\n"), std::string::npos)
                 << end.out;
             EXPECT_NE(end.out.find("\n  Address     " + text.shown + ":19132\n"),
                       std::string::npos);
             EXPECT_EQ(rawControlIn(end.out), std::nullopt) << end.out;
         }},
        {"timeline_player",
         [](OutsideText& fixture, const HostileText& text) {
             const ProgramEnd end =
                 fixture.run(TOVRIN_WIDGETS_PROGRAM, {"timeline", "player", "--name", "Steve"});
             EXPECT_EQ(end.exitStatus, 0) << end.err;
             EXPECT_NE(end.out.find("\n  Name        " + text.shown + "\n"), std::string::npos)
                 << end.out;
             EXPECT_NE(end.out.find("\n  Rank        " + text.shown + " (colour "),
                       std::string::npos);
             EXPECT_EQ(rawControlIn(end.out), std::nullopt) << end.out;
         }},
        {"bar_text",
         [](OutsideText& fixture, const HostileText& text) {
             const ProgramEnd end =
                 fixture.run(TOVRIN_WIDGETS_PROGRAM, {"bar", "player", "--name", "Steve"});
             EXPECT_EQ(end.exitStatus, 0) << end.err;
             EXPECT_TRUE(end.out.starts_with(onOneLine(text) + " · Elo ")) << end.out;
             EXPECT_EQ(end.out.find('\n'), end.out.size() - 1) << end.out;
             EXPECT_EQ(rawControlIn(end.out), std::nullopt) << end.out;
         }},
        {"bar_i3blocks",
         [](OutsideText& fixture, const HostileText& text) {
             const ProgramEnd end =
                 fixture.run(TOVRIN_WIDGETS_PROGRAM,
                             {"bar", "player", "--name", "Steve", "--format", "i3blocks"});
             EXPECT_EQ(end.exitStatus, 0) << end.err;
             EXPECT_TRUE(end.out.starts_with(onOneLine(text) + " · Elo ")) << end.out;
             EXPECT_EQ(std::ranges::count(end.out, '\n'), 3) << end.out;
             EXPECT_EQ(rawControlIn(end.out), std::nullopt) << end.out;
         }},
        {"bar_polybar",
         [](OutsideText& fixture, const HostileText& text) {
             const ProgramEnd end =
                 fixture.run(TOVRIN_WIDGETS_PROGRAM,
                             {"bar", "player", "--name", "Steve", "--format", "polybar"});
             EXPECT_EQ(end.exitStatus, 0) << end.err;
             EXPECT_NE(end.out.find("}●%{F-} " + onOneLine(text) + " · Elo "), std::string::npos)
                 << end.out;
             EXPECT_EQ(rawControlIn(end.out), std::nullopt) << end.out;
         }},
        {"bar_waybar",
         [](OutsideText& fixture, const HostileText& text) {
             const ProgramEnd end =
                 fixture.run(TOVRIN_WIDGETS_PROGRAM,
                             {"bar", "player", "--name", "Steve", "--format", "waybar"});
             EXPECT_EQ(end.exitStatus, 0) << end.err;
             EXPECT_TRUE(field(end.out, "text").starts_with(onOneLine(text) + " · Elo "))
                 << end.out;
             EXPECT_TRUE(field(end.out, "tooltip").starts_with(onOneLine(text) + "\nElo "))
                 << end.out;
             // Neither the JSON nor the texts inside it hold a raw control.
             EXPECT_EQ(rawControlIn(end.out), std::nullopt) << end.out;
             EXPECT_EQ(rawControlIn(field(end.out, "text"), ""), std::nullopt);
             EXPECT_EQ(rawControlIn(field(end.out, "tooltip")), std::nullopt);
         }},
        {"bar_waybar_server",
         [](OutsideText& fixture, const HostileText& text) {
             const ProgramEnd end =
                 fixture.run(TOVRIN_WIDGETS_PROGRAM, {"bar", "server", "--format", "waybar"});
             EXPECT_EQ(end.exitStatus, 0) << end.err;
             // The tooltip's lines are its own: one for the version, one for the address.
             EXPECT_EQ(field(end.out, "tooltip"),
                       "3 online now\nversion " + onOneLine(text) + "\n" + onOneLine(text))
                 << end.out;
             EXPECT_EQ(rawControlIn(end.out), std::nullopt) << end.out;
         }},
        {"terminal_renderer",
         [](OutsideText& fixture, const HostileText& text) {
             // Coloured although written to a pipe, so that the texts pass between colours.
             const ProgramEnd end =
                 fixture.run(TOVRIN_WIDGETS_PROGRAM,
                             {"render", "server", "--family", "systemMedium", "--color", "always"});
             EXPECT_EQ(end.exitStatus, 0) << end.err;
             EXPECT_EQ(rawControlIn(end.out, "\n", &colourEscape), std::nullopt) << end.out;
             // A line break is laid out as one; every other character shows.
             if (!text.breaksLine) {
                 EXPECT_NE(end.out.find(firstEscape(text)), std::string::npos) << end.out;
             }
         }},
        {"terminal_renderer_without_colour",
         [](OutsideText& fixture, const HostileText&) {
             const ProgramEnd end =
                 fixture.run(TOVRIN_WIDGETS_PROGRAM,
                             {"render", "server", "--family", "systemMedium"}, {"NO_COLOR=1"});
             EXPECT_EQ(end.exitStatus, 0) << end.err;
             EXPECT_EQ(rawControlIn(end.out), std::nullopt) << end.out;
         }},
        {"host_error",
         [](OutsideText& fixture, const HostileText& text) {
             const ProgramEnd end =
                 fixture.run(TOVRIN_WIDGETS_PROGRAM, {"render", "server", "--family", text.raw});
             EXPECT_EQ(end.exitStatus, 2);
             EXPECT_EQ(end.out, "");
             EXPECT_TRUE(end.err.starts_with(
                 "tovrin-widgets: --family takes systemSmall, systemMedium, accessoryCircular, "
                 "accessoryRectangular, accessoryInline or control, not \"" +
                 text.shown + "\"\n\nUsage: tovrin-widgets render KIND "))
                 << end.err;
             EXPECT_EQ(rawControlIn(end.err), std::nullopt) << end.err;
         }},
    };
    return table;
}

INSTANTIATE_TEST_SUITE_P(EveryOutput, OutsideText,
                         ::testing::Values("tovrin_text", "tovrin_json", "tovrin_error",
                                           "timeline_server", "timeline_player", "bar_text",
                                           "bar_i3blocks", "bar_polybar", "bar_waybar",
                                           "bar_waybar_server", "terminal_renderer",
                                           "terminal_renderer_without_colour", "host_error"),
                         [](const auto& test) { return std::string(test.param); });

/// Every JSON output of the two programs: how it is run, and where in its document the service's
/// (or the settings') hostile text lands, as JSON pointers.
struct JSONOutput {
    std::string_view name;
    std::function<ProgramEnd(OutsideText&, const HostileText&)> run;
    std::vector<std::string_view> pointers;
};

const std::vector<JSONOutput>& jsonOutputs() {
    static const std::vector<JSONOutput> table{
        {"tovrin_call",
         [](OutsideText& fixture, const HostileText&) {
             return fixture.run(TOVRIN_PROGRAM, {"player", "Steve", "--json"});
         },
         {"/player/name", "/player/rank/displayName"}},
        {"tovrin_store_items",
         [](OutsideText& fixture, const HostileText&) {
             auto arguments = fixture.storeOptions();
             arguments.insert(arguments.begin(), {"store", "items", "--json"});
             return fixture.run(TOVRIN_PROGRAM, arguments);
         },
         {"/categories/0/name", "/categories/0/items/0/name", "/categories/0/items/0/description"}},
        {"tovrin_store_purchases",
         [](OutsideText& fixture, const HostileText&) {
             auto arguments = fixture.storeOptions();
             arguments.insert(arguments.begin(), {"store", "purchases", "--json"});
             return fixture.run(TOVRIN_PROGRAM, arguments);
         },
         {"/0/buyer", "/0/item/name"}},
        {"tovrin_decode",
         [](OutsideText& fixture, const HostileText& text) {
             const std::string file =
                 fixture.file("status.json", *json::encode(hostileStatus(text)));
             return fixture.runAlone(TOVRIN_PROGRAM, {"decode", "NetworkStatus", file});
         },
         {"/version", "/address"}},
        {"tovrin_settings",
         [](OutsideText& fixture, const HostileText& text) {
             return fixture.run(TOVRIN_PROGRAM, {"settings", "--json"},
                                {"TOVRIN_PLAYER=" + text.raw});
         },
         {"/player/value"}},
        {"widgets_settings",
         [](OutsideText& fixture, const HostileText& text) {
             return fixture.run(TOVRIN_WIDGETS_PROGRAM, {"settings", "--json"},
                                {"TOVRIN_PLAYER=" + text.raw});
         },
         {"/player/value"}},
        {"timeline_server",
         [](OutsideText& fixture, const HostileText&) {
             return fixture.run(TOVRIN_WIDGETS_PROGRAM, {"timeline", "server", "--json"});
         },
         {"/entries/0/status/version", "/entries/0/status/address"}},
        {"timeline_player",
         [](OutsideText& fixture, const HostileText&) {
             return fixture.run(TOVRIN_WIDGETS_PROGRAM,
                                {"timeline", "player", "--name", "Steve", "--json"});
         },
         {"/entries/0/profile/player/name", "/entries/0/profile/player/rank/displayName"}},
        // The bundle's own texts only; in the table so that no JSON output is left unchecked.
        {"widgets_list",
         [](OutsideText& fixture, const HostileText&) {
             return fixture.runAlone(TOVRIN_WIDGETS_PROGRAM, {"list", "--json"});
         },
         {}},
    };
    return table;
}

class JSONOutputs : public OutsideText {};

/// JSON keeps the data: parsed, each string is the text exactly; and no character that a terminal
/// acts on stands raw in the document.
TEST_P(JSONOutputs, CarryTheTextExactlyWithNothingRawForTheTerminal) {
    const auto output = std::ranges::find(jsonOutputs(), GetParam(), &JSONOutput::name);
    ASSERT_NE(output, jsonOutputs().end());
    for (const HostileText& text : hostileTexts()) {
        SCOPED_TRACE(text.kind);
        serve(text);
        const ProgramEnd end = output->run(*this, text);
        EXPECT_EQ(end.exitStatus, 0) << end.err;
        EXPECT_EQ(rawControlIn(end.out), std::nullopt) << end.out;
        ASSERT_TRUE(end.out.ends_with("}\n") || end.out.ends_with("]\n")) << end.out;
        EXPECT_EQ(std::ranges::count(end.out, '\n'), 1) << end.out;
        simdjson::dom::parser parser;
        simdjson::dom::element document;
        ASSERT_EQ(parser.parse(end.out).get(document), simdjson::SUCCESS) << end.out;
        for (const std::string_view pointer : output->pointers) {
            std::string_view value;
            ASSERT_EQ(document.at_pointer(pointer).get(value), simdjson::SUCCESS)
                << pointer << " in " << end.out;
            EXPECT_EQ(value, text.raw) << pointer;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryJSONOutput, JSONOutputs,
                         ::testing::Values("tovrin_call", "tovrin_store_items",
                                           "tovrin_store_purchases", "tovrin_decode",
                                           "tovrin_settings", "widgets_settings", "timeline_server",
                                           "timeline_player", "widgets_list"),
                         [](const auto& test) { return std::string(test.param); });

/// The text outputs and status bars, which show the service's texts among their own words: how
/// each is run, and what it must show of a text that is too long, `cut` as the views cut it.
struct BoundedOutput {
    std::string_view name;
    const char* program;
    std::vector<std::string> arguments;
    std::function<std::vector<std::string>(const std::string& cut)> shows;
    /// Run with a terminal as its standard output, where tables are aligned and titled.
    bool atTerminal = false;
};

const std::vector<BoundedOutput>& boundedOutputs() {
    static const std::vector<BoundedOutput> table{
        {"tovrin_record",
         TOVRIN_PROGRAM,
         {"status"},
         [](const std::string& cut) -> std::vector<std::string> {
             return {"\nVersion      " + cut + "\n", "\nAddress      " + cut + "\n"};
         }},
        {"tovrin_nested_record",
         TOVRIN_PROGRAM,
         {"player", "Steve"},
         [](const std::string& cut) -> std::vector<std::string> {
             return {"\n  Name     " + cut + "\n", "\n  Rank     " + cut + "\n"};
         }},
        // Tables are tab-separated into a pipe, not fitted to a width: the cut bounds them.
        {"tovrin_table",
         TOVRIN_PROGRAM,
         {"store", "items"},
         [](const std::string& cut) -> std::vector<std::string> {
             return {"\n" + cut + "\t101\t" + cut + "\t4.99 EUR\t" + cut + "\n"};
         }},
        // At a terminal the table is fitted to its width, and its title is cut.
        {"tovrin_table_at_a_terminal",
         TOVRIN_PROGRAM,
         {"leaderboard", "sumo", "--limit", "1"},
         [](const std::string& cut) -> std::vector<std::string> {
             return {cut + ", ranked queue, season 7\r\n"};
         },
         true},
        {"timeline_server",
         TOVRIN_WIDGETS_PROGRAM,
         {"timeline", "server"},
         [](const std::string& cut) -> std::vector<std::string> {
             return {"\n  Version     " + cut + "\n", "\n  Address     " + cut + ":19132\n"};
         }},
        {"timeline_player",
         TOVRIN_WIDGETS_PROGRAM,
         {"timeline", "player", "--name", "Steve"},
         [](const std::string& cut) -> std::vector<std::string> {
             return {"\n  Name        " + cut + "\n", "\n  Rank        " + cut + " (colour "};
         }},
        {"bar_text",
         TOVRIN_WIDGETS_PROGRAM,
         {"bar", "player", "--name", "Steve"},
         [](const std::string& cut) -> std::vector<std::string> { return {cut + " · Elo "}; }},
        {"bar_i3blocks",
         TOVRIN_WIDGETS_PROGRAM,
         {"bar", "player", "--name", "Steve", "--format", "i3blocks"},
         [](const std::string& cut) -> std::vector<std::string> { return {cut + " · Elo "}; }},
        {"bar_polybar",
         TOVRIN_WIDGETS_PROGRAM,
         {"bar", "player", "--name", "Steve", "--format", "polybar"},
         [](const std::string& cut) -> std::vector<std::string> {
             return {"}●%{F-} " + cut + " · Elo "};
         }},
        {"bar_waybar",
         TOVRIN_WIDGETS_PROGRAM,
         {"bar", "player", "--name", "Steve", "--format", "waybar"},
         [](const std::string& cut) -> std::vector<std::string> {
             return {"{\"text\":\"" + cut + " · Elo ", "\"tooltip\":\"" + cut + "\\nElo "};
         }},
        {"bar_waybar_server",
         TOVRIN_WIDGETS_PROGRAM,
         {"bar", "server", "--format", "waybar"},
         [](const std::string& cut) -> std::vector<std::string> {
             return {"\\nversion " + cut + "\\n" + cut + "\""};
         }},
    };
    return table;
}

class BoundedOutputs : public OutsideText {};

/// A text of 100,000 characters (200,000 bytes) shows as its first 199 characters and "…", as in
/// the views, wherever it stands.
TEST_P(BoundedOutputs, CutALongTextAsTheViewsDo) {
    const auto output = std::ranges::find(boundedOutputs(), GetParam(), &BoundedOutput::name);
    ASSERT_NE(output, boundedOutputs().end());
    const auto repeated = [](std::string_view text, std::size_t times) {
        std::string out;
        for (std::size_t i = 0; i < times; ++i) {
            out += text;
        }
        return out;
    };
    const HostileText longText{"100,000 characters", repeated("ё", 100'000), "", false};
    serve(longText);
    auto arguments = output->arguments;
    if (arguments.front() == "store") {
        const auto store = storeOptions();
        arguments.insert(arguments.end(), store.begin(), store.end());
    }
    const ProgramEnd end = output->atTerminal ? runAtTerminal(output->program, arguments)
                                              : run(output->program, arguments);
    EXPECT_EQ(end.exitStatus, 0) << end.err;
    for (const std::string& shown : output->shows(repeated("ё", 199) + "…")) {
        EXPECT_NE(end.out.find(shown), std::string::npos) << shown.substr(0, 40);
    }
    EXPECT_EQ(end.out.find(repeated("ё", 200)), std::string::npos);
    // Far below the 200,000 bytes of the text itself, which stands in the output two or three
    // times.
    EXPECT_LT(end.out.size(), 20'000u) << end.out.size();
}

INSTANTIATE_TEST_SUITE_P(EveryTextOutput, BoundedOutputs,
                         ::testing::Values("tovrin_record", "tovrin_nested_record", "tovrin_table",
                                           "tovrin_table_at_a_terminal", "timeline_server",
                                           "timeline_player", "bar_text", "bar_i3blocks",
                                           "bar_polybar", "bar_waybar", "bar_waybar_server"),
                         [](const auto& test) { return std::string(test.param); });

} // namespace
} // namespace tovrin
