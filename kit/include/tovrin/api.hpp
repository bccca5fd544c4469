#pragma once

// Every call of the community service, one function per call, grouped by area in tovrin/api/; each
// builds an Endpoint typed by the record its answer decodes into (or, for pictures and pages, a
// URL). Calls without arguments are constants, made once on first use. The account's calls and the
// staff tools need sign-in (SignIn::needed); the service answers every other call alike for
// everyone, so those go without the token (SignIn::notNeeded) and their answers may be cached.

#include "tovrin/api/account.hpp"
#include "tovrin/api/clubs.hpp"
#include "tovrin/api/leaderboards.hpp"
#include "tovrin/api/matches.hpp"
#include "tovrin/api/players.hpp"
#include "tovrin/api/server.hpp"
#include "tovrin/api/skins.hpp"
#include "tovrin/api/staff.hpp"
#include "tovrin/api/tiers.hpp"
