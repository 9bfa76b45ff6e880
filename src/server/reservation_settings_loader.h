#pragma once

#include "core/answer_grammar.h"

#include <array>

// Reads the shop's reservation settings into gPersonType, gRequireTime and gSchHour.
// A scheme or an hour that did not come keeps the one read before ("0" for an empty scheme); the
// length is worked out from its hours and minutes, each 0 when it did not come; 60 minutes when the
// length is 0, hours 9 and 22 when both are 0. An answer without them (blank, a word, a shop that
// never stored them) is asked again and, the same twice, read so. A read that fails (one cut short,
// a failed transfer, two doubtful answers that differ) changes nothing and returns false: the data
// is then missing and read again.
bool Read_설정();

// The timetable's first and last hour and the usual stay in minutes as the program takes them from
// a settings record (nullptr when the answer carried none), by the rules above: what a window that
// shows these settings shows for a value that did not come.
struct ReservationTimes {
    std::array<int, 2> hours;
    int stay;
};
ReservationTimes ReservationTimesAfter(const AnswerRecord* settings);
