/*
 * Turns the service's lists into tables. Each writeAnswer overload picks the columns, adds one row
 * per record in the order received and hands the table to writeList, which writes it. Answers that
 * say more than their rows, such as a season's number, put that in a title through writeTitle
 * first. Cells are matched to headings by position, so a column added or moved in a heading list
 * needs the same change in the addRow call below it. The style's aligned flag separates a person
 * from a program: titles and "(none)" are written only when it is set.
 */
#include "answer_text.hpp"

#include <iostream>

namespace tovrin::tool {

namespace {

using app::TextTable;
using Align = TextTable::Align;

/// "+12", "-8", "0"
std::string signedChange(std::int64_t change) {
    // Only the plus is added here, and only above zero; the minus of a loss comes from
    // groupedCount.
    return (change > 0 ? "+" : "") + app::groupedCount(change);
}

/// The mode's name as people know it ("NoDebuff"), or its key's words for a mode the kit does not
/// know.
std::string modeName(const ModeKey& key) {
    return Mode::of(key).name;
}

// A missing count becomes "-", which keeps it apart from a count that is present and zero.
std::string optionalCount(const std::optional<std::int64_t>& value) {
    return value ? app::groupedCount(*value) : "-";
}

// Joins the sides' names into one cell: two sides named Ada and Bo give "Ada, Bo", one side gives
// its name alone, and no sides give an empty cell.
std::string names(const std::vector<MatchSide>& sides) {
    std::string text;
    for (const MatchSide& side : sides) {
        text += (text.empty() ? "" : ", ") + side.name;
    }
    return text;
}

/// "Ender Pact [EP]"
std::string clubLabel(std::string_view name, std::string_view tag) {
    // The views are copied into strings first, because a string literal cannot be added to a view.
    return std::string(name) + " [" + std::string(tag) + ']';
}

/// A heading above a table, for a person only: a program reading the table gets its rows alone.
void writeTitle(std::ostream& out, const TextContext& context, const std::string& title) {
    // The title goes straight to the stream and may hold text from the service, such as a board's
    // name, so it passes through displayText here.
    if (context.style.aligned) {
        out << displayText(title) << "\n\n";
    }
}

// Shared by the plain club list and the season's standings, so a change of columns here shows in
// both.
TextTable clubTable(const std::vector<ClubCard>& clubs) {
    TextTable table({{"Place", Align::right},
                     {"Tag"},
                     {"Club", Align::left, true},
                     {"Elo", Align::right},
                     {"Wins", Align::right},
                     {"Losses", Align::right},
                     {"Members", Align::right},
                     {"Motto", Align::left, true}});
    for (const ClubCard& club : clubs) {
        // Members and their limit share one cell, so a club with 12 members and room for 30 shows
        // "12 of 30".
        table.addRow(
            {app::groupedCount(club.place), club.tag, club.name, app::groupedCount(club.elo),
             app::groupedCount(club.wins), app::groupedCount(club.losses),
             app::groupedCount(club.members) + " of " + app::groupedCount(club.memberLimit),
             club.motto});
    }
    return table;
}

} // namespace

void writeList(std::ostream& out, const app::TextTable& table, const TextContext& context) {
    // A person is told that nothing came; a program gets the heading line alone.
    if (context.style.aligned && table.rowCount() == 0) {
        // Returning here also skips the note about the limit, which would make no sense under an
        // empty list.
        out << "(none)\n";
        return;
    }
    table.write(out, context.style);
    const auto rows = static_cast<std::int64_t>(table.rowCount());
    // With a limit of 20, a table of 20 rows gets the note and one of 19 does not. A full table
    // may still be the whole list, so the note only says how many are shown. A call without a
    // limit never gets it.
    if (context.limit && rows >= *context.limit) {
        // Flushed so that the table comes before the note when both reach the same terminal; `out`
        // need not be std::cout, the stream std::cerr is tied to. The note itself stays off `out`,
        // where a program would read it as a row.
        out.flush();
        std::cerr << "Showing " << app::groupedCount(rows) << "; use --limit N for more\n";
    }
}

void writeAnswer(std::ostream& out, const std::vector<PlayerCard>& players,
                 const TextContext& context) {
    TextTable table({{"Player", Align::left, true}, {"Rank"}, {"Peak Elo", Align::right}});
    for (const PlayerCard& player : players) {
        table.addRow({player.name, player.rank.displayName, app::groupedCount(player.peakElo)});
    }
    writeList(out, table, context);
}

void writeAnswer(std::ostream& out, const std::vector<EloPoint>& points,
                 const TextContext& context) {
    TextTable table({{"Ended"}, {"Mode"}, {"Elo", Align::right}, {"Change", Align::right}});
    for (const EloPoint& point : points) {
        table.addRow({app::readableDate(point.endedAt, context.now), modeName(point.mode),
                      app::groupedCount(point.elo), signedChange(point.change)});
    }
    writeList(out, table, context);
}

void writeAnswer(std::ostream& out, const std::vector<PlayerRank>& ranks,
                 const TextContext& context) {
    TextTable table({{"Rank"},
                     {"Name", Align::left, true},
                     {"ID", Align::right},
                     {"Colour"},
                     {"Priority", Align::right}});
    for (const PlayerRank& rank : ranks) {
        // The ID and the priority are written with std::to_string as plain digits, since they are
        // not amounts to be read with grouping.
        table.addRow({rank.name, rank.displayName, std::to_string(rank.id), rank.color,
                      std::to_string(rank.priority)});
    }
    writeList(out, table, context);
}

void writeAnswer(std::ostream& out, const std::vector<MatchEntry>& matches,
                 const TextContext& context) {
    TextTable table({{"Match", Align::right},
                     {"Ended"},
                     {"Mode"},
                     {"Format"},
                     {"Queue"},
                     {"Result"},
                     {"Elo", Align::right},
                     {"Change", Align::right},
                     {"Duration", Align::right},
                     {"Opponents", Align::left, true}});
    for (const MatchEntry& match : matches) {
        // The match's ID is plain digits, while Elo and its change are grouped. eloAfter may be
        // missing but eloChange may not, so a match without a new Elo and with a change of 0 shows
        // "-" and "0".
        table.addRow({std::to_string(match.id), app::readableDate(match.endedAt, context.now),
                      modeName(match.mode), match.format, match.ranked ? "ranked" : "casual",
                      match.won ? "won" : "lost", optionalCount(match.eloAfter),
                      signedChange(match.eloChange), app::readableDuration(match.duration),
                      names(match.opponents)});
    }
    writeList(out, table, context);
}

void writeAnswer(std::ostream& out, const Leaderboard& board, const TextContext& context) {
    // Only the board's name is cut to the character limit, before the rest is added, so a long
    // name cannot push the queue and the season out of the title.
    writeTitle(out, context,
               truncatedToCharacters(board.displayName, shownCharacterLimit) + ", " +
                   std::string(json::toWire(board.queue)) + " queue, season " +
                   std::to_string(board.season));
    TextTable table({{"Place", Align::right},
                     {"Player", Align::left, true},
                     {"Rank"},
                     {"Elo", Align::right},
                     {"Games", Align::right},
                     {"Wins", Align::right},
                     {"Losses", Align::right}});
    for (const LadderEntry& entry : board.entries) {
        // A player's Elo may be missing here, and then shows as "-"; the other counts are present
        // in every entry.
        table.addRow({app::groupedCount(entry.place), entry.name, entry.rank.displayName,
                      optionalCount(entry.elo), app::groupedCount(entry.games),
                      app::groupedCount(entry.wins), app::groupedCount(entry.losses)});
    }
    writeList(out, table, context);
}

void writeAnswer(std::ostream& out, const std::vector<ClubCard>& clubs,
                 const TextContext& context) {
    writeList(out, clubTable(clubs), context);
}

void writeAnswer(std::ostream& out, const ClubSeason& season, const TextContext& context) {
    // The start is given as a local date and time whatever the moment, while the end is told
    // relative to context.now.
    writeTitle(out, context,
               "Club season " + std::to_string(season.number) + ", from " +
                   app::localDateTime(season.startedAt) + " to " +
                   app::detailedDate(season.endsAt, context.now));
    writeList(out, clubTable(season.standings), context);
}

void writeAnswer(std::ostream& out, const std::vector<ClubWar>& wars, const TextContext& context) {
    TextTable table({{"War", Align::right},
                     {"Ended"},
                     {"Mode"},
                     {"Winner", Align::left, true},
                     {"Loser", Align::left, true},
                     {"Elo change", Align::right}});
    for (const ClubWar& war : wars) {
        // Each club takes one cell with its name and tag together, and the war has a single Elo
        // change, not one for each side.
        table.addRow({std::to_string(war.id), app::readableDate(war.endedAt, context.now),
                      modeName(war.mode), clubLabel(war.winner.name, war.winner.tag),
                      clubLabel(war.loser.name, war.loser.tag), signedChange(war.eloChange)});
    }
    writeList(out, table, context);
}

void writeAnswer(std::ostream& out, const std::vector<ClubTournament>& tournaments,
                 const TextContext& context) {
    TextTable table({{"Tournament", Align::right},
                     {"Ended"},
                     {"Mode"},
                     {"Clubs", Align::right},
                     {"Pot", Align::right},
                     {"Champion", Align::left, true},
                     {"Prize", Align::right},
                     {"Runner-up", Align::left, true}});
    for (const ClubTournament& tournament : tournaments) {
        // Name and tag can each be missing, so clubLabel, which needs both, does not fit. Both
        // present give "Ender Pact [EP]", a name alone gives "Ender Pact", and neither gives "-".
        std::string runnerUp = tournament.runnerUpName.value_or("-");
        if (tournament.runnerUpTag) {
            runnerUp += " [" + *tournament.runnerUpTag + "]";
        }
        table.addRow({std::to_string(tournament.id),
                      app::readableDate(tournament.endedAt, context.now), modeName(tournament.mode),
                      app::groupedCount(tournament.clubs), app::groupedCount(tournament.pot),
                      clubLabel(tournament.championName, tournament.championTag),
                      app::groupedCount(tournament.championPrize), runnerUp});
    }
    writeList(out, table, context);
}

void writeAnswer(std::ostream& out, const TierOverall& standings, const TextContext& context) {
    writeTitle(out, context,
               "Overall tiers, " + std::string(json::toWire(standings.platform)) + ", season " +
                   std::to_string(standings.season));
    TextTable table({{"Position", Align::right},
                     {"Player", Align::left, true},
                     {"Rank"},
                     {"Points", Align::right},
                     {"Tiers", Align::left, true}});
    for (const TierStanding& standing : standings.players) {
        std::string tiers;
        for (const TierBadge& badge : standing.tiers) {
            // Each badge adds its mode's name, a space and its label, with ", " between badges; a
            // player without badges gets an empty cell.
            tiers += (tiers.empty() ? "" : ", ") + modeName(badge.board) + ' ' + badge.label();
        }
        table.addRow({app::groupedCount(standing.position), standing.name,
                      standing.rank.displayName, app::groupedCount(standing.points), tiers});
    }
    writeList(out, table, context);
}

} // namespace tovrin::tool
