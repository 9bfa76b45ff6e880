#pragma once

#include "core/list_answer_check.h"

// The backend's staff list: records "num[…]num managername[…]managername", one after another.
ListShape StaffListShape();

// Reads the shop's staff names into gStaff / gStaffCount, decoded, in the backend's order. An
// empty answer empties the list; a read that fails (no whole staff list with the status 200) keeps
// it as it was.
bool Read_직원();
