#pragma once

// Reads the shop's tables in use (tableYN exactly "Y") into gSeat / gSeatCount, in the
// backend's order, as the answer gives them. A read that fails (no whole table list with the
// status 200) keeps the list the board had and returns false. An empty list is asked again before
// it is taken, as every doubtful answer is: an empty answer never empties the board unseen. A table
// without a field keeps the value of the table before it, its switch included. No table in use, so
// confirmed, is the shop's answer. An empty list so confirmed is the shop's answer too, and is
// asked again quietly at the read's pauses (server/startup_reads.h): the backend may have been
// starting.
bool Read_좌석();
