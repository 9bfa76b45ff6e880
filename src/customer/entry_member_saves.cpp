/*
 * Sends the entry window's member edits to the backend: the saves of panel A or B, the car sync,
 * the withdrawal and the associate-member registration. Before reading a box, each of these
 * empties it when it still holds its placeholder, and it strips hyphens from phones. The saves
 * then send the whole record built from the member in hand, so they refuse a member whose detail
 * did not load. The car sync marks m_Car against the boxes with markCars, sends one request for
 * each changed row and rebuilds m_Car from the rows that survived. The member save, the car sync
 * and the withdrawal check through a QPointer after each wait that the window still exists, and
 * they stop when it went away.
 */
#include "customer/entry_member_side.h"

#include "core/answer_grammar.h"
#include "core/backend_request.h"
#include "core/converters.h"
#include "core/let_events_in.h"
#include "core/text_escapes.h"
#include "customer/member_edit.h"
#include "platform/crlf_text_box.h"
#include "platform/message_box.h"
#include "platform/picture_label.h"
#include "platform/placeholder_box.h"

#include <QPointer>

// The member's saves from the entry window: panel A or B, the car numbers, the withdrawal and the
// registration of panel B's person as an associate member.

namespace {

// The box shown when the withdrawal or a member save did not work, and when saveMember has no
// member number.
const QString kFailed = QStringLiteral("실패! 다시 시도해주세요.");
const QString kNotLoaded = QStringLiteral("회원정보를 불러오지 못했습니다!\r\n\r\n회원을 다시 검색해주세요.");
const QString kCarsNotLoaded = QStringLiteral("차량정보를 불러오지 못해 차량번호는 저장하지 않았습니다.");
// The sync marks in column 2 of m_Car: a kept row stays on the backend and a created row is added;
// a loaded row with an empty mark is deleted.
const QString kKept = QStringLiteral("유지");
const QString kCreated = QStringLiteral("생성");

// Every hyphen goes, so "010-1234-5678" becomes "01012345678"; phones are sent in this form.
QString withoutHyphens(QString text)
{
    return text.remove('-');
}

void emptyPlaceholder(PlaceholderBox& box)
{
    // The placeholder lives in the tooltip, so a box whose text equals it holds no real entry; it
    // is emptied before its text is read, so a placeholder is never sent as a value, and the box
    // stays empty afterwards.
    if (box.text() == box.toolTip())
        box.clear();
}

// One car request; true when the answer holds "완료".
bool carRequest(const QString& label, const QString& path, const QString& memberNumber,
                const std::pair<QString, QString>& car)
{
    // Only the answer's text is read: any answer without the word counts as not done.
    const QString answer =
        BackendRequest(label, path).add(QStringLiteral("numt"), memberNumber).add(car.first, car.second).send();
    return answer.contains(QStringLiteral("완료"));
}

// The question before the withdrawal of a member with pending orders: a line for each count the
// answer's record carries, in the order below; a count the answer does not carry whole adds none.
QString pendingOrdersQuestion(const ReadAnswer& judged)
{
    // Only the first record is asked; with no record no count line is added and the question keeps
    // just its first and last parts.
    const QList<AnswerRecord> records = judged.records();
    QString question = QStringLiteral("대기중인 주문건이 있습니다.");
    const QList<std::pair<QString, QString>> counts{{"checkcount", "총 : "},
                                                    {"tolistcount", "포장 : "},
                                                    {"zzimlistcount", "예약 : "},
                                                    {"waitlistcount", "웨이팅 : "},
                                                    {"deliverylistcount", "배달 : "}};
    for (const auto& [name, label] : counts)
        if (const auto count = records.isEmpty() ? std::nullopt : records.first().get(name + "[", "]" + name))
            question += "\n" + label + *count + QStringLiteral("개");
    return question + QStringLiteral("\r\n탈퇴하면 보유한 쿠폰,포인트,주문건이 모두 소멸됩니다.\r\n\r\n그래도 탈퇴 하시겠습니까?");
}

} // namespace

void EntryMemberSide::ReloadMember()
{
    QPointer<QWidget> window(&EntryWindow());
    // The number is copied first because 회원정보AB_Clear empties m_MemNumT.
    const QString number = m_MemNumT;
    const MemberLoad load = fetchMember(number);
    if (!window || load.failed)
        return;
    // The panels are cleared only after a load that worked, so a failed reload or a closed window
    // leaves them as they were; a load that names nobody leaves them cleared.
    회원정보AB_Clear();
    if (load.member)
        showLoadedMember(number, *load.member);
}

// Marks each loaded car a box still shows as kept and appends each number new to the member once.
// Loaded cars that no box shows are kept.
void EntryMemberSide::markCars(const std::array<PlaceholderBox*, 3>& boxes, int loaded)
{
    // Loaded rows that a box showed lose their mark and are deleted unless a box still holds their
    // number; rows from m_ShownCars on were never in a box and stay kept. Example: loaded A, B, C,
    // D, m_ShownCars 3, boxes A, X, empty: A kept, B and C unmarked, D kept, X appended as
    // created.
    for (int r = 0; r < loaded; ++r)
        m_Car[r][2] = r >= m_ShownCars ? kKept : QString();
    for (PlaceholderBox* box : boxes) {
        emptyPlaceholder(*box);
        const QString number = box->text();
        if (number.isEmpty())
            continue;
        auto same = [&](const std::array<QString, 3>& car) { return car[1] == number; };
        // Only the first loaded row with that number is kept, so a second loaded row with the same
        // number stays unmarked; a number typed twice is appended once.
        const auto found = std::find_if(m_Car.begin(), m_Car.begin() + loaded, same);
        if (found != m_Car.begin() + loaded)
            (*found)[2] = kKept;
        else if (std::none_of(m_Car.begin() + loaded, m_Car.end(), same))
            m_Car.append(std::array<QString, 3>{QString(), number, kCreated});
    }
}

// Without the member's cars loaded there is nothing to compare with: nothing is sent, and staff who
// typed a number are told.
void EntryMemberSide::회원정보BC_Save(int kind)
{
    if (m_MemNumT.isEmpty())
        return;
    // Kind 0 takes panel B's car boxes txtB(5..7); any other kind takes the reservation panel's
    // txtC.
    const std::array<PlaceholderBox*, 3> boxes =
        kind == 0 ? std::array<PlaceholderBox*, 3>{txtB[5], txtB[6], txtB[7]} : txtC;
    if (!m_CarsLoaded) {
        auto typed = [](const PlaceholderBox* box) { return !IsBlankOrPlaceholder(*box); };
        if (std::any_of(boxes.begin(), boxes.end(), typed))
            MsgBox(kCarsNotLoaded);
        return;
    }
    QPointer<QWidget> window(&EntryWindow());
    const QString member = m_MemNumT;
    // Rows from this index on are the ones markCars appends, which is how new rows are told from
    // loaded ones.
    const int loaded = int(m_Car.size());
    markCars(boxes, loaded);
    QList<std::array<QString, 3>> shown;
    QList<std::array<QString, 3>> unshown;
    for (int r = 0; r < m_Car.size(); ++r) {
        const std::array<QString, 3> car = m_Car[r];
        bool keep = true;
        // A failed add drops the new row and a failed delete keeps the loaded row, so m_Car
        // follows what the backend holds; a row with no record number and no mark sends nothing
        // and is kept.
        if (car[2] == kCreated)
            keep = 회원정보_차량추가(member, car[1]);
        else if (car[2].isEmpty() && !car[0].isEmpty())
            keep = !회원정보_차량삭제(member, car[0]);
        if (!window)
            return;
        if (keep)
            (r >= m_ShownCars && r < loaded ? unshown : shown).append(std::array<QString, 3>{car[0], car[1], QString()});
    }
    m_ShownCars = int(shown.size());
    m_Car = shown + unshown;
    m_CarCount = int(m_Car.size());
}

bool EntryMemberSide::회원정보_차량삭제(const QString& memberNumber, const QString& recordNumber)
{
    return carRequest(QStringLiteral("회원정보_차량삭제(1) ... "), QStringLiteral("/vbPHP/MemberCarDelete.php"),
                      memberNumber, {QStringLiteral("deletenum"), recordNumber});
}

bool EntryMemberSide::회원정보_차량추가(const QString& memberNumber, const QString& carNumber)
{
    return carRequest(QStringLiteral("회원정보_차량추가(1) ... "), QStringLiteral("/vbPHP/MemberCarADD.php"),
                      memberNumber, {QStringLiteral("carnumber"), carNumber});
}

bool EntryMemberSide::refusesUnloadedMember()
{
    // With no member in hand there is nothing to refuse; each caller handles the empty number
    // itself.
    if (m_MemNumT.isEmpty() || m_MemberLoaded)
        return false;
    MsgBox(kNotLoaded);
    return true;
}

bool EntryMemberSide::회원정보B_탈퇴()
{
    // No member means nothing to withdraw: true, as for a declined question.
    if (m_MemNumT.isEmpty())
        return true;
    if (refusesUnloadedMember())
        return false;
    QPointer<QWidget> window(&EntryWindow());
    const QString member = m_MemNumT;
    if (MsgBox(QStringLiteral("해당회원을 탈퇴처리 하시겠습니까?\r\n탈퇴하면 보유한 쿠폰, 포인트가 모두 소멸됩니다."),
               MsgStyle::YesNo) != MsgResult::Yes || !window)
        return true;
    // Both steps send only the member number under mnum, with the step number in the log label.
    auto request = [&](int step, const QString& path) {
        return BackendRequest("회원정보B_탈퇴(" + QString::number(step) + ") ... ", path).add(QStringLiteral("mnum"), member);
    };
    // Each answer is judged by its declared read, and its words are those its judgement reads beside
    // its fields; a withdrawal is sent once, never asked again.
    auto judged = [&](int step, const BackendRead& read) {
        // send is handed the outcome and the status, and read.judge weighs them together with the
        // answer.
        HttpOutcome outcome = HttpOutcome::Failed;
        int status = 0;
        const QString answer = request(step, read.path).send(&outcome, &status);
        return read.judge(answer, outcome, status);
    };
    ReadAnswer answer = judged(1, reads::MemberWithdrawal());
    if (!window)
        return true;
    // The pending-orders word leads to a second question that lists the counts; only a yes sends
    // the second request, which withdraws despite the orders.
    if (answer.says(QStringLiteral("대기있음"))) {
        if (MsgBox(pendingOrdersQuestion(answer), MsgStyle::YesNo) != MsgResult::Yes || !window)
            return true;
        answer = judged(2, reads::MemberWithdrawalDespiteOrders());
        if (!window)
            return true;
    }
    // Only the success word in the last answer judged counts; a window gone midway returns true
    // with no box.
    if (answer.says(kSuccessWord))
        return true;
    MsgBox(kFailed);
    return false;
}

bool EntryMemberSide::회원정보A_Save()
{
    if (refusesUnloadedMember())
        return false;
    const QString name = Trim(txtA[0]->text());
    // An empty name sends nothing and counts as done.
    if (name.isEmpty())
        return true;
    // Any tag but "Y" saves the caution flag as "N".
    m_MemCarefulT = picA[0]->tag() == QStringLiteral("Y") ? QStringLiteral("Y") : QStringLiteral("N");
    return saveMember(QStringLiteral("회원정보A_Save"), name, BoxValue(*txtA2[0]));
}

bool EntryMemberSide::회원정보B_Save()
{
    if (refusesUnloadedMember())
        return false;
    // The name box loses its placeholder first, so a placeholder is never taken for a name.
    emptyPlaceholder(*txtB[0]);
    const QString name = Trim(txtB[0]->text());
    if (name.isEmpty())
        return true;
    for (int i : {2, 3, 4})
        emptyPlaceholder(*txtB[i]);
    // The extra phones go hyphen-free into the member fields, and saveMember sends them from
    // there; panel B leaves the caution flag as loaded.
    m_MemAddPhone1T = withoutHyphens(txtB[2]->text());
    m_MemAddPhone2T = withoutHyphens(txtB[3]->text());
    m_MemAddPhone3T = withoutHyphens(txtB[4]->text());
    return saveMember(QStringLiteral("회원정보B_Save"), name, BoxValue(*txtB2[0]));
}

// The whole record: the panel's name and memo, every other field as loaded. With no member in hand
// nothing is sent and staff are told.
bool EntryMemberSide::saveMember(const QString& procedure, const QString& name, const QString& memo)
{
    QPointer<QWidget> window(&EntryWindow());
    if (m_MemNumT.isEmpty()) {
        MsgBox(kFailed);
        return false;
    }
    // The aggregate is positional, so this order must match MemberEdit's fields: a value moved
    // here lands in another field. Only the name and the memo come from the panel, and the memo is
    // encoded with VmrEncodeAA.
    const MemberEdit edit{m_MemNumT,     name,           m_MemLevelT,       m_MemLevelFrozenT, m_MemLevelNumT,
                          VmrEncodeAA(memo), m_MemDenyT, m_MemPointCheckT,  m_MemSnsIT,        m_MemSnsFT,
                          m_MemSnsBT,    m_MemSnsET,     m_MemName2T,       m_MemLastZzimNamesT, m_MemAddPhone1T,
                          m_MemAddPhone2T, m_MemAddPhone3T, m_MemCarefulT,  m_MemMissingT};
    picWait->raise();
    picWait->show();
    // LetEventsIn lets the wait picture paint; events may also close the window, hence the check
    // before sending.
    LetEventsIn();
    if (!window)
        return false;
    const QString answer = SendMemberEdit(procedure + QStringLiteral("() ... "), edit);
    if (!window)
        return false;
    // The wait picture is hidden only while the window still exists, and before the answer is
    // judged.
    picWait->hide();
    if (IsSuccessAnswer(answer))
        return true;
    MsgBox(kFailed);
    return false;
}

bool EntryMemberSide::준회원등록()
{
    // The placeholders of the name and of the four phones are emptied so that none is sent, and
    // those boxes stay empty afterwards.
    for (int i = 0; i <= 4; ++i)
        emptyPlaceholder(*txtB[i]);
    BackendRequest(QStringLiteral("준회원등록() ... "), QStringLiteral("/program/RecommendPhoneShopMoveNoSMS.php"))
        .withSuffix(QStringLiteral("_WinHttp_4"))
        .add(QStringLiteral("phonet"), withoutHyphens(txtB[1]->text()))
        .add(QStringLiteral("name2"), txtB[0]->text())
        .add(QStringLiteral("SavingText"), QStringLiteral("0"))
        .addEscaped(QStringLiteral("memotext"), VmrEncodeAA(BoxValue(*txtB2[0])))
        .add(QStringLiteral("add_phone1"), withoutHyphens(txtB[2]->text()))
        .add(QStringLiteral("add_phone2"), withoutHyphens(txtB[3]->text()))
        .add(QStringLiteral("add_phone3"), withoutHyphens(txtB[4]->text()))
        .send();
    // The answer is not read: the registration counts as done whatever the backend said.
    return true;
}
