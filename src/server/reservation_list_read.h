#pragma once

#include "core/win_http.h"
#include "server/cache_row.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// A read of the reservation list ("/vbPHP/zzimorderload.php") as the cache loaders ask for it: the
// days first to last ("yyyy-MM-dd", or "all" and "all" for every day), no-shows left out.
//
// A list that carries fewer reservations than its allcount counts is asked for once more: a backend
// script that stops between two records (at its time limit) sends a list whole in shape and short
// of its count, and so, every time, does a shop whose allcount counts what the list leaves out. Two
// answers that agree are the backend's list. Answers that differ mean a list was cut: the bookings
// of both count, and only an answer that carries its count stands for the backend's list. allcount
// never decides which rows a list that stands stores. Each step is said in the main log under the
// reader's module and procedure.

// Who reads, as the log lines name it, and whether a list that stands replaces cached rows (the
// cache loaders) or is only counted (the overlap check's read of a day it cannot read cached).
struct ListReader
{
    QString module;
    QString procedure;
    bool stores = true;
};

struct ReservationListRead
{
    // The answers that are lists, each once: none when the first answer was evidently broken (its
    // error line written), the first, or the first and a second that differs from it.
    QStringList lists;
    // The index in lists of the answer that stands for the backend's list; none when a list was cut
    // and no answer carries its count, or when the second answer was evidently broken.
    std::optional<qsizetype> standing;
    // The read ended at an answer that ran out of time: a backend that does not answer now.
    bool timedOut = false;

    bool loaded() const { return !lists.isEmpty(); }
};

// One answer of the list, its request and answer lines in the "_WinHttp" log under the procedure;
// meanwhile (when given) runs once while the answer is awaited (BackendRequest::sendWhile).
QString AskReservationList(const QString& procedure, const QString& first, const QString& last,
                           HttpOutcome* outcome, int* status = nullptr, const std::function<void()>& meanwhile = {});

// The read from its first answer on, asking once more when that is a list short of its count.
// meanwhile (when given) is work on the first list that the second answer will most likely let
// stand: it runs once, while the second answer is awaited, and never when no second ask is made.
ReservationListRead SettleReservationList(const ListReader& reader, const QString& first, const QString& last,
                                          const QString& answer, HttpOutcome outcome, int status = 200,
                                          const std::function<void()>& meanwhile = {});

// Asks and settles.
ReservationListRead ReadReservationList(const ListReader& reader, const QString& first, const QString& last);

// The bookings of a read as the overlap check counts them: the rows the cache takes from every list
// of the read, and whether they stand for the whole of their days (a list stands) or only add to
// what is cached (a list was cut).
struct ListedBookings
{
    QList<CacheRow> rows;
    bool whole = false;
};

ListedBookings BookingsOf(const ReservationListRead& read);
