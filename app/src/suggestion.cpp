/*
 * Finds the candidate nearest to a mistyped word by counting the insertions, deletions,
 * replacements and swaps of neighbours that turn one into the other.
 */
#include "tovrin/app/suggestion.hpp"

#include <algorithm>
#include <vector>

namespace tovrin::app {

std::size_t editDistance(std::string_view from, std::string_view to) {
    // Optimal string alignment: three rows of the edit table are enough for swaps.
    const std::size_t columns = to.size() + 1;
    std::vector<std::size_t> before(columns), previous(columns), current(columns);
    for (std::size_t j = 0; j < columns; ++j) {
        previous[j] = j;
    }
    for (std::size_t i = 1; i <= from.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j < columns; ++j) {
            const std::size_t replace = previous[j - 1] + (from[i - 1] == to[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, replace});
            // A swap of two neighbours counts as one edit, so "ab" to "ba" gives 1 rather than 2.
            if (i > 1 && j > 1 && from[i - 1] == to[j - 2] && from[i - 2] == to[j - 1]) {
                current[j] = std::min(current[j], before[j - 2] + 1);
            }
        }
        // After both swaps previous holds the row just finished and current holds the oldest one,
        // free to be overwritten.
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[to.size()];
}

std::optional<std::string> closestTo(std::string_view typed,
                                     std::span<const std::string> candidates) {
    std::optional<std::string> best;
    std::size_t bestDistance = 0;
    for (const std::string& candidate : candidates) {
        const std::size_t distance = editDistance(typed, candidate);
        // Short names need a closer match: distance 1 takes at least 3 bytes, distance 2 at least
        // 5. On a tie the earlier candidate stays.
        if (distance <= 2 && distance * 2 < candidate.size() &&
            (!best || distance < bestDistance)) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace tovrin::app
