#pragma once

// Reads the shop's staff names into gStaff / gStaffCount, decoded, in the backend's order. An
// empty answer, asked again and empty every time, empties the list, and is asked again at the
// later moments while it stays empty; a read that fails (no whole staff list with the status 200)
// keeps it as it was and returns false.
bool Read_직원();
