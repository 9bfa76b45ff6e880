#pragma once

#include "core/jet_attempts.h"

// A reader of the reservation cache ("VmrBooking.mdb") that cannot read it because the file is
// damaged (it is no database, or the engine finds it malformed), not because another program holds
// it. The damage is said in the main log, and the cache is rebuilt from the backend's full list as
// at a start, in the background, unless the list is already asked again. True when the failure is
// such damage; the reader then says so to staff.
bool RebuildIfDamaged(const JetError& failure);
