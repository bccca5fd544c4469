/*
 * Checks how settings are gathered from options, environment, the user's file, the system files
 * and the build, and how the user's file is changed. The tests share a fixture that holds a
 * scratch folder and a map used as the environment, so the settings do not depend on the variables
 * of the process. A test changes the map or writes a file and then loads anew. Loading collects
 * what is wrong in problems() and still returns; requireUsable() and the functions that change the
 * file throw SettingsError instead.
 */
#include "tovrin/app/settings.hpp"
#include "tovrin/app/settings_file.hpp"
#include "tovrin/build_settings.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace tovrin::app {
namespace {

namespace fs = std::filesystem;

/// A scratch folder holding a user's config folder and two system config folders, with the
/// environment that names them.
class SettingsFolders : public ::testing::Test {
protected:
    // The process id and the test's name keep tests that run at the same time apart, and the first
    // remove_all clears what an earlier run with the same id may have left. Just the root is made
    // here: the config folders do not exist until something writes into them, which
    // SetMakesTheFileAndItsFolder relies on.
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("tovrin-settings-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        variables_ = {
            {"HOME", (root_ / "home").string()},
            {"XDG_CONFIG_HOME", (root_ / "user").string()},
            {"XDG_CONFIG_DIRS", (root_ / "system1").string() + ":" + (root_ / "system2").string()}};
    }
    void TearDown() override { fs::remove_all(root_); }

    // The lookup reads variables_ when it is called, not when it is made, and holds a pointer to
    // the fixture, so it must not outlive the test. A name that is not in the map gives nullopt,
    // which is not the same as an empty value.
    EnvironmentLookup environment() const {
        return [this](std::string_view name) -> std::optional<std::string> {
            const auto found = variables_.find(std::string(name));
            return found == variables_.end() ? std::nullopt : std::optional(found->second);
        };
    }
    fs::path userFile() const { return root_ / "user" / "tovrin" / "config.toml"; }
    fs::path systemFile(int which) const {
        return root_ / ("system" + std::to_string(which)) / "tovrin" / "config.toml";
    }
    static void write(const fs::path& path, std::string_view text) {
        fs::create_directories(path.parent_path());
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // before anything loads it. Earlier content is replaced.
        std::ofstream(path) << text;
    }
    static std::string read(const fs::path& path) {
        std::ostringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }

    /// What the user's folder holds besides the lock that writers of the file take.
    std::set<std::string> namesBesideTheLock() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(userFile().parent_path())) {
            names.insert(entry.path().filename().string());
        }
        // Erasing a name that is not there does nothing, so this holds whether or not a lock was
        // taken. Any other leftover, such as a temporary file, stays in the set and fails the
        // comparison.
        names.erase(".config.toml.lock");
        return names;
    }

    fs::path root_;
    std::map<std::string, std::string> variables_;
};

// The sources overlap like stairs: the second system folder sets five settings, the first system
// folder three of them, the user's file two, and the environment and the option just the service.
// Each step therefore shows one source winning over all the weaker ones.
TEST_F(SettingsFolders, EachSettingComesFromItsStrongestSource) {
    write(systemFile(2), "service = \"https://sys2.example/api/v1/\"\n"
                         "store = \"https://store.sys2.example\"\n"
                         "game-host = \"sys2.example\"\n"
                         "game-port = 2\n"
                         "player = \"Sys Two\"\n");
    write(systemFile(1), "service = \"https://sys1.example/api/v1/\"\n"
                         "store = \"https://store.sys1.example\"\n"
                         "game-host = \"sys1.example\"\n");
    write(userFile(), "# mine\nservice = \"https://user.example/api/v1/\"\n"
                      "store = \"https://store.user.example\"\n");
    variables_["TOVRIN_SERVICE"] = "https://env.example/api/v1/";
    const auto settings =
        Settings::load({{&setting::service, "http://127.0.0.1:8080/api/v1/"}}, environment());
    ASSERT_EQ(settings.problems(), std::vector<std::string>{});

    const std::string user = userFile().string();
    const struct {
        const SettingDescription& setting;
        std::string value;
        SettingSource source;
        std::string place;
    } expected[] = {
        {setting::service, "http://127.0.0.1:8080/api/v1/", SettingSource::option, "--service"},
        {setting::store, "https://store.user.example", SettingSource::userFile, user + ":3:9"},
        {setting::checkout, "http://127.0.0.1:8080/api/store/checkout", SettingSource::service, ""},
        {setting::gameHost, "sys1.example", SettingSource::systemFile,
         systemFile(1).string() + ":3:13"},
        {setting::gamePort, "2", SettingSource::systemFile, systemFile(2).string() + ":4:13"},
        {setting::player, "Sys Two", SettingSource::systemFile, systemFile(2).string() + ":5:10"},
    };
    for (const auto& each : expected) {
        SCOPED_TRACE(each.setting.name);
        EXPECT_EQ(settings[each.setting].text, each.value);
        EXPECT_EQ(settings[each.setting].source, each.source);
        EXPECT_EQ(settings[each.setting].place, each.place);
    }
    // get() gives the value in the setting's own type, here a number, while text above holds it as
    // written.
    EXPECT_EQ(settings.get(setting::gamePort), 2);
    EXPECT_EQ(settings.get(setting::player), "Sys Two");
    EXPECT_FALSE(settings.isBuildService());

    // Without the option the environment gives the service; without both, the user's file.
    EXPECT_EQ(Settings::load({}, environment())[setting::service].place, "TOVRIN_SERVICE");
    variables_.erase("TOVRIN_SERVICE");
    EXPECT_EQ(Settings::load({}, environment())[setting::service].place, user + ":2:11");
}

// No file is written and the map holds no TOVRIN_ variable, so each setting falls through to the
// last source.
TEST_F(SettingsFolders, WithoutFilesTheBuildDecides) {
    const auto settings = Settings::load({}, environment());
    EXPECT_EQ(settings.problems(), std::vector<std::string>{});
    EXPECT_TRUE(settings.isBuildService());
    EXPECT_EQ(settings.get(setting::service), build_settings::apiBaseURL);
    EXPECT_EQ(settings.get(setting::store), build_settings::storeAPIBaseURL);
    EXPECT_EQ(settings.get(setting::checkout), build_settings::checkoutURL);
    EXPECT_EQ(settings.get(setting::gameHost), build_settings::gameServerHost);
    EXPECT_EQ(settings.get(setting::gamePort), build_settings::gameServerPort);
    // The build has no player to offer, so the value is absent, though the loop below still finds
    // the build as its source.
    EXPECT_EQ(settings.get(setting::player), std::nullopt);
    for (const SettingDescription* setting : settingDescriptions()) {
        EXPECT_EQ(settings[*setting].source, SettingSource::build) << setting->name;
    }
}

TEST_F(SettingsFolders, TheCheckoutFollowsTheServiceUnlessSetAsStrongly) {
    // Hosts are compared without regard to case or port: COMMUNITY.example:8443 counts as the host
    // of community.example.
    write(userFile(), "service = \"https://community.example/api/v1/\"\n"
                      "checkout = \"https://COMMUNITY.example:8443/api/store/checkout\"\n");
    auto settings = Settings::load({}, environment());
    EXPECT_EQ(settings.problems(), std::vector<std::string>{});
    EXPECT_EQ(settings.get(setting::checkout), "https://COMMUNITY.example:8443/api/store/checkout");

    // A stronger service takes its own checkout along.
    settings =
        Settings::load({{&setting::service, "https://other.example/api/v1/"}}, environment());
    // The file still names a checkout on community.example, but it is weaker than the option that
    // gives the service. It is passed over instead of being reported as a mismatch.
    EXPECT_EQ(settings.problems(), std::vector<std::string>{});
    EXPECT_EQ(settings.get(setting::checkout), "https://other.example/api/store/checkout");
    EXPECT_EQ(settings[setting::checkout].source, SettingSource::service);

    // A checkout as strong as the service must be on its host.
    variables_["TOVRIN_CHECKOUT"] = "https://elsewhere.example/api/store/checkout";
    settings = Settings::load({}, environment());
    ASSERT_EQ(settings.problems().size(), 1u);
    EXPECT_EQ(settings.problems()[0],
              "TOVRIN_CHECKOUT: checkout must be on the community service's host, "
              "community.example (service from file " +
                  userFile().string() +
                  ":1:11), not elsewhere.example; leave it unset to "
                  "follow the service");
    // Loading itself returned with the problem listed; the exception comes with the demand for
    // usable settings.
    EXPECT_THROW(settings.requireUsable(), SettingsError);
}

TEST_F(SettingsFolders, ABadValueNamesWhereItIsAndWhatIsExpected) {
    // The ports 0 and 65536 lie just outside the range 1 to 65535, and 80x shows that the whole
    // text has to be a number. A checkout fails on its scheme or on its path alone, and a name of
    // blanks is no name.
    const struct {
        std::string variable;
        std::string value;
        std::string problem;
    } cases[] = {
        {"TOVRIN_SERVICE", "api.example.org",
         "TOVRIN_SERVICE: service must be an http:// or https:// URL with a host"},
        {"TOVRIN_STORE", "ftp://store.example",
         "TOVRIN_STORE: store must be an http:// or https:// URL with a host"},
        {"TOVRIN_CHECKOUT", "http://api.tovrin.example/api/store/checkout",
         "TOVRIN_CHECKOUT: checkout must be an HTTPS URL whose path is /api/store/checkout"},
        {"TOVRIN_CHECKOUT", "https://api.tovrin.example/pay",
         "TOVRIN_CHECKOUT: checkout must be an HTTPS URL whose path is /api/store/checkout"},
        {"TOVRIN_GAME_HOST", "play..example", "TOVRIN_GAME_HOST: game-host must be a host name"},
        {"TOVRIN_GAME_HOST", "play.example/x", "TOVRIN_GAME_HOST: game-host must be a host name"},
        {"TOVRIN_GAME_PORT", "0", "TOVRIN_GAME_PORT: game-port must be a port"},
        {"TOVRIN_GAME_PORT", "65536", "TOVRIN_GAME_PORT: game-port must be a port"},
        {"TOVRIN_GAME_PORT", "80x", "TOVRIN_GAME_PORT: game-port must be a port"},
        {"TOVRIN_PLAYER", "  ", "TOVRIN_PLAYER: player must be a player's name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable + "=" + c.value);
        variables_[c.variable] = c.value;
        const auto settings = Settings::load({}, environment());
        // An ASSERT, because the lines below read the first problem and must not run on an empty
        // list. Exactly one is expected: a bad value is reported once and causes no further
        // complaint.
        ASSERT_EQ(settings.problems().size(), 1u);
        // Only the start of the message and the quoted value are fixed; the explanation between
        // them may change.
        EXPECT_TRUE(settings.problems()[0].starts_with(c.problem)) << settings.problems()[0];
        EXPECT_NE(settings.problems()[0].find("\"" + c.value + "\""), std::string::npos);
        // The bad value is not used: the next source gives the setting.
        const auto setting =
            std::ranges::find(settingDescriptions(), c.variable, &SettingDescription::variable);
        ASSERT_NE(setting, settingDescriptions().end());
        EXPECT_EQ(settings[**setting].source, SettingSource::build);
        // Without this the bad value would still be there in the next row and add a second
        // problem.
        variables_.erase(c.variable);
    }
    // Good values of the same settings pass.
    variables_["TOVRIN_GAME_PORT"] = "65535";
    variables_["TOVRIN_GAME_HOST"] = "127.0.0.1";
    // Nothing but the build gives the service here, so this checkout passes because it is on the
    // host of the build's service.
    variables_["TOVRIN_CHECKOUT"] = "https://api.tovrin.example/api/store/checkout";
    EXPECT_EQ(Settings::load({}, environment()).problems(), std::vector<std::string>{});
}

TEST_F(SettingsFolders, ABadFileNamesItsPathLineAndColumn) {
    const std::string path = userFile().string();
    // Built from the table of settings in its own order, so the expected message follows when a
    // setting is added.
    std::string settingKeys;
    for (const SettingDescription* setting : settingDescriptions()) {
        settingKeys += (settingKeys.empty() ? "" : ", ") + std::string(setting->name);
    }
    const struct {
        std::string text;
        std::string problem;
    } cases[] = {
        {"service = \"https://a.example/api/v1/\"\ngame-port = 25 00\n",
         path + ":2:16: Error while parsing key-value pair: expected a comment or whitespace, saw "
                "'0'"},
        {"player = \"Steve\"\ngame-port = 99999\n",
         path + ":2:13: game-port must be a port, a whole number from 1 to 65535, not \"99999\""},
        {"game-port = \"19132\"\n",
         path + ":1:13: game-port is written as an integer, not as a string"},
        {"\n  servce = \"https://a.example/\"\n",
         path + ":2:3: unknown setting \"servce\"; the settings are " + settingKeys},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        write(userFile(), c.text);
        const auto settings = Settings::load({}, environment());
        ASSERT_EQ(settings.problems().size(), 1u);
        EXPECT_EQ(settings.problems()[0], c.problem);
        // A try rather than EXPECT_THROW, because the message is checked too. ADD_FAILURE records
        // the failure without throwing, so the handler does not hide it.
        try {
            settings.requireUsable();
            ADD_FAILURE() << "a bad file was taken as usable";
        } catch (const SettingsError& error) {
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos);
        }
    }
}

TEST_F(SettingsFolders, SetAndUnsetChangeOneKeyAndKeepTheRest) {
    // Comments, an empty line and a blank after a value, so that a rewrite of the whole file from
    // its parsed values would show.
    const std::string original = "# my settings\n"
                                 "player = \"Steve\" \n"
                                 "\n"
                                 "# the game\n"
                                 "game-port = 19133\n";
    write(userFile(), original);
    ::chmod(userFile().c_str(), 0640);

    // The port and the player are in the file and change on their own lines; the service is not
    // and is added at the end. Texts are written in single quotes, in which TOML takes double
    // quotes as they are, and the port without quotes, as an integer.
    setUserSetting(setting::gamePort, "25565", environment());
    setUserSetting(setting::service, "http://127.0.0.1:8080/api/v1/", environment());
    setUserSetting(setting::player, "Pixel \"Knight\"", environment());
    EXPECT_EQ(read(userFile()), "# my settings\n"
                                "player = 'Pixel \"Knight\"'\n"
                                "\n"
                                "# the game\n"
                                "game-port = 25565\n"
                                "service = 'http://127.0.0.1:8080/api/v1/'\n");
    struct stat status {};
    ASSERT_EQ(::stat(userFile().c_str(), &status), 0);
    // The mode set before the changes survives them; the mask drops the bits that tell the type of
    // file.
    EXPECT_EQ(status.st_mode & 0777, 0640u);

    // What was written has to load again with the same values, the quotes inside the player's name
    // included.
    const auto settings = Settings::load({}, environment());
    EXPECT_EQ(settings.problems(), std::vector<std::string>{});
    EXPECT_EQ(settings.get(setting::player), "Pixel \"Knight\"");
    EXPECT_EQ(settings.get(setting::gamePort), 25565);
    EXPECT_EQ(settings.get(setting::service), "http://127.0.0.1:8080/api/v1/");

    // The result tells whether there was a line to remove, so a second call gives false and is no
    // error.
    EXPECT_TRUE(unsetUserSetting(setting::player, environment()));
    EXPECT_FALSE(unsetUserSetting(setting::player, environment()));
    EXPECT_EQ(read(userFile()), "# my settings\n"
                                "\n"
                                "# the game\n"
                                "game-port = 25565\n"
                                "service = 'http://127.0.0.1:8080/api/v1/'\n");
    // Nothing is left beside the file but its writers' lock.
    EXPECT_EQ(namesBesideTheLock(), std::set<std::string>{"config.toml"});
}

TEST_F(SettingsFolders, SetMakesTheFileAndItsFolder) {
    // If the folder were already there, the test would not show that setting a value makes it.
    ASSERT_FALSE(fs::exists(userFile().parent_path()));
    setUserSetting(setting::gameHost, "play.example.org", environment());
    EXPECT_EQ(read(userFile()), "game-host = 'play.example.org'\n");
    EXPECT_EQ(Settings::load({}, environment())[setting::gameHost].place,
              userFile().string() + ":1:13");
}

// A change is judged by the settings it would lead to, before the file is touched. The file starts
// with a service and a checkout on one host, so moving or removing either alone can break the
// pair.
TEST_F(SettingsFolders, ARefusedChangeLeavesTheFileAsItWas) {
    const std::string original = "service = \"https://community.example/api/v1/\"\n"
                                 "checkout = \"https://community.example/api/store/checkout\"\n";
    write(userFile(), original);
    const struct {
        // Kept as a function so that the change runs inside the try of the loop, not while the
        // table is built.
        std::function<void()> change;
        std::string problem;
    } cases[] = {
        {[&] { setUserSetting(setting::gamePort, "http", environment()); },
         "game-port must be a port"},
        {[&] { setUserSetting(setting::service, "https://other.example/api/v1/", environment()); },
         userFile().string() + ":2:12: checkout must be on the community service's host"},
        {[&] { unsetUserSetting(setting::service, environment()); },
         userFile().string() + ":1:12: checkout must be on the community service's host"},
        {[&] {
             setUserSetting(setting::checkout, "https://other.example/api/store/checkout",
                            environment());
         },
         userFile().string() + ":2:12: checkout must be on the community service's host"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        try {
            c.change();
            ADD_FAILURE() << "the change was made";
        } catch (const SettingsError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(c.problem)) << error.what();
        }
        // Compared after each row, which also shows that the next row starts from the same file.
        EXPECT_EQ(read(userFile()), original);
        EXPECT_EQ(namesBesideTheLock(), std::set<std::string>{"config.toml"});
    }

    // A file that is not TOML is not rewritten: its lines cannot be told apart.
    write(userFile(), "service = \n");
    EXPECT_THROW(setUserSetting(setting::player, "Steve", environment()), SettingsError);
    EXPECT_EQ(read(userFile()), "service = \n");
}

TEST_F(SettingsFolders, TheFilesFollowTheXDGVariables) {
    EXPECT_EQ(userSettingsFile(environment()), userFile());
    // The order is that of XDG_CONFIG_DIRS, strongest first. The extra parentheses keep the macro
    // from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(systemSettingsFiles(environment()), (std::vector{systemFile(1), systemFile(2)}));
    variables_.erase("XDG_CONFIG_HOME");
    // A relative entry is skipped and the absolute one after it is kept. Without XDG_CONFIG_HOME
    // the user's file is looked for under .config in HOME.
    variables_["XDG_CONFIG_DIRS"] = "relative:" + (root_ / "system2").string();
    EXPECT_EQ(userSettingsFile(environment()),
              root_ / "home" / ".config" / "tovrin" / "config.toml");
    EXPECT_EQ(systemSettingsFiles(environment()), std::vector{systemFile(2)});
    variables_.erase("XDG_CONFIG_DIRS");
    // With the variable unset the list falls back to /etc/xdg. Just the path is computed; nothing
    // is read from there.
    EXPECT_EQ(systemSettingsFiles(environment()),
              std::vector<fs::path>{"/etc/xdg/tovrin/config.toml"});
}

} // namespace
} // namespace tovrin::app
