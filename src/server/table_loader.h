#pragma once

// Reads the shop's tables in use (tableYN exactly "Y") into gSeat / gSeatCount, in the
// backend's order, as the answer gives them. A read that fails (no whole table list with the
// status 200) keeps the list the board had and returns false. An empty list where the board had
// tables is asked again, as many times as a start-up read is asked at once, before the tables go;
// the main log says so.
bool Read_좌석();
