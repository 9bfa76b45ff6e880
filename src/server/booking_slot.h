#pragma once

#include <QString>

// What a booking saved without its number (a cache row numbered kUnnumberedBooking) is known by
// until a list or the member's history brings it under its number: its start and its tables.
struct BookingSlot
{
    QString start;  // as the cache writes moments, "yyyy-MM-dd HH:mm"
    QString tables; // "A1;2;B3;0", blank names dropped, counts read as numbers
    bool operator==(const BookingSlot&) const = default;
};

// The slot of a start ("2024-05-03 18:30", seconds or not) and a stored table list.
BookingSlot SlotOf(const QString& start, const QString& tables);
