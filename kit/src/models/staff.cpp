#include "tovrin/models/staff.hpp"

#include "json/codec_impl.hpp"

TOVRIN_JSON_RECORD(tovrin::StaffMember);
TOVRIN_JSON_RECORD(tovrin::StaffLogRow);
TOVRIN_JSON_RECORD(tovrin::StaffOverview);
TOVRIN_JSON_RECORD(tovrin::StaffPlayerRow);
TOVRIN_JSON_RECORD(tovrin::PunishmentRow);
TOVRIN_JSON_RECORD(tovrin::AltRow);
TOVRIN_JSON_RECORD(tovrin::StaffPlayerCard);
TOVRIN_JSON_RECORD(tovrin::StaffActionResult);
TOVRIN_JSON_RECORD(tovrin::TierQueueEntry);
TOVRIN_JSON_RECORD(tovrin::TesterStats);
TOVRIN_JSON_RECORD(tovrin::TeamMember);
