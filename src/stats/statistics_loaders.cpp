/*
 * Fills the customer list from the local reservation cache and from the backend member search.
 * loadAll resets the counters and grids, then fillFromCache writes one row per phone from the
 * cache. It keeps those rows' hyphen-free phones in m_lookup, asks for the members, and
 * Store_회원_전체 appends only members whose phone is not yet listed. Store_회원_전체 then copies the
 * whole list to SPR[1], and finishLoad writes the figures. Load_예약검색결과 reads only the cache,
 * limited to the chosen period. Load_회원검색 shows only backend members, with a different set of
 * columns visible.
 */
#include "stats/statistics_window.h"

#include "core/converters.h"
#include "core/jet_failure_log.h"
#include "core/jet_recordset.h"
#include "core/number_format.h"
#include "core/phone.h"
#include "customer/member_answers.h"
#include "core/backend_request.h"
#include "platform/ini_util.h"
#include "platform/message_box.h"
#include "platform/program_folder.h"
#include "server/server_globals.h"

#include <QPointer>

#include <algorithm>
#include <functional>

namespace {

// Window name passed to the database error logs.
const QString kWindow = QStringLiteral("frmz통계B");
// Colour of the visit figures when a phone's counted visits differ from its total.
const OleColor kPurple = VbRGB(192, 0, 192);

// One row per phone of the cached reservations: the first counted row's fields in table order,
// the earliest visit and the count of the rows counted. Ordered by phone, the order the merge's
// binary search needs.
QString groupedQuery(bool period)
{
    // MIN(rowid) picks each phone's first stored row to supply the name and other fields. The
    // BETWEEN bounds are bound from the two period dates.
    return QStringLiteral("SELECT e.cNum AS fNum, e.cNameT AS fNameT, e.cLevelT AS fLevelT, g.cPhoneT AS cPhoneT,"
                          " e.cSexT AS fSexT, e.cAgeT AS fAgeT, e.cBirthdayT AS fBirthdayT,"
                          " e.최초방문일 AS f최초방문일, g.m방문일 AS m방문일, g.방문수 AS 방문수,"
                          " e.총방문수 AS f총방문수, e.cMemoT AS fMemoT"
                          " FROM (SELECT cPhoneT, MIN(rowid) AS firstRow, MIN(방문일) AS m방문일, COUNT(*) AS 방문수"
                          " FROM 예약")
        + (period ? QStringLiteral(" WHERE 방문일 BETWEEN ? AND ?") : QString())
        + QStringLiteral(" GROUP BY cPhoneT) g JOIN 예약 e ON e.rowid = g.firstRow ORDER BY g.cPhoneT");
}

// The grouped query's fields, named once for the loop over its rows.
const QString kNum = QStringLiteral("fNum");
const QString kName = QStringLiteral("fNameT");
const QString kLevel = QStringLiteral("fLevelT");
const QString kPhone = QStringLiteral("cPhoneT");
const QString kSex = QStringLiteral("fSexT");
const QString kAge = QStringLiteral("fAgeT");
const QString kBirthday = QStringLiteral("fBirthdayT");
const QString kFirstVisit = QStringLiteral("f최초방문일");
const QString kEarliest = QStringLiteral("m방문일");
const QString kVisits = QStringLiteral("방문수");
const QString kTotal = QStringLiteral("f총방문수");
const QString kMemo = QStringLiteral("fMemoT");

QString shownPhone(const QString& phone)
{
    // Falls back to the raw phone when the formatter gives back nothing.
    const QString formatted = FormatPhoneMasked(phone, false);
    return formatted.isEmpty() ? phone : formatted;
}

QString shownName(const MemberListRecord& member)
{
    // An associate member ("준회원") with a second name is shown under that name.
    return member.name == QStringLiteral("준회원") && !member.name2.isEmpty() ? member.name2 : member.name;
}

QString count(int n)
{
    return FormatNumber(n);
}

// "<count><unit> (<ratio>%)" against the base count, "<count><unit> ( 0% )" without one.
QString withRatio(int n, const QString& unit, int base)
{
    // A zero base would divide by zero, so it prints a fixed 0%. Otherwise, for example, 1 of 3
    // rounds to one digit and prints "1명 (33.3%)"; the 'g' format drops trailing zeros, so 3 of 12
    // prints "25%".
    if (base == 0)
        return count(n) + unit + QStringLiteral(" ( 0% )");
    const double ratio = IniUtil::RoundDigits(double(n) / base * 100, 1);
    return count(n) + unit + QStringLiteral(" (") + QString::number(ratio, 'g', 12) + QStringLiteral("%)");
}

} // namespace

void frmz통계B::resetGrid(SpreadGrid& grid)
{
    grid.SetReDraw(false);
    grid.SetMaxRows(0);
    // Cache layout: sex, age and birthday (6 to 8) are hidden, and revisit, visits and total (9 to
    // 11) are shown. Redraw stays off until finishLoad or refuseMembers.
    for (int col = 6; col <= 11; ++col) {
        grid.SetCol(col);
        grid.SetColHidden(col <= 8);
    }
}

void frmz통계B::startLoad()
{
    // All five counters restart at zero, so figures from an earlier load never add into this one.
    m_regular = m_associate = m_visits = m_new = m_returning = 0;
    for (QLabel* figure : lblNO)
        figure->clear();
    lblNO[0]->setText(QStringLiteral("0 명"));
    // A period-only load keeps this figure, because only finishLoad(true) overwrites the first two
    // labels.
    lblNO[1]->setText(count(gUnregCallerCnt) + QStringLiteral(" 명"));
    resetGrid(*SPR[0]);
    전송건수[0]->setText(QStringLiteral("/"));
    전송건수[1]->setText(QStringLiteral("/"));
}

bool frmz통계B::fillFromCache(const QString& loader, bool period)
{
    const QString path = AppFile(QStringLiteral("VmrBooking.mdb"));
    JetDbPtr db;
    // On failure the caller still runs finishLoad, which shows the zeroed figures over an empty
    // list.
    if (!JetOpenDB(db, path)) {
        LogDbOpenError(kWindow, loader, path);
        return false;
    }
    QVariantList bounds;
    if (period)
        bounds = {기간[0]->date(), 기간[1]->date()};
    const JetSql sql(groupedQuery(period), bounds);
    JetRsPtr rs;
    if (!JetOpenRST(*db, rs, sql, dbOpenDynaset)) {
        LogRsOpenError(kWindow, loader, sql.display());
        return false;
    }
    SpreadGrid& grid = *SPR[0];
    // The row count is set once from RecordCount; the loop then fills rows 1 upward.
    grid.SetMaxRows(rs->RecordCount());
    int row = 0;
    for (rs->MoveFirst(); !rs->AtEnd(); rs->MoveNext()) {
        ++row;
        const auto text = [&rs](const QString& field) { return rs->Field(field).toString(); };
        grid.SetText(1, row, text(kNum));
        const QString name = text(kName);
        grid.SetText(3, row, name.isEmpty() ? QStringLiteral("-") : name);
        grid.SetText(4, row, text(kLevel));
        grid.SetText(5, row, shownPhone(text(kPhone)));
        grid.SetText(6, row, text(kSex));
        grid.SetText(7, row, text(kAge));
        grid.SetText(8, row, text(kBirthday));
        const QVariant visitCount = rs->Field(kVisits);
        const QString visits = visitCount.toString();
        const QString total = text(kTotal);
        // Sums the counted visits for the visit ratio figure.
        m_visits += ToLong(visitCount);
        grid.SetText(10, row, visits);
        grid.SetText(11, row, total);
        // Purple marks a phone whose visits in this query differ from its stored total; black
        // marks the rest.
        const OleColor colour = total != visits ? kPurple : VbRGB(0, 0, 0);
        for (int col : {10, 11}) {
            grid.SetCol(col);
            grid.SetRow(row);
            grid.SetForeColor(colour);
        }
        const QString firstVisit = text(kFirstVisit);
        // A phone is new when its stored first visit equals its earliest visit here. Otherwise,
        // including when the first visit is empty, it counts as returning and gets "O" in column
        // 9.
        if (firstVisit == text(kEarliest) && !firstVisit.isEmpty()) {
            ++m_new;
        } else {
            ++m_returning;
            grid.SetText(9, row, QStringLiteral("O"));
        }
        grid.SetText(12, row, text(kMemo));
    }
    return true;
}

ReadAnswer frmz통계B::requestMembers(const QString& text)
{
    QPointer<frmz통계B> self(this);
    // The wait picture can let the window close. In that case the request is skipped and an empty
    // answer comes back, which callers treat as a failure.
    picWait->showBeforeRequest();
    if (!self)
        return {};
    const ReadAnswer answer =
        BackendRequest(QStringLiteral("Load_회원검색() ... "), reads::MemberSearch()).add(QStringLiteral("textz"), text).read();
    if (self)
        picWait->hide();
    return answer;
}

bool frmz통계B::Load_전체예약n회원()
{
    // Asks the backend for every member (empty search text).
    return loadAll([this] { return requestMembers(QString()); });
}

bool frmz통계B::Load_전체예약n회원(const QString& memberAnswer)
{
    // Judges a member answer already in hand as if it had come back complete with status 200, then
    // loads as usual.
    return loadAll([&memberAnswer] { return reads::MemberSearch().judge(memberAnswer, HttpOutcome::Complete, 200); });
}

bool frmz통계B::loadAll(const std::function<ReadAnswer()>& members)
{
    // A new full load makes the next search within results start by emptying the shown list.
    m_InResultSearch = false;
    startLoad();
    resetGrid(*SPR[1]);
    // If the cache fails, no member request is made; the figures are still shown and false is
    // returned.
    if (!fillFromCache(QStringLiteral("Load_전체예약n회원"), false)) {
        finishLoad(true);
        return false;
    }
    const SpreadGrid& grid = *SPR[0];
    m_lookup.clear();
    m_lookup.reserve(grid.MaxRows());
    for (int row = 1; row <= grid.MaxRows(); ++row)
        m_lookup.append(grid.GetText(5, row).remove(u'-'));
    QPointer<frmz통계B> self(this);
    const ReadAnswer answer = members();
    // On a failed answer refuseMembers empties the list, cache rows included.
    if (!self || refuseMembers(answer, true))
        return false;
    Store_회원_전체(answer);
    finishLoad(true);
    return true;
}

bool frmz통계B::refuseMembers(const ReadAnswer& answer, bool all)
{
    // Returns false when the answer is usable. Otherwise it empties the list, turns redraw back
    // on, clears the figures (all six on a full load, the first two otherwise), asks the user to
    // retry and returns true.
    if (answer)
        return false;
    SPR[0]->SetMaxRows(0);
    SPR[0]->SetReDraw(true);
    if (all) {
        for (QLabel* figure : lblNO)
            figure->clear();
        SPR[1]->SetReDraw(true);
    } else {
        lblNO[0]->clear();
        lblNO[1]->clear();
    }
    lblInfo->clear();
    MsgBox(QStringLiteral("실패! 다시 시도해주세요."), MsgStyle::OkOnly);
    return true;
}

void frmz통계B::Store_회원_전체(const ReadAnswer& answer)
{
    SpreadGrid& grid = *SPR[0];
    // Must order strings the same way as m_lookup, or the binary search can miss phones that are
    // listed.
    const auto less = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    const QList<MemberListRecord> members = ReadMemberList(answer);
    int row = grid.MaxRows();
    // Grows to the worst case of every member being new, then shrinks to the rows actually
    // written.
    grid.SetMaxRows(row + int(members.size()));
    for (const MemberListRecord& member : members) {
        // Every member counts toward the regular and associate figures, including those already
        // listed from the cache.
        ++(member.name == QStringLiteral("준회원") ? m_associate : m_regular);
        const QString key = QString(member.phone).remove(u'-');
        const auto found = std::lower_bound(m_lookup.cbegin(), m_lookup.cend(), key, less);
        // A member whose phone is already a cache row is skipped, keeping the cache row and its
        // visit figures.
        if (found != m_lookup.cend() && found->compare(key, Qt::CaseInsensitive) == 0)
            continue;
        ++row;
        grid.SetText(1, row, member.num);
        grid.SetText(3, row, shownName(member));
        grid.SetText(5, row, shownPhone(key));
        grid.SetText(12, row, member.memo);
    }
    grid.SetMaxRows(row);
    // Copies every cell into SPR[1], the full list that the search within results reads.
    SpreadGrid& copy = *SPR[1];
    copy.SetMaxCols(grid.MaxCols());
    copy.SetMaxRows(grid.MaxRows());
    for (int r = 1; r <= grid.MaxRows(); ++r)
        for (int col = 1; col <= grid.MaxCols(); ++col)
            copy.SetText(col, r, grid.GetText(col, r));
}

bool frmz통계B::Load_예약검색결과()
{
    startLoad();
    const bool filled = fillFromCache(QStringLiteral("Load_예약검색결과"), true);
    finishLoad(false);
    return filled;
}

void frmz통계B::finishLoad(bool all)
{
    SpreadGrid& grid = *SPR[0];
    if (all) {
        lblNO[0]->setText(count(m_regular) + QStringLiteral("명"));
        lblNO[1]->setText(count(m_associate) + QStringLiteral("명"));
    }
    const int rows = grid.MaxRows();
    lblNO[2]->setText(count(rows) + QStringLiteral(" 명"));
    // Ratios use gUnregCallerCnt as the base; for example, 5 new against 20 shows "5명 (25%)".
    lblNO[3]->setText(withRatio(m_visits, QStringLiteral("회"), gUnregCallerCnt));
    lblNO[4]->setText(withRatio(m_new, QStringLiteral("명"), gUnregCallerCnt));
    lblNO[5]->setText(withRatio(m_returning, QStringLiteral("명"), gUnregCallerCnt));
    grid.SetReDraw(true);
    grid.SetActiveCell(3, 1);
    lblInfo->setText(QStringLiteral("검색된 회원 (확정, 완료 중): ") + count(rows) + QStringLiteral("명"));
    if (all) {
        SPR[1]->SetReDraw(true);
        SPR[1]->SetActiveCell(3, 1);
    }
}

bool frmz통계B::Load_회원검색(const QString& text)
{
    SpreadGrid& grid = *SPR[0];
    grid.SetMaxRows(0);
    grid.SetReDraw(false);
    // Member layout, the reverse of resetGrid: sex, age and birthday shown, visit columns hidden.
    for (int col = 6; col <= 11; ++col) {
        grid.SetCol(col);
        grid.SetColHidden(col >= 9);
    }
    QPointer<frmz통계B> self(this);
    const ReadAnswer answer = requestMembers(text);
    if (!self || refuseMembers(answer, false))
        return false;
    const QList<MemberListRecord> members = ReadMemberList(answer);
    int regular = 0;
    int associate = 0;
    grid.SetMaxRows(int(members.size()));
    for (int i = 0; i < members.size(); ++i) {
        const MemberListRecord& member = members[i];
        // Counts by the same associate test that shownName uses.
        ++(member.name == QStringLiteral("준회원") ? associate : regular);
        const int row = i + 1;
        grid.SetText(1, row, member.num);
        grid.SetText(3, row, shownName(member));
        grid.SetText(5, row, shownPhone(member.phone));
        grid.SetText(8, row, member.birthday);
        grid.SetText(6, row, member.sex);
        grid.SetText(12, row, member.memo);
    }
    grid.SetReDraw(true);
    // The first cell is chosen only when there is a row.
    if (grid.MaxRows() >= 1)
        grid.SetActiveCell(3, 1);
    lblInfo->setText(QStringLiteral("등록된 회원: ") + count(grid.MaxRows()) + QStringLiteral("명"));
    lblNO[0]->setText(count(regular) + QStringLiteral("명"));
    lblNO[1]->setText(count(associate) + QStringLiteral("명"));
    return true;
}
