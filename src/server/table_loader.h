#pragma once

// Reads the shop's tables in use (tableYN exactly "Y") into gSeat / gSeatCount, in the
// backend's order, as the answer gives them. A read that fails (no whole table list with the
// status 200) keeps the list the board had.
bool Read_좌석();
