/*
 * Draws the month calendar on sprCAL and fills its count rows from the local reservation cache.
 * CalcDraw sets the month bounds sDate and eDate, sizes, styles and numbers the grid, rings the
 * picked day and then calls Load_MonthData. Each read runs inside whileDrawing: m_drawings counts
 * the drawings in progress, and a ShowCachedBookings request made meanwhile is held in
 * m_cachedBookingsAsked and replayed once the outermost drawing ends. The last counts read are
 * kept in m_monthCounts with m_countedMonth, so a failed read of the same month keeps them on
 * screen. A click on a day or a week label sets mListDay and the tag, and moves the ring.
 */
#include "board/board_window.h"

#include "core/converters.h"
#include "core/jet_failure_log.h"
#include "core/jet_recordset.h"
#include "core/month_grid.h"
#include "core/screen_values.h"
#include "platform/clock.h"
#include "platform/ini_util.h"
#include "platform/program_folder.h"
#include "platform/rounded_region.h"
#include "server/damaged_cache.h"
#include "server/login_bookings.h"

#include <QPointer>

#include <cmath>
#include <optional>
#include <utility>

// The month calendar: a Sunday-to-Saturday week per pair of rows (day numbers above, the day's
// bookings and guests below), the week numbers on the right, a red ring round the picked day.

namespace {

const QString kWindow = QStringLiteral("frmB예약관리");
const QString kDayFormat = QStringLiteral("yyyy-MM-dd");

// std::nearbyint uses the current rounding mode, which by default rounds halves to even: 2.5 gives
// 2 and 3.5 gives 4.
double roundHalfEven(double value)
{
    return std::nearbyint(value);
}

void styleRow(GridModel& grid, int row, int hAlign, int vAlign, double fontSize, bool bold, OleColor fore)
{
    grid.SetCol(-1);
    grid.SetRow(row);
    grid.SetCellType(GridCellType::StaticText);
    grid.SetTypeHAlign(hAlign);
    grid.SetTypeVAlign(vAlign);
    grid.SetTypeTextWordWrap(true);
    grid.SetFontName(QStringLiteral("굴림"));
    grid.SetFontSize(fontSize);
    grid.SetFontBold(bold);
    grid.SetForeColor(fore);
}

void styleCalendar(GridModel& grid, int weeks)
{
    // Odd rows hold day numbers and even rows hold counts, so week k uses rows 2k-1 and 2k.
    for (int row = 1; row <= 2 * weeks; row += 2) {
        styleRow(grid, row, GridAlign::Left, GridAlign::Top, 8, true, VbRGB(68, 159, 202));
        grid.SetBackColor(VbRGB(240, 248, 255));
    }
    // This must run after styleRow, which sets one fore colour for the whole row; columns 1 and 7
    // are then recoloured on each day-number row.
    for (int row = 1; row <= 2 * weeks; row += 2) {
        grid.SetRow(row);
        grid.SetCol(1);
        grid.SetForeColor(VbRGB(199, 109, 127));
        grid.SetCol(7);
        grid.SetForeColor(VbRGB(105, 158, 17));
    }
    for (int row = 2; row <= 2 * weeks; row += 2)
        styleRow(grid, row, GridAlign::Center, GridAlign::Center, 9, false, VbRGB(0, 0, 0));
    // Each border encloses a day's number cell and count cell together.
    for (int week = 1; week <= weeks; ++week) {
        for (int col = 1; col <= 7; ++col)
            grid.SetCellBorder(col, 2 * week - 1, col, 2 * week, 1 | 2 | 4 | 8, VbRGB(95, 158, 160), 1);
    }
    // Column 8 merges the two rows of each week into one cell that holds the week number.
    for (int week = 1; week <= weeks; ++week) {
        const int row = 2 * week - 1;
        grid.AddCellSpan(8, row, 1, 2);
        grid.SetCol(8);
        grid.SetRow(row);
        grid.SetForeColor(VbRGB(255, 255, 255));
        grid.SetBackColor(VbRGB(0, 141, 238));
        grid.SetCellBorder(8, row, 8, row + 1, 1 | 2 | 4 | 8, VbRGB(255, 255, 255), 1);
        grid.SetTypeHAlign(GridAlign::Center);
        grid.SetTypeVAlign(GridAlign::Center);
        grid.SetFontSize(12);
        grid.SetFontBold(true);
        grid.SetText(QString::number(week) + QStringLiteral("\r\n주차"));
    }
}

// Column widths and row heights that end exactly at W - 7 and H - 2w pixels.
void sizeCalendar(GridModel& grid, int W, int H, int weeks)
{
    const double tx = gTwipsX2;
    const double ty = gTwipsY2;
    // d is the share of W - 9 pixels for each of the 8 columns. S adds up the rounded pixel
    // widths, so column 8 takes the remainder. For W = 409: d = 50, S = 350, and column 8 gets 409
    // - 7 - 350 = 52 pixels.
    const double d = (W - 9) / 8.0;
    double S = 0;
    for (int col = 1; col <= 7; ++col) {
        grid.SetColWidth(col, d * tx);
        S = roundHalfEven(S + d);
    }
    grid.SetColWidth(8, (W - 7 - S) * tx);
    double R = 0;
    // Only rows 1 to 2w-1 are sized here: odd rows get 200 twips, even rows get an equal share of
    // H - 2w - 1 less those 200. R is the rounded running height in pixels, and the last row takes
    // the rest.
    for (int row = 1; row < 2 * weeks; ++row) {
        const double twips = row % 2 == 1 ? 200.0 : (double(H - 2 * weeks - 1) / weeks) * ty - 200;
        grid.SetRowHeight(row, twips);
        R = roundHalfEven(R + twips / ty);
    }
    grid.SetRowHeight(2 * weeks, (H - 2 * weeks - R) * ty);
}

// The counts of the days from first to last, as the calendar shows them ("bookings-guests", or
// nothing for a day without bookings or guests); none at all while the cache holds no list of this
// login's shop yet; nothing when the cache could not be read, and failure then says why.
std::optional<std::array<QString, 32>> readCachedMonth(const QDate& first, const QDate& last, JetError& failure)
{
    // An empty array counts as success, so every count cell is blanked rather than kept.
    if (!CachedBookingsDrawn())
        return std::array<QString, 32>{};
    const QString path = AppFile(QStringLiteral("VmrBooking.mdb"));
    JetDbPtr db;
    if (!JetOpenDB(db, path, &failure)) {
        LogDbOpenError(kWindow, QStringLiteral("Load_MonthData"), path);
        return std::nullopt;
    }
    const JetSql sql(QStringLiteral("SELECT 방문일, Count(방문일) AS CNT, Sum(인원N) AS Person  FROM 예약"
                                    " WHERE 방문일 BETWEEN ? AND ? GROUP BY 방문일"),
                     {first, last});
    JetRsPtr rs;
    if (!JetOpenRST(*db, rs, sql, dbOpenDynaset, &failure)) {
        LogRsOpenError(kWindow, QStringLiteral("Load_MonthData"), sql.display());
        return std::nullopt;
    }
    // The array is indexed by day of month, 1 to 31; index 0 stays unused.
    std::array<QString, 32> counts{};
    for (rs->MoveFirst(); !rs->AtEnd(); rs->MoveNext()) {
        // Only the first ten characters of the stored value are parsed, so anything after the date
        // part is ignored.
        const QDate day = QDate::fromString(rs->Field(QStringLiteral("방문일")).toString().left(10), kDayFormat);
        if (!day.isValid())
            continue;
        const int count = ToLong(rs->Field(QStringLiteral("Cnt")));
        const int guests = ToLong(rs->Field(QStringLiteral("Person")));
        // A day stays blank when either its booking count or its guest sum is zero.
        counts[day.day()] = count != 0 && guests != 0 ? QStringLiteral("%1-%2").arg(count).arg(guests) : QString();
    }
    return counts;
}

} // namespace

bool frmB예약관리::날짜라벨_표시(const QString& dayT)
{
    sspDay->setTag(dayT);
    const QDate day = QDate::fromString(dayT, kDayFormat);
    // An unparsable dayT still sets the tag but leaves the label text as it was.
    if (day.isValid())
        sspDay->setText(day.toString(QStringLiteral("MM.dd")) + "(" + GetWeekdayKor(day) + ")");
    return true;
}

void frmB예약관리::CalcDraw(const QDate& date)
{
    SpreadGrid& grid = *sprCAL;
    sspMonth->setText(QStringLiteral("%1년 %2월").arg(date.year()).arg(date.month()));
    grid.SetTag(date.toString(kDayFormat));
    날짜라벨_표시(grid.Tag());
    // For a day in a 30-day month, sDate is day 1 and eDate is day 30. readMonthCounts compares
    // against these bounds.
    sDate = QDate(date.year(), date.month(), 1);
    eDate = sDate.addMonths(1).addDays(-1);
    const int weeks = MonthWeeks(date);

    ResetMonthGrid(grid, 8, weeks);
    sizeCalendar(grid, grid.width(), grid.height(), weeks);
    styleCalendar(grid, weeks);

    // picked.row is 0 when the date has no cell, and then no ring is placed.
    const MonthCell picked = WriteMonthDays(grid, date, CurrentClock().now().date());
    if (picked.row > 0)
        placeCalendarBorder(picked.col, picked.row, true);
    Load_MonthData();
}

// The red ring round the day-number cell and the count cell below it; resized only when the
// ring's size changes (always when the calendar was redrawn).
void frmB예약관리::placeCalendarBorder(int col, int row, bool always)
{
    int x = 0, y = 0, cw = 0, dayHeight = 0, countX = 0, countY = 0, countW = 0, countHeight = 0;
    if (!sprCAL->GetCellPos(col, row, &x, &y, &cw, &dayHeight))
        return;
    sprCAL->GetCellPos(col, row + 1, &countX, &countY, &countW, &countHeight);
    // The floor of 1 avoids division by zero while the twips scale is unset.
    const int tx = qMax(1, gTwipsX2);
    const int ty = qMax(1, gTwipsY2);
    const int left = int(roundHalfEven(double(x) / tx));
    const int top = int(roundHalfEven(double(y) / ty));
    const int width = int(roundHalfEven(double(cw) / tx));
    // The ring is as tall as the day-number cell and the count cell beneath it combined.
    const int height = int(roundHalfEven(double(dayHeight + countHeight) / ty));
    picCalBorder->move(sprCAL->x() + left, sprCAL->y() + top);
    // The ring is moved every time, but its mask is rebuilt only when its size changes or always
    // is set.
    if (!always && picCalBorder->width() == width && picCalBorder->height() == height)
        return;
    picCalBorder->resize(width, height);
    picCalBorder->setMask(CalendarRing(width, height));
    picCalBorder->show();
    picCalBorder->raise();
}

bool frmB예약관리::Load_MonthData()
{
    return whileDrawing([this] { return readMonthCounts(); });
}

// The month's counts "bookings-guests" by day. A month the cache cannot give keeps the counts
// last read of it (none for another month), and the note says so. A month left while its read
// waited on the file is not written: the board is drawn again once the drawing ends.
bool frmB예약관리::readMonthCounts()
{
    QPointer<frmB예약관리> self(this);
    const QDate first = sDate;
    const QDate last = eDate;
    JetError failure;
    const std::optional<std::array<QString, 32>> counts = readCachedMonth(first, last, failure);
    if (!self)
        return false;
    // The damage check runs only when the read failed.
    m_cacheDamaged = !counts && RebuildIfDamaged(failure);
    // sDate moved while the read was waiting, so these counts belong to another month. Raising the
    // flag makes whileDrawing redraw once the drawing ends.
    if (sDate != first) {
        m_cachedBookingsAsked = true;
        return false;
    }
    m_monthUnread = !counts;
    if (counts) {
        m_monthCounts = *counts;
        m_countedMonth = sDate;
    } else if (m_countedMonth != sDate) {
        m_monthCounts = {};
        m_countedMonth = QDate();
    }
    writeMonthCounts(m_monthCounts);
    showTimetableNote();
    redrawWhenReadable();
    return bool(counts);
}

void frmB예약관리::writeMonthCounts(const std::array<QString, 32>& counts)
{
    SpreadGrid& grid = *sprCAL;
    // Each odd row is read for day numbers, and the count goes into the row just below. Cells
    // whose number is outside 1 to 31, such as blank padding cells, are skipped.
    for (int row = 1; row < grid.MaxRows(); row += 2) {
        for (int col = 1; col <= 7; ++col) {
            const int n = IniUtil::VarToLong(grid.GetText(col, row));
            if (n > 0 && n <= 31)
                grid.SetText(col, row + 1, counts[n]);
        }
    }
}

void frmB예약관리::ShowCachedBookings()
{
    // A request made during a drawing is only recorded, because a nested redraw would run inside
    // that drawing's read.
    if (m_drawings > 0) {
        m_cachedBookingsAsked = true;
        return;
    }
    whileDrawing([this] {
        QPointer<frmB예약관리> self(this);
        Load_MonthData();
        return self && DrawShedule();
    });
}

bool frmB예약관리::whileDrawing(const std::function<bool()>& draw)
{
    QPointer<frmB예약관리> self(this);
    ++m_drawings;
    const bool drawn = draw();
    // If the window was destroyed during draw(), the counter is left as it was and nothing more is
    // done.
    if (!self)
        return drawn;
    // std::exchange clears the flag before the replay, so a request made during the replay is
    // recorded afresh.
    if (--m_drawings == 0 && std::exchange(m_cachedBookingsAsked, false))
        ShowCachedBookings();
    return drawn;
}

void frmB예약관리::sspMonth_Click()
{
    CalcDraw(CurrentClock().now().date());
    DrawShedule();
}

void frmB예약관리::sprCAL_Click(int col, int row)
{
    // A click on a count row is mapped to the day-number row above it.
    const int r = row % 2 == 0 ? row - 1 : row;
    const QString s = Trim(sprCAL->GetText(col, r));
    if (!s.isEmpty()) {
        const QDate shown = QDate::fromString(sprCAL->Tag(), kDayFormat);
        // A cell of at most two characters, or one ending in "오늘", is a single day. Any longer
        // text, such as the column 8 week label, selects from the week's first filled day to its
        // last.
        if (s.size() <= 2 || s.endsWith(QStringLiteral("오늘"))) {
            sprCAL->SetTag(shown.toString(QStringLiteral("yyyy-MM")) + "-" +
                           QStringLiteral("%1").arg(IniUtil::VarToLong(s), 2, 10, QChar('0')));
            날짜라벨_표시(sprCAL->Tag());
            mListDay[0] = QDate::fromString(sprCAL->Tag(), kDayFormat);
            mListDay[1] = mListDay[0];
        } else {
            const auto dayOf = [&](int c) {
                return QDate(shown.year(), shown.month(), IniUtil::VarToLong(sprCAL->GetText(c, r)));
            };
            for (int c = 1; c <= 7; ++c) {
                if (!Trim(sprCAL->GetText(c, r)).isEmpty()) {
                    mListDay[0] = dayOf(c);
                    break;
                }
            }
            for (int c = 7; c >= 1; --c) {
                if (!Trim(sprCAL->GetText(c, r)).isEmpty()) {
                    mListDay[1] = dayOf(c);
                    break;
                }
            }
            sprCAL->SetTag(mListDay[0].toString(kDayFormat));
            날짜라벨_표시(sprCAL->Tag());
        }
        // The cache's bookings of the day are drawn at once and again when its list has come.
        listDaysInBackground();
        placeCalendarBorder(col, r, false);
    }
    // The view is toggled even when the clicked cell was empty.
    시간대_리스트_토글(picLayer[0]->isVisible() ? 2 : 1);
}
