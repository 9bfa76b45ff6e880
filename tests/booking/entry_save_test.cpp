/*
 * Drives the booking entry window through its save, edit, cancel and no-show buttons. Each test
 * checks three things: which requests reach the scripted backend, which messages staff see, and
 * which rows land in the copied cache database. The EntrySave fixture copies the cache and fixes
 * the booking day thirty days ahead; at() and dayText() build the start times the window is opened
 * with. Tests clear the backend's recorded requests just before the action they measure, then
 * compare paths, bodies and message lists. EntryEdit adds openStored(), which opens reservation
 * 20044 for editing and loads its day so that its row is in the cache before the save runs.
 */
#include "booking/entry_fixture.h"

#include "core/backend_request.h"
#include "core/text_escapes.h"
#include "server/reservation_cache.h"
#include "platform/clock.h"
#include "platform/crlf_text_box.h"
#include "platform/message_box.h"
#include "platform/panel_button.h"
#include "platform/picture_label.h"
#include "platform/placeholder_box.h"
#include "platform/spread_grid.h"
#include "platform/widget_look.h"
#include "server/server_globals.h"
#include "support/log_entries.h"
#include "support/seams.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QRegularExpression>

#include <functional>

// Saving from the entry window: new reservations, the overlap check, field edits, cancel and
// no-show, against the stand-in and a copied cache.

namespace {

// kOrder books a new reservation, kDay is the day list read for the overlap check, kHistory is the
// booking history read after an order, kEdit sends one changed field, kState carries cancel and
// no-show, and kRegister registers a new customer.
const QString kOrder = "/vbPHP/zzimorder.php";
const QString kDay = "/vbPHP/zzimorderload.php";
const QString kHistory = "/program/SearchZZimLoading.php";
const QString kEdit = "/Admin/zzimedit.php";
const QString kState = "/Admin/zzimstatechangeYN.php";
const QString kRegister = "/program/RecommendPhoneShopMoveNoSMS.php";
// A phone the backend data resolves to member 9011; bookings saved with it carry that membernum.
const QString kMemberPhone = "01054787890";

class EntrySave : public EntryWindowTest
{
protected:
    // copyCache() runs for every test before any window opens, so each test writes into its own
    // copy of the cache file.
    EntrySave()
    {
        copyCache();
        // A day a month ahead keeps new bookings in the future. RefusalsAndQuestions moves the
        // date to yesterday on purpose to raise the out-of-hours question.
        day = QDate::currentDate().addDays(30);
    }
    QString dayText() const { return day.toString("yyyy-MM-dd"); }
    // Builds the start text that open() takes, for example at("18:30") gives the day text followed
    // by " 18:30:00".
    QString at(const QString& time) const { return dayText() + " " + time + ":00"; }
    // Clicks the real save button, so the button's own disable-while-saving guard runs as it would
    // for staff.
    void save(frmB예약_등록B& w) { QTest::mouseClick(w.CMD[4], Qt::LeftButton); }
    // Drops member lookups and the car load from the recorded paths, so a comparison sees only the
    // overlap reads, the order and the history read.
    QStringList requestsSinceOpen()
    {
        QStringList list = paths();
        list.removeAll("/program/SearchMember1.php");
        list.removeAll("/program/SearchMember1Detail2.php");
        list.removeAll("/vbPHP/MemberCarLoad.php");
        return list;
    }
    QDate day;
};

// A member booking with no scripted answers: the whole save chain runs against the default backend
// data.
TEST_F(EntrySave, ANewReservationForAMember)
{
    frmB예약_등록B& w = open(0, "", kMemberPhone, at("18:30"), "A1");
    w.txt인원_총인원Box->setText("4");
    // The line break and the ampersand here show up escaped in the order body: the break becomes a
    // marker word and & becomes %26, so the text cannot split a form field.
    w.txt요청사항Box->setText("창가\r\n유아 의자 & 1");
    w.txt매니저명->setText("정하늘 & 팀장");
    backend->clearRequests();
    save(w);
    // The day's list and the evening before's for the overlap check, then the order.
    EXPECT_EQ(requestsSinceOpen(), QStringList({kDay, kDay, kOrder, kHistory}));
    // The start is sent as spoken text and the end as a full time. 18:30 with no end chosen gives
    // 20:00:00, a stay of an hour and a half, the same stay that turns 19:00 into 20:30 in
    // ANewCustomerIsRegisteredFirst.
    EXPECT_EQ(body(kOrder), account() + "&day=" + dayText() + "&time=오후 6시 30분&finishscheduleTime=" + dayText()
                                + " 20:00:00&personcount=<persontype>0</persontype><totalcount>4</totalcount>"
                                  "&phone=01054787890&requestname=한주원&requestoz=&menus=&table=A1;1&xytext="
                                  "&ZZimBookingOrderT1=&ZZimBookingOrderT2=&ZZimBookingOrderT3="
                                  "&ordertext=창가!줄바꿈!유아 의자 %26 1&managername=정하늘 %26 팀장");
    // Only the confirm question appears; a saved booking shows no success box.
    EXPECT_EQ(messages(), QStringList({"예약을 등록하시겠습니까?"}));
    EXPECT_TRUE(LogEntries("_WinHttp").filter("예약이력_검색() ... ").size() == 2);
    EXPECT_TRUE(w.isHidden());
    // The backend appends the stored booking, so last() is the one this save made.
    const StandinRecord& stored = backend.shop().reservations.last();
    EXPECT_EQ(stored.value("membernum"), "9011");
    EXPECT_EQ(stored.value("regdatess3"), "18:30");
    EXPECT_EQ(stored.value("memo"), "창가\r\n유아 의자 & 1");
    // The save writes exactly one cached row under the number the backend gave the booking.
    EXPECT_EQ(cacheRows("NUM, 좌석, 인원").filter(stored.value("num")).size(), 1);
    // A direct day-list request shows the backend's list now carries the booking, so later overlap
    // checks of this day would see it.
    const QString list = BackendRequest("test() ... ", kDay).add("day", dayText()).add("day2", dayText()).send();
    EXPECT_TRUE(list.contains("num[" + stored.value("num") + "]num"));
}

TEST_F(EntrySave, WithoutAMemberTheCachedRowCarriesEveryColumn)
{
    // A fixed clock lets the reception time in the cached row be compared with clock->now() to the
    // minute.
    ScopedFakeClock clock(QDateTime::currentDateTime());
    frmB예약_등록B& w = open(0, "", "", at("18:30"), "A1");
    w.txtS[0]->setText("01099998888");
    QTest::mouseClick(w.CMD2[0], Qt::LeftButton);
    w.txtS[0]->setText("김민수");
    QTest::mouseClick(w.CMD2[0], Qt::LeftButton);
    // Two searches, by phone and then by name, leave two rows in the member grid and no member
    // picked.
    ASSERT_EQ(w.SPR[0]->MaxRows(), 2);
    w.txt성함Box->setText("손님");
    w.txt연락처->setText("010-2468-1357");
    w.txt모임명Box->setText("모임");
    w.txt인원_총인원Box->setText("4");
    w.txt요청사항Box->setText("a\r\nb");
    save(w);
    EXPECT_TRUE(w.isHidden());
    const QStringList rows = cacheRows("NUM, 방문일, cPhoneT, 접수일시, 예약일시, 종료일시, 예약자, 모임명, 좌석, 인원, 인원N, 요청사항");
    // The guest booking's row is cached with NUM -1, and exactly one such row must exist.
    ASSERT_EQ(rows.filter(QRegularExpression("^-1\\|")).size(), 1) << rows.join("\n").toStdString();
    // Typed values map to the row: hyphens are dropped from the phone, a total of 4 gives 인원 "T;4"
    // and 인원N 4, 18:30 gets the 20:00 end, and the request text keeps its CRLF rather than the
    // marker the body uses.
    EXPECT_EQ(rows.filter(QRegularExpression("^-1\\|"))[0], "-1|" + dayText() + "|01024681357|" + clock->now().toString("yyyy-MM-dd HH:mm") + "|"
                           + dayText() + " 18:30|" + dayText() + " 20:00|손님|모임|A1;1|T;4|4|a\r\nb");
}

TEST_F(EntrySave, AMissingCacheWritesNoRowAndTheWindowStillHides)
{
    // With the cache file gone the save still books; only the cache write fails.
    QFile::remove(program.file("VmrBooking.mdb"));
    frmB예약_등록B& w = open(0, "", "", at("18:30"), "");
    w.txtS[0]->setText("김민수");
    QTest::mouseClick(w.CMD2[0], Qt::LeftButton);
    w.txt성함Box->setText("손님");
    w.txt인원_총인원Box->setText("2");
    w.종료시Box->setCurrentText("11시");
    save(w);
    // The order still goes out once even though the cache cannot be written.
    EXPECT_EQ(backend->requestsTo(kOrder).size(), 1);
    // The confirm question comes first, then an error naming the cache file.
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[1].contains("VmrBooking.mdb"));
    EXPECT_FALSE(LogEntries().filter("E)frmB예약_등록B->MDB_Update_예약B DB OPEN Error: '").isEmpty());
    // The failed write does not create the cache file again.
    EXPECT_FALSE(QFile::exists(program.file("VmrBooking.mdb")));
    EXPECT_TRUE(w.isHidden());
}

TEST_F(EntrySave, ANewCustomerIsRegisteredFirst)
{
    frmB예약_등록B& w = open(0, "", "", at("18:30"), "A1");
    w.txtS[0]->setText("010-7777-6666");
    QTest::mouseClick(w.CMD2[0], Qt::LeftButton);
    // A search for an unknown phone switches the window to a new customer, whose name and memo go
    // in the txtA boxes.
    ASSERT_TRUE(w.IsNewMember());
    w.txtA[0]->setText("새손님");
    w.txtA2[0]->setText("메모 & 1");
    w.txt인원_총인원Box->setText("2");
    w.예약시Box->setCurrentText("19시");
    w.예약분Box->setCurrentText("00분");
    backend->clearRequests();
    save(w);
    // The registration sends the phone without hyphens and the memo encoded by VmrEncodeAA, so its
    // & reaches the backend as data.
    EXPECT_EQ(body(kRegister), account() + "&phonet=01077776666&name2=새손님&SavingText=0&memotext=" + VmrEncodeAA("메모 & 1"));
    QStringList log4 = LogEntries("_WinHttp_4");
    // GetWinHttp lines are removed, leaving only the registration's call and its response in this
    // log.
    log4.removeIf([](const QString& e) { return e.startsWith("GetWinHttp"); });
    ASSERT_EQ(log4.size(), 2);
    EXPECT_TRUE(log4[0].startsWith("준회원_등록B() ... "));
    EXPECT_TRUE(log4[1].startsWith("준회원_등록B() ... ResponseStr:\r\n성공"));
    // After registering, the member is searched again with the phone as it was typed, hyphens
    // included.
    EXPECT_EQ(body("/program/SearchMember1.php"), account() + "&textz=010-7777-6666");
    // 19:00 with no end chosen gives an end of 20:30, and the order carries the name given at
    // registration.
    EXPECT_TRUE(body(kOrder).contains("&time=오후 7시 00분&finishscheduleTime=" + dayText() + " 20:30:00&"));
    EXPECT_TRUE(body(kOrder).contains("&requestname=새손님&"));
    EXPECT_TRUE(w.isHidden());
}

TEST_F(EntrySave, ANewCustomerNeedsANameAndARegistrationThatIsFound)
{
    frmB예약_등록B& w = open(0, "", "01077776666", at("18:30"), "A1");
    w.txt인원_총인원Box->setText("2");
    // With no name for the new customer the save stops at an information box and registers nobody.
    save(w);
    EXPECT_EQ(messages(), QStringList({"이름은 필수항목입니다!"}));
    EXPECT_EQ(MessageBoxes().shown().last().icon(), MsgStyle::Information);
    EXPECT_TRUE(backend->requestsTo(kRegister).isEmpty());

    MessageBoxes().clear();
    w.txtA[0]->setText("새손님");
    // The member search that follows the registration finds no one. The window reports the
    // registration as failed, sends no order and re-enables the save button.
    backend->script("/program/SearchMember1.php", StandinReply::text(" totalcount[0]totalcount "));
    save(w);
    EXPECT_EQ(messages(), QStringList({"준회원 등록에 실패했습니다!"}));
    EXPECT_TRUE(backend->requestsTo(kOrder).isEmpty());
    EXPECT_FALSE(w.isHidden());
    EXPECT_TRUE(w.CMD[4]->isEnabled());

    MessageBoxes().clear();
    w.txtA[0]->setText("새손님");
    // A dropped search is reported as a search failure, not as a failed registration, and again no
    // order is sent.
    backend->script("/program/SearchMember1.php", StandinReply::drop());
    save(w);
    EXPECT_EQ(messages(), QStringList({"회원을 검색하지 못했습니다!\r\n\r\n잠시 후 다시 검색해주세요."}));
    EXPECT_TRUE(backend->requestsTo(kOrder).isEmpty());
    EXPECT_FALSE(w.isHidden());
}

// A member search that failed is no answer: staff are told, the screen stays as it was and the save
// that follows registers nobody. A search that works afterwards settles as ever.
TEST_F(EntrySave, AFailedMemberSearchKeepsTheScreenAndRegistersNobody)
{
    const QString search = "/program/SearchMember1.php";
    const QString failed = "회원을 검색하지 못했습니다!\r\n\r\n잠시 후 다시 검색해주세요.";
    const QString newPhone = "01077776666";
    const QList<std::pair<QString, StandinReply>> replies{
        {"dropped", StandinReply::drop()},
        {"500", StandinReply::text(" totalcount[0]totalcount ", 500)},
        {"cut in a field", StandinReply::text(" totalcount[1]totalcount <menubrrs>num[9011]num name[한주")},
    };
    // The hour is raised before each use, so the three rounds book 10:00, 13:00 and 16:00.
    int hour = 7;
    for (const auto& [name, reply] : replies) {
        SCOPED_TRACE(name.toStdString());
        // Each round books its own hours, each save its own table: no save meets another.
        const QString time = at(QString::number(hour += 3) + ":00");
        frmB예약_등록B& w = open(0, "", kMemberPhone, time, "A1");
        w.txt인원_총인원Box->setText("2");
        // The recent-booking label is kept so the failed search can be shown to leave it
        // untouched.
        const QString recent = w.lb직전예약->text();
        backend->script(search, reply);
        MessageBoxes().clear();
        w.txtS[0]->setText(newPhone);
        QTest::mouseClick(w.CMD2[0], Qt::LeftButton);
        // The failed search leaves the typed phone in its box, while the member side still shows
        // the member loaded at open.
        EXPECT_EQ(messages(), QStringList{failed});
        EXPECT_EQ(w.txtS[0]->text(), newPhone);
        EXPECT_EQ(w.lb직전예약->text(), recent);
        EXPECT_EQ(w.txtA[0]->text(), "한주원");
        EXPECT_EQ(w.txt연락처->text(), kMemberPhone);
        EXPECT_EQ(w.SPR[0]->MaxRows(), 1);
        save(w);
        // The save books for the member already loaded, not for the phone whose search failed.
        EXPECT_EQ(backend.shop().reservations.last().value("membernum"), "9011");

        // A window opened on the new phone while the search still fails is not marked as a new
        // customer, so its save registers nobody.
        frmB예약_등록B& fresh = open(0, "", newPhone, time, "A2");
        EXPECT_FALSE(fresh.IsNewMember());
        EXPECT_EQ(fresh.txtS[0]->text(), newPhone);
        EXPECT_TRUE(fresh.txtA[1]->text().isEmpty());
        fresh.txtA[0]->setText("새손님");
        fresh.txt인원_총인원Box->setText("2");
        save(fresh);
        EXPECT_TRUE(backend->requestsTo(kRegister).isEmpty());

        // With the scripts cleared the search works and finds no one, so the window marks a new
        // customer and its save registers once.
        backend->clearScripts();
        frmB예약_등록B& found = open(0, "", newPhone, time, "B1");
        EXPECT_TRUE(found.IsNewMember());
        EXPECT_EQ(found.txtA[1]->text(), newPhone);
        found.txtA[0]->setText("새손님");
        found.txt인원_총인원Box->setText("2");
        save(found);
        EXPECT_EQ(backend->requestsTo(kRegister).size(), 1);
        EXPECT_TRUE(found.isHidden());
        // The member the registration added is removed so the next round's phone is unknown again;
        // clearing requests resets the registration count.
        backend.shop().members.removeLast();
        backend->clearRequests();
    }
}

TEST_F(EntrySave, RefusalsAndQuestions)
{
    frmB예약_등록B& w = open(0, "", kMemberPhone, at("18:30"), "A1");
    // The backend refuses the order: staff see the failure, the save button is back, the window
    // stays and no -1 row is cached.
    backend->script(kOrder, StandinReply::text("실패"));
    w.txt인원_총인원Box->setText("2");
    save(w);
    EXPECT_EQ(messages(), QStringList({"예약을 등록하시겠습니까?", "실패! 다시 시도해주세요."}));
    EXPECT_TRUE(w.CMD[4]->isEnabled());
    EXPECT_FALSE(w.isHidden());
    EXPECT_TRUE(cacheRows("NUM").filter("-1").isEmpty());

    struct Case {
        QString total;
        QString phone;
        QString name;
        QString message;
    };
    // An empty total is refused before anything is sent, and so is a booking with neither phone
    // nor name.
    const QList<Case> cases{{"", kMemberPhone, "", "인원을 확인해주세요. 0명이상이여야 합니다."},
                            {"2", "", "", "연락처 또는 성함은 빈칸이 될수 없습니다."}};
    for (const Case& c : cases) {
        MessageBoxes().clear();
        backend->clearRequests();
        w.txt인원_총인원Box->setText(c.total);
        w.txt연락처->setText(c.phone);
        w.txt성함Box->setText(c.name);
        save(w);
        EXPECT_EQ(messages(), QStringList({c.message}));
        EXPECT_TRUE(backend->requestsTo(kOrder).isEmpty());
    }
    EXPECT_EQ(w.txt인원_여성(), "0");

    MessageBoxes().clear();
    backend->clearRequests();
    w.txt성함Box->setText("한주원");
    // Answering No to the confirm question sends nothing.
    MessageBoxes().answer(MsgResult::No);
    save(w);
    EXPECT_TRUE(backend->requestsTo(kOrder).isEmpty());

    backend->clearScripts();
    // Yesterday's date raises a Yes/No out-of-hours question before the overlap check; answering
    // No stops the save.
    w.예약일Box->setDate(QDate::currentDate().addDays(-1));
    MessageBoxes().clear();
    MessageBoxes().answer(MsgResult::No);
    save(w);
    EXPECT_EQ(messages(), QStringList({"예약가능시간이 아닙니다!\r\n\r\n그래도 등록하시겠습니까?"}));
    EXPECT_EQ(MessageBoxes().shown().last().style, MsgStyle::YesNo);
    EXPECT_TRUE(backend->requestsTo(kOrder).isEmpty());
    MessageBoxes().clear();
    // With no answer queued, the out-of-hours question lets the save go on: one order is sent and
    // the window hides.
    save(w);
    EXPECT_EQ(messages(), QStringList({"예약가능시간이 아닙니다!\r\n\r\n그래도 등록하시겠습니까?"}));
    EXPECT_EQ(backend->requestsTo(kOrder).size(), 1);
    EXPECT_TRUE(w.isHidden());
}

TEST_F(EntrySave, OverlapsWithStoredReservationsOfTheDay)
{
    // Tables "1" and "10" sit side by side to check that a stored "10" is not taken for table "1".
    gSeat = {{"1", "A1", ""}, {"2", "A2", ""}, {"3", "1", ""}, {"4", "10", ""}};
    struct Stored {
        QString table;
        QString start;
        QString end;
    };
    struct Case {
        QList<Stored> stored;
        QString start;
        QString end;
        QStringList chosen;
        bool conflict;
    };
    // Bookings that end at the new start or begin at its end leave it free. A stored stay inside,
    // across either end or around the new one clashes. A clash on any chosen table counts, and
    // "10;2" does not block "1".
    const QList<Case> cases{{{{"A1;2", "09:00", "10:00"}, {"A1;2", "11:00", "12:00"}}, "10:00", "11:00", {"A1"}, false},
                            {{{"A1;2", "10:00", "10:30"}}, "10:00", "11:00", {"A1"}, true},
                            {{{"A1;2", "10:30", "12:00"}}, "10:00", "11:00", {"A1"}, true},
                            {{{"A1;2", "10:00", "11:00"}}, "09:00", "12:00", {"A1"}, true},
                            {{{"A1;2", "10:00", "11:00"}}, "10:00", "11:00", {"A1", "A2"}, true},
                            {{{"10;2", "10:00", "11:00"}}, "10:00", "11:00", {"1"}, false}};
    // The backend's reservations are put back to this sample in each case, so stored bookings of
    // one case never meet the next.
    const QList<StandinRecord> sample = backend.shop().reservations;
    frmB예약_등록B& w = open(0, "", kMemberPhone, at("10:00"), "");
    w.txt인원_총인원Box->setText("2");
    int number = 70000;
    for (const Case& c : cases) {
        backend.shop().reservations = sample;
        for (const Stored& s : c.stored)
            backend.shop().reservations.append({{"num", QString::number(++number)}, {"YN", "Y"}, {"regdatess", dayText()},
                                                {"regdatess3", s.start}, {"finishscheduleTime", dayText() + " " + s.end},
                                                {"table", s.table}, {"persontype", "0"}, {"totalcount", "2"}});
        w.예약시Box->setCurrentText(c.start.left(2) + "시");
        w.예약분Box->setCurrentText(c.start.mid(3) + "분");
        w.종료시Box->setCurrentText(c.end.left(2) + "시");
        w.종료분Box->setCurrentText(c.end.mid(3) + "분");
        // Six seat boxes are set: c.chosen.value(i) gives an empty text past the chosen tables,
        // and those boxes get no count.
        for (int i = 0; i < 6; ++i) {
            w.cob좌석Box[i]->setCurrentText(c.chosen.value(i));
            w.txt인원Box[i]->setText(i < c.chosen.size() ? "1" : "");
        }
        MessageBoxes().clear();
        // No to the confirm question keeps anything from being stored, and the window stays open
        // for the next case.
        MessageBoxes().answer(MsgResult::No);
        save(w);
        const QString expected = c.conflict ? "중복되었습니다!\r\n\r\n예약정보를 확인해주세요." : "예약을 등록하시겠습니까?";
        EXPECT_EQ(messages(), QStringList({expected})) << c.start.toStdString() << " " << c.chosen.join(",").toStdString();
    }

    backend->clearRequests();
    // With no table chosen there is nothing to check, and no day list is read.
    for (QComboBox* combo : w.cob좌석Box)
        combo->setCurrentIndex(0);
    MessageBoxes().answer(MsgResult::No);
    save(w);
    EXPECT_TRUE(backend->requestsTo(kDay).isEmpty());

    // With the cache file removed, the overlap check logs that it could not open the cache.
    QFile::remove(program.file("VmrBooking.mdb"));
    w.cob좌석Box[0]->setCurrentText("A1");
    MessageBoxes().answer(MsgResult::Ok);
    MessageBoxes().answer(MsgResult::No);
    save(w);
    EXPECT_FALSE(LogEntries().filter("E)frmB예약_등록B->중복_체크 DB OPEN Error: '").isEmpty());
}

class EntryEdit : public EntrySave
{
protected:
    // Opens the stored reservation 20044 (룸2, 4 people, men and women) for an edit, its row cached.
    frmB예약_등록B& openStored()
    {
        // Person type "1" splits the count into men and women, which is why personcount edits
        // carry sexmale and sexfemale.
        gPersonType = "1";
        frmB예약_등록B& w = open(1, "20044", kMemberPhone);
        // Loading the booking's day puts its row in the cache, so the edit has a row to update.
        Load_예약_DAY(w.예약일().toString("yyyy-MM-dd"));
        backend->clearRequests();
        MessageBoxes().clear();
        return w;
    }
    // Day-list reads from the overlap check are removed, leaving only the edit requests.
    QStringList editPaths()
    {
        QStringList list = paths();
        list.removeAll(kDay);
        return list;
    }
};

TEST_F(EntryEdit, OnlyChangedFieldsAreSentInOrder)
{
    frmB예약_등록B& w = openStored();
    // An unchanged booking sends no edit and shows no overlap message, yet the window still hides.
    save(w);
    EXPECT_EQ(editPaths(), QStringList());
    EXPECT_TRUE(messages().filter("중복").isEmpty());
    EXPECT_TRUE(w.isHidden());

    // openStored() reopens the same window object, so w still refers to it.
    openStored();
    w.txt매니저명->setText("김민준 & 2");
    save(w);
    EXPECT_EQ(editPaths(), QStringList({kEdit}));
    // One changed field, one edit request: checks1 names the field and checks2 carries its value,
    // with & escaped as %26.
    EXPECT_EQ(body(kEdit), account() + "&zzimnum=20044&checks1=managername&checks2=김민준 %26 2");

    openStored();
    w.txt성함Box->setText("한주원2");
    w.txt매니저명->setText("김민준");
    // "03" goes out as 3; the stored women count of 2 is sent beside it.
    w.txt인원_남성Box->setText("03");
    w.txt요청사항Box->setText("a&b\r\ncccdd\"d");
    save(w);
    // Edits go out one field at a time in a fixed order: name, persons, memo, manager. Each but
    // the manager edit also carries the current manager name.
    EXPECT_EQ(editPaths(), QStringList({kEdit, kEdit, kEdit, kEdit}));
    EXPECT_EQ(body(kEdit, 0), account() + "&zzimnum=20044&checks1=requestname&checks2=한주원2&managername=김민준");
    EXPECT_EQ(body(kEdit, 1), account() + "&zzimnum=20044&checks1=personcount&checks2=<persontype>1</persontype>"
                                          "<sexmale>3</sexmale><sexfemale>2</sexfemale>&managername=김민준");
    EXPECT_EQ(body(kEdit, 2), account() + "&zzimnum=20044&checks1=memo&checks2=" + VmrEncodeAA("a&b\r\ncccdd\"d")
                                          + "&managername=김민준");
    EXPECT_EQ(body(kEdit, 3), account() + "&zzimnum=20044&checks1=managername&checks2=김민준");
    EXPECT_TRUE(LogEntries("_WinHttp").filter("예약수정_이름() ... ResponseStr:").size() == 1);
    EXPECT_TRUE(w.isHidden());
    // The cache row takes the new name and the new count, written as M;3;F;2.
    EXPECT_EQ(cacheRows("NUM, 예약자, 인원").filter("20044|").value(0), "20044|한주원2|M;3;F;2");
}

TEST_F(EntryEdit, ARefusalStopsTheChain)
{
    frmB예약_등록B& w = openStored();
    backend->script("/Admin/zzimedittime.php", StandinReply::text("실패"));
    w.txt성함Box->setText("한주원2");
    // The minute change makes a time edit and raises the out-of-hours question; the question's
    // default lets the chain go on.
    w.예약분Box->setCurrentText("10분");
    w.txt모임명Box->setText("새 모임");
    save(w);
    // The name edit goes first; the refused time edit ends the chain, so the group-name edit is
    // never sent.
    EXPECT_EQ(editPaths(), QStringList({kEdit, "/Admin/zzimedittime.php"}));
    EXPECT_FALSE(w.isHidden());
    EXPECT_TRUE(w.CMD[4]->isEnabled());
    EXPECT_EQ(messages(), QStringList({"예약가능시간이 아닙니다!\r\n\r\n그래도 등록하시겠습니까?", "실패! 다시 시도해주세요."}));
    // The cached name stays as it was because the chain did not finish.
    EXPECT_EQ(cacheRows("NUM, 예약자").filter("20044|").value(0), "20044|한주원");
}

TEST_F(EntryEdit, AfterAHistoryClickTheEditsAddressThatReservation)
{
    frmB예약_등록B& w = openStored();
    SpreadGrid& history = *w.SPR[1];
    int row = 0;
    for (int r = 1; r <= history.MaxRows(); ++r)
        if (history.GetText(1, r) == "20094")
            row = r;
    ASSERT_GT(row, 0);
    // Column 1 holds the booking number; clicking the row moves m_CurBkNumT to that booking.
    history.Click(2, row);
    EXPECT_EQ(w.m_CurBkNumT, "20094");
    backend->clearRequests();
    w.txt모임명Box->setText("다른 모임");
    save(w);
    // The edit goes to 20094 and carries that booking's manager name.
    EXPECT_EQ(body(kEdit), account() + "&zzimnum=20094&checks1=requestoz&checks2=다른 모임&managername=최유진");
}

// The edit sends no phone, so the box cannot be changed, and the cached row keeps the booking's
// phone whatever the box shows.
TEST_F(EntryEdit, TheBookingsPhoneStaysAsTheBookingHasIt)
{
    frmB예약_등록B& w = openStored();
    const QString row = cacheRows("NUM, cPhoneT").filter("20044|").value(0);
    ASSERT_FALSE(row.isEmpty());
    // In edit mode the phone box is read-only, so typing into it changes nothing.
    EXPECT_TRUE(w.txt연락처->isReadOnly());
    w.txt연락처->setFocus();
    QTest::keyClicks(w.txt연락처, "9");
    EXPECT_EQ(w.txt연락처->text(), kMemberPhone);
    // Setting the text from code still changes the box, but the save sends no phone and the cached
    // phone stays.
    w.txt연락처->setText("01011112222");
    w.txt모임명Box->setText("다른 모임");
    save(w);
    EXPECT_EQ(editPaths(), QStringList({kEdit}));
    EXPECT_FALSE(body(kEdit).contains("0101111"));
    EXPECT_TRUE(w.isHidden());
    EXPECT_EQ(cacheRows("NUM, cPhoneT, 모임명").filter("20044|").value(0), row + "|다른 모임");

    // Opening a new booking makes the phone box editable again.
    open(0, "", "", at("18:30"), "A1");
    EXPECT_FALSE(w.txt연락처->isReadOnly());
}

// Whatever the member side shows in the phone box (nothing when the member's detail did not load,
// the member's main phone when the member was found through another phone, the first booking's
// member after a history click to another booking), an edit keeps the phone the booking's cached
// row has.
TEST_F(EntryEdit, AnEditKeepsTheCachedRowsPhoneWhateverTheMemberSideShows)
{
    struct Case {
        const char* label;
        QString num;   // the booking edited
        QString phone; // its phone, as the board opens it
        std::function<void()> before;
        QString clicked; // a booking of the history clicked after the load, or nothing
    };
    const QString memberAnswer = " totalcount[1]totalcount <menubrrs> num[9011]num name[한주원]name name2[]name2 "
                                 "phone[010-5478-7890]phone birthday[]birthday sex[]sex memo[]memo ";
    const QList<Case> cases{
        {"the member's detail did not load", "20044", kMemberPhone,
         [&] { backend->script("/program/SearchMember1Detail2.php", StandinReply::text("")); }, ""},
        {"the member found through another phone", "75001", "0312223333",
         [&] { backend->script("/program/SearchMember1.php", StandinReply::text(memberAnswer)); }, ""},
        {"a history click to another booking", "20044", kMemberPhone, [] {}, "75002"},
    };
    // Booking 75001 was made from a phone other than the member's main one. Booking 75002 is the
    // history row clicked in the third case.
    backend.shop().reservations.append({{"num", "75001"}, {"YN", "Y"}, {"regdatess", dayText()}, {"regdatess3", "12:00"},
                                        {"finishscheduleTime", dayText() + " 13:00"}, {"phone", "031-222-3333"},
                                        {"requestname", "한주원"}, {"table", "A2;2"}, {"persontype", "0"},
                                        {"totalcount", "2"}, {"membernum", "9011"}});
    backend.shop().reservations.append({{"num", "75002"}, {"YN", "Y"}, {"regdatess", dayText()}, {"regdatess3", "15:00"},
                                        {"finishscheduleTime", dayText() + " 16:00"}, {"phone", "010-5500-1234"},
                                        {"requestname", "한주원"}, {"table", "B1;2"}, {"persontype", "0"},
                                        {"totalcount", "2"}, {"membernum", "9011"}});
    // Loads the day once so both added bookings have cached rows before any case runs.
    Load_예약_DAY(dayText());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from clean scripts, then installs its own failure or answer before the
        // window opens.
        backend->clearScripts();
        c.before();
        frmB예약_등록B& w = open(1, c.num, c.phone);
        Load_예약_DAY(w.예약일().toString("yyyy-MM-dd"));
        const QString edited = c.clicked.isEmpty() ? c.num : c.clicked;
        if (!c.clicked.isEmpty()) {
            SpreadGrid& history = *w.SPR[1];
            int row = 0;
            for (int r = 1; r <= history.MaxRows(); ++r)
                if (history.GetText(1, r) == c.clicked)
                    row = r;
            ASSERT_GT(row, 0);
            history.Click(2, row);
            ASSERT_EQ(w.m_CurBkNumT, c.clicked);
        }
        const QString row = cacheRows("NUM, cPhoneT").filter(edited + "|").value(0);
        ASSERT_FALSE(row.isEmpty());
        // The phone box must differ from the cached phone, or keeping the cached one would go
        // unnoticed.
        EXPECT_NE(row, edited + "|" + QString(w.txt연락처->text()).remove('-'));
        backend->clearRequests();
        MessageBoxes().clear();
        w.txt모임명Box->setText("다른 모임");
        save(w);
        EXPECT_EQ(editPaths(), QStringList({kEdit}));
        EXPECT_TRUE(w.isHidden());
        // Only the group name changes in the row; its phone is the one cached before the edit.
        EXPECT_EQ(cacheRows("NUM, cPhoneT, 모임명").filter(edited + "|").value(0), row + "|다른 모임");
    }
}

// Registering a booking's customer from panel A reloads the member side only: what staff typed in
// the reservation panel stays and is what the save sends; a registration that is not found keeps
// the edit an edit.
TEST_F(EntryEdit, RegisteringTheCustomerOfABookingKeepsWhatWasTyped)
{
    // A registration is made on the backend either way; the second booking's phone is still new.
    const QList<std::tuple<bool, QString, QString>> cases{{false, "20161", "01073302291"},
                                                          {true, "20160", "01061207788"}};
    for (const auto& [found, booking, phone] : cases) {
        SCOPED_TRACE(found);
        // Person type "0" keeps the count a single total.
        gPersonType = "0";
        backend->clearScripts();
        frmB예약_등록B& w = open(1, booking, phone);
        ASSERT_TRUE(w.IsNewMember());
        // The registration panel is showing because the booking's phone belongs to no member.
        ASSERT_FALSE(w.picFrame[3]->isHidden());
        w.txt모임명Box->setText("새 모임");
        w.txt성함Box->setText("손님2");
        w.txtA[0]->setText("새회원");
        if (!found)
            backend->script("/program/SearchMember1.php", StandinReply::text(" totalcount[0]totalcount "));
        backend->clearRequests();
        MessageBoxes().clear();
        // CMD[0] registers the customer; the booking fields typed before it must survive the
        // reload.
        QTest::mouseClick(w.CMD[0], Qt::LeftButton);
        EXPECT_EQ(backend->requestsTo(kRegister).size(), 1);
        // No reservation state is read back, so the reservation panel is not reloaded.
        EXPECT_TRUE(backend->requestsTo("/Admin/zzimstateload.php").isEmpty());
        EXPECT_EQ(w.IsNewMember(), !found);
        EXPECT_EQ(messages(), found ? QStringList() : QStringList{"준회원 등록에 실패했습니다!"});
        // The window stays in edit mode whether or not the registration was found.
        EXPECT_EQ(w.m_ModeA, 1);
        EXPECT_EQ(w.txt모임명Box->text(), "새 모임");
        EXPECT_EQ(w.txt성함Box->text(), "손님2");
        backend->clearRequests();
        save(w);
        // Exactly the two typed fields go out as edits of the booking.
        EXPECT_EQ(editPaths(), QStringList({kEdit, kEdit}));
        EXPECT_TRUE(body(kEdit, 0).contains("&checks1=requestname&checks2=손님2&"));
        EXPECT_TRUE(body(kEdit, 1).contains("&checks1=requestoz&checks2=새 모임&"));
        EXPECT_TRUE(w.isHidden());
    }
}

TEST_F(EntryEdit, CancelAndNoShow)
{
    frmB예약_등록B& w = openStored();
    ASSERT_EQ(cacheRows("NUM").filter("20044").size(), 1);
    // Answering No to the cancel question sends nothing and keeps the window.
    MessageBoxes().answer(MsgResult::No);
    QTest::mouseClick(w.CMD2[1], Qt::LeftButton);
    EXPECT_TRUE(paths().isEmpty());
    EXPECT_FALSE(w.isHidden());
    QTest::mouseClick(w.CMD2[1], Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList({"예약을 취소하시겠습니까?", "예약을 취소하시겠습니까?"}));
    // The second click takes the question's default answer: the cancel is sent with state X and an
    // empty table, and the booking's cached row is removed.
    EXPECT_EQ(body(kState), account() + "&zzimnum=20044&YNt=X&reason=취소&table=");
    EXPECT_TRUE(cacheRows("NUM").filter("20044").isEmpty());
    EXPECT_TRUE(w.isHidden());

    openStored();
    // The cancel removed the row from the cache, so the day is loaded again before the no-show.
    Load_예약_DAY(w.예약일().toString("yyyy-MM-dd"));
    backend->clearRequests();
    // An empty answer counts as a refusal: staff see the failure and the window stays.
    backend->script(kState, StandinReply::text(""));
    QTest::mouseClick(w.CMD2[2], Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList({"실패! 다시 시도해주세요."}));
    EXPECT_FALSE(w.isHidden());

    backend->clearScripts();
    MessageBoxes().clear();
    // No-show asks no question. It is the second recorded state request, after the refused one.
    QTest::mouseClick(w.CMD2[2], Qt::LeftButton);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(body(kState, 1).endsWith("&YNt=noshow&reason=노쇼&table="));
    EXPECT_TRUE(w.isHidden());

    // A new, unsaved booking asks the cancel question, then just hides without sending anything.
    open(0);
    backend->clearRequests();
    QTest::mouseClick(w.CMD2[1], Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList({"예약을 취소하시겠습니까?"}));
    EXPECT_TRUE(paths().isEmpty());
    EXPECT_TRUE(w.isHidden());
}

TEST_F(EntryEdit, ACancelOrNoShowTheBackendDidNotAcceptIsNotDone)
{
    // An empty body, a refusal text and a server error page each count as not accepted.
    const QList<StandinReply> refusals{StandinReply::text(""), StandinReply::text("실패"),
                                       StandinReply::text("<html>Internal Server Error</html>", 500)};
    for (bool cancel : {true, false}) {
        for (const StandinReply& refusal : refusals) {
            frmB예약_등록B& w = openStored();
            Load_예약_DAY(w.예약일().toString("yyyy-MM-dd"));
            backend->script(kState, refusal);
            // Cancel asks first and needs the Yes; no-show goes straight to the request.
            if (cancel)
                MessageBoxes().answer(MsgResult::Yes);
            QTest::mouseClick(w.CMD2[cancel ? 1 : 2], Qt::LeftButton);
            const std::string label = (cancel ? "cancel " : "no-show ") + refusal.body.toStdString();
            EXPECT_EQ(messages().last(), "실패! 다시 시도해주세요.") << label;
            EXPECT_FALSE(w.isHidden()) << label;
            // The row stays in the cache because the change did not take.
            EXPECT_EQ(cacheRows("NUM").filter("20044").size(), 1) << label;
            backend->clearScripts();
        }
    }
}

TEST_F(EntrySave, AStoredReservationWithoutEndRunsForTheUsualStay)
{
    frmB예약_등록B& w = open(0, "", kMemberPhone, at("18:30"), "A1");
    w.txt인원_총인원Box->setText("2");
    const QList<StandinRecord> sample = backend.shop().reservations;
    struct Case {
        QString storedStart;
        QString start;
        bool conflict;
    };
    // A stored booking with no end runs an hour and a half. From 17:30 it reaches 19:00 and
    // clashes with 18:30; from 17:00 it ends at 18:30 and leaves it free. A start of 19:50 falls
    // inside the new 18:30–20:00 stay, while 20:00 starts at its end.
    const QList<Case> cases{{"18:30", "18:30", true}, {"17:30", "18:30", true}, {"17:00", "18:30", false},
                            {"19:50", "18:30", true}, {"20:00", "18:30", false}};
    for (const Case& c : cases) {
        backend.shop().reservations = sample;
        backend.shop().reservations.append({{"num", "70100"}, {"YN", "Y"}, {"regdatess", dayText()},
                                            {"regdatess3", c.storedStart}, {"finishscheduleTime", ""},
                                            {"table", "A1;2"}, {"persontype", "0"}, {"totalcount", "2"}});
        w.예약시Box->setCurrentText(c.start.left(2) + "시");
        w.예약분Box->setCurrentText(c.start.mid(3) + "분");
        MessageBoxes().clear();
        MessageBoxes().answer(MsgResult::No);
        save(w);
        const QString expected = c.conflict ? "중복되었습니다!\r\n\r\n예약정보를 확인해주세요." : "예약을 등록하시겠습니까?";
        EXPECT_EQ(messages(), QStringList({expected})) << c.storedStart.toStdString();
    }
}

TEST_F(EntrySave, TheNewReservationsCachedRowIsTheOneJustSaved)
{
    frmB예약_등록B& w = open(0, "", kMemberPhone, at("18:30"), "A1");
    w.txt인원_총인원Box->setText("3");
    qlonglong highest = 0;
    for (const StandinRecord& r : backend.shop().reservations)
        highest = qMax(highest, r.value("num").toLongLong());
    // The backend gives the new booking the number one above the highest it holds, so the history
    // reply can carry the matching record.
    const QString next = QString::number(highest + 1);
    auto record = [](const QString& num, const QString& start, const QString& table) {
        return "zzim_num[" + num + "]zzim_num  zzim_regdate[" + start + "]zzim_regdate  finishscheduleTime[]finishscheduleTime "
               " zzim_request[한주원]zzim_request  zzim_oz[]requestoz  zzim_table[" + table
               + "]zzim_table  zzim_memo[]zzim_memo  zzim_person[<persontype>0</persontype><totalcount>3</totalcount>]zzim_person ";
    };
    // The history carries the new booking among others: one at the same time on another table and
    // one earlier on the same day.
    backend->script(kHistory, StandinReply::text(" totalcount[3]totalcount " + record("20094", at("13:00").left(16), "B4;4;A3;4")
                                                 + record(next, at("18:30").left(16), "A1;1")
                                                 + record("20105", at("18:30").left(16), "A2;1")));
    save(w);
    const QStringList rows = cacheRows("NUM, 예약일시, 좌석, 인원");
    // Only the record with the new number is cached, at its table with total 3.
    EXPECT_EQ(rows.filter(next + "|"), QStringList{next + "|" + dayText() + " 18:30|A1;1|T;3"}) << rows.join("\n").toStdString();
    EXPECT_TRUE(rows.filter(QRegularExpression("^(20094|20105)\\|")).isEmpty());
}

TEST_F(EntrySave, TheGuardTheLooksAndTheSmallButtons)
{
    frmB예약_등록B& w = open(0, "", kMemberPhone, at("18:30"), "A1");
    w.txt인원_총인원Box->setText("2");
    // The order answer is held back 200 ms, and a second click lands 50 ms in, while the first
    // save is still waiting.
    backend->script(kOrder, StandinReply::text("성공").after(200));
    QTimer::singleShot(50, &w, [&] { QTest::mouseClick(w.CMD[4], Qt::LeftButton); });
    save(w);
    // The click during the save sends no second order; the log shows the button enabled again at
    // the end.
    EXPECT_EQ(backend->requestsTo(kOrder).size(), 1);
    const QStringList log = LogEntries();
    EXPECT_FALSE(log.filter("CMD_Click Start CMD(4).Enabled := True").isEmpty());

    open(0, "", kMemberPhone);
    // The save button turns white while pressed and returns to its blue face on release.
    QTest::mousePress(w.CMD[4], Qt::LeftButton);
    EXPECT_EQ(w.CMD[4]->faceColor(), QColor(Qt::white));
    QTest::mouseRelease(w.CMD[4], Qt::LeftButton);
    EXPECT_EQ(w.CMD[4]->faceColor(), QColor(0, 141, 238));
    QTest::mousePress(w.CMD2[5], Qt::LeftButton);
    EXPECT_EQ(w.CMD2[5]->faceColor(), QColor(179, 213, 234));
    QTest::mouseRelease(w.CMD2[5], Qt::LeftButton);
    EXPECT_EQ(w.CMD2[5]->textColor(), QColor(192, 192, 192));

    // CMD3[1] fills the manager name, and CMD3[5] leaves it as it is.
    QTest::mouseClick(w.CMD3[1], Qt::LeftButton);
    EXPECT_EQ(w.txt매니저명->text(), "이서연");
    QTest::mouseClick(w.CMD3[5], Qt::LeftButton);
    EXPECT_EQ(w.txt매니저명->text(), "이서연");

    // For a known member, the label opens the member edit panel; CMD[3] switches to panel 3 and
    // CMD2[3] switches back.
    QTest::mouseClick(w.lblCMD, Qt::LeftButton);
    EXPECT_FALSE(w.picFrame[4]->isHidden());
    EXPECT_EQ(w.lbl회원모드->text(), "회원수정");
    QTest::mouseClick(w.CMD[3], Qt::LeftButton);
    EXPECT_TRUE(w.picFrame[4]->isHidden());
    EXPECT_FALSE(w.picFrame[3]->isHidden());
    QTest::mouseClick(w.CMD2[3], Qt::LeftButton);
    EXPECT_FALSE(w.picFrame[4]->isHidden());

    // For a phone that matches no member, the label opens no member edit panel.
    open(0, "", "01099998888");
    QTest::mouseClick(w.lblCMD, Qt::LeftButton);
    EXPECT_TRUE(w.picFrame[4]->isHidden());
}

} // namespace

// A backend that reads the request and closes the connection without answering: the booking, the
// field edit and the cancel each reach it once, and the window stays open. The edit and the cancel
// report the failure; the booking may have been stored, and staff are told that its outcome is not
// known.
TEST_F(EntryEdit, ARequestAnsweredByAClosedConnectionArrivesOnceAndFails)
{
    const QString failed = "실패! 다시 시도해주세요.";
    const struct {
        const char* name;
        QString path;
        QString message;
        std::function<frmB예약_등록B&()> open;
        std::function<void(frmB예약_등록B&)> act;
    } cases[] = {
        {"booking", kOrder, "저장 결과를 확인하지 못했습니다. 예약 현황을 확인해주세요.",
         [this]() -> frmB예약_등록B& {
             frmB예약_등록B& w = open(0, "", kMemberPhone, at("18:30"), "A1");
             w.txt인원_총인원Box->setText("4");
             return w;
         },
         [this](frmB예약_등록B& w) { save(w); }},
        {"field edit", kEdit, failed, [this]() -> frmB예약_등록B& { return openStored(); },
         [this](frmB예약_등록B& w) {
             w.txt매니저명->setText("김민준");
             save(w);
         }},
        {"cancel", kState, failed, [this]() -> frmB예약_등록B& { return openStored(); },
         [](frmB예약_등록B& w) { QTest::mouseClick(w.CMD2[1], Qt::LeftButton); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmB예약_등록B& w = c.open();
        // The reservation count is taken before the drop; for the booking case the dropped answer
        // stored nothing, so the count stays.
        const qsizetype stored = backend.shop().reservations.size();
        backend->clearRequests();
        backend->script(c.path, StandinReply::drop());
        MessageBoxes().clear();
        // Yes is queued for the question the booking save or the cancel asks first.
        MessageBoxes().answer(MsgResult::Yes);
        c.act(w);
        QTest::qWait(200);   // time enough for a repeat to arrive
        EXPECT_EQ(backend->requestsTo(c.path).size(), 1);
        EXPECT_EQ(messages().last(), c.message);
        EXPECT_FALSE(w.isHidden());
        EXPECT_EQ(backend.shop().reservations.size(), stored);
        backend->clearScripts();
        // Hiding the window lets the next case open it anew.
        w.hide();
    }
}
