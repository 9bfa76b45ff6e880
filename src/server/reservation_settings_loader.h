#pragma once

// Reads the shop's reservation settings into gPersonType, gRequireTime and gSchHour.
// A scheme that did not come keeps the one read before, "0" when that is empty; 60 minutes when the
// length is 0, hours 9 and 22 when both are 0. A read that fails (one cut short, a failed
// transfer), and one without the hours or the stay length, changes nothing and returns false: the
// data is then missing and read again.
bool Read_설정();
