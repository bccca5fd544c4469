#include "tovrin/models/account.hpp"

#include "json/codec_impl.hpp"

TOVRIN_JSON_RECORD(tovrin::AuthIdentity);
TOVRIN_JSON_RECORD(tovrin::AppSession);
TOVRIN_JSON_RECORD(tovrin::AuthLinkCode);
TOVRIN_JSON_RECORD(tovrin::AccountInsights::Lifetime);
TOVRIN_JSON_RECORD(tovrin::AccountInsights::Averages);
TOVRIN_JSON_RECORD(tovrin::AccountInsights::ActivityDay);
TOVRIN_JSON_RECORD(tovrin::AccountInsights::ModeShare);
TOVRIN_JSON_RECORD(tovrin::AccountInsights::Opponent);
TOVRIN_JSON_RECORD(tovrin::AccountInsights::UnlockedAchievement);
TOVRIN_JSON_RECORD(tovrin::AccountInsights);
