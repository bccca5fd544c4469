#pragma once

// The service's answers as text: lists as tables with hand-picked columns (aligned for a person at
// a terminal, tab-separated for a program), every other answer as readable "Key  value" lines.

#include "record_text.hpp"
#include "tovrin/app/text_table.hpp"
#include "tovrin/models/club.hpp"
#include "tovrin/models/leaderboard.hpp"
#include "tovrin/models/match.hpp"
#include "tovrin/models/player.hpp"
#include "tovrin/models/tier.hpp"

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

namespace tovrin::tool {

/// What writing an answer as text needs beside the answer.
struct TextContext {
    /// What near dates are told relative to.
    Instant now{};
    app::TableStyle style;
    /// The limit the call was sent with, if it takes one.
    std::optional<std::int64_t> limit;
};

void writeAnswer(std::ostream& out, const std::vector<PlayerCard>& players,
                 const TextContext& context);
void writeAnswer(std::ostream& out, const std::vector<PlayerRank>& ranks,
                 const TextContext& context);
void writeAnswer(std::ostream& out, const std::vector<EloPoint>& points,
                 const TextContext& context);
void writeAnswer(std::ostream& out, const std::vector<MatchEntry>& matches,
                 const TextContext& context);
void writeAnswer(std::ostream& out, const Leaderboard& board, const TextContext& context);
void writeAnswer(std::ostream& out, const std::vector<ClubCard>& clubs, const TextContext& context);
void writeAnswer(std::ostream& out, const ClubSeason& season, const TextContext& context);
void writeAnswer(std::ostream& out, const std::vector<ClubWar>& wars, const TextContext& context);
void writeAnswer(std::ostream& out, const std::vector<ClubTournament>& tournaments,
                 const TextContext& context);
void writeAnswer(std::ostream& out, const TierOverall& standings, const TextContext& context);

/// Writes `table` ("(none)" for a person when it has no rows), then, when it holds as many rows as
/// the call's limit allowed, says on standard error that more may exist ("Showing 20; use
/// --limit N for more").
void writeList(std::ostream& out, const app::TextTable& table, const TextContext& context);

/// Any other answer: a list of records whose fields all fit on a line as a table of their fields,
/// everything else as "Key  value" lines.
template <class T>
void writeAnswer(std::ostream& out, const T& answer, const TextContext& context) {
    if constexpr (detail::isTableOfRecords<T>()) {
        writeList(out, detail::recordTable(answer, context.now), context);
    } else {
        writeText(out, answer, context.now, context.style.aligned ? context.style.width : 0);
    }
}

} // namespace tovrin::tool
