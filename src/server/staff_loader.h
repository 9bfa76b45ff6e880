#pragma once

// Reads the shop's staff names into gStaff / gStaffCount, decoded, in the backend's order. An
// empty answer, asked once more and empty again, is the shop's answer: a shop without staff, asked
// again quietly at the read's pauses (server/startup_reads.h), as the backend may have been
// starting. A member without a name takes the name read before it. A read that fails (no whole staff list with the status 200) keeps the list as it was and returns
// false.
bool Read_직원();
