/*
 * Builds what the companion window shows: a home page with server status and a leaderboard, a
 * player's page, or a plain message. makeScreen picks the class; the two that need data start
 * their fetches while being constructed, and view() then builds the whole tree afresh from the
 * current phases and the picked mode or queue. When a fetch ends, its outcome reaches the main
 * loop and context.changed runs, so that the window asks for the view again. Work given to a Fetch
 * runs on another thread and therefore holds copies of the client and the mode or name, never a
 * pointer to the screen.
 */
#include "screens.hpp"

#include "fetch.hpp"
#include "tovrin/api.hpp"
#include "tovrin/app/readable.hpp"
#include "tovrin/display_text.hpp"
#include "tovrin/ui/components/button_styles.hpp"
#include "tovrin/ui/components/mode_icon.hpp"
#include "tovrin/ui/components/pill_picker.hpp"
#include "tovrin/ui/components/player_head.hpp"
#include "tovrin/ui/components/ranked_name.hpp"
#include "tovrin/ui/components/section_header.hpp"
#include "tovrin/ui/components/stat_tile.hpp"
#include "tovrin/ui/load_state.hpp"
#include "tovrin/ui/metrics.hpp"
#include "tovrin/ui/palette.hpp"

#include <cstdint>
#include <limits>
#include <optional>

namespace tovrin::companion {

namespace {

using namespace tovrin::ui;

// As a maxWidth it sets no upper bound, so leading() can stretch a view over the width it is
// offered.
constexpr double infinity = std::numeric_limits<double>::infinity();
/// How many players a leaderboard page shows, and how many matches a player's screen lists.
constexpr std::int64_t leaderboardLength = 25;
constexpr std::int64_t latestMatches = 10;
/// Mode pills per row of the home screen's picker, so that the thirteen ladders fit the window.
constexpr std::size_t modesPerRow = 5;

std::string count(std::int64_t value) {
    return app::groupedCount(value);
}

// The prefix goes only before a value that is there: 7 with "#" gives "#7", while a missing value
// gives the bare dash without "#". Zero counts as a value and is shown as "0".
std::string orDash(const std::optional<std::int64_t>& value, std::string_view prefix = "") {
    return value ? std::string(prefix) + count(*value) : "–";
}

// Only the plus sign is added here: 12 becomes "+12", while zero and negative values keep the text
// that count gives them, so zero has no sign.
std::string signedCount(std::int64_t value) {
    return (value > 0 ? "+" : "") + count(value);
}

View screenTitle(std::string text) {
    return Text::verbatim(std::move(text)).font(Font::tovrinTitle).foregroundColor(Palette::text);
}

// Puts the view at the leading edge of a frame that may grow without limit. Call it before
// panel(), so that the panel surrounds the widened frame instead of hugging its contents.
View leading(View view) {
    return view.frame(FrameLimits{.maxWidth = infinity, .alignment = Alignment::leading});
}

/// A list of rows on one panel.
View rowsPanel(std::vector<View> rows) {
    // An empty list would leave a panel with nothing in it, so the callers pass a caption row in
    // that case.
    return leading(
               VStack({.alignment = HorizontalAlignment::leading, .spacing = 0}, std::move(rows)))
        .panel(Space::s3);
}

View caption(std::string text) {
    return Text::verbatim(std::move(text))
        .font(Font::tovrinFootnote)
        .foregroundColor(Palette::text3);
}

// Home: the server's status and a leaderboard of a ladder mode.

class HomeScreen final : public Screen {
public:
    // Both fetches start here and run side by side, so one part of the page can be shown while the
    // other still loads or has failed. The first ladder is the initial choice, which means that
    // Mode::ladders() must not be empty.
    explicit HomeScreen(ScreenContext context)
        : context_(std::move(context)), mode_(Mode::ladders().front().key),
          status_([client = context_.client](
                      std::stop_token stop) { return client->send(API::networkStatus(), stop); },
                  context_.changed),
          board_(boardWork(), context_.changed) {}

    // The retry lambdas and the picker capture this, so a view must not be used after its screen
    // is gone. board_.start() without an argument repeats the last work given to it, which is the
    // one for the mode chosen last.
    View view() override {
        return VStack({.alignment = HorizontalAlignment::leading, .spacing = Space::s4},
                      {screenTitle("Tovrin"),
                       LoadState<NetworkStatus>(
                           status_.phase(), [this] { status_.start(); },
                           [](const NetworkStatus& status) { return statusPanel(status); }),
                       SectionHeader("Leaderboard",
                                     [&] { return caption(Mode::of(mode_).name + " · ranked"); }),
                       modePicker(),
                       LoadState<Leaderboard>(
                           board_.phase(), [this] { board_.start(); },
                           [this](const Leaderboard& board) { return rows(board); })});
    }

    std::string title() const override { return "Tovrin"; }

    // The two phases are independent: just after a mode is picked, this reads "status loaded,
    // leaderboard", then the new mode's key, then "loading".
    std::string state() const override {
        return std::string("status ") + phaseName(status_.phase()) + ", leaderboard " +
               mode_.rawValue + " " + phaseName(board_.phase());
    }

private:
    // The mode is copied into the work because the work runs on the fetch's thread while the main
    // loop may change mode_. The copy also ties the work to the mode at the time of this call:
    // another mode needs another boardWork(), as a plain restart would load the same board again.
    Fetch<Leaderboard>::Work boardWork() {
        return [client = context_.client, mode = mode_](std::stop_token stop) {
            return client->send(API::leaderboard(mode.rawValue, Queue::ranked, leaderboardLength),
                                stop);
        };
    }

    static View statusPanel(const NetworkStatus& status) {
        const bool reachable = status.isReachable();
        // The parts are joined by " · " only where something stands before them. With 12 players
        // of 100, version 1.2 and season 3 the line is "12 players online of 100 · version 1.2 ·
        // season 3"; an unreachable server without a version gives just "season 3". Reading
        // *status.online relies on isReachable() being true only when online holds a value.
        std::string figures = reachable ? count(*status.online) + " players online" : "";
        if (reachable && status.maxPlayers) {
            figures += " of " + count(*status.maxPlayers);
        }
        if (status.version) {
            figures += (figures.empty() ? "" : " · ") + ("version " + *status.version);
        }
        figures += (figures.empty() ? "" : " · ") + ("season " + std::to_string(status.season));
        return leading(VStack({.alignment = HorizontalAlignment::leading, .spacing = Space::s2},
                              {HStack({.spacing = Space::s2},
                                      {Shape::circle()
                                           .fill(reachable ? Palette::win : Palette::loss)
                                           .frame(10, 10),
                                       Text::localized(reachable ? "Online" : "Unreachable")
                                           .font(Font::tovrinHeadline)
                                           .foregroundColor(Palette::text),
                                       Spacer(),
                                       caption(displayText(status.address) + ":" +
                                               std::to_string(status.port))}),
                               Text::verbatim(figures)
                                   .font(Font::tovrinBody)
                                   .foregroundColor(Palette::text2)}))
            .panel(Space::s4);
    }

    /// The ladder modes in rows of pills, every row a picker of the one choice: the selected
    /// mode's row draws the thumb.
    View modePicker() {
        const auto& modes = Mode::ladders();
        std::vector<View> rows;
        // Thirteen ladders make rows of 5, 5 and 3: first takes 0, 5 and 10, and std::min ends the
        // last row at 13 instead of 15.
        for (std::size_t first = 0; first < modes.size(); first += modesPerRow) {
            std::vector<ModeKey> keys;
            for (std::size_t i = first; i < std::min(first + modesPerRow, modes.size()); ++i) {
                keys.push_back(modes[i].key);
            }
            rows.push_back(PillPicker<ModeKey>(Binding<ModeKey>{[this] { return mode_; },
                                                                [this](ModeKey next) {
                                                                    // mode_ has to change before boardWork() is called,
                                                                    // since that copies mode_ into the request; the
                                                                    // other way round the old board would be loaded
                                                                    // under the new mode's heading. Starting again also
                                                                    // cancels a load still running and drops its
                                                                    // outcome, so quick picks cannot bring back an
                                                                    // earlier mode's board.
                                                                    mode_ = std::move(next);
                                                                    board_.start(boardWork());
                                                                }},
                                               std::move(keys), [](const ModeKey& key) {
                                                   return Text::verbatim(Mode::of(key).name);
                                               }));
        }
        return VStack({.alignment = HorizontalAlignment::leading, .spacing = Space::s2},
                      std::move(rows));
    }

    View rows(const Leaderboard& board) {
        // An empty board is a successful answer, not a failure, so it gets a message here and no
        // "Try again".
        if (board.entries.empty()) {
            return rowsPanel({caption("Nobody is on this board yet")});
        }
        std::vector<View> rows;
        for (const LadderEntry& entry : board.entries) {
            // The minimum width of the place column keeps heads and names in line below one
            // another when places have one digit or two.
            const View row =
                HStack({.spacing = Space::s3},
                       {Text::verbatim("#" + count(entry.place))
                            .font(Font::tovrinFootnote)
                            .monospacedDigit()
                            .foregroundColor(Palette::text3)
                            .frame(FrameLimits{.minWidth = 36, .alignment = Alignment::leading}),
                        PlayerHead(entry.name, 28, context_.client->baseURL()),
                        View(RankedName(entry.name, entry.rank)).font(Font::tovrinHeadline),
                        Spacer(),
                        Text::verbatim(orDash(entry.elo))
                            .font(Font::tovrinHeadline)
                            .monospacedDigit()
                            .foregroundColor(Palette::accentText)})
                    .padding(Edges::vertical, Space::s1);
            // The button keeps its own copies of open and the name, because entry belongs to the
            // fetch's phase, which is replaced as soon as the board is loaded again.
            rows.push_back(Button(leading(row), [open = context_.open, name = entry.name] {
                               open(ScreenKind::player, name);
                           }).buttonStyle(PressableStyle()));
        }
        return rowsPanel(std::move(rows));
    }

    // The order of these members matters. context_ and mode_ come before the fetches, whose
    // initialisers read them, and since destruction runs the other way round, both fetch threads
    // are cancelled and joined while context_ and mode_ still exist.
    ScreenContext context_;
    ModeKey mode_;
    Fetch<NetworkStatus> status_;
    Fetch<Leaderboard> board_; ///< the board of `mode_`
};

// A player: head, ranked name, the figures of a queue, the mode ladders and the latest matches.

struct PlayerPage {
    // Profile and matches travel as one value, so the page has a single phase and is shown only
    // once both have arrived.
    PlayerProfile profile;
    std::vector<MatchEntry> matches;
};

// One fetch brings the figures of both queues, so the queue picker needs no request: it changes
// queue_, and the next view() takes the other summary from the profile already loaded.
class PlayerScreen final : public Screen {
public:
    // The work copies name_ and not the parameter, which has been moved from by then. That holds
    // only while name_ is declared before page_.
    PlayerScreen(std::string name, ScreenContext context)
        : name_(std::move(name)), context_(std::move(context)),
          page_(
              [client = context_.client,
               name = name_](std::stop_token stop) -> std::expected<PlayerPage, APIError> {
                  // The requests run one after the other, and the matches are asked for only when
                  // the profile has come. Either error fails the whole page, and a retry sends
                  // both again. Both get the stop token, because the fetch's destructor waits for
                  // this thread on the main loop and would otherwise sit through a request nobody
                  // needs.
                  auto profile = client->send(API::player(name), stop);
                  if (!profile) {
                      return std::unexpected(std::move(profile.error()));
                  }
                  auto matches = client->send(
                      API::matches(name, std::nullopt, std::nullopt, std::nullopt, latestMatches),
                      stop);
                  if (!matches) {
                      return std::unexpected(std::move(matches.error()));
                  }
                  return PlayerPage{std::move(*profile), std::move(*matches)};
              },
              context_.changed) {}

    // The Home button stands outside LoadState, so the way back is there while the page loads and
    // after it has failed.
    View view() override {
        return VStack(
            {.alignment = HorizontalAlignment::leading, .spacing = Space::s4},
            {Button(HStack({.spacing = Space::s1}, {Text::verbatim("‹"), Text::localized("Home")})
                        .font(Font::tovrinFootnote)
                        .fontWeight(FontWeight::semibold)
                        .foregroundColor(Palette::accentText),
                    [open = context_.open] { open(ScreenKind::home, ""); })
                 .buttonStyle(PressableStyle()),
             LoadState<PlayerPage>(
                 page_.phase(), [this] { page_.start(); },
                 [this](const PlayerPage& page) { return content(page); })});
    }

    // Uses the name that was asked for, not the one in the profile, so the title is complete
    // before any data arrives.
    std::string title() const override { return "Tovrin · " + displayText(name_); }

    std::string state() const override {
        return std::string("profile ") + phaseName(page_.phase()) + ", queue " +
               std::string(json::toWire(queue_));
    }

private:
    View content(const PlayerPage& page) {
        const PlayerProfile& profile = page.profile;
        // Chosen anew at each build, which is how a picked queue takes effect. Elo and place may
        // be missing and then show a dash; wins and losses are plain numbers, so a queue without
        // games shows zeros.
        const QueueSummary& figures = profile.summaryFor(queue_);
        const Color queueTint = queue_ == Queue::ranked ? Palette::accentText : Palette::casual;
        return VStack(
            {.alignment = HorizontalAlignment::leading, .spacing = Space::s4},
            {header(profile),
             PillPicker<Queue>(Binding<Queue>::to(queue_), {Queue::ranked, Queue::casual},
                               [](Queue queue) {
                                   return Text::localized(queue == Queue::ranked ? "Ranked"
                                                                                 : "Casual");
                               }),
             HStack({.spacing = Space::s3},
                    {StatTile("Elo", orDash(figures.elo), queueTint),
                     StatTile("Place", orDash(figures.place, "#"), Palette::gold)}),
             HStack({.spacing = Space::s3},
                    {StatTile("Wins", count(figures.wins), Palette::win),
                     StatTile("Losses", count(figures.losses), Palette::loss)}),
             SectionHeader("Mode ladders", [] { return View(); }), ladders(profile),
             SectionHeader("Latest matches", [] { return View(); }), matches(page.matches)});
    }

    View header(const PlayerProfile& profile) {
        const PlayerPresence& presence = profile.presence;
        // Only a value equal to true counts as online; anything else falls back to the last-seen
        // date. A club is appended, so the caption below reads, for example, "Gold · Online now ·
        // Miners [MIN]".
        std::string seen = presence.online == true
                               ? "Online now"
                               : "Last seen " + app::readableDate(presence.lastSeen, now());
        if (profile.club) {
            seen += " · " + displayText(profile.club->name) + " [" +
                    displayText(profile.club->tag) + "]";
        }
        return HStack(
            {.spacing = Space::s4},
            {PlayerHead(profile.player.name, 64, context_.client->baseURL()),
             VStack({.alignment = HorizontalAlignment::leading, .spacing = Space::s1},
                    {View(RankedName(profile.player.name, profile.player.rank))
                         .font(Font::tovrinTitle2),
                     caption(displayText(profile.player.rank.displayName) + " · " + seen)})});
    }

    static View ladders(const PlayerProfile& profile) {
        std::vector<View> rows;
        // A ladder that was not played keeps its row: "Not played" takes the place of the division
        // and the elo is still shown. The minimum width of the last column keeps the elo figures
        // in line whether the place is a dash or several digits.
        for (const LadderStats& ladder : profile.ladders) {
            rows.push_back(
                HStack(
                    {.spacing = Space::s3},
                    {ModeIcon(Mode::of(ladder.mode), 24),
                     Text::verbatim(ladder.displayName)
                         .font(Font::tovrinBody)
                         .foregroundColor(Palette::text),
                     Spacer(),
                     caption(ladder.played ? displayText(ladder.division.current) : "Not played"),
                     Text::verbatim(count(ladder.elo))
                         .font(Font::tovrinHeadline)
                         .monospacedDigit()
                         .foregroundColor(Palette::accentText),
                     caption(orDash(ladder.place, "#"))
                         .monospacedDigit()
                         .frame(FrameLimits{.minWidth = 56, .alignment = Alignment::trailing})})
                    .padding(Edges::vertical, Space::s1));
        }
        if (rows.empty()) {
            rows.push_back(caption("No ladders yet"));
        }
        return rowsPanel(std::move(rows));
    }

    static View matches(const std::vector<MatchEntry>& matches) {
        std::vector<View> rows;
        // Taken once before the loop, so that the dates of all rows are measured from the same
        // instant.
        const Instant moment = now();
        for (const MatchEntry& match : matches) {
            // The colour follows the result and not the sign of the elo change: a win worth 0
            // shows "0" in the colour of a win.
            const Color outcome = match.won ? Palette::win : Palette::loss;
            rows.push_back(
                HStack({.spacing = Space::s3},
                       {ModeIcon(Mode::of(match.mode), 24),
                        VStack({.alignment = HorizontalAlignment::leading, .spacing = 2},
                               {Text::verbatim(Mode::of(match.mode).name)
                                    .font(Font::tovrinBody)
                                    .foregroundColor(Palette::text),
                                caption(std::string(match.ranked ? "Ranked" : "Casual") + " · " +
                                        app::readableDate(match.endedAt, moment))}),
                        Spacer(),
                        Text::localized(match.won ? "Win" : "Loss")
                            .font(Font::tovrinHeadline)
                            .foregroundColor(outcome),
                        Text::verbatim(signedCount(match.eloChange))
                            .font(Font::tovrinHeadline)
                            .monospacedDigit()
                            .foregroundColor(outcome)
                            .frame(FrameLimits{.minWidth = 48, .alignment = Alignment::trailing})})
                    .padding(Edges::vertical, Space::s1));
        }
        if (rows.empty()) {
            rows.push_back(caption("No matches yet"));
        }
        return rowsPanel(std::move(rows));
    }

    std::string name_;
    ScreenContext context_;
    // Belongs to this screen alone: a retry keeps the choice, while opening a player again makes a
    // new screen that starts with the ranked queue.
    Queue queue_ = Queue::ranked;
    // Declared last so that name_ and context_ are ready when its work copies from them, and so
    // that its thread is stopped before they are destroyed.
    Fetch<PlayerPage> page_;
};

// A notice: one message on a panel.

class NoticeScreen final : public Screen {
public:
    // Takes no ScreenContext: a notice fetches nothing and has no buttons, so its view stays the
    // same for as long as it is shown.
    explicit NoticeScreen(std::string text) : text_(std::move(text)) {}

    // The text is whatever the command line carried, so it passes through displayText; this is the
    // one place here that turns on lineFeeds, as a notice may run over several lines.
    View view() override {
        return VStack(
            {.alignment = HorizontalAlignment::leading, .spacing = Space::s4},
            {screenTitle("Tovrin"), leading(Text::verbatim(displayText(text_, {.lineFeeds = true}))
                                                .font(Font::tovrinBody)
                                                .foregroundColor(Palette::text))
                                        .panel(Space::s4)});
    }
    std::string title() const override { return "Tovrin"; }
    std::string state() const override { return "notice"; }

private:
    std::string text_;
};

} // namespace

// The subject is ignored for home. Fetches begin inside these constructors, so context.changed may
// run from the main loop soon after this returns. The notice case leaves the switch for the return
// at the end, which gives a value outside the enumerators a screen too; without a default, a
// compiler that checks switches can point out a kind that has no case.
std::unique_ptr<Screen> makeScreen(ScreenKind kind, const std::string& subject,
                                   ScreenContext context) {
    switch (kind) {
    case ScreenKind::home:
        return std::make_unique<HomeScreen>(std::move(context));
    case ScreenKind::player:
        return std::make_unique<PlayerScreen>(subject, std::move(context));
    case ScreenKind::notice:
        break;
    }
    return std::make_unique<NoticeScreen>(subject);
}

} // namespace tovrin::companion
