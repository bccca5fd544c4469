// The host's loop and status-bar lines against the demo service.
#include "status_line.hpp"
#include "tovrin/demo/demo_service.hpp"
#include "tovrin/widgets/server_widget_view.hpp"
#include "watch_loop.hpp"

#include <fcntl.h>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <poll.h>
#include <random>
#include <simdjson.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace tovrin::host {
namespace {

/// A clock the test moves: each wait runs the next step of a script, which sets the time and
/// says how the wait ended.
class ScriptedClock final : public WatchClock {
public:
    using Step = std::function<Wake(Instant& now, std::optional<Instant> deadline)>;
    explicit ScriptedClock(std::vector<Step> steps) : steps_(std::move(steps)) {}

    Instant now() override { return now_; }
    // Runs one step per call and hands it `now_` by reference, so a step moves the clock by
    // assigning it; the deadline the loop asked for passes through unchanged for the step to use
    // or record.
    Wake waitUntil(std::optional<Instant> deadline) override {
        // A spent script answers stop, so a loop that waits more often than the test foresaw ends
        // and fails the counts instead of running forever. The backing-off test relies on this to
        // end.
        if (next_ == steps_.size()) {
            return Wake::stop;
        }
        return steps_[next_++](now_, deadline);
    }

private:
    // Starts at the real time; after that it moves when a step assigns it.
    Instant now_ = tovrin::now();
    std::vector<Step> steps_;
    std::size_t next_ = 0;
};

// Gives each test its own demo service, a client of that service with a response cache in a folder
// of its own, and a runner for the provider's tasks.
class HostTest : public ::testing::Test {
protected:
    // The random number in the folder's name keeps test processes that run at once from sharing a
    // cache, where one could find the other's answers.
    HostTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("tovrin-host-test-" + std::to_string(std::random_device{}()))),
          client_(std::make_shared<const APIClient>(
              service_.baseURL(), std::make_shared<HttpSession>(), std::make_shared<Credentials>(),
              ResponseCache(folder_))) {}
    ~HostTest() override { std::filesystem::remove_all(folder_); }

    // Asks the provider for one timeline and turns its callback into a plain return value. The
    // callback writes to a local promise by reference, so this must wait for the task before
    // returning. It keeps the first entry and the reload date, and needs a timeline with at least
    // one entry.
    HostedTimeline serverTimeline() {
        const widgets::ServerProvider provider(client_, tasks_);
        std::promise<widgets::Timeline<widgets::ServerEntry>> answer;
        provider
            .getTimeline({},
                         [&](widgets::Timeline<widgets::ServerEntry> timeline) {
                             // A second call of the callback would throw here, since a promise
                             // takes one value; no call at all would leave the get() below
                             // blocked.
                             answer.set_value(std::move(timeline));
                         })
            .wait();
        auto timeline = answer.get_future().get();
        return {timeline.entries.front(), timeline.reloadAfter};
    }

    // The order of these members matters: `client_` reads `service_` and `folder_` while it is
    // built, so both stay above it. Destruction runs the other way, so `tasks_` goes while the
    // client and the service still exist.
    demo::DemoService service_;
    std::filesystem::path folder_;
    std::shared_ptr<const APIClient> client_;
    widgets::TaskRunner tasks_;
};

// Five scripted waits give three requests: one at the start, one when the clock reaches the first
// reload date, one when the fourth wait returns reload. The first two waits end early and must
// lead to no request, and the fifth stops the loop.
TEST_F(HostTest, WatchAsksAgainOnlyAtTheReloadDateOrWhenWokenAndDrawsEveryTimeline) {
    std::vector<Instant> asked; // the clock's time of each request
    std::vector<std::optional<Instant>> reloads;
    int shown = 0;
    ScriptedClock* clockSeen = nullptr;
    ScriptedClock clock({
        // Woken well before the reload date: no new request.
        [](Instant& now, std::optional<Instant> deadline) {
            // The wait says deadline although 450 s are left, so the loop has to compare the clock
            // with the reload date itself and not go by the reason for waking.
            now = *deadline - Seconds{450};
            return Wake::deadline;
        },
        // Just before it: still none.
        [](Instant& now, std::optional<Instant> deadline) {
            now = *deadline - Seconds{0.5};
            return Wake::deadline;
        },
        // At the reload date: one new request.
        [](Instant& now, std::optional<Instant> deadline) {
            now = *deadline;
            return Wake::deadline;
        },
        // SIGUSR1 long before the next date: a request at once.
        [](Instant& now, std::optional<Instant> deadline) {
            now = *deadline - Seconds{800};
            return Wake::reload;
        },
        // SIGTERM: the loop ends.
        [](Instant&, std::optional<Instant>) { return Wake::stop; },
    });
    clockSeen = &clock;
    const int status = watch(
        [&] {
            asked.push_back(clockSeen->now());
            HostedTimeline timeline = serverTimeline();
            reloads.push_back(timeline.reloadAfter);
            return timeline;
        },
        [&](const HostedTimeline& timeline) {
            ++shown;
            EXPECT_TRUE(std::get<widgets::ServerEntry>(timeline.entry).status);
            return 0;
        },
        clock);
    EXPECT_EQ(status, 0);
    // Stops the test here when the count is wrong, because the lines below index into `asked` and
    // `reloads`.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(shown, 3);
    // As many requests reached the service as timelines were asked for, so none was fetched twice
    // or taken from the cache.
    EXPECT_EQ(service_.requestCount(), 3u);
    EXPECT_GE(asked[1], *reloads[0]);
    EXPECT_LT(asked[2], *reloads[1]); // the reload that SIGUSR1 asked for
}

TEST(Watch, AsksSoonerWhileTheEntryHasNoFreshAnswerBackingOffFromTheFirstRetry) {
    // Three timelines without an answer, then one with: the waits end 2, 4 and 8 s after each
    // of the first three, then at the fourth's reload date.
    std::vector<std::optional<Instant>> deadlines;
    // Notes the deadline the loop chose and jumps straight to it, so each wait counts as fully
    // elapsed and the whole schedule runs without real waiting.
    const auto toDeadline = [&deadlines](Instant& now, std::optional<Instant> deadline) {
        deadlines.push_back(deadline);
        now = *deadline;
        return Wake::deadline;
    };
    // Four steps allow five requests: the first, and one after each wait. The fifth wait finds the
    // script spent and stops the loop, so it leaves no entry in `deadlines`.
    ScriptedClock clock({toDeadline, toDeadline, toDeadline, toDeadline});
    std::vector<Instant> asked;
    const int status = watch(
        [&] {
            asked.push_back(clock.now());
            // Counted after the push above, so this is true for the fourth request alone. The
            // timeline's last field is its opposite and makes the loop retry sooner than the 900 s
            // reload date.
            const bool answered = asked.size() == 4;
            return HostedTimeline{widgets::ServerEntry{clock.now(), {}, {}},
                                  clock.now() + Seconds{900}, !answered};
        },
        [](const HostedTimeline&) { return 0; }, clock, Seconds{2});
    EXPECT_EQ(status, 0);
    ASSERT_EQ(asked.size(), 5u);
    ASSERT_EQ(deadlines.size(), 4u);
    EXPECT_EQ(deadlines[0], asked[0] + Seconds{2});
    EXPECT_EQ(deadlines[1], asked[1] + Seconds{4});
    EXPECT_EQ(deadlines[2], asked[2] + Seconds{8});
    // With an answer the wait is the full 900 s, not the 16 s that another doubling would give.
    EXPECT_EQ(deadlines[3], asked[3] + Seconds{900});
}

/// Standard error on a pipe that the test reads as the program writes, until destroyed.
class StandardErrorPipe {
public:
    // Keeps a copy of the real standard error, then puts the pipe's writing end in its place. The
    // spare writing end is closed, leaving descriptor 2 as this process's one way into the pipe.
    StandardErrorPipe() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe2() failed");
        }
        reading_ = ends[0];
        saved_ = ::dup(STDERR_FILENO);
        ::dup2(ends[1], STDERR_FILENO);
        ::close(ends[1]);
    }
    // Standard error is put back before the reading end closes; in the other order a write in
    // between would hit a pipe without a reader and raise SIGPIPE.
    ~StandardErrorPipe() {
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        ::close(reading_);
    }
    // A copy would restore and close the same descriptors a second time, by when their numbers may
    // belong to something else.
    StandardErrorPipe(const StandardErrorPipe&) = delete;
    StandardErrorPipe& operator=(const StandardErrorPipe&) = delete;

    /// The next line written, without its newline; what came when nothing more arrives for a
    /// minute (which guards against a hang and nothing else).
    std::string nextLine() {
        // Reads one byte at a time so that nothing past the newline is taken from the pipe; a
        // larger read could swallow the start of the next line and make holdsMore() answer
        // wrongly.
        std::string line;
        char c = 0;
        while (c != '\n') {
            pollfd watched{reading_, POLLIN, 0};
            if (::poll(&watched, 1, 60'000) <= 0 || ::read(reading_, &c, 1) != 1) {
                return line;
            }
            line += c;
        }
        // The loop ends only after a newline was appended, so the line is never empty here.
        line.pop_back();
        return line;
    }
    /// Whether anything was written that has not been read.
    bool holdsMore() const {
        // A timeout of 0 makes poll() return at once: this sees what has been written so far and
        // does not wait for more, so call it after the work that might write has ended.
        pollfd watched{reading_, POLLIN, 0};
        return ::poll(&watched, 1, 0) > 0;
    }

private:
    int reading_ = -1;
    int saved_ = -1;
};

TEST_F(HostTest, ProgressGoesToStandardErrorOnlyWhenTheServiceIsSlow) {
    const ServiceChoice service(client_);
    auto widget = HostedWidget::make("server", std::nullopt, service);
    ASSERT_TRUE(widget);
    {
        // An answer within the patience prints nothing; a minute of it, so no load can make a
        // quick answer late.
        StandardErrorPipe errors;
        EXPECT_TRUE(
            std::get<widgets::ServerEntry>(widget->timeline({}, std::chrono::minutes(1))->entry)
                .status);
        EXPECT_FALSE(errors.holdsMore());
    }

    // The service holds the answer until the note is out, however long the patience takes.
    std::promise<void> noted;
    // A shared future can be copied into the observer and waited on by every request, where a
    // plain future could be neither copied nor read twice.
    const std::shared_future<void> released = noted.get_future().share();
    service_.observe([released](const demo::RecordedRequest&) { released.wait(); });
    StandardErrorPipe errors;
    // Runs on a thread of its own because the call cannot return until the service is released,
    // which this thread does only after reading the note.
    auto timeline = std::async(
        std::launch::async, [&] { return widget->timeline({}, std::chrono::milliseconds(100)); });
    const std::string note = errors.nextLine();
    // Must come before timeline.get(), which would otherwise wait for an answer that the service
    // is still holding. If no note came, nextLine() has given up after its minute and the test
    // fails here without hanging.
    noted.set_value();
    EXPECT_EQ(note, "tovrin-widgets: waiting for " + service_.baseURL() + " …");
    EXPECT_TRUE(std::get<widgets::ServerEntry>(timeline.get()->entry).status);
    EXPECT_FALSE(errors.holdsMore());
}

// The element returned points into the parser's own storage, and the next parse with the same
// parser overwrites it. Read every field needed from one line before parsing another.
simdjson::dom::element parsed(simdjson::dom::parser& parser, const std::string& line) {
    EXPECT_TRUE(line.ends_with("\n"));
    EXPECT_EQ(line.find('\n'), line.size() - 1); // one object per line
    simdjson::dom::element element;
    EXPECT_EQ(parser.parse(line).get(element), simdjson::SUCCESS) << line;
    return element;
}

// Returns a copy, so the text outlives the parser's next use. A missing key or a value that is not
// a string fails the test and gives an empty string.
std::string field(simdjson::dom::element object, const char* key) {
    std::string_view value;
    EXPECT_EQ(object[key].get(value), simdjson::SUCCESS) << key;
    return std::string(value);
}

/// The format the command line names `name`.
BarFormat barFormat(std::string_view name) {
    const auto format = barFormats().find(name);
    EXPECT_TRUE(format) << name;
    // An unknown name has already failed the test above; the default format merely lets the
    // remaining checks run.
    return format.value_or(defaultBarFormat());
}

TEST_F(HostTest, WaybarLinesAreJsonWithTextTooltipAndClass) {
    simdjson::dom::parser parser;
    const HostedTimeline timeline = serverTimeline();
    const auto& status = *std::get<widgets::ServerEntry>(timeline.entry).status;
    const auto line = parsed(parser, formatted(statusLine(timeline.entry), barFormat("waybar")));
    EXPECT_EQ(field(line, "text"), "Tovrin · " + std::to_string(*status.online) + " online");
    EXPECT_EQ(field(line, "tooltip"), std::to_string(*status.online) + " online now\nversion " +
                                          *status.version + "\n" + status.address);
    EXPECT_EQ(field(line, "class"), "online");

    const auto offline =
        parsed(parser, formatted(statusLine(widgets::ServerEntry{now(), {}}), barFormat("waybar")));
    EXPECT_EQ(field(offline, "text"), "Tovrin · offline"); // unreachable: no count to show
    EXPECT_EQ(field(offline, "class"), "offline");

    // A name with quotes, a backslash and a line break stays one JSON line.
    const auto odd =
        parsed(parser, formatted(statusLine(widgets::PlayerEntry{now(), "a\"b\\c\nd", {}, {}}),
                                 barFormat("waybar")));
    // JSON escaping brings the quote and the backslash back unchanged, while the line break has
    // become a space. The dashes stand where the Elo and the place would be, as this entry has no
    // profile.
    EXPECT_EQ(field(odd, "text"), "a\"b\\c d · Elo — · —");
    EXPECT_EQ(field(odd, "class"), "offline");
    const auto unconfigured =
        parsed(parser,
               formatted(statusLine(widgets::PlayerEntry{now(), "", {}, {}}), barFormat("waybar")));
    // An empty name is told apart from a named player without a profile, whose class above is
    // offline.
    EXPECT_EQ(field(unconfigured, "class"), "unconfigured");
}

TEST(StatusLine, PolybarAndI3blocksCannotBeSteeredByData) {
    const StatusLine line{"%{A1:rm -rf ~:}x%{A}", "1", "", "online"};
    const std::string polybar = formatted(line, barFormat("polybar"));
    EXPECT_EQ(polybar.find("%{A"), std::string::npos);
    // The percent sign that came with the text turns into its full-width form, so `%{A1:` is no
    // longer a polybar tag; the two colour tags written by the format itself keep the plain sign.
    EXPECT_EQ(polybar, "%{F#5FD98B}●%{F-} ％{A1:rm -rf ~:}x％{A}\n");
    // This format gives text, short text and colour a line each, so a line break kept inside the
    // text would push "1" and the colour onto the wrong lines.
    EXPECT_EQ(formatted({"a\nb", "1", "", "offline"}, barFormat("i3blocks")), "a b\n1\n#8A968A\n");
}

// Each format shows staleness in its own way: waybar changes the class, i3blocks the colour,
// polybar colours the text along with the dot, and plain text gains "(cached)".
TEST(StatusLine, EachFormatWritesAFreshAndAStaleLine) {
    const StatusLine fresh{"Tovrin · 37 online", "37", "37 online now", "online"};
    StatusLine stale = fresh;
    stale.stale = true;
    const struct {
        std::string_view format;
        const char* fresh;
        const char* stale;
        const char* followedFresh; ///< with --follow, when the format writes another form
    } cases[] = {
        {"waybar",
         "{\"text\":\"Tovrin · 37 online\",\"tooltip\":\"37 online now\",\"class\":\"online\"}\n",
         "{\"text\":\"Tovrin · 37 online\",\"tooltip\":\"37 online now\",\"class\":\"stale\"}\n",
         nullptr},
        {"i3blocks", "Tovrin · 37 online\n37\n#5FD98B\n", "Tovrin · 37 online\n37\n#34724A\n",
         "{\"full_text\":\"Tovrin · 37 online\",\"short_text\":\"37\",\"color\":\"#5FD98B\"}\n"},
        {"polybar", "%{F#5FD98B}●%{F-} Tovrin · 37 online\n",
         "%{F#34724A}● Tovrin · 37 online%{F-}\n", nullptr},
        {"text", "Tovrin · 37 online\n", "Tovrin · 37 online (cached)\n", nullptr},
    };
    std::vector<std::string> tested;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        tested.emplace_back(c.format);
        const BarFormat format = barFormat(c.format);
        EXPECT_EQ(formatted(fresh, format), c.fresh);
        EXPECT_EQ(formatted(stale, format), c.stale);
        // A null `followedFresh` means that following changes nothing, so the ordinary fresh line
        // is expected again.
        EXPECT_EQ(formatted(fresh, followedFormat(format)),
                  c.followedFresh != nullptr ? c.followedFresh : c.fresh);
        EXPECT_NE(barFormatsHelp().find(format.help), std::string::npos);
    }
    // Compares the names in order, so a format added to the program without a row above, or listed
    // in another order, fails here.
    EXPECT_EQ(tested, barFormats().names()) << "every format has a row here, in the help's order";
    EXPECT_EQ(defaultBarFormat().name, "text");
}

/// A profile with Elo 1480, place 12, 30 wins and 9 losses, and the presence given.
PlayerProfile steve(std::optional<bool> online, bool banned = false) {
    PlayerProfile profile;
    profile.player.name = "Steve";
    profile.player.banned = banned;
    profile.presence.online = online;
    profile.ranked.elo = 1480;
    profile.ranked.place = 12;
    profile.ranked.wins = 30;
    profile.ranked.losses = 9;
    return profile;
}

// Without a count this is an answer saying that the game server is offline, which differs from an
// entry with no status at all. The version stays unset, so the tooltips expected below have no
// version line.
NetworkStatus serverStatus(std::optional<std::int64_t> online) {
    NetworkStatus status;
    status.online = online;
    status.maxPlayers = 500;
    status.address = "play.tovrin.example";
    return status;
}

TEST(StatusLine, SaysWhatTheAnswerSaysAndMarksCachedFiguresStaleInEveryFormat) {
    // The tooltip prints the cached answer's date as a local time, so the zone is fixed to get
    // 03:00 on any machine. The setting lasts for the rest of the process.
    ASSERT_EQ(::setenv("TZ", "UTC", 1), 0);
    ::tzset();
    const Instant date = instantFromSeconds(1767322800); // 2026-01-02T03:00:00Z
    const auto cached = AnswerOrigin::cache(instantFromSeconds(1767322800));
    const std::string since = "from the cache: no answer from the service since 2026-01-02 03:00";
    const struct {
        const char* situation;
        AnyEntry entry;
        const char* text;
        const char* waybarClass;
        const char* colour; ///< i3blocks' and polybar's
        std::string tooltipEnd;
    } cases[] = {
        {"server reachable", widgets::ServerEntry{date, serverStatus(37), AnswerOrigin::network()},
         "Tovrin · 37 online", "online", "#5FD98B", "37 online now\nplay.tovrin.example"},
        {"game server offline, as the service says",
         widgets::ServerEntry{date, serverStatus(std::nullopt), AnswerOrigin::network()},
         "Tovrin · offline", "offline", "#8A968A", "the server is offline\nplay.tovrin.example"},
        {"no answer from the service", widgets::ServerEntry{date, std::nullopt, std::nullopt},
         "Tovrin · offline", "offline", "#8A968A",
         "no answer from the service\n" + widgets::ServerWidgetView::defaultGameServerHost()},
        {"server figures from the cache", widgets::ServerEntry{date, serverStatus(37), cached},
         "Tovrin · 37 online", "stale", "#34724A", "play.tovrin.example\n" + since},
        {"player online",
         widgets::PlayerEntry{date, "Steve", steve(true), nullptr, AnswerOrigin::network()},
         "Steve · Elo 1480 · #12", "online", "#5FD98B", "#12 30W 9L\nonline now"},
        {"player offline",
         widgets::PlayerEntry{date, "Steve", steve(false), nullptr, AnswerOrigin::network()},
         "Steve · Elo 1480 · #12", "offline", "#8A968A", "#12 30W 9L\noffline"},
        {"player banned, though on the server",
         widgets::PlayerEntry{date, "Steve", steve(true, true), nullptr, AnswerOrigin::network()},
         "Steve · Elo 1480 · #12", "offline", "#8A968A", "#12 30W 9L\nbanned"},
        {"player unknown to the service",
         widgets::PlayerEntry{date, "Nobody", std::nullopt, nullptr, AnswerOrigin::network()},
         "Nobody · Elo — · —", "offline", "#8A968A", "—\nthe service knows no such player"},
        {"player profile from the cache",
         widgets::PlayerEntry{date, "Steve", steve(true), nullptr, cached},
         "Steve · Elo 1480 · #12", "stale", "#34724A", "online now\n" + since},
    };
    simdjson::dom::parser parser;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        const StatusLine line = statusLine(c.entry);
        // Taken from the expected class, not from the line under test, so a line wrongly marked
        // stale or fresh fails in the other formats too.
        const bool stale = std::string_view(c.waybarClass) == "stale";

        const auto waybar = parsed(parser, formatted(line, barFormat("waybar")));
        EXPECT_EQ(field(waybar, "text"), c.text);
        EXPECT_EQ(field(waybar, "class"), c.waybarClass);
        // Rows give only the end of the tooltip; the player rows and the cached ones leave out
        // what comes before it.
        EXPECT_TRUE(field(waybar, "tooltip").ends_with(c.tooltipEnd)) << field(waybar, "tooltip");

        const std::string text = c.text;
        EXPECT_EQ(formatted(line, barFormat("text")), text + (stale ? " (cached)\n" : "\n"));
        EXPECT_EQ(formatted(line, barFormat("polybar")),
                  stale ? "%{F" + std::string(c.colour) + "}● " + text + "%{F-}\n"
                        : "%{F" + std::string(c.colour) + "}●%{F-} " + text + "\n");
        // Checks the first and the last line; the short text between them is not compared here.
        const std::string i3blocks = formatted(line, barFormat("i3blocks"));
        EXPECT_TRUE(i3blocks.starts_with(text + "\n")) << i3blocks;
        EXPECT_TRUE(i3blocks.ends_with("\n" + std::string(c.colour) + "\n")) << i3blocks;
        const auto persistent =
            parsed(parser, formatted(line, followedFormat(barFormat("i3blocks"))));
        EXPECT_EQ(field(persistent, "full_text"), c.text);
        EXPECT_EQ(field(persistent, "color"), c.colour);
    }
}

} // namespace
} // namespace tovrin::host
