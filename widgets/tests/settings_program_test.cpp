// The settings as both programs read them: the user's file chooses the service, the store, the
// game server and the player of every command; a bad file stops the commands that need settings
// but not help or `settings`; `settings` shows and changes the file.
#include "support/child_program.hpp"
#include "support/settings_variables.hpp"
#include "support/temporary_folder.hpp"
#include "support/text_pattern.hpp"
#include "tovrin/app/setting_table.hpp"
#include "tovrin/demo/demo_service.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <simdjson.h>
#include <sstream>

namespace tovrin {
namespace {

using testing::ProgramEnd;

/// A user's config folder in a fresh folder, and the environment that names it (with no system
/// files and no TOVRIN_* variables of the test's own).
struct ConfigHome {
    testing::TemporaryFolder folder;

    std::filesystem::path file() const { return folder.path() / "tovrin" / "config.toml"; }
    void write(std::string_view text) const {
        std::filesystem::create_directories(file().parent_path());
        std::ofstream(file()) << text;
    }
    std::string read() const {
        std::ostringstream text;
        text << std::ifstream(file()).rdbuf();
        return text.str();
    }
    std::vector<std::string> environment(std::vector<std::string> more = {}) const {
        std::vector<std::string> variables = testing::withoutSettingsVariables();
        variables.insert(variables.end(),
                         {"XDG_CONFIG_HOME=" + folder.path().string(),
                          "XDG_CONFIG_DIRS=" + (folder.path() / "no-system").string()});
        variables.insert(variables.end(), more.begin(), more.end());
        return variables;
    }
};

std::string describe(const ProgramEnd& end) {
    return "exit " + std::to_string(end.exitStatus) + "\nout: " + end.out + "\nerr: " + end.err;
}

TEST(SettingsInThePrograms, TheUsersFileChoosesWhatEveryCommandTalksTo) {
    demo::DemoService service;
    const ConfigHome home;
    home.write("# written by the test\n"
               "service = \"" +
               service.baseURL() +
               "\"\n"
               "store = \"" +
               service.storeBaseURL() +
               "\"\n"
               "game-host = \"mc.example.org\"\n"
               "game-port = 25000\n"
               "player = \"Steve\"\n");
    const std::string checkoutPage =
        testing::TextPattern::literal(service.origin()) + "/store-platform/checkout/";
    const struct {
        std::string program;
        std::vector<std::string> arguments;
        std::string output; // a regular expression for the whole of standard output
        bool asksTheService;
    } cases[] = {
        {TOVRIN_WIDGETS_PROGRAM, {"bar", "server"}, "Tovrin · [0-9]+ online\n", true},
        {TOVRIN_WIDGETS_PROGRAM, {"bar", "player"}, "Steve · Elo [0-9]+ · #[0-9]+\n", true},
        {TOVRIN_WIDGETS_PROGRAM,
         {"bar", "player", "--name", "Pixel Knight"},
         "Pixel Knight · Elo [0-9]+ · #[0-9]+\n",
         true},
        {TOVRIN_WIDGETS_PROGRAM,
         {"play"},
         "minecraft://\\?addExternalServer=Tovrin%7Cmc\\.example\\.org:25000\n",
         false},
        {TOVRIN_WIDGETS_PROGRAM,
         {"bar", "play", "--format", "waybar"},
         ".*\"tooltip\":\"minecraft://\\?addExternalServer=Tovrin%7Cmc\\.example\\.org:25000\".*\n",
         false},
        {TOVRIN_PROGRAM, {"status"}, "Online +[0-9]+\n(.*\n)*", true},
        {TOVRIN_PROGRAM,
         {"store", "--shop", "418207", "purchases"},
         "Buyer\tItem\tName\nDiamondDuelist\t102\tMVP\n(.*\n)*",
         true},
        {TOVRIN_PROGRAM,
         {"store", "--shop", "418207", "checkout", "101", "Steve"},
         checkoutPage + "101/Steve\n",
         true},
        // The demo service brought by --demo wins over the file's service.
        {TOVRIN_WIDGETS_PROGRAM, {"--demo", "bar", "server"}, "Tovrin · [0-9]+ online\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
        service.resetCounters();
        const ProgramEnd end = testing::run(c.program, c.arguments, home.environment());
        EXPECT_EQ(end.exitStatus, 0) << describe(end);
        EXPECT_TRUE(testing::TextPattern(c.output).matchesWhole(end.out)) << describe(end);
        EXPECT_EQ(service.requestCount() > 0, c.asksTheService) << describe(end);
    }
}

TEST(SettingsInThePrograms, ABadSettingStopsTheCommandsButNotHelpOrSettings) {
    const ConfigHome home;
    home.write("player = \"Steve\"\nservice = \"api.example.org\"\n");
    const std::string place = home.file().string() + ":2:11";
    const std::string problem =
        place + ": service must be an http:// or https:// URL with a host, the service's API base "
                "(for example https://api.example.org/api/v1/), not \"api.example.org\"";
    const struct {
        std::string program;
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        int status;
        std::string out; // found in standard output
        std::string err; // found in standard error
    } cases[] = {
        {TOVRIN_WIDGETS_PROGRAM,
         {"bar", "server"},
         {},
         1,
         "",
         "tovrin-widgets: a setting cannot be used: " + problem},
        {TOVRIN_WIDGETS_PROGRAM, {"play"}, {}, 1, "", problem},
        {TOVRIN_PROGRAM, {"status"}, {}, 1, "", "tovrin: a setting cannot be used: " + problem},
        {TOVRIN_PROGRAM, {"store", "items"}, {}, 1, "", problem},
        {TOVRIN_WIDGETS_PROGRAM, {"--help"}, {}, 0, "Usage: tovrin-widgets", ""},
        {TOVRIN_WIDGETS_PROGRAM, {"bar", "--help"}, {}, 0, "Usage: tovrin-widgets", ""},
        {TOVRIN_PROGRAM, {"status", "--help"}, {}, 0, "Usage: tovrin status", ""},
        // Standard input is empty.
        {TOVRIN_PROGRAM, {"decode", "NetworkStatus"}, {}, 1, "", "not a valid"},
        {TOVRIN_PROGRAM, {"settings"}, {}, 1, "\ncannot use: " + problem + "\n", ""},
        {TOVRIN_WIDGETS_PROGRAM, {"settings", "path"}, {}, 0, home.file().string() + "\n", ""},
        // A bad variable is named, and beats nothing.
        {TOVRIN_WIDGETS_PROGRAM,
         {"play"},
         {"TOVRIN_GAME_PORT=99999"},
         1,
         "",
         "TOVRIN_GAME_PORT: game-port must be a port, a whole number from 1 to 65535, not "
         "\"99999\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const ProgramEnd end =
            testing::run(c.program, c.arguments, home.environment(c.environment));
        EXPECT_EQ(end.exitStatus, c.status) << describe(end);
        EXPECT_NE(end.out.find(c.out), std::string::npos) << describe(end);
        EXPECT_NE(end.err.find(c.err), std::string::npos) << describe(end);
    }
}

/// A URL with a user name or password would send them with every request (libcurl makes Basic
/// authentication of them): from an option, a variable, the file or `settings set`, it is refused
/// by name, never shown, and nothing is asked of the service.
TEST(SettingsInThePrograms, AURLWithAUserNameOrPasswordIsRefusedUnshownAndUnused) {
    demo::DemoService service;
    const ConfigHome home;
    const auto withPassword = [&](std::string_view url) {
        return "http://user:hunter2@" + std::string(url.substr(std::string_view("http://").size()));
    };
    const std::string badService = withPassword(service.baseURL());
    const std::string badStore = withPassword(service.storeBaseURL());
    const std::string badCheckout = withPassword(service.checkoutURL());
    const std::string userOnly = "http://hunter2@" + service.baseURL().substr(7);
    const std::string serviceProblem = "service must not hold a user name or password "
                                       "(\"user:password@\" before the host), which would go with "
                                       "every request; give the URL without them";
    const struct {
        std::string what;
        std::string program;
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        std::string file; // the settings file's text; none when empty
        int status;
        std::string said; // found in standard output or error
    } cases[] = {
        {"--service of tovrin-widgets",
         TOVRIN_WIDGETS_PROGRAM,
         {"timeline", "server", "--service", badService},
         {},
         "",
         2,
         "tovrin-widgets: --" + serviceProblem + "\n"},
        {"--service of tovrin",
         TOVRIN_PROGRAM,
         {"status", "--service", badService},
         {},
         "",
         2,
         "tovrin: --" + serviceProblem + "\n"},
        {"--service with a user name alone",
         TOVRIN_PROGRAM,
         {"status", "--service", userOnly},
         {},
         "",
         2,
         "tovrin: --" + serviceProblem + "\n"},
        {"--service of a scheme that is not http",
         TOVRIN_PROGRAM,
         {"status", "--service", "ftp://user:hunter2@example.org/"},
         {},
         "",
         2,
         "tovrin: --" + serviceProblem + "\n"},
        {"--store",
         TOVRIN_PROGRAM,
         {"store", "items", "--store", badStore},
         {},
         "",
         2,
         "tovrin: --store must not hold a user name or password"},
        {"--checkout",
         TOVRIN_PROGRAM,
         {"store", "checkout", "101", "Steve", "--service", service.baseURL(), "--checkout",
          badCheckout},
         {},
         "",
         2,
         "tovrin: --checkout must not hold a user name or password"},
        {"TOVRIN_SERVICE for the bar",
         TOVRIN_WIDGETS_PROGRAM,
         {"bar", "server"},
         {"TOVRIN_SERVICE=" + badService},
         "",
         1,
         "tovrin-widgets: a setting cannot be used: TOVRIN_SERVICE: " + serviceProblem},
        {"TOVRIN_STORE",
         TOVRIN_PROGRAM,
         {"store", "items"},
         {"TOVRIN_STORE=" + badStore},
         "",
         1,
         "TOVRIN_STORE: store must not hold a user name or password"},
        {"TOVRIN_CHECKOUT",
         TOVRIN_PROGRAM,
         {"store", "checkout", "101", "Steve"},
         {"TOVRIN_SERVICE=" + service.baseURL(), "TOVRIN_CHECKOUT=" + badCheckout},
         "",
         1,
         "TOVRIN_CHECKOUT: checkout must not hold a user name or password"},
        {"the file, for the timeline",
         TOVRIN_WIDGETS_PROGRAM,
         {"timeline", "player"},
         {},
         "service = \"" + badService + "\"\n",
         1,
         home.file().string() + ":1:11: " + serviceProblem},
        {"the file, for settings",
         TOVRIN_PROGRAM,
         {"settings"},
         {},
         "service = \"" + badService + "\"\n",
         1,
         "\ncannot use: " + home.file().string() + ":1:11: " + serviceProblem + "\n"},
        {"the file, for settings --json",
         TOVRIN_WIDGETS_PROGRAM,
         {"settings", "--json"},
         {},
         "service = \"" + badService + "\"\n",
         1,
         ":1:11: service must not hold a user name or password (\\\"user:password@\\\" before"},
        {"settings set",
         TOVRIN_PROGRAM,
         {"settings", "set", "service", badService},
         {},
         "",
         1,
         "tovrin: " + serviceProblem + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(home.file());
        if (!c.file.empty()) {
            home.write(c.file);
        }
        service.resetCounters();
        const ProgramEnd end =
            testing::run(c.program, c.arguments, home.environment(c.environment));
        EXPECT_EQ(end.exitStatus, c.status) << describe(end);
        EXPECT_NE((end.out + end.err).find(c.said), std::string::npos) << describe(end);
        EXPECT_EQ((end.out + end.err).find("hunter2"), std::string::npos) << describe(end);
        EXPECT_EQ(service.requestCount(), 0u) << describe(end);
        if (c.file.empty()) {
            EXPECT_FALSE(std::filesystem::exists(home.file()));
        }
    }
}

/// The words a bash completion script offers after `PROGRAM settings set`, from its table of
/// words.
std::string setWordsOf(const std::string& script, const std::string& program) {
    const std::string start = "  ['" + program + " settings set']='";
    const std::size_t at = script.find(start, script.find("_words=(\n"));
    if (at == std::string::npos) {
        return "";
    }
    const std::size_t from = at + start.size();
    return " " + script.substr(from, script.find('\'', from) - from) + " ";
}

TEST(SettingsInThePrograms, EverySettingIsReadShownAndDocumented) {
    // One row per setting: a value for the user's file and a stronger one for its variable, and
    // a setting the value needs beside it in the file.
    struct SettingCase {
        std::string_view key;
        std::string fileValue;
        std::string environmentValue;
        std::pair<std::string, std::string> alongside = {};
    };
    const SettingCase rows[] = {
        {"service", "http://127.0.0.1:8080/api/v1/", "http://127.0.0.1:8081/api/v1/"},
        {"store", "https://store.file.example", "https://store.environment.example"},
        {"checkout",
         "https://127.0.0.1/api/store/checkout",
         "http://127.0.0.1:9090/api/store/checkout",
         {"service", "http://127.0.0.1:8080/api/v1/"}},
        {"game-host", "file.example.org", "environment.example.org"},
        {"game-port", "25000", "25001"},
        {"player", "File Player", "Environment Player"},
    };
    std::map<std::string, std::string> pages;
    std::map<std::string, std::string> completions;
    std::map<std::string, std::string> helps;
    for (const std::string program : {TOVRIN_PROGRAM, TOVRIN_WIDGETS_PROGRAM}) {
        const ProgramEnd page = testing::run(program, {"manual-page"});
        const ProgramEnd completion = testing::run(program, {"completion", "bash"});
        const ProgramEnd help = testing::run(program, {"settings", "--help"});
        ASSERT_EQ(page.exitStatus + completion.exitStatus + help.exitStatus, 0)
            << describe(page) << describe(completion) << describe(help);
        pages[program] = page.out;
        completions[program] = setWordsOf(completion.out, program.substr(program.rfind('/') + 1));
        helps[program] = help.out;
    }
    for (const app::SettingDescription* setting : app::setting::all) {
        const std::string key(setting->name);
        const std::string variable(setting->variable);
        SCOPED_TRACE(key);
        const auto row = std::ranges::find(rows, setting->name, &SettingCase::key);
        ASSERT_NE(row, std::end(rows)) << "give the setting a row in this test";
        if (setting->buildDefault != nullptr) {
            EXPECT_EQ(setting->problemWith(setting->buildDefault(*setting)), std::nullopt);
        }
        for (const auto& [program, page] : pages) {
            EXPECT_NE(page.find(".TP\n\\fB" + variable + "\\fR\n"), std::string::npos) << program;
            const std::string words = completions[program];
            EXPECT_NE(words.find(" " + key + " "), std::string::npos) << program << words;
            for (const std::string_view choice : setting->choices) {
                EXPECT_NE(words.find(" " + std::string(choice) + " "), std::string::npos)
                    << program << words;
            }
            EXPECT_TRUE(testing::TextPattern("\n  " + testing::TextPattern::literal(key) +
                                             " +[^\n]*\\(" + variable + "\\)\n")
                            .occursIn(helps[program]))
                << program << helps[program];
        }

        const ConfigHome home;
        const auto set = [&](const std::string& name, const std::string& value) {
            const ProgramEnd end =
                testing::run(TOVRIN_PROGRAM, {"settings", "set", name, value}, home.environment());
            EXPECT_EQ(end.exitStatus, 0) << describe(end);
        };
        if (!row->alongside.first.empty()) {
            set(row->alongside.first, row->alongside.second);
        }
        set(key, row->fileValue);
        const auto shown = [&](std::vector<std::string> environment, const std::string& value,
                               const std::string& source) {
            const ProgramEnd end = testing::run(TOVRIN_WIDGETS_PROGRAM, {"settings", "--json"},
                                                home.environment(std::move(environment)));
            ASSERT_EQ(end.exitStatus, 0) << describe(end);
            simdjson::dom::parser parser;
            const simdjson::dom::element json = parser.parse(end.out);
            EXPECT_EQ(std::string_view(json[key]["value"]), value) << end.out;
            EXPECT_TRUE(std::string_view(json[key]["source"]).starts_with(source)) << end.out;
        };
        shown({}, row->fileValue, "file " + home.file().string() + ":");
        shown({variable + "=" + row->environmentValue}, row->environmentValue,
              "environment " + variable);
        const ProgramEnd listed = testing::run(TOVRIN_PROGRAM, {"settings"}, home.environment());
        EXPECT_EQ(listed.exitStatus, 0) << describe(listed);
        EXPECT_TRUE(testing::TextPattern("(^|\n)" + testing::TextPattern::literal(key) + " +" +
                                         testing::TextPattern::literal(row->fileValue) +
                                         " +file [^\n]+\n")
                        .occursIn(listed.out))
            << describe(listed);
    }
}

TEST(SettingsInThePrograms, SettingsSetShowsAndUnsetsThroughEitherProgram) {
    const ConfigHome home;
    const auto run = [&](const std::string& program, std::vector<std::string> arguments,
                         std::vector<std::string> more = {}) {
        return testing::run(program, arguments, home.environment(std::move(more)));
    };
    ProgramEnd end =
        run(TOVRIN_PROGRAM, {"settings", "set", "service", "http://127.0.0.1:8080/api/v1/"});
    ASSERT_EQ(end.exitStatus, 0) << describe(end);
    EXPECT_EQ(end.out, "Set service in " + home.file().string() + ".\n");
    // A value that starts with "-" follows "--", which ends the options.
    end = run(TOVRIN_WIDGETS_PROGRAM, {"settings", "set", "player", "-Dash-"});
    EXPECT_EQ(end.exitStatus, 2) << describe(end);
    EXPECT_TRUE(end.err.starts_with("tovrin-widgets: unknown option -Dash-\n")) << describe(end);
    end = run(TOVRIN_WIDGETS_PROGRAM, {"settings", "set", "player", "--", "-Dash-"});
    ASSERT_EQ(end.exitStatus, 0) << describe(end);

    // A refused value leaves the file as it was.
    const std::string before = home.read();
    end = run(TOVRIN_WIDGETS_PROGRAM, {"settings", "set", "game-port", "http"});
    EXPECT_EQ(end.exitStatus, 1) << describe(end);
    EXPECT_EQ(end.err, "tovrin-widgets: game-port must be a port, a whole number from 1 to 65535, "
                       "not \"http\"\n");
    EXPECT_EQ(home.read(), before);
    end = run(TOVRIN_PROGRAM, {"settings", "set", "colour", "blue"});
    EXPECT_EQ(end.exitStatus, 2) << describe(end);
    EXPECT_NE(end.err.find("no setting is called \"colour\""), std::string::npos);

    end =
        run(TOVRIN_WIDGETS_PROGRAM, {"settings", "--json"}, {"TOVRIN_STORE=https://shop.example"});
    ASSERT_EQ(end.exitStatus, 0) << describe(end);
    simdjson::dom::parser parser;
    const simdjson::dom::element json = parser.parse(end.out);
    EXPECT_EQ(std::string_view(json["service"]["value"]), "http://127.0.0.1:8080/api/v1/");
    EXPECT_EQ(std::string_view(json["service"]["source"]),
              "file " + home.file().string() + ":1:11");
    EXPECT_EQ(std::string_view(json["checkout"]["value"]),
              "http://127.0.0.1:8080/api/store/checkout");
    EXPECT_EQ(std::string_view(json["checkout"]["source"]), "follows the service");
    EXPECT_EQ(std::string_view(json["store"]["source"]), "environment TOVRIN_STORE");
    EXPECT_EQ(std::string_view(json["player"]["value"]), "-Dash-");
    EXPECT_EQ(std::string_view(json["game-port"]["source"]), "build");
    EXPECT_EQ(json["problems"].get_array().size(), 0u);

    end = run(TOVRIN_PROGRAM, {"settings"});
    ASSERT_EQ(end.exitStatus, 0) << describe(end);
    // Aligned: every source starts in the same column.
    const testing::TextPattern row("(^|\n)player +-Dash- +file " +
                                   testing::TextPattern::literal(home.file().string()) + ":2:10\n");
    EXPECT_TRUE(row.occursIn(end.out)) << end.out;
    std::set<std::size_t> sourceColumns;
    std::istringstream lines(end.out);
    for (std::string line; std::getline(lines, line);) {
        const auto sourceColumn =
            testing::TextPattern("[^ ]+ +(\\(not set\\)|[^ ]+) +").matchLengthAt(line, 0);
        ASSERT_TRUE(sourceColumn) << line;
        sourceColumns.insert(*sourceColumn);
    }
    EXPECT_EQ(sourceColumns.size(), 1u) << end.out;

    end = run(TOVRIN_PROGRAM, {"settings", "unset", "player"});
    EXPECT_EQ(end.exitStatus, 0) << describe(end);
    EXPECT_EQ(home.read(), "service = 'http://127.0.0.1:8080/api/v1/'\n");
}

} // namespace
} // namespace tovrin
