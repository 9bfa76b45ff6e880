#include "customer/board_member_panel.h"

#include "core/backend_request.h"
#include "core/login_guard.h"
#include "core/login_values.h"
#include "core/converters.h"
#include "core/let_events_in.h"
#include "core/log.h"
#include "core/number_format.h"
#include "core/phone.h"
#include "core/text_escapes.h"
#include "customer/member_answers.h"
#include "customer/member_edit.h"
#include "customer/member_grids.h"
#include "customer/member_history_load.h"
#include "customer/member_search.h"
#include "platform/crlf_text_box.h"
#include "platform/message_box.h"
#include "platform/panel_button.h"
#include "platform/picture_label.h"
#include "platform/placeholder_box.h"
#include "platform/spread_grid.h"
#include "platform/wait_picture.h"

#include <QLabel>
#include <QPointer>

namespace {

const QString kNewMember = QStringLiteral("신규 회원");
const QColor kPanelBack(242, 242, 242);
const QColor kDarkRed(175, 0, 14);
constexpr int kResultsPanel = 2;

// The first line of a read's failure text, as the panel shows it in place of the last visit.
QString headline(const BackendRead& read)
{
    return FailureShown(read).section(QStringLiteral("\r\n"), 0, 0);
}

void setLabelLook(QLabel& label, const QFont& font, const QColor& color)
{
    label.setFont(font);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, color);
    label.setPalette(palette);
}

void setBoxColors(QWidget& box, const QColor& back, const QColor& text)
{
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::Text, text);
    box.setPalette(palette);
}

// The box shows its placeholder.
void toPlaceholder(PlaceholderBox& box)
{
    box.setText(box.toolTip());
}

} // namespace

bool BoardMemberPanel::overtaken(int search) const
{
    return search != m_searchSerial;
}

void BoardMemberPanel::showPanel(int index)
{
    for (int i = 0; i < 3; ++i)
        c.panels[i]->setVisible(i == index);
}

int BoardMemberPanel::shownPanel() const
{
    for (int i = 0; i < 3; ++i)
        if (!c.panels[i]->isHidden())
            return i;
    return -1;
}

bool BoardMemberPanel::입력란_초기화()
{
    c.search->setPlaceholderColor(QColor(224, 224, 224));
    c.search->showPlaceholder(QStringLiteral("번호를 입력하세요"));
    setBoxColors(*c.search, Qt::white, QColor(224, 224, 224));
    c.boxes[0]->showPlaceholder(QStringLiteral("이름 입력하세요"));
    setBoxColors(*c.boxes[0], kPanelBack, QColor(122, 122, 122));
    c.boxes[1]->showPlaceholder(QStringLiteral("휴대번호 입력"));
    setBoxColors(*c.boxes[1], kPanelBack, QColor(37, 103, 182));
    for (PlaceholderBox* box : c.boxes) {
        box->setPlaceholderColor(QColor(122, 122, 122));
        box->setFilledColor(QColor(122, 122, 122));
        box->setFrame(false);
    }
    c.memo->setToolTip(QStringLiteral("요청사항 입력하세요"));
    c.memo->setText(c.memo->toolTip());
    setBoxColors(*c.memo, kPanelBack, QColor(0, 112, 192));
    c.memo->setFrameShape(QFrame::NoFrame);
    QPalette mark = c.caution->palette();
    mark.setColor(QPalette::Window, kPanelBack);
    c.caution->setPalette(mark);
    c.panels[0]->hide();
    c.panels[1]->hide();
    c.panels[0]->show();
    return true;
}

bool BoardMemberPanel::회원정보A_Clear(bool bKeepCounters)
{
    m_Member = BoardMember();
    for (PlaceholderBox* box : c.boxes) {
        box->clear();
        box->setTag(QString());
    }
    c.memo->setText(QString());
    c.memo->setTag(QString());
    c.caution->showPicture(*c.pictures, 1);
    c.caution->setTag(QStringLiteral("N"));
    if (bKeepCounters)
        return true;
    for (QLabel* label : {c.lastBooking, c.totalCount, c.totalPersons, c.cancelled, c.noShows})
        label->clear();
    setLabelLook(*c.lastBooking, QFont(QStringLiteral("나눔고딕"), 12), Qt::black);
    return true;
}

// A search that failed is no answer, least of all "nobody": the result list and the search box stay
// as they were; a search staff started keeps the panel too, one for a caller shows nobody's details.
// The result list is in front while the search waits, so that the lists behind it (today's calls,
// which every ring changes) are not drawn meanwhile; a search that failed puts back the list that
// was in front before it, or before the searches it overtook.
bool BoardMemberPanel::회원검색A(bool bAll, SearchFailure onFailure)
{
    QPointer<QWidget> window(c.window);
    const int search = ++m_searchSerial;
    std::optional<QList<MemberListRecord>> members;
    if (bAll || !IsBlankOrPlaceholder(*c.search)) {
        const QString text = c.search->text();
        if (!m_panelBeforeSearch)
            m_panelBeforeSearch = shownPanel();
        const int before = *m_panelBeforeSearch;
        showPanel(kResultsPanel);
        if (!awaitMembers(search, QStringLiteral("회원검색A() ... "), text, members))
            return false;
        if (!members) {
            showPanel(before);
            if (onFailure == SearchFailure::Tell)
                MsgBox(FailureShown(reads::MemberSearch()));
            else
                showCallerNotSearched(text);
            return false;
        }
    }
    회원정보A_Clear(false);
    showPanel(kResultsPanel);
    SpreadGrid& results = *c.results;
    MemberListRecord last;
    if (members) {
        results.SetMaxRows(0);
        results.SetReDraw(false);
        FillMemberListGrid(results, *members);
        if (!members->isEmpty())
            last = members->last();
    }
    results.SetReDraw(true);
    if (results.MaxRows() == 0) {
        showNewMember();
        return true;
    }
    results.SetRow(1);
    results.SetActiveCell(3, 1);
    if (results.MaxRows() == 1)
        showFound(last);
    if (window)
        c.search->setText(QString());
    return true;
}

bool BoardMemberPanel::awaitMembers(int search, const QString& logHead, const QString& text,
                                    std::optional<QList<MemberListRecord>>& members)
{
    QPointer<QWidget> window(c.window);
    c.wait->showBeforeRequest();
    if (!window)
        return false;
    members = SearchMembers(logHead, text);
    if (!window || overtaken(search))
        return false;
    m_panelBeforeSearch.reset();
    c.wait->hide();
    return true;
}

void BoardMemberPanel::showFound(const MemberListRecord& member)
{
    QPointer<QWidget> window(c.window);
    c.save->setCaption(QStringLiteral("수정"));
    toPlaceholder(*c.boxes[0]);
    toPlaceholder(*c.boxes[1]);
    c.memo->setText(c.memo->toolTip());
    c.boxes[1]->setReadOnly(true);
    m_Member.numt = member.num;
    m_Member.detailsLoaded = false;
    const int search = m_searchSerial;
    LetEventsIn();
    if (window && !overtaken(search))
        loadMember(member);
}

// The member's details and history. Details that failed to load leave the panel without the
// member's values but with the phone the search found, and say so in place of the last visit.
void BoardMemberPanel::loadMember(const MemberListRecord& member)
{
    QPointer<QWidget> window(c.window);
    const int search = m_searchSerial;
    const bool loaded = 회원정보A_NumT(member.num);
    if (!window || overtaken(search))
        return;
    예약이력A(member.num);
    if (loaded || !window || overtaken(search))
        return;
    const QString shown = MemberListPhone(member.phone);
    c.boxes[1]->setText(shown.isEmpty() ? member.phone : shown);
    showFailure(headline(reads::MemberDetail()));
}

void BoardMemberPanel::ShowCaller(const QString& number)
{
    ++m_searchSerial;
    c.wait->hide();
    c.search->setText(number);
    showCallerNumber(number);
    // With nobody logged in the caller is not looked up: the panel says so, never "신규 회원".
    if (gShopID.isEmpty())
        showFailure(NotLoggedInText());
}

// The member shown before is no longer the one on the line, and the caller may be anybody: no
// member, but the caller's number.
void BoardMemberPanel::showCallerNumber(const QString& number)
{
    회원정보A_Clear(false);
    c.history->SetMaxRows(0);
    toPlaceholder(*c.boxes[0]);
    c.boxes[1]->setReadOnly(false);
    c.boxes[1]->setText(Trim(number));
    c.memo->setText(c.memo->toolTip());
}

// A caller whose search failed keeps the panel without a member, which says that the search failed;
// no box stops the call.
void BoardMemberPanel::showCallerNotSearched(const QString& number)
{
    WriteLog("회원검색A() ... 회원 검색 실패 ... TEL:=" + number);
    showCallerNumber(number);
    showFailure(headline(reads::MemberSearch()));
}

void BoardMemberPanel::showFailure(const QString& text)
{
    setLabelLook(*c.lastBooking, QFont(QStringLiteral("나눔고딕"), 12), kDarkRed);
    c.lastBooking->setText(text);
}

// Nobody found: the panel is ready for a new customer, the search text in the phone box when it
// is a phone number and in the name box otherwise. A box that shows its placeholder holds nothing.
void BoardMemberPanel::showNewMember()
{
    c.save->setCaption(QStringLiteral("저장"));
    const QString kept = Trim(BoxValue(*c.search));
    QFont font = c.totalCount->font();
    font.setPointSize(18);
    setLabelLook(*c.lastBooking, font, kDarkRed);
    c.lastBooking->setText(kNewMember);
    c.boxes[1]->setReadOnly(false);
    c.search->setText(QString());
    QPointer<QWidget> window(c.window);
    const bool phone = SplitPhone(kept).kind >= PhoneParts::Landline;
    if (phone) {
        toPlaceholder(*c.boxes[0]);
        c.boxes[1]->setText(kept);
    } else {
        c.boxes[0]->setText(kept.isEmpty() ? c.boxes[0]->toolTip() : kept);
        toPlaceholder(*c.boxes[1]);
    }
    c.memo->setText(c.memo->toolTip());
    LetEventsIn();
    if (window)
        c.boxes[phone ? 0 : 1]->setFocus();
}

bool BoardMemberPanel::회원정보A_NumT(const QString& numt)
{
    QPointer<QWidget> window(c.window);
    const std::optional<ReadAnswer> answer = fetchDetail(numt);
    if (!answer || !window)
        return !answer && numt.isEmpty();
    if (!*answer) {
        m_Member.detailsLoaded = false;
        return false;
    }
    showDetail(numt, *answer);
    return true;
}

// The member asked again after a save: a load that failed keeps the panel and the record as they
// were and says so; one that worked shows the member afresh, the counters kept. Without a member
// the panel is cleared.
bool BoardMemberPanel::ReloadMember()
{
    QPointer<QWidget> window(c.window);
    const QString numt = m_Member.numt;
    if (numt.isEmpty())
        return 회원정보A_Clear(true);
    const std::optional<ReadAnswer> answer = fetchDetail(numt);
    if (!answer || !window)
        return false;
    if (!*answer) {
        showFailure(headline(reads::MemberDetail()));
        return false;
    }
    회원정보A_Clear(true);
    showDetail(numt, *answer);
    return true;
}

// The detail's answer, judged; nothing for an empty number, or when the window went or a newer
// search overtook the request.
std::optional<ReadAnswer> BoardMemberPanel::fetchDetail(const QString& numt)
{
    if (numt.isEmpty())
        return std::nullopt;
    QPointer<QWidget> window(c.window);
    const int search = m_searchSerial;
    const ReadAnswer answer =
        BackendRequest(QStringLiteral("회원정보A_NumT(1) ... "), reads::MemberDetail()).add(QStringLiteral("numt"), numt).read();
    if (!window || overtaken(search))
        return std::nullopt;
    return answer;
}

// An answer that names nobody changes nothing.
void BoardMemberPanel::showDetail(const QString& numt, const ReadAnswer& answer)
{
    const std::optional<MemberDetail> found = ReadMemberDetail(answer);
    if (!found) {
        m_Member.detailsLoaded = false;
        return;
    }
    const MemberDetail& d = *found;
    m_Member.numt = numt;
    m_Member.detailsLoaded = true;
    m_Member.names = d.name;
    m_Member.phone = d.phoneDigits;
    m_Member.memo = d.memo;
    m_Member.careful = d.careful;
    m_Member.level = d.level;
    m_Member.levelfrozen = d.levelFrozen;
    if (!d.levelNum.isEmpty())
        m_Member.levelnum = d.levelNum;
    m_Member.deny = d.deny;
    m_Member.pointcheck = d.pointCheck;
    m_Member.snsi = d.snsI;
    m_Member.snsf = d.snsF;
    m_Member.snsb = d.snsB;
    m_Member.snse = d.snsE;
    m_Member.name2 = d.name2;
    m_Member.lastzzimnames = d.lastZzimNames;
    m_Member.add_phone1 = d.addPhone1;
    m_Member.add_phone2 = d.addPhone2;
    m_Member.add_phone3 = d.addPhone3;
    m_Member.missing = d.missing;
    c.boxes[0]->setText(m_Member.names);
    const QString shown = FormatPhoneMasked(m_Member.phone, false);
    c.boxes[1]->setText(shown.isEmpty() ? m_Member.phone : shown);
    c.memo->setText(VmrDecodeAA(m_Member.memo));
    c.caution->setTag(m_Member.careful);
    c.caution->showPicture(*c.pictures, m_Member.careful == QStringLiteral("N") ? 1 : 2);
}

void BoardMemberPanel::showHistory(const MemberHistory& history)
{
    c.totalCount->setText(history.totalCount);
    c.totalPersons->setText(history.totalPersons);
    c.lastBooking->setText(history.recent);
    c.noShows->setText(history.noShows);
    FillHistoryGrid(*c.history, history);
    c.cancelled->setText(FormatNumber(history.cancelled, QStringLiteral("#,###")));
}

// A history that failed to load leaves the grid and the counters empty and says so on the panel:
// it is never shown as a member without reservations.
bool BoardMemberPanel::예약이력A(const QString& numt)
{
    QPointer<QWidget> window(c.window);
    const int search = m_searchSerial;
    showPanel(1);
    SpreadGrid& grid = *c.history;
    grid.SetMaxRows(0);
    grid.SetReDraw(false);
    if (!numt.isEmpty()) {
        c.wait->showBeforeRequest();
        if (!window)
            return false;
        const std::optional<MemberHistory> history = LoadMemberHistory(numt);
        if (!window || overtaken(search))
            return false;
        c.wait->hide();
        if (history)
            showHistory(*history);
        else
            showFailure(FailureShown(reads::MemberHistory()));
    }
    grid.SetReDraw(true);
    if (grid.MaxRows() > 0) {
        grid.SetRow(1);
        grid.SetActiveCell(4, 1);
    }
    return true;
}

// A lookup that failed tells staff and keeps the panel and the member on display. One that a newer
// search overtook leaves the panel to that search.
bool BoardMemberPanel::회원정보_Load_PhoneT(const QString& phone)
{
    const int search = ++m_searchSerial;
    std::optional<QList<MemberListRecord>> members;
    if (!awaitMembers(search, QStringLiteral("회원정보_Load_PhoneT() ... "), QString(phone).remove(QChar('-')), members))
        return true;
    if (!members) {
        MsgBox(FailureShown(reads::MemberSearch()));
        return false;
    }
    회원정보A_Clear(false);
    loadMember(members->value(0));
    return true;
}

bool BoardMemberPanel::준회원등록B()
{
    QPointer<QWidget> window(c.window);
    c.wait->showBeforeRequest();
    if (!window)
        return false;
    const QString answer =
        BackendRequest(QStringLiteral("준회원등록B() ... "), QStringLiteral("/program/RecommendPhoneShopMoveNoSMS.php"))
            .withSuffix(QStringLiteral("_WinHttp_4"))
            .add(QStringLiteral("phonet"), QString(c.boxes[1]->text()).remove(QChar('-')))
            .add(QStringLiteral("name2"), c.boxes[0]->text())
            .addEscaped(QStringLiteral("SavingText"), QStringLiteral("0"))
            .addEscaped(QStringLiteral("memotext"), VmrEncodeAA(c.memo->text()))
            .send();
    if (!window)
        return false;
    c.wait->hide();
    if (answer.contains(QStringLiteral("실패")))
        return false;
    if (answer.contains(QStringLiteral("이미가입"))) {
        MsgBox(QStringLiteral("이미 가입되어 있습니다!"), MsgStyle::OkOnly + MsgStyle::Information);
        return false;
    }
    return true;
}

bool BoardMemberPanel::회원정보A_Save()
{
    const QString name = Trim(c.boxes[0]->text());
    if (name.isEmpty())
        return true;
    // An update without a member number would overwrite nobody's record with empty values, and one
    // whose details never loaded would send fields the backend never gave.
    if (m_Member.numt.isEmpty() || !m_Member.detailsLoaded) {
        MsgBox(QStringLiteral("실패! 다시 시도해주세요."), MsgStyle::OkOnly);
        return false;
    }
    m_Member.careful = c.caution->tag() == QStringLiteral("Y") ? QStringLiteral("Y") : QStringLiteral("N");
    const BoardMember& m = m_Member;
    const MemberEdit edit{m.numt,       name,         m.level,      m.levelfrozen, m.levelnum, VmrEncodeAA(c.memo->text()),
                          m.deny,       m.pointcheck, m.snsi,       m.snsf,        m.snsb,     m.snse,
                          m.name2,      m.lastzzimnames, m.add_phone1, m.add_phone2, m.add_phone3, m.careful,
                          m.missing};
    QPointer<QWidget> window(c.window);
    c.wait->showBeforeRequest();
    if (!window)
        return false;
    const QString answer = SendMemberEdit(QStringLiteral("회원정보A_Save() ... "), edit);
    if (!window)
        return false;
    c.wait->hide();
    if (answer.contains(QStringLiteral("성공")))
        return true;
    MsgBox(QStringLiteral("실패! 다시 시도해주세요."), MsgStyle::OkOnly);
    return false;
}
