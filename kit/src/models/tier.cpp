#include "tovrin/models/tier.hpp"

#include "json/codec_impl.hpp"

namespace tovrin {

std::string tierLabel(TierBand band, std::int64_t level) {
    return (band == TierBand::low ? "LT" : "HT") + std::to_string(level);
}

} // namespace tovrin

TOVRIN_JSON_RECORD(tovrin::TierTest);
TOVRIN_JSON_RECORD(tovrin::TierPlacement);
TOVRIN_JSON_RECORD(tovrin::TierColumn);
TOVRIN_JSON_RECORD(tovrin::TierBoard);
TOVRIN_JSON_RECORD(tovrin::TierBadge);
TOVRIN_JSON_RECORD(tovrin::TierStanding);
TOVRIN_JSON_RECORD(tovrin::TierOverall);
TOVRIN_JSON_RECORD(tovrin::PlayerTiers);
