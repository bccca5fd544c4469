#pragma once

// Every call of the community service, one function per call, grouped by area in tovrin/api/; each
// builds an Endpoint typed by the record its answer decodes into (or, for pictures and pages, a
// URL). Calls without arguments are constants, made once on first use.

#include "tovrin/api/players.hpp"
#include "tovrin/api/server.hpp"
#include "tovrin/api/skins.hpp"
