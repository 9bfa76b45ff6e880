#pragma once

#include "board/day_booking.h"
#include "customer/board_member_panel.h"
#include "platform/crlf_text_box.h"
#include "platform/panel_button.h"
#include "platform/picture_label.h"
#include "platform/picture_list.h"
#include "platform/placeholder_box.h"
#include "platform/spread_grid.h"
#include "platform/wait_picture.h"
#include "core/jet_attempts.h"
#include "platform/window_registry.h"
#include "server/cached_bookings_view.h"
#include "server/caller_id_board.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

class QPainter;

#include <array>
#include <functional>
#include <memory>
#include <optional>

// The reservation board: the month calendar, the day timetable by table, the booking list, the
// call list, the member panel and the commands. A child of the main window's client area that
// fills it. Opened by setting m_FirstActivated, a modeless show and a move to the front; the
// set-up (today, calendar, lists, time-slot view) runs at the next activation.
class frmB예약관리 : public QWidget, public FormEvents, public CallerIdBoard, public CachedBookingsView
{
public:
    static QString FormName() { return QStringLiteral("frmB예약관리"); }

    frmB예약관리();

    // Public members, in the system's order (m_FirstActivated comes from FormEvents).
    bool m_EventPrevent = false;
    qint32 m_Blink_TickCount = 0;
    qint32 m_Close_TickCount = 0;
    QDate sDate;
    QDate eDate;
    QDate currDate;
    QString currTimeT;
    bool 시간대_리스트_토글(int KIND);
    bool Load_CID(const QDate& mDate, bool bFromCID);
    // The member search staff start: a search that failed tells them.
    bool 회원검색A(bool bAll);
    // The day's bookings of the reservation cache (with the stays of the evening before that reach
    // into it); an empty list while the cache holds no list of this login's shop yet; nothing when
    // the cache could not be read, and failure (when given) then says why.
    std::optional<QList<DayBooking>> Load_DayData(const QString& DateT, JetError* failure = nullptr);
    bool Load_MonthData();
    bool DrawShedule();

    // The member panel's procedures.
    bool 입력란_초기화();
    bool 회원정보A_Clear(bool bKeepCounters);
    bool 회원정보A_NumT(const QString& numt);
    bool 회원정보A_Save();
    bool 준회원등록B();
    bool 회원정보_Load_PhoneT(const QString& phone);
    // The member shown in the panel (its number on the backend; empty when none).
    QString mCustNumT() const { return m_panel->m_Member.numt; }
    // The member panel's procedures and the member on display.
    BoardMemberPanel& MemberPanel() { return *m_panel; }

    // The booking list search of the days in mListDay, or of all days.
    bool 예약_검색(bool bAllDays);
    // The list of the days in mListDay as background work: nothing staff do waits for it (a click
    // that opens the entry window meanwhile); the board's bookings are drawn again once it came.
    void listDaysInBackground();

    // What an incoming call does here (DrawShedule above is the rest).
    bool SearchCaller() override;
    void ShowCall(const CallLogRow& call) override;
    void ShowTodaysCalls() override;
    bool ReadCallListAgain() override;
    QString ShownDay() const override;
    void ShowCaller(const QString& number) override;
    void ShowMemberPanel() override;
    void StartBlink(qint32 untilTick) override;
    // Rows the cache held back have reached it: the month's counts and the timetable again.
    void ShowCachedBookings() override;

    // The load, the first activation, the keys.
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyPress(int keyAscii);
    bool Func_ReadSkin();

    // The timetable's helpers: the column of a time "hh:nn" (start rounded down with 0, end up
    // with 1) and a time that many minutes later.
    int GetScheduleColumn(const QString& timeT, int roundUp) const;
    static QString GetTimeAdd(const QString& timeT, int minutes);

    // The month calendar.
    void CalcDraw(const QDate& date);
    bool 날짜라벨_표시(const QString& dayT);
    void sspMonth_Click();
    void sprCAL_Click(int col, int row);
    void imgCMD_Click();
    void picA_Click(int index);

    // The layout pass; false when it ended at a size below zero.
    bool Form_Resize();

    // Commands, list grids, timetable and timers.
    void CMD_Click(int index);
    void CMD_DblClick(int index);
    void CMD_MouseDown(int index);
    void CMD_MouseUp(int index);
    void lblCMD_Click(int index);
    void SPR_DrawItem(int index, int col, int row, QPainter& dc, int x, int y, int x2, int y2);
    void SPR_Click(int index, int col, int row);
    void sprGraph_Click(int col, int row);
    void sprGraph_MouseMove(int button, int shift, int x, int y);
    void sprGraph_TextTipFetch(int col, int row, int& multiLine, int& tipWidth, QString& tipText, bool& showTip);
    void Close_Timer();
    void Blink_Timer();

    // Controls, by the names and indexes the board gives them.
    std::array<QFrame*, 3> cmdLayer{};
    std::array<QFrame*, 100> picLayer{};
    std::array<QFrame*, 3> picFrame{};
    std::array<QLabel*, 3> imgMid{};
    std::array<QLabel*, 3> imgBot{};
    std::array<PanelButton*, 21> CMD{};
    std::array<PictureLabel*, 4> lblCMD{};
    std::array<SpreadGrid*, 4> SPR{};
    std::array<SpreadGrid*, 1> sprGraph{};
    // Over the timetable: why it has no rows or no hours (data not loaded yet, no tables).
    QLabel* lblTimetableNote = nullptr;
    SpreadGrid* sprCAL = nullptr;
    std::array<PlaceholderBox*, 1> txtS{};
    std::array<PlaceholderBox*, 2> txtA{};
    std::array<CrLfTextBox*, 1> txtA2{};
    std::array<PictureLabel*, 1> picA{};
    PictureLabel* imgCMD = nullptr;
    QLineEdit* txt검색 = nullptr;
    std::array<QLabel*, 13> frLabel{};
    QFrame* picStatus = nullptr;
    QLabel* lb건수 = nullptr;
    PictureLabel* sspDay = nullptr;
    PictureLabel* sspMonth = nullptr;
    QFrame* picCalBorder = nullptr;
    QLabel* picDummy = nullptr;
    QLabel* picShadow = nullptr;
    WaitPicture* picWait = nullptr;
    QLabel* imgWait = nullptr;
    std::array<QFrame*, 4> frInfo{};
    std::array<QLabel*, 2> lbInfoCID{};
    std::array<QFrame*, 3> BD{};
    std::array<QFrame*, 2> TmpBD{};
    QLabel* lb직전예약 = nullptr;
    QLabel* lb총예약수 = nullptr;
    QLabel* lb총예약인원 = nullptr;
    QLabel* lb예약취소 = nullptr;
    QLabel* lb노쇼 = nullptr;
    PictureList ImgBtn;
    QTimer* Close = nullptr;
    QTimer* Blink = nullptr;

    // The 15 booking colours of the timetable.
    std::array<quint32, 15> mBookColor{};
    // The first and last day of the booking list search.
    std::array<QDate, 2> mListDay;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildBars();
    void buildLists();
    void buildMemberPanel();
    void connectControls();
    void prepareButtons();
    void fillBookColors();
    void txtA_GotFocus(int index);
    void txtA_LostFocus(int index);
    void txtA2_GotFocus(int index);
    void txtA2_LostFocus(int index);
    bool layoutPass();
    void sizeTimetable();
    void placeCalendarBorder(int col, int row, bool always);
    // The blue of a button: steel for 18 and 19, bright for the others.
    static QColor buttonColor(int index);
    void runCommand(int index);
    void stepDay(int index);
    void showWholeMonth();
    void openListedBooking();
    void moveListRow(int index);
    void openCallHistory();
    void toggleTimetableWidth();
    void setScale(int kind);
    void 예약하기();
    void 회원수정창();
    void 회원저장();
    bool registerNewMember();
    void reloadSavedMember();
    void layVeil();
    // Opens the reservation entry window modally with its opening values; false when the board
    // was unloaded meanwhile. While the shop's settings, tables or staff have not loaded it opens
    // nothing and says why.
    bool openEntryWindow(int mode, const QString& bkNum, const QString& phone, const QString& when,
                         const QString& seat);
    void refreshAfterEntry();
    void searchMemberAfterEntry(const QString& phone);
    QString slotTime(int col);
    void keepTodaysCalls();
    bool holdsAnotherDaysCalls(const QDate& today) const;
    void showCallList(const QDate& day, const QList<CallLogRow>& calls);
    void keepCallList(const QDate& day, const QList<CallLogRow>& held);
    bool readMonthCounts();
    void writeMonthCounts(const std::array<QString, 32>& counts);
    bool drawTimetable();
    void buildTimetable(const QDate& day);
    void placeBookings(const QList<DayBooking>& bookings);
    // The note below the timetable, in a place of its own: its hours or tables not loaded yet, no
    // tables at all, or bookings the cache could not give.
    void showTimetableNote();
    // The timetable and its note in the time-slot panel: the note, when there is one, takes the
    // panel's foot and the timetable the rest.
    void placeTimetable();
    int timetableNoteHeight() const;
    // A read of the cache that failed draws the month and the day again a little later (2 to 16
    // seconds), until both have been read.
    void redrawWhenReadable();
    // Runs a drawing from the cache (it may wait for the file); the cache's bookings asked for
    // meanwhile are drawn once after the outermost drawing has ended, never inside one.
    bool whileDrawing(const std::function<bool()>& draw);

    std::unique_ptr<BoardMemberPanel> m_panel;
    // The day the call list shows (invalid before its first load).
    QDate m_callListDay;
    // The day whose read of the call list failed, read again once the call log answers (invalid
    // when the list owes no read).
    QDate m_unreadCallDay;
    // The number of the latest booking search: an answer that comes back after a newer search
    // began is dropped.
    int m_searchSerial = 0;
    // True while a hover over the timetable is handled.
    bool m_bIn = false;
    // The drawings from the cache under way, and whether the cache asked meanwhile for its
    // bookings to be drawn again.
    int m_drawings = 0;
    bool m_cachedBookingsAsked = false;
    // What the last drawings could read of the cache: the day whose bookings the timetable shows
    // as read (empty when none), whether the last read of the day failed, and the month whose
    // counts the calendar shows as read with those counts by day, and whether its last read failed.
    QString m_drawnDay;
    bool m_dayUnread = false;
    QDate m_countedMonth;
    std::array<QString, 32> m_monthCounts{};
    bool m_monthUnread = false;
    // Whether the last read of the cache that failed found the file damaged: it is being rebuilt
    // from the backend.
    bool m_cacheDamaged = false;
    QTimer* m_unreadRedraw = nullptr;
    int m_unreadTries = 0;
    // The room the note takes below the timetable (0 without a note).
    int m_placedNoteHeight = 0;
};
