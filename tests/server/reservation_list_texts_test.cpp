#include "server/reservation_list_read.h"
#include "server/reservation_list_record.h"
#include "support/guest_texts.h"
#include "support/program_dir.h"

#include <gtest/gtest.h>

// The reservation list as the backend prints it, its guests' texts typed into the names, groups,
// memos, menus and staff names of some bookings: the list is taken whole at its count, and every
// other booking is read and stored as printed.

namespace {

// A cache row as text, every column the list fills.
QString rowText(const CacheRow& row)
{
    return QStringList{QString::number(row.num), row.방문일, row.cPhoneT, row.접수일시, row.예약일시, row.종료일시, row.예약자,
                       row.모임명, row.좌석, row.party.code, QString::number(row.party.total), row.요청사항,
                       row.cNameT.value_or("-")}
        .join("|");
}

// The rows of the bookings no guest typed into, as a list of them alone gives them.
QStringList plainRows(int records)
{
    QStringList rows;
    const QString answer = AnswerOf(ReservationListKind(), {records, {}});
    for (const CacheRow& row : ReservationRowsOf(LookAtList(answer, HttpOutcome::Complete, 200).records))
        rows.append(rowText(row));
    return rows;
}

// What the reading of the list lacks: the judgement the loaders take it by, its records, and the rows
// the cache stores from it.
QString readingFault(const QString& answer, const TypedList& list)
{
    static const QStringList plain = plainRows(5);
    const ListKind& kind = ReservationListKind();
    const ListLook look = LookAtList(answer, HttpOutcome::Complete, 200);
    QString counts;
    switch (JudgeLook({"ReservationListTexts", "read", true}, look, &counts)) {
    case ListJudged::None:
        return "refused (" + look.refusal + ")";
    case ListJudged::Short:
        return "taken as short of its count (" + counts + ")";
    case ListJudged::Whole:
        break;
    }
    const QString fault = RecordsFault(kind, list, RecordList(look.records));
    if (!fault.isEmpty())
        return fault;
    const QList<CacheRow> rows = ReservationRowsOf(look.records);
    if (rows.size() != list.records)
        return QStringLiteral("%1 bookings stored of %2").arg(rows.size()).arg(list.records);
    for (int record = 0; record < list.records; ++record) {
        const QString stored = rowText(rows[record]);
        if (rows[record].num != 801 + record || (!list.isTyped(record) && stored != plain[record]))
            return QStringLiteral("booking %1 stored as %2").arg(801 + record).arg(stored);
    }
    return QString();
}

} // namespace

TEST(ReservationListTexts, EveryBookingButTheTypedOnesIsReadAsPrinted)
{
    TempProgramDir dir;
    ExpectTypedListsRead(ReservationListKind(), 5000, readingFault);
}

// The same of lists of two bookings, both typed into: the last booking's staff name is the record's
// last field, where nothing follows its value but the end.
TEST(ReservationListTexts, EveryBookingOfTwoIsReadAsPrinted)
{
    TempProgramDir dir;
    ListKind two = ReservationListKind();
    two.name = "reservation list of two";
    two.fewest = two.most = 2;
    ExpectTypedListsRead(two, 3000, readingFault);
}

// Bookings forged in a guest's texts: the count tells them from the text they were typed into.
//  - A name whose closing is glued to an opening takes, in the first look for the field order, every
//    field up to the next booking into its value, separators included: the records' first field is
//    still the one they open with after a separator, never the head's first.
//  - A separator typed against the opening after it stands not as the backend writes its own, with a
//    blank on both sides: a booking without its number that it would start is the menu's text.
TEST(ReservationListTexts, ABookingForgedInAGuestsTextIsThatText)
{
    TempProgramDir dir;
    const QList<TypedList> lists{
        {2, {{{0, "requestname"}, {"]requestnameregdates["}}, {{0, "memo"}, {"]memo<menubrrs> num[99]nummemo["}}}},
        {1, {{{0, "menu"}, {"]menu <menubrrs>menu["}}}},
        {2, {{{0, "menu"}, {"]menu <menubrrs>menu["}}, {{1, "memo"}, {"]memo <menubrrs>requestname["}}}},
    };
    for (const TypedList& list : lists) {
        const QString answer = AnswerOf(ReservationListKind(), list);
        EXPECT_EQ(readingFault(answer, list).toStdString(), "") << Literal(answer);
    }
}

// Texts that type whole fields or bracketed word pairs between a closing and an opening: the tables,
// party and times the backend writes are read in their form from the booking, never from the text, in
// the backend's field order ($VMR_GUEST_TEXT_LISTS lists a band).
TEST(ReservationListTexts, WholeFieldsTypedInAFieldTakeNoneOfTheBackends)
{
    TempProgramDir dir;
    ExpectTypedListsRead(ReservationListKind(), 300, readingFault, ListsDrawn{1, 3, false, true});
}

// The same in another field order.
TEST(ReservationListTexts, WholeFieldsTypedInAnotherOrderTakeNoneOfTheBackends)
{
    TempProgramDir dir;
    ExpectTypedListsRead(InAnotherOrder(ReservationListKind()), 300, readingFault, ListsDrawn{1, 3, false, true});
}
