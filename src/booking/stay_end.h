#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringList>

class QComboBox;

// The end of a stay as staff pick it: an hour and a minute, whose day follows from the start as a
// stored end's does. An end before the start on the clock lies on the next day when that makes a
// stay of at most 12 hours (21:00 to 01:00); otherwise it stays on the start's day, before the
// start (18:30 to 18:20), and an end with the start's own hour and minute is the start itself:
// ends that are no stay, which the save refuses. "24시" is the midnight that ends the start's day.

// The end-hour items in the order of the evening: from the timetable's first hour through the
// evening and midnight into the early hours of the next day, each hour of the day once ("01시").
// Where the timetable's last hour reaches 24, midnight is "24시", right after "23시", and the list
// holds no "00시".
QStringList EndHourItems(int firstHour, int lastHour);

// Selects the item of the hour of day (0 to 23); hour 0 is "24시" where the list has it. An hour
// that no item carries keeps the selection.
void ShowEndHour(QComboBox& combo, int hour);

// The day the end date box shows for the end picked with the start: the day of that moment; for
// "24시", the start's own day, whose closing midnight it is whatever the start (the 12 hours bound
// only an end before the start on the clock). Invalid when the start or the picked time is no time.
QDate EndDay(const QDateTime& start, int hour, int minute);
