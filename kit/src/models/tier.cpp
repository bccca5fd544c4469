#include "tovrin/models/tier.hpp"

#include "json/kit_records.hpp"

namespace tovrin {

std::string tierLabel(TierBand band, std::int64_t level) {
    return (band == TierBand::low ? "LT" : "HT") + std::to_string(level);
}

} // namespace tovrin

TOVRIN_TIER_RECORDS(TOVRIN_JSON_RECORD)
