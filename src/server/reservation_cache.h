#pragma once

#include "core/win_http.h"
#include "server/cache_row.h"
#include "server/reservation_list_read.h"

#include <QList>
#include <QString>

#include <optional>

struct ReadAnswer;

// The local reservation cache: table 예약 of "VmrBooking.mdb" in the program folder, a copy of
// the backend's confirmed ("Y") and finished ("finish") reservations.

// The full rebuild, once per run at start. A fresh copy of the empty template "VmrBooking.0.mdb"
// (or, without a template, of the cache) is filled beside the cache with every reservation of the
// list, marked as the list of the shop it was asked for, and then put in place of "VmrBooking.mdb" in
// one step, so that the cache is never seen half-written nor named for a shop whose list it is not. A
// list whose login has ended by the time it comes, or by the moment it would be put in place, is not
// stored. allcount is the shop's total, not the list's count: it never decides which rows a
// list stores, and records beyond it are only noted in the main log. An empty list
// ("allcount[0]allcount" and no record) empties the cache, said in the main log.
// A list short of its allcount (one cut between two records, or a shop whose allcount counts what
// the list leaves out) is put in place at once, and waits to be confirmed: the rebuild is run once
// more (ReservationListUnconfirmed), and the next answer decides. Until then, when the cache before
// it held a list of the same shop (server/cached_list_shop.h), the rows of it that the list does not
// carry stay beside its own (a booking the cut left out still stands in the way), said in the main
// log: a row whose number none of its records carries, cancelled ones included, and a row saved
// without its number whose day, start and tables none of its records carries, cancelled ones
// included. The same list again stands alone, the earlier rows gone; a list
// that carries its count replaces the cache; another short one means a list was cut: the cache
// stays as it is, and that answer waits to be confirmed in its turn; none keeps the one waiting.
// The previous cache stays as it was when the answer is evidently broken (none, a time-out, one
// cut short or cut inside a field, an empty one, one without a whole allcount, one whose allcount
// counts reservations and carries none, one with a record whose reservation number is not a whole
// number, one whose last record is cut between two fields: server/reservation_list_check.h), which
// writes one error line to the main log saying why; with no previous cache the template's empty
// copy takes its place. A cache write asked for while the list was on its way (a booking saved
// meanwhile, which the list may lack) is laid over the list before it is put in place, and so,
// beside a short list, are the writes held from before it; a booking the list already carries is
// not added twice. Only a write being made at that moment (the cache file busy) keeps the previous
// cache, said in the main log, and the list is asked again.
// The rebuild counts the unregistered callers into gUnregCallerCnt and gives every row with a
// phone its first visit and number of visits. True when a rebuilt cache is in place, or a list
// that waits to be confirmed leaves the cache as it is.
bool Load_예약_전체();

// True while a list short of its allcount waits to be confirmed by the next rebuild: the cache alone
// then vouches for no day.
bool ReservationListUnconfirmed();
// Nothing waits to be confirmed any more; the cache stays as it is.
void ForgetUnconfirmedReservationList();

// The rebuild once the list answer has arrived: everything Load_예약_전체 does after its request.
bool Rebuild_예약_전체(const QString& answer, HttpOutcome outcome, int status = 200);

// Replaces the rows of one day ("yyyy-MM-dd") with the backend's reservations of that day, by the
// same rule as the full rebuild: the list that stands for the backend's, empty or not, replaces
// every row of the day; when none stands (an answer evidently broken, with its error line, or a
// list that was cut) nothing changes and the result is false, so that a failed request never makes
// a day look free. A row keeps the first visit (최초방문일) and visit count (총방문수) that the cache
// worked out for the row of the same booking and phone it replaces; a new booking's row takes the
// table's defaults. Rows that an earlier save had to hold back are written first. Those still held
// once the day is replaced were accepted by the backend before the list was asked for, which
// supersedes what it carries: a held row of a reservation it carries, or a held row without a
// number of that day whose booking it carries, is dropped and said in the main log; every other
// held write stays. Writes the cache takes while the list is on its way (a booking saved meanwhile,
// which the list may lack) are laid over its rows; a booking the list carries is not added twice.
// fetched (when given) receives the bookings of every list the read gave (ListedBookings), whether
// the cache could store them or not; after an answer evidently broken it is left empty. timedOut
// (when given) says whether the read ended at an answer that ran out of time.
bool Load_예약_DAY(const QString& day, std::optional<ListedBookings>* fetched = nullptr, bool* timedOut = nullptr);

// The board's list of the days first to last ("yyyy-MM-dd"), read by the declared read of the list:
// replaces the cached rows of those days by the same rule, the list asked for at the mark of a
// CacheWritesWatch made before it was asked for and alive until now. Only a list that loaded whole
// and carries its count stands for the backend's: a list read as none, or one that was odd twice
// or is short of its count, changes nothing, and the result is false; so does a missing cache,
// which the next start rebuilds.
bool Store_예약_DAYS(const QString& first, const QString& last, const ReadAnswer& list, quint64 asked);
