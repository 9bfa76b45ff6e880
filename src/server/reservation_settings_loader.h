#pragma once

// Reads the shop's reservation settings into gPersonType, gRequireTime and gSchHour.
// "0" when the scheme is empty or did not come, 60 minutes when the length is 0, hours 9 and 22
// when both are 0. A read that fails (one cut short, a failed transfer), and one without the hours
// or the stay length, changes nothing and returns false: the data is then missing and read again.
bool Read_설정();
