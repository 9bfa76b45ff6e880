#pragma once

#include <QString>

class JetDatabase;

// The shop whose full reservation list the cache ("VmrBooking.mdb") holds. The mark lives in the
// cache file beside the rows (table 예약목록가게, one row): written in the transaction that stores
// a list, it is put in place with that list in one step, never apart from it, and outlives the run.

// Marks the file being filled, inside the transaction that stores the shop's full list, as holding
// it. False (and an error line in the main log) when the mark cannot be written.
bool MarkListShop(JetDatabase& db, const QString& module, const QString& procedure, const QString& shop);

// Whether the cache holds a full list stored for the shop. Not when that is not known: no shop, no
// file, a file without a whole mark (one stored before files carried it, the template's copy), a
// damaged one, or one that cannot be read now.
bool CacheHoldsListOf(const QString& shop);
