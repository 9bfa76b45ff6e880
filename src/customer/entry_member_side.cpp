/*
 * Loads, shows and clears the member in hand of the entry window, and runs the member search. A
 * search fills the members grid; for a single member it loads the detail (fetchMember), the cars
 * (loadCars) and the history (예약이력A), then runs the booking side's steps; for nobody,
 * settleOnNobody puts the search text into panel A and chooses between keeping the reservation in
 * hand and starting a new one. storeMember fills the m_Mem fields that the saves later send back,
 * and m_MemberLoaded and m_CarsLoaded record which loads worked. After each request or wait, a
 * QPointer tells whether the window still exists, and the code stops when it went away.
 */
#include "customer/entry_member_side.h"

#include "core/login_guard.h"
#include "core/backend_request.h"
#include "core/converters.h"
#include "core/let_events_in.h"
#include "core/number_format.h"
#include "core/phone.h"
#include "core/screen_values.h"
#include "core/text_escapes.h"
#include "customer/member_answers.h"
#include "customer/member_grids.h"
#include "customer/member_history_load.h"
#include "customer/member_search.h"
#include "platform/crlf_text_box.h"
#include "platform/message_box.h"
#include "platform/picture_label.h"
#include "platform/placeholder_box.h"
#include "platform/spread_grid.h"
#include "platform/widget_look.h"

#include <QLabel>
#include <QPointer>

#include <utility>

// Index i is the placeholder of txtB(i): 회원정보AB_Clear stores it in the box's tooltip, where
// refreshBox and the saves' placeholder checks find it, so the order must follow the boxes: name,
// mobile, three phones, three cars.
const std::array<QString, 8> kMemberPanelBPlaceholders{
    QStringLiteral("이름을 입력하세요"),   QStringLiteral("휴대번호 (필수)"),   QStringLiteral("전화번호1 (필요시)"),
    QStringLiteral("전화번호2 (필요시)"), QStringLiteral("전화번호3 (필요시)"), QStringLiteral("차량번호1 (필요시)"),
    QStringLiteral("차량번호2 (필요시)"), QStringLiteral("차량번호3 (필요시)")};
const QString kMemberMemoPlaceholder = QStringLiteral("고객회사 / 직함 / 특징등 메모 입력");
const std::array<QString, 3> kCarPlaceholders{QStringLiteral("차량번호1 (필요시)"), QStringLiteral("차량번호2 (필요시)"),
                                              QStringLiteral("차량번호3 (필요시)")};

namespace {

const QString kNewMember = QStringLiteral("신규 회원");
const QColor kPlaceholderGrey(224, 224, 224);
const QColor kFilledBlue(0, 112, 192);
const QColor kDarkRed(175, 0, 14);

// A phone FormatPhoneMasked cannot format is shown as it came, so an odd number is never blanked.
QString displayPhone(const QString& phone)
{
    const QString shown = FormatPhoneMasked(phone, false);
    return shown.isEmpty() ? phone : shown;
}

// The picture is raised above the panels and LetEventsIn lets it paint; that can also let the
// window close, so callers check the window right after.
void showWait(QWidget* picWait)
{
    picWait->raise();
    picWait->show();
    LetEventsIn();
}

// An empty box shows its placeholder in grey, a filled one the filled colour.
void refreshBox(PlaceholderBox& box, const QColor& filled)
{
    // An empty box shows its tooltip as placeholder in grey; a box with text only takes the filled
    // colour.
    if (box.text().isEmpty()) {
        box.showPlaceholder(box.toolTip());
        box.setTextColor(kPlaceholderGrey);
    } else {
        box.setTextColor(filled);
    }
}

void setLook(QLabel& label, const QFont& font, const QColor& color)
{
    label.setFont(font);
    SetForeColor(label, color);
}

} // namespace

bool EntryMemberSide::IsNewMember() const
{
    // The label's text is the state: any other text there, such as a last booking or a failure
    // text, means not new.
    return lb직전예약->text() == kNewMember;
}

void EntryMemberSide::ShowNewMemberLook()
{
    setLook(*lb직전예약, QFont(QStringLiteral("여기어때 잘난체"), 18), kDarkRed);
    lb직전예약->setText(kNewMember);
}

void EntryMemberSide::ShowFailureLook(const QString& text)
{
    setLook(*lb직전예약, QFont(QStringLiteral("나눔고딕"), 12), kDarkRed);
    lb직전예약->setText(text);
}

void EntryMemberSide::ShowPlainMemberLook()
{
    setLook(*lb직전예약, QFont(QStringLiteral("나눔고딕"), 12), Qt::black);
}

void EntryMemberSide::clearMemberState()
{
    // These defaults match the header's initialisers: the yes/no flags go back to "N" and the rest
    // are empty; both load flags drop.
    m_MemNumT.clear();
    m_MemPhoneT.clear();
    m_MemNameT.clear();
    m_MemDenyT = QStringLiteral("N");
    m_MemLevelT.clear();
    m_MemLevelFrozenT.clear();
    m_MemLevelNumT.clear();
    m_MemMemoT.clear();
    m_MemPointCheckT = QStringLiteral("N");
    m_MemSnsIT = m_MemSnsFT = m_MemSnsBT = m_MemSnsET = QStringLiteral("N");
    m_MemName2T.clear();
    m_MemLastZzimNamesT.clear();
    m_MemAddPhone1T.clear();
    m_MemAddPhone2T.clear();
    m_MemAddPhone3T.clear();
    m_MemCarefulT = QStringLiteral("N");
    m_MemMissingT.clear();
    m_CarCount = 0;
    m_Car.clear();
    m_ShownCars = 0;
    m_MemberLoaded = false;
    m_CarsLoaded = false;
}

bool EntryMemberSide::회원정보AB_Clear()
{
    clearMemberState();
    // Panel A's boxes get no placeholder tooltip here; only the name box gets one below.
    for (PlaceholderBox* box : txtA) {
        box->clear();
        box->setTag(QString());
    }
    txtA2[0]->setText(QString());
    txtA2[0]->setTag(QString());
    picA[0]->showPicture(ImgBtn, 1);
    picA[0]->setTag(QStringLiteral("N"));
    txtA[0]->setToolTip(QStringLiteral("이름 입력"));
    for (int i = 0; i < int(txtB.size()); ++i) {
        txtB[i]->clear();
        txtB[i]->setTag(QString());
        // The tooltip carries the placeholder; the grey stays until refreshPanelBLook gives filled
        // boxes their colour.
        txtB[i]->setToolTip(kMemberPanelBPlaceholders[i]);
        SetBackColor(*txtB[i], Qt::white);
        txtB[i]->setTextColor(kPlaceholderGrey);
    }
    txtB2[0]->setText(QString());
    txtB2[0]->setTag(QString());
    txtB2[0]->setToolTip(kMemberMemoPlaceholder);
    SetBackColor(*txtB2[0], Qt::white);
    SetForeColor(*txtB2[0], kPlaceholderGrey);
    for (int i = 0; i < int(txtC.size()); ++i) {
        txtC[i]->clear();
        txtC[i]->setTag(QString());
        txtC[i]->setToolTip(kCarPlaceholders[i]);
        SetBackColor(*txtC[i], Qt::white);
        txtC[i]->setTextColor(kPlaceholderGrey);
    }
    // lb직전예약 is emptied as well, so IsNewMember is false until a search settles on nobody.
    for (QLabel* label : {lb직전예약, lb총예약수, lb총예약인원, lb예약취소, lb노쇼})
        label->clear();
    ShowPlainMemberLook();
    txt연락처->clear();
    txt성함Box->clear();
    return true;
}

// A search that failed tells staff and leaves the panels, the list and the search box as they were:
// it is no answer, least of all "nobody".
bool EntryMemberSide::회원검색A(bool)
{
    QPointer<QWidget> window(&EntryWindow());
    std::optional<QList<MemberListRecord>> members;
    // A blank or placeholder box sends no search; the list then keeps its rows, because only an
    // answered search refills it.
    if (!IsBlankOrPlaceholder(*txtS[0])) {
        members = searchMembers();
        if (!window)
            return false;
        if (!members) {
            MsgBox(FailureShown(reads::MemberSearch()));
            return false;
        }
    }
    // The flag is read and reset only after the search answered, so a failed search leaves it for
    // the next one.
    const bool opening = std::exchange(m_SearchOpensReservation, false);
    회원정보AB_Clear();
    picFrame[2]->hide();
    picFrame[1]->hide();
    picFrame[0]->show();
    SpreadGrid& list = *SPR[0];
    QString lastNumber;
    if (members) {
        list.SetMaxRows(0);
        list.SetReDraw(false);
        FillMemberListGrid(list, *members);
        if (!members->isEmpty())
            lastNumber = members->last().num;
    }
    list.SetReDraw(true);
    // No row means nobody matched, and settleOnNobody takes the search text.
    if (list.MaxRows() == 0) {
        settleOnNobody(opening);
        return true;
    }
    list.SetRow(1);
    // With several rows the first is made active, no member is loaded and the search box is
    // cleared.
    list.SetActiveCell(3, 1);
    if (list.MaxRows() == 1) {
        // With a single row, its one member's number is taken; LetEventsIn lets the grid paint
        // before the detail is asked.
        m_MemNumT = lastNumber;
        LetEventsIn();
        if (!window)
            return false;
        회원정보AB_NumT(m_MemNumT, false);
        if (!window)
            return false;
        예약이력A(m_MemNumT);
        if (!window)
            return false;
        // Mode 0 starts a new reservation and its end time, and mode 1 loads the reservation in
        // hand; a search started by panel A's registration skips both.
        if (EntryMode() == 0 && !m_SearchKeepsBooking) {
            예약등록_초기화();
            종료시간_계산();
        } else if (EntryMode() == 1 && !m_SearchKeepsBooking) {
            Load_예약데이터();
        }
        if (!window)
            return false;
    }
    txtS[0]->clear();
    return true;
}

// The members that match the search box, from a whole list; no value when the search failed.
std::optional<QList<MemberListRecord>> EntryMemberSide::searchMembers()
{
    QPointer<QWidget> window(&EntryWindow());
    showWait(picWait);
    if (!window)
        return std::nullopt;
    std::optional<QList<MemberListRecord>> members = SearchMembers(QStringLiteral("회원검색A() ... "), txtS[0]->text());
    if (!window)
        return std::nullopt;
    picWait->hide();
    return members;
}

void EntryMemberSide::settleOnNobody(bool opening)
{
    QPointer<QWidget> window(&EntryWindow());
    // The text is taken now, before the search box is cleared below.
    const QString text = Trim(BoxValue(*txtS[0]));
    ShowNewMemberLook();
    // An edit (mode 1) with a reservation in hand keeps it when the opening or a registration
    // searched: the phone goes hyphen-free into the reservation's phone box, and only the opening
    // loads the reservation. Every other case turns the window into a new reservation, which is
    // reset unless a registration searched.
    if ((opening || m_SearchKeepsBooking) && EntryMode() == 1 && !ReservationInHand().isEmpty()) {
        txt연락처->setText(QString(text).remove('-'));
        if (opening)
            Load_예약데이터();
    } else {
        SetEntryMode(0);
        if (!m_SearchKeepsBooking) {
            예약등록_초기화();
            종료시간_계산();
        }
    }
    if (!window)
        return;
    txtS[0]->clear();
    // A text that SplitPhone gives a kind above zero goes into the phone box with focus moving to
    // the name box; any other text goes into the name box with focus moving to the phone box.
    const bool isPhone = SplitPhone(text).kind > 0;
    PlaceholderBox* target = txtA[isPhone ? 1 : 0];
    PlaceholderBox* next = txtA[isPhone ? 0 : 1];
    target->setText(text);
    LetEventsIn();
    if (window)
        next->setFocus();
}

void EntryMemberSide::회원정보AB_NumT(const QString& memberNumber, bool)
{
    QPointer<QWidget> window(&EntryWindow());
    // A failed load, or one that names nobody, leaves the screen untouched; the flag argument is
    // not read.
    const MemberLoad load = fetchMember(memberNumber);
    if (window && load.member)
        showLoadedMember(memberNumber, *load.member);
}

// The member's detail: nothing for an empty number or an answer that names nobody. A load that
// failed is told to staff: the member in hand is then not loaded, and what acts on it refuses.
EntryMemberSide::MemberLoad EntryMemberSide::fetchMember(const QString& memberNumber)
{
    // No number means no request: the load is neither failed nor a member.
    if (memberNumber.isEmpty())
        return {};
    QPointer<QWidget> window(&EntryWindow());
    const ReadAnswer answer = BackendRequest(QStringLiteral("회원정보AB_NumT(1) ... "), reads::MemberDetail())
                                  .add(QStringLiteral("numt"), memberNumber)
                                  .read();
    // A window gone during the request counts as failed, and no box is shown.
    if (!window)
        return {true, std::nullopt};
    if (!answer) {
        MsgBox(FailureShown(reads::MemberDetail()));
        return {true, std::nullopt};
    }
    // ReadMemberDetail gives no value for an answer that names nobody, and that is no failure.
    return {false, ReadMemberDetail(answer)};
}

void EntryMemberSide::showLoadedMember(const QString& memberNumber, const MemberDetail& member)
{
    QPointer<QWidget> window(&EntryWindow());
    m_MemNumT = memberNumber;
    // m_MemberLoaded is set with the detail, before the cars load, so a car list that fails leaves
    // only m_CarsLoaded false and only the car sync refuses.
    storeMember(member);
    m_MemberLoaded = true;
    m_CarsLoaded = loadCars(memberNumber);
    if (!window)
        return;
    showMember();
    refreshPanelBLook();
}

void EntryMemberSide::storeMember(const MemberDetail& member)
{
    m_MemPhoneT = member.phoneDigits;
    m_MemNameT = member.name;
    m_MemMemoT = member.memo;
    m_MemLevelT = member.level;
    m_MemLevelFrozenT = member.levelFrozen;
    // An empty level number keeps the value held before; every other field is overwritten even
    // when empty.
    if (!member.levelNum.isEmpty())
        m_MemLevelNumT = member.levelNum;
    m_MemDenyT = member.deny;
    m_MemPointCheckT = member.pointCheck;
    m_MemSnsIT = member.snsI;
    m_MemSnsFT = member.snsF;
    m_MemSnsBT = member.snsB;
    m_MemSnsET = member.snsE;
    m_MemName2T = member.name2;
    m_MemLastZzimNamesT = member.lastZzimNames;
    m_MemAddPhone1T = member.addPhone1;
    m_MemAddPhone2T = member.addPhone2;
    m_MemAddPhone3T = member.addPhone3;
    m_MemCarefulT = member.careful;
    m_MemMissingT = member.missing;
}

bool EntryMemberSide::loadCars(const QString& memberNumber)
{
    QPointer<QWidget> window(&EntryWindow());
    const ReadAnswer answer = BackendRequest(QStringLiteral("회원정보AB_NumT(2) ... "), reads::MemberCars())
                                  .add(QStringLiteral("numt"), memberNumber)
                                  .read();
    // A failed list leaves m_Car and the counts as they were.
    if (!window || !answer)
        return false;
    const QList<MemberCar> cars = ReadMemberCars(answer);
    m_CarCount = int(cars.size());
    m_Car.clear();
    for (const MemberCar& car : cars) {
        // A car with no record number is kept as an all-empty row, its car number dropped, so the
        // rows still follow the answer's order.
        if (car.number.isEmpty())
            m_Car.append(std::array<QString, 3>{});
        else
            m_Car.append(std::array<QString, 3>{car.number, car.carNumber, QString()});
    }
    // The boxes show the first three cars: with 5 cars m_ShownCars is 3, and rows 3 and 4 go
    // unshown.
    m_ShownCars = qMin(m_CarCount, int(txtC.size()));
    return true;
}

void EntryMemberSide::showMember()
{
    txtA[0]->setText(m_MemNameT);
    // The boxes show the phone masked, while txt연락처 below gets the stored digits.
    txtA[1]->setText(displayPhone(m_MemPhoneT));
    txtA2[0]->setText(VmrDecodeAA(m_MemMemoT));
    picA[0]->setTag(m_MemCarefulT);
    // Caution "N" shows picture 1, and any other value shows picture 2.
    picA[0]->showPicture(ImgBtn, m_MemCarefulT == QStringLiteral("N") ? 1 : 2);
    txt연락처->setText(m_MemPhoneT);
    txt성함Box->setText(m_MemNameT);
    txtB[0]->setText(m_MemNameT);
    txtB[1]->setText(displayPhone(m_MemPhoneT));
    txtB[2]->setText(displayPhone(m_MemAddPhone1T));
    txtB[3]->setText(displayPhone(m_MemAddPhone2T));
    txtB[4]->setText(displayPhone(m_MemAddPhone3T));
    // Panel B's memo copies panel A's already decoded text.
    txtB2[0]->setText(txtA2[0]->text());
    // Up to three cars, in m_Car order, go into both panel B's car boxes and the reservation
    // panel's.
    for (int r = 0; r < m_CarCount && r < int(txtC.size()); ++r) {
        txtB[5 + r]->setText(m_Car[r][1]);
        txtC[r]->setText(m_Car[r][1]);
    }
}

void EntryMemberSide::refreshPanelBLook()
{
    for (int i = 0; i < int(txtB.size()); ++i)
        refreshBox(*txtB[i], i == 1 ? kFilledBlue : QColor(Qt::black));
    CrLfTextBox& memo = *txtB2[0];
    if (memo.text().isEmpty()) {
        // The memo takes its placeholder as its own text, in grey.
        memo.setText(memo.toolTip());
        SetForeColor(memo, kPlaceholderGrey);
    } else {
        SetForeColor(memo, kFilledBlue);
    }
    SetBackColor(memo, Qt::white);
    for (PlaceholderBox* box : txtC)
        refreshBox(*box, kFilledBlue);
}

void EntryMemberSide::showHistory(const MemberHistory& history)
{
    lb총예약수->setText(history.totalCount);
    lb총예약인원->setText(history.totalPersons);
    lb직전예약->setText(history.recent);
    lb노쇼->setText(history.noShows);
    FillHistoryGrid(*SPR[1], history);
    // Only the cancellation count gets thousands separators, so 1234 shows as 1,234.
    lb예약취소->setText(FormatNumber(history.cancelled, QStringLiteral("#,###")));
}

// A history that failed to load leaves the grid and the counters empty and says so: it is never
// shown as a member without reservations.
bool EntryMemberSide::예약이력A(const QString& memberNumber)
{
    picFrame[2]->hide();
    picFrame[0]->hide();
    picFrame[1]->show();
    SpreadGrid& grid = *SPR[1];
    // The grid is emptied and redrawing stops before the load; an empty number leaves the grid
    // empty with the history frame in front.
    grid.SetMaxRows(0);
    grid.SetReDraw(false);
    QPointer<QWidget> window(&EntryWindow());
    if (!memberNumber.isEmpty()) {
        showWait(picWait);
        if (!window)
            return false;
        const std::optional<MemberHistory> history = LoadMemberHistory(memberNumber);
        if (!window)
            return false;
        picWait->hide();
        if (history)
            showHistory(*history);
        else
            ShowFailureLook(FailureShown(reads::MemberHistory()));
    }
    grid.SetReDraw(true);
    // The active row is the reservation in hand, matched on column 1. If a reservation is in hand
    // but not listed, the last row is used; with none in hand, row 1. Example: five rows and an
    // unlisted reservation select row 5.
    if (grid.MaxRows() > 0) {
        const QString inHand = ReservationInHand();
        int row = 1;
        if (!inHand.isEmpty()) {
            row = grid.MaxRows();
            for (int r = 1; r <= grid.MaxRows(); ++r)
                if (grid.GetText(1, r) == inHand) {
                    row = r;
                    break;
                }
        }
        grid.SetActiveCell(4, row);
    }
    // True even when the history failed; false only when the window went away.
    return true;
}

void EntryMemberSide::MemberRowClicked(int row)
{
    // Rows are 1-based, and a click outside the list's rows does nothing.
    if (row < 1 || row > SPR[0]->MaxRows())
        return;
    QPointer<QWidget> window(&EntryWindow());
    m_MemNumT = SPR[0]->GetText(1, row);
    const QString number = m_MemNumT;
    // The clear empties m_MemNumT and only a load that worked sets it again, so after a failed
    // load no history is asked.
    회원정보AB_Clear();
    회원정보AB_NumT(number, false);
    if (!window)
        return;
    예약이력A(m_MemNumT);
    if (!window)
        return;
    // Mode 0 resets the new reservation but, unlike the search, does not compute its end time.
    if (EntryMode() == 0)
        예약등록_초기화();
}
