#pragma once

#include <QString>

// Keeps the cached row of one reservation in step with what the reservation entry window
// ("frmB예약_등록B") has just saved on the backend.

// After an edit (reservation number given) rewrites the row from the open window's fields, whether
// the customer is a member or not; the row keeps its phone, the booking's (phoneDigits is not read).
// After a new reservation of a known member (no reservation number) reads the member's reservation
// history from the backend and adds, as a new row, the reservation whose start and tables are the
// window's, the window supplying only a missing end time; with no such reservation, or no window
// open, nothing is added. An empty member number does nothing. The row is written through the
// cache's one writer (server/cache_writer.h): a cache that is locked for a moment holds the write
// with the values read now and writes it later. True when it ended normally, also with nothing to
// do, the write held, or a new row that the cache refused (skipped without a log line); false when
// the cache or its record set could not be opened, the cache refused an edit, the window is not
// open for an edit, or the reservation number is not a whole number.
bool MDB_Update_예약(const QString& memberNum, const QString& reservationNum, const QString& phoneDigits);

// Deletes the cached row of a cancelled or no-show reservation, through the same writer. True when
// the statement ran (also when no row matched) or was held, or the number is empty; a statement
// that fails for good has only the statement's own log lines.
bool MDB_Delete_예약(const QString& reservationNum);
