#include "tovrin/app/choices.hpp"
#include "tovrin/app/command_line.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tovrin::app {
namespace {

enum class Shade { red, blue };

const Valued<int>& countOption() {
    static const Valued<int> option(
        Option{"--count", "N", "how many"},
        [](std::string_view text) -> std::expected<int, std::string> {
            if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
                return std::unexpected("--count takes a whole number, not \"" + std::string(text) +
                                       "\"");
            }
            return std::stoi(std::string(text));
        });
    return option;
}

const Valued<Shade>& shadeOption() {
    static const Valued<Shade> option = choiceOption(
        "--shade", Choices<Shade>({{"red", Shade::red}, {"blue", Shade::blue}}), "the shade");
    return option;
}

const Flag loudOption("--loud", "say it loudly");

/// What `show` was given when it ran.
struct Shown {
    std::optional<int> count;
    std::optional<Shade> shade;
    bool loud = false;
};

/// A program whose `show` takes the three options, `other` none, and `misreads` reads --count,
/// which it does not take.
Program programSeeing(std::optional<Shown>& shown) {
    const auto reads = [&shown](const Invocation& invocation) -> Action {
        Shown seen{invocation.get(countOption()), invocation.get(shadeOption()),
                   invocation.given(loudOption)};
        return [&shown, seen] {
            shown = seen;
            return 0;
        };
    };
    return Program{
        .name = "prog",
        .version = "1",
        .summary = "A program.",
        .options = {loudOption},
        .commands =
            {
                Command{.name = "show",
                        .summary = "Show.",
                        .options = {countOption(), shadeOption()},
                        .programOptions = longNamesOf({loudOption}),
                        .run = reads},
                Command{.name = "other",
                        .summary = "Other.",
                        .run = [](const Invocation&) -> Action { return [] { return 0; }; }},
                Command{.name = "misreads", .summary = "Misreads.", .run = reads},
                checkOptionsCommand(),
            },
    };
}

struct Ending {
    int status;
    std::string out;
    std::string err;
};

Ending run(const Program& program, std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "prog");
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status =
        runCommandLine(program, static_cast<int>(arguments.size()), arguments.data());
    return Ending{status, ::testing::internal::GetCapturedStdout(),
                  ::testing::internal::GetCapturedStderr()};
}

TEST(TypedOptions, CommandsGetTheirValuesParsedOrTheCommandLineIsRefusedBeforeTheyRun) {
    const struct {
        std::vector<const char*> arguments;
        int status;
        std::optional<int> count;
        std::optional<Shade> shade;
        bool loud;
        std::string refusal; ///< the first line of standard error
    } cases[] = {
        {{"show"}, 0, std::nullopt, std::nullopt, false, ""},
        {{"show", "--count", "3", "--shade=blue", "--loud"}, 0, 3, Shade::blue, true, ""},
        {{"--loud", "show", "--count", "1", "--count", "12"}, 0, 12, std::nullopt, true, ""},
        {{"show", "--count", "x"},
         2,
         {},
         {},
         false,
         "prog: --count takes a whole number, not \"x\""},
        {{"show", "--count", "2x", "--count", "3"},
         2,
         {},
         {},
         false,
         "prog: --count takes a whole number, not \"2x\""},
        {{"show", "--shade", "teal"},
         2,
         {},
         {},
         false,
         "prog: --shade takes red or blue, not \"teal\""},
        {{"other", "--count", "3"}, 2, {}, {}, false, "prog: other takes no --count option"},
    };
    for (const auto& c : cases) {
        std::optional<Shown> shown;
        const Program program = programSeeing(shown);
        const Ending end = run(program, c.arguments);
        const std::string line = std::string(c.arguments.front()) + "…";
        EXPECT_EQ(end.status, c.status) << line << end.err;
        if (c.status != 0) {
            EXPECT_FALSE(shown) << line;
            EXPECT_EQ(end.err.substr(0, end.err.find('\n')), c.refusal) << line;
            EXPECT_NE(end.err.find("\n\nUsage: prog "), std::string::npos) << end.err;
            continue;
        }
        ASSERT_TRUE(shown) << line;
        EXPECT_EQ(shown->count, c.count) << line;
        EXPECT_EQ(shown->shade, c.shade) << line;
        EXPECT_EQ(shown->loud, c.loud) << line;
    }
}

TEST(TypedOptions, ReadingAnOptionTheCommandDoesNotTakeIsAProgrammingError) {
    std::optional<Shown> shown;
    const Program program = programSeeing(shown);
    const Ending misread = run(program, {"misreads"});
    EXPECT_EQ(misread.status, 1);
    EXPECT_FALSE(shown);
    EXPECT_EQ(misread.err,
              "prog: prog misreads reads --count, which its entry in the command table does not "
              "give it\n");

    // The check reads every command without running any, and names each that misreads.
    const Ending check = run(program, {"check-options"});
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out, "");
    EXPECT_EQ(check.err, misread.err);
    EXPECT_FALSE(shown);
}

TEST(TypedOptions, AChoiceOptionOffersItsValuesAndNamesThem) {
    EXPECT_EQ(shadeOption().entry().valueName, "red|blue");
    EXPECT_EQ(shadeOption().entry().choices, (std::vector<std::string>{"red", "blue"}));
    EXPECT_EQ(shadeOption().parse("blue"), Shade::blue);
    EXPECT_EQ(shadeOption().parse("Blue").error(), "--shade takes red or blue, not \"Blue\"");
}

} // namespace
} // namespace tovrin::app
