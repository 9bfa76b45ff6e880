#pragma once

// What the reservation cache asks of the reservation board when rows it held back have reached the
// cache: draw the month's counts and the day's timetable from the cache again, leaving the day and
// everything else as they are. The board derives from this; the cache finds it by name
// (kCallerIdBoardForm) and casts to this, so it needs nothing else of the board.
class CachedBookingsView
{
public:
    virtual ~CachedBookingsView() = default;
    virtual void ShowCachedBookings() = 0;
};
