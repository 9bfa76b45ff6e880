#pragma once

#include "core/answer_grammar.h"
#include "core/reading/large_allocator.h"
#include "server/booking_slot.h"
#include "server/cache_row.h"
#include "server/first_visits.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// What the cache takes of a record before its row is made: its number, its visit date (방문일) and its
// phone (cPhoneT: without dashes, its number where it has none).
struct ReservationTaken
{
    qlonglong num = 0;
    QDate visit;
    QString phone;
};

// Turns the records of the reservation list ("/vbPHP/zzimorderload.php") into cache rows, in the
// answer's order. The cache takes the states "Y" and "finish" with a visit date; a record that
// repeats the number of the record right before it (stored or not) is dropped, and so is a record
// without a reservation number. One row per reservation: a number already stored further up is not
// stored again, which would count the booking twice in the month figures and the statistics. A
// field missing from a record reads as empty text. A reader reads the records of one list, which
// outlives it.
class ReservationListReader
{
public:
    std::optional<CacheRow> read(const AnswerRecord& record);
    // The same without the row: whether the cache takes the record, and what it takes first.
    std::optional<ReservationTaken> take(const AnswerRecord& record);
    // Reads on from the record whose number is given, as if it had just been read (a part of a list
    // read apart from the records before it).
    void follow(QStringView previousNum) { m_previousNum = previousNum; }

private:
    QStringView m_previousNum; // into the list
    QSet<qlonglong> m_stored;
};

// The rows of the list's records as its judgement read them (ReservationRecords), as one reader
// reading them in order gives them: the list is not read again. A long list is read in parts at
// once, each by a reader of its own on the global thread pool that follows the record before its
// part; a number stored by an earlier part is then dropped from the later ones.
QList<CacheRow> ReservationRowsOf(const AnswerRecords& records);

// The rows of a whole list as ReservationRowsOf gives them, each with its phone's first visit and
// visit count among them (CountFirstVisits), made a part of the records at a time: a first look
// through the records finds the rows and counts their phones, and rowsOf makes the rows of some of
// the records one by one, so that the rows of a long list are never all in memory at once.
class WholeListRows
{
public:
    explicit WholeListRows(const AnswerRecords& records);
    // The number of records the rows are made from (rowsOf takes its places among them).
    qsizetype records() const { return qsizetype(m_visits.size()); }
    // Gives use(row) the rows of the records from..to, in their order, each made as it is used.
    void rowsOf(qsizetype from, qsizetype to, const std::function<void(const CacheRow&)>& use) const;

private:
    QString m_list;
    std::shared_ptr<const AnswerReading> m_reading;
    // Mapped apart, as a long answer's reading's arrays are: fresh memory at every list.
    LargeVector<qlonglong> m_nums;   // each record's number, where the cache takes it
    LargeVector<RowVisits> m_visits; // each record's phone and visit date (none where no row is made)
};

// The reservation numbers the list's records carry, whatever their state: each once, ascending.
QList<qlonglong> ListedReservationNumbers(const AnswerRecords& records);

// The slots (start and tables) of the bookings the list's records carry on the given days, whatever
// their state, in the list's order.
QList<BookingSlot> ListedBookingSlots(const AnswerRecords& records, const QSet<QDate>& days);
