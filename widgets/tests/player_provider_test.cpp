/*
 * Runs the player widget's provider against a demo service owned by the fixture and checks the
 * entries it builds from two requests, one for the profile and one for the head image. The
 * fixture's timeline() builds a provider, waits for its callback and hands back the result, while
 * an observer on the service records each request for requests() to return. Providers are rebuilt
 * for each call but share the cache folder, session, credentials and task runner, so a profile
 * fetched by one call can answer a later one in the same test. Name trimming and the tap link are
 * tested without the service.
 */
#include "tovrin/demo/demo_service.hpp"
#include "tovrin/widgets/player_widget.hpp"
#include "tovrin/widgets/refresh_schedule.hpp"
#include "tovrin/widgets/whitespace.hpp"

#include <filesystem>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <random>

namespace tovrin::widgets {
namespace {

TEST(TrimHorizontalWhitespace, RemovesSpacesAndTabsButNotLineBreaks) {
    // Trimming covers Unicode spaces such as U+00A0 and U+3000 as well as ASCII ones, and stops at
    // the first other character: in " \nSteve\n " the outer spaces go and the line breaks stay. A
    // byte that is not valid UTF-8, as in "\xff ", is kept.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"  Steve  ", "Steve"},
        {"\tSteve\t", "Steve"},
        {"\u00a0\u2003Steve\u3000\u202f", "Steve"},
        {"Ste ve", "Ste ve"},
        {" \nSteve\n ", "\nSteve\n"},
        {"   ", ""},
        {"", ""},
        {"Żółw ", "Żółw"},
        {"\xff ", "\xff"},
    };
    for (const auto& [text, trimmed] : cases) {
        EXPECT_EQ(trimHorizontalWhitespace(text), trimmed) << text;
    }
}

TEST(PlayerWidget, TapLinkEncodesTheNameAsAPath) {
    // A slash passes through because the name is encoded as a path, while ? and # become %3F and
    // %23, since they would otherwise begin a query or a fragment. An empty name gives no link.
    const std::pair<std::string_view, std::optional<std::string>> cases[] = {
        {"Steve", "tovrinmc://player/Steve"},
        {"Iron Golem", "tovrinmc://player/Iron%20Golem"},
        {"a/b?c#d", "tovrinmc://player/a/b%3Fc%23d"},
        {"Ünal", "tovrinmc://player/%C3%9Cnal"},
        {"", std::nullopt},
    };
    for (const auto& [name, link] : cases) {
        EXPECT_EQ(PlayerWidget::tapLink(PlayerEntry{now(), std::string(name), {}, {}}), link);
    }
}

/// The demo service with every request it receives, a client of it and the host's tasks.
class PlayerProviderTest : public ::testing::Test {
protected:
    // The random suffix gives each fixture its own folder, so a test does not start with answers
    // cached by another.
    PlayerProviderTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("tovrin-player-test-" + std::to_string(std::random_device{}()))) {
        // Recording and reading both take the mutex, so the service may call this from a thread
        // other than the test's.
        service_.observe([this](const demo::RecordedRequest& request) {
            const std::lock_guard lock(mutex_);
            requests_.push_back(request);
        });
    }
    ~PlayerProviderTest() override { std::filesystem::remove_all(folder_); }

    PlayerProvider provider() {
        return PlayerProvider(std::make_shared<const APIClient>(service_.baseURL(), session_,
                                                                credentials_,
                                                                ResponseCache(folder_)),
                              tasks_, session_);
    }

    Timeline<PlayerEntry> timeline(std::string name) {
        // The callback writes to a promise on this stack frame, and the provider is a temporary.
        // Waiting within the same expression keeps both alive until the work is done; only then is
        // the result read.
        std::promise<Timeline<PlayerEntry>> answer;
        provider()
            .timeline(PlayerIntent{std::move(name)}, {},
                      [&](Timeline<PlayerEntry> result) { answer.set_value(std::move(result)); })
            .wait();
        return answer.get_future().get();
    }

    std::vector<demo::RecordedRequest> requests() {
        const std::lock_guard lock(mutex_);
        return requests_;
    }

    std::filesystem::path folder_;
    demo::DemoService service_;
    std::shared_ptr<HttpSession> session_ = std::make_shared<HttpSession>();
    std::shared_ptr<Credentials> credentials_ = std::make_shared<Credentials>();
    TaskRunner tasks_;
    std::mutex mutex_;
    std::vector<demo::RecordedRequest> requests_;
};

TEST_F(PlayerProviderTest, PlaceholderIsSteveWithoutARequest) {
    const PlayerEntry entry = provider().placeholder({});
    EXPECT_EQ(entry.name, "Steve");
    EXPECT_FALSE(entry.profile);
    EXPECT_FALSE(entry.head);
    EXPECT_TRUE(requests().empty());
}

TEST_F(PlayerProviderTest, FetchesTheTrimmedNamesProfileThenItsHead) {
    const Instant before = now();
    const auto result = timeline(" \u00a0Steve\t");
    ASSERT_EQ(result.entries.size(), 1u);
    const PlayerEntry& entry = result.entries[0];
    ASSERT_TRUE(entry.profile);
    EXPECT_EQ(entry.name, entry.profile->player.name);
    ASSERT_TRUE(entry.head);
    EXPECT_EQ(entry.head->width, 64);
    EXPECT_EQ(entry.head->height, 64);
    EXPECT_GE(entry.date, before);
    // With the next line this brackets the reload date: at least 1800 s after the entry's date and
    // at most 1800 s after the present moment.
    EXPECT_LE(entry.date, result.reloadAfter - Seconds{1800});
    EXPECT_LE(result.reloadAfter, now() + Seconds{1800});

    const auto sent = requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].path, "/api/v1/players/Steve");
    EXPECT_EQ(sent[1].path, "/api/v1/players/Steve/skin/head");
    EXPECT_EQ(sent[1].query, "size=64");
}

TEST_F(PlayerProviderTest, OnlySpacesMakeNoRequestAtAll) {
    for (const std::string name : {"", "   ", "\t\u3000"}) {
        const auto result = timeline(name);
        ASSERT_EQ(result.entries.size(), 1u);
        EXPECT_EQ(result.entries[0].name, "");
        EXPECT_FALSE(result.entries[0].profile);
        EXPECT_FALSE(result.entries[0].head);
    }
    EXPECT_TRUE(requests().empty());
}

TEST_F(PlayerProviderTest, ANameStaysOneSegmentInBothRequests) {
    // The slash becomes %2F here, unlike in the tap link, because a bare one would split the name
    // into two path segments. The head is still requested although no profile comes back.
    const auto result = timeline("Iron Golem/2");
    EXPECT_FALSE(result.entries[0].profile); // no such demo player
    EXPECT_EQ(result.entries[0].name, "Iron Golem/2");
    const auto sent = requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].path, "/api/v1/players/Iron%20Golem%2F2");
    EXPECT_EQ(sent[1].path, "/api/v1/players/Iron%20Golem%2F2/skin/head");
}

TEST_F(PlayerProviderTest, TheHeadGoesOutWithoutTokenOrAccept) {
    // Stored first, since a missing header proves something only when there is a token to send.
    EXPECT_TRUE(credentials_->store("session-token"));
    ASSERT_TRUE(timeline("Steve").entries[0].head);
    const auto sent = requests();
    ASSERT_EQ(sent.size(), 2u);
    // A profile needs no sign-in either: neither request carries the stored token.
    EXPECT_FALSE(sent[0].header("Authorization"));
    EXPECT_FALSE(sent[1].header("Authorization"));
    EXPECT_FALSE(sent[1].header("Accept"));
}

TEST_F(PlayerProviderTest, EachRequestMayFailAlone) {
    // A good head for a player without a profile.
    const auto steveHead = timeline("Steve").entries[0].head;
    ASSERT_TRUE(steveHead);
    demo::Reply missing;
    missing.status = 404;
    missing.body = R"({"title":"Not Found"})";
    // The canned answer applies to this exact path, so the longer head path still gets its image.
    service_.answer("/api/v1/players/Steve", missing);
    auto result = timeline("Steve");
    EXPECT_FALSE(result.entries[0].profile);
    EXPECT_EQ(result.entries[0].name, "Steve");
    ASSERT_TRUE(result.entries[0].head);
    EXPECT_EQ(*result.entries[0].head, *steveHead);

    // A profile with a head that is not an image.
    service_.clearAnswers();
    // This reply arrives, but its body cannot be decoded as an image, so the head stays empty
    // while the profile is unaffected.
    demo::Reply notAnImage;
    notAnImage.body = "<html>moved</html>";
    notAnImage.contentType = "text/html";
    service_.answer("/api/v1/players/Steve/skin/head", notAnImage);
    result = timeline("Steve");
    EXPECT_TRUE(result.entries[0].profile);
    EXPECT_FALSE(result.entries[0].head);

    // The service down: neither, and still a timeline.
    service_.stop();
    result = timeline("Steve");
    EXPECT_FALSE(result.entries[0].head);
    EXPECT_EQ(result.entries[0].name, "Steve");
}

TEST_F(PlayerProviderTest, EntriesSayWhereTheProfileCameFromAndWhetherToAskAgainSoon) {
    // The rows run in order on one service and one cache folder with no reset between them: the
    // stop in the fourth row holds for the last two as well. The third row yields no profile
    // although the first row cached one, so a 503 is not covered from the cache, while an
    // unreachable service is.
    const struct {
        const char* situation;
        std::string name;
        std::function<void(demo::DemoService&)> prepare;
        std::optional<AnswerOrigin::Source> source;
        bool profile;
        bool wantsRetry;
    } cases[] = {
        {"the service answers", "Steve", [](demo::DemoService&) {}, AnswerOrigin::Source::network,
         true, false},
        // An answer too: it stands until the reload date.
        {"the service knows no such player", "Nobody Atall", [](demo::DemoService&) {},
         AnswerOrigin::Source::network, false, false},
        {"the service fails", "Steve",
         [](demo::DemoService& service) {
             demo::Reply failing;
             failing.status = 503;
             service.answer("/api/v1/players/Steve", failing);
         },
         std::nullopt, false, true},
        // Steve's profile is cached from the first case.
        {"the service is down, the cache answers", "Steve",
         [](demo::DemoService& service) { service.stop(); }, AnswerOrigin::Source::cache, true,
         true},
        {"the service is down, nothing cached", "Pixel Knight", [](demo::DemoService&) {},
         std::nullopt, false, true},
        // Nothing was asked, so there is nothing to ask again.
        {"no player configured", " ", [](demo::DemoService&) {}, std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        c.prepare(service_);
        const Instant before = now();
        const PlayerEntry entry = timeline(c.name).entries.at(0);
        // transform() leaves a missing origin empty, so it compares equal to a row's nullopt.
        EXPECT_EQ(entry.origin.transform([](const AnswerOrigin& origin) { return origin.source; }),
                  c.source);
        if (entry.origin && entry.origin->isCached()) {
            // Written when the first case's answer arrived.
            ASSERT_TRUE(entry.origin->cachedAt);
            EXPECT_LT(*entry.origin->cachedAt, before);
        } else if (entry.origin) {
            EXPECT_FALSE(entry.origin->cachedAt);
        }
        EXPECT_EQ(entry.profile.has_value(), c.profile);
        // Having a profile does not settle this: a cached one still wants a retry, while an
        // unknown player, being an answer, does not.
        EXPECT_EQ(wantsRetry(entry), c.wantsRetry);
    }
}

} // namespace
} // namespace tovrin::widgets
