#pragma once

// Whether the reservation cache ("VmrBooking.mdb") holds the bookings of the shop logged in. A login
// puts them in doubt: until that login's full list has been stored, the cache holds an earlier
// login's rows (perhaps another shop's), an earlier run's, or no file at all while the list is on
// its way. Meanwhile nothing takes the cache for this shop's: the board draws no booking and says
// that the bookings are being read, the overlap check vouches only with the days it reads fresh,
// the day reload stores nothing, and the statistics wait.
bool LoginBookingsAwaited();

// A login or a logout: the bookings are awaited until the next full list of a login is stored. The
// writes held back for the cache go (they were the earlier login's; a list carries those the
// backend took).
void AwaitLoginBookings();

// Marks the moment a full list is asked for; the list stored counts for the login of that moment
// only.
int LoginBookingsTurn();
// The full list asked for at the turn has been stored for the shop logged in (gShopID): the cache
// holds its bookings, and the board draws them. A list of an earlier turn changes nothing.
void LoginBookingsStored(int turn);

// Whether the cache's rows may be this shop's: no list of another shop has been stored in it in this
// run (an earlier run's rows are taken as the shop's own, as at every start).
bool CacheRowsMayBeThisShops();

// As at a start: nothing awaited, the cache's rows an earlier run's. Tests set it.
void ForgetLoginBookings();
