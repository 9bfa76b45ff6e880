#pragma once

#include <QString>

// Whether the reservation cache ("VmrBooking.mdb") holds the bookings of the shop logged in. A login
// puts them in doubt: until that login's full list has been stored, the cache holds an earlier
// login's rows, an earlier run's, or no file at all while the list is on its way. Meanwhile the
// overlap check vouches only with the days it reads fresh, the day reload stores nothing, and the
// statistics wait; the board draws the cache only when it holds a list stored for this very shop
// (CachedBookingsDrawn).
bool LoginBookingsAwaited();

// Whether the board draws the cache's bookings: this login's list has been stored, or until then
// the cache holds a list stored earlier for the same shop (by an earlier login or run), which is
// drawn while it is being refreshed. A cache of another shop, or one whose shop is not known, is
// drawn by nobody until the login's list is stored.
bool CachedBookingsDrawn();

// A login or a logout: the bookings are awaited until the next full list of a login is stored, and
// the cache is drawn meanwhile only when it holds a list of the shop logged in (gShopID). The writes
// held back for the cache and the saves whose answer was lost go (they were the earlier login's; a
// list carries those the backend took).
void AwaitLoginBookings();

// The login a full list is asked for: its turn (every login and logout begins one) and the shop
// logged in then, whose list it is.
struct LoginTurn
{
    int number = 0;
    QString shop;
};

// Marks the moment a full list is asked for; the list stored counts for the login of that moment
// only.
LoginTurn LoginBookingsTurn();
// Whether the login of the turn is still the current one: no login or logout came since.
bool IsCurrentLogin(const LoginTurn& turn);
// The full list asked for at the turn has been stored for its shop: the cache holds its bookings,
// and the board draws them. A list of an earlier turn changes nothing.
void LoginBookingsStored(const LoginTurn& turn);

// As at a start: nothing awaited. Tests set it.
void ForgetLoginBookings();
