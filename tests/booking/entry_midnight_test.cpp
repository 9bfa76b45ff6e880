#include "booking/entry_fixture.h"

#include "platform/message_box.h"
#include "platform/panel_button.h"
#include "platform/placeholder_box.h"
#include "platform/spread_grid.h"
#include "server/reservation_cache.h"
#include "server/server_globals.h"
#include "support/qt_printers.h"
#include "support/seams.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

// Stays that end after midnight: the end the window suggests and shows, the end-hour list in the
// order of the evening, the end's day that follows every pick of the start and the end (the next
// day's for an end before the start on the clock only within 12 hours), the end that reaches the
// stand-in and the cache, the refusal of an end that is no stay, a stored end read as
// its writers meant it (on the next day when it was stored with the start's date and that makes a
// stay of at most 12 hours, otherwise a row without a stay), and the overlap check across midnight.

namespace {

const QString kOrder = "/vbPHP/zzimorder.php";
const QString kDay = "/vbPHP/zzimorderload.php";
const QString kEdit = "/Admin/zzimedit.php";
const QString kMemberPhone = "01054787890";
const QString kConfirm = "예약을 등록하시겠습니까?";
const QString kOverlap = "중복되었습니다!\r\n\r\n예약정보를 확인해주세요.";

class EntryMidnight : public EntryWindowTest
{
protected:
    EntryMidnight() { copyCache(); }

    // "+1 00:30": the moment that many days after the day, as the cache writes it.
    static QString moment(const QDate& day, const QString& relative)
    {
        const QStringList parts = relative.split(' ');
        return day.addDays(parts[0].toInt()).toString("yyyy-MM-dd") + " " + parts[1];
    }
    // A confirmed reservation on table A1 from start to end, its day loaded into the cache as the
    // start-up rebuild would have done.
    void store(const QString& num, const QString& start, const QString& end)
    {
        const QString day = start.left(10);
        backend.shop().reservations.append({{"num", num}, {"YN", "Y"}, {"regdatess", day}, {"regdatess3", start.mid(11)},
                                            {"finishscheduleTime", end}, {"phone", "010-5500-1234"},
                                            {"requestname", "손님"}, {"table", "A1;2"}, {"persontype", "0"},
                                            {"totalcount", "2"}, {"membernum", ""}});
        Load_예약_DAY(day);
    }
    // The new reservation's window on A1 at the start, with the end suggested: for a member found
    // by phone, or for a customer who is none.
    frmB예약_등록B& openNew(const QString& start, bool member)
    {
        if (member)
            return open(0, "", kMemberPhone, start + ":00", "A1");
        frmB예약_등록B& w = open(0, "", "", start + ":00", "A1");
        w.txtS[0]->setText("01099998888");
        QTest::mouseClick(w.CMD2[0], Qt::LeftButton);
        w.txtS[0]->setText("김민수");
        QTest::mouseClick(w.CMD2[0], Qt::LeftButton);
        w.txt성함Box->setText("손님");
        return w;
    }
    static void save(frmB예약_등록B& w) { QTest::mouseClick(w.CMD[4], Qt::LeftButton); }
    // Picks the item as staff do, with the arrow keys.
    static void pick(QComboBox& combo, const QString& item)
    {
        const int target = combo.findText(item);
        ASSERT_GE(target, 0) << item.toStdString();
        for (int n = 0; n < 100 && combo.currentIndex() != target; ++n)
            QTest::keyClick(&combo, combo.currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    }
    // One change as staff make it: an end hour ("22시") or minute ("30분") picked, the start's hour
    // picked ("start 20시"), or the start's date moved to that many days after the day ("start +1").
    static void change(frmB예약_등록B& w, const QDate& day, const QString& step)
    {
        if (step.startsWith("start +"))
            w.예약일Box->setDate(day.addDays(step.mid(7).toInt()));
        else if (step.startsWith("start "))
            pick(*w.예약시Box, step.mid(6));
        else
            pick(step.endsWith("시") ? *w.종료시Box : *w.종료분Box, step);
    }
    // Saves the new reservation: refused with the message that names the end and nothing sent, or
    // confirmed with the end sent.
    void expectSave(frmB예약_등록B& w, const QString& end, bool refused)
    {
        backend->clearRequests();
        MessageBoxes().clear();
        save(w);
        if (refused) {
            EXPECT_EQ(messages(), QStringList{refusal(end)});
            EXPECT_TRUE(paths().isEmpty()) << paths().join(" ").toStdString();
            return;
        }
        EXPECT_EQ(messages().value(0), kConfirm);
        EXPECT_EQ(sentEnd(), end);
    }
    static QStringList items(const QComboBox& combo)
    {
        QStringList texts;
        for (int i = 0; i < combo.count(); ++i)
            texts.append(combo.itemText(i));
        return texts;
    }
    static QString refusal(const QString& end)
    {
        return "종료시간(" + end + ")이 예약시간보다 늦어야 합니다.\r\n\r\n종료일시를 확인해주세요.";
    }
    static QString shownEnd(const frmB예약_등록B& w)
    {
        return w.종료일().toString("yyyy-MM-dd") + " " + w.종료시().left(2) + ":" + w.종료분().left(2);
    }
    // The bodies of the field edits sent to zzimedit.php, in their order.
    QStringList edits()
    {
        QStringList bodies;
        for (int i = 0; !body(kEdit, i).isEmpty(); ++i)
            bodies.append(body(kEdit, i));
        return bodies;
    }
    // The sent field "finishscheduleTime", without its seconds.
    QString sentEnd()
    {
        const QString sent = body(kOrder);
        const qsizetype at = sent.indexOf("&finishscheduleTime=");
        return at < 0 ? QString() : sent.mid(at + 20, 16);
    }
};

TEST_F(EntryMidnight, TheEndIsTheMomentItIs)
{
    struct Case {
        const char* label;
        std::array<int, 2> hours;
        QString stored;  // a stored stay on A1, "-1 22:00/+0 01:00", or nothing
        QString start;   // "+0 21:30"
        int length;      // the shop's usual stay, which the end suggestion adds
        QString picked;  // an end time picked by hand after the suggestion, or nothing
        bool member;
        QString shown;   // the end the boxes show when saved
        QString message; // the first message of the save
    };
    const QList<Case> cases{
        {"suggested across midnight", {10, 22}, "", "+0 21:30", 180, "", true, "+1 00:30", kConfirm},
        {"no member", {10, 22}, "", "+0 21:00", 240, "", false, "+1 01:00", kConfirm},
        {"after the last hour", {10, 22}, "", "+0 21:30", 90, "", true, "+0 23:00", kConfirm},
        {"an end before the start, more than 12 hours on the next day", {10, 22}, "", "+0 21:00", 60, "20:00", true,
         "+0 20:00", "refused"},
        {"an end at the start", {10, 22}, "", "+0 21:00", 60, "21:00", true, "+0 21:00", "refused"},
        {"inside a stay across midnight", {10, 24}, "+0 22:00/+1 01:00", "+0 23:00", 30, "", true, "+0 23:30", kOverlap},
        {"after midnight in the evening's stay", {0, 24}, "-1 22:00/+0 01:00", "+0 00:30", 60, "", true, "+0 01:30", kOverlap},
        {"at the evening stay's end", {0, 24}, "-1 22:00/+0 01:00", "+0 01:00", 60, "", true, "+0 02:00", kConfirm},
        {"into the next day's stay", {10, 24}, "+1 00:30/+1 02:00", "+0 23:00", 120, "", true, "+1 01:00", kOverlap},
        {"before the stay across midnight", {10, 24}, "+0 22:00/+1 01:00", "+0 21:00", 60, "", true, "+0 22:00", kConfirm},
        {"into a stay whose end was stored with its start's date", {10, 22}, "+0 21:00/+0 01:00", "+0 20:30", 60, "", true,
         "+0 21:30", kOverlap},
        {"inside the evening's stay whose end was stored with its date", {0, 24}, "-1 22:00/-1 01:00", "+0 00:30", 60, "",
         true, "+0 01:30", kOverlap},
        {"after the evening's stay whose end was stored with its date", {0, 24}, "-1 22:00/-1 01:00", "+0 01:00", 60, "",
         true, "+0 02:00", kConfirm},
        {"an early hour of the next day picked", {10, 24}, "", "+0 22:30", 60, "01:00", true, "+1 01:00", kConfirm},
        {"an early hour picked after the last start", {10, 22}, "", "+0 21:50", 60, "00:30", true, "+1 00:30", kConfirm},
    };
    int number = 71000;
    QDate day = QDate::currentDate().addDays(30);
    for (const Case& c : cases) {
        day = day.addDays(4);
        gSchHour = c.hours;
        gRequireTime = c.length;
        if (!c.stored.isEmpty())
            store(QString::number(++number), moment(day, c.stored.section('/', 0, 0)), moment(day, c.stored.section('/', 1)));
        frmB예약_등록B& w = openNew(moment(day, c.start), c.member);
        if (!c.picked.isEmpty()) {
            pick(*w.종료시Box, c.picked.left(2) + "시");
            pick(*w.종료분Box, c.picked.mid(3) + "분");
        }
        w.txt인원_총인원Box->setText("2");
        const QString end = moment(day, c.shown);
        EXPECT_EQ(shownEnd(w), end) << c.label;
        backend->clearRequests();
        MessageBoxes().clear();
        const qsizetype before = backend.shop().reservations.size();
        save(w);
        const QString message = c.message == "refused" ? refusal(end) : c.message;
        ASSERT_FALSE(messages().isEmpty()) << c.label;
        EXPECT_EQ(messages()[0], message) << c.label;
        if (c.message == "refused") {
            EXPECT_TRUE(paths().isEmpty()) << c.label << ": " << paths().join(" ").toStdString();
        }
        if (c.message != kConfirm) {
            EXPECT_EQ(backend.shop().reservations.size(), before) << c.label;
            continue;
        }
        EXPECT_EQ(sentEnd(), end) << c.label;
        ASSERT_EQ(backend.shop().reservations.size(), before + 1) << c.label;
        const StandinRecord& saved = backend.shop().reservations.last();
        EXPECT_EQ(saved.value("finishscheduleTime"), end) << c.label;
        const QString num = c.member ? saved.value("num") : "-1";
        EXPECT_EQ(cacheRows("NUM, 예약일시, 종료일시").filter(QRegularExpression("^" + num + "\\|" + day.toString("yyyy-MM-dd"))),
                  QStringList{num + "|" + moment(day, c.start) + "|" + end})
            << c.label;
    }
}

// A stored stay across midnight edited from the list: the end keeps its own day on the backend and
// in the cache.
TEST_F(EntryMidnight, AnEditedEndKeepsItsDay)
{
    const QDate day = QDate::currentDate().addDays(20);
    const QString today = day.toString("yyyy-MM-dd");
    const QString tomorrow = day.addDays(1).toString("yyyy-MM-dd");
    backend.shop().reservations.append({{"num", "70500"}, {"YN", "Y"}, {"regdatess", today}, {"regdatess3", "21:00"},
                                        {"finishscheduleTime", tomorrow + " 01:00"}, {"phone", "010-5478-7890"},
                                        {"requestname", "한주원"}, {"table", "A1;2"}, {"persontype", "0"},
                                        {"totalcount", "2"}, {"membernum", "9011"}, {"zzim_managername", "김민준"}});
    Load_예약_DAY(today);
    frmB예약_등록B& w = open(1, "70500", kMemberPhone);
    EXPECT_EQ(w.종료일(), day.addDays(1));
    EXPECT_EQ(w.종료시(), "01시");
    w.종료분Box->setCurrentText("30분");
    backend->clearRequests();
    MessageBoxes().clear();
    save(w);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" / ").toStdString();
    EXPECT_TRUE(body(kEdit).contains("&checks1=finishscheduleTime&checks2=" + tomorrow + " 01:30:00&"));
    EXPECT_EQ(backend.shop().reservations.last().value("finishscheduleTime"), tomorrow + " 01:30");
    EXPECT_EQ(cacheRows("NUM, 예약일시, 종료일시").filter("70500|"),
              QStringList{"70500|" + today + " 21:00|" + tomorrow + " 01:30"});
    EXPECT_TRUE(w.isHidden());
}

// A stored stay whose end does not lie after its start, opened for an edit: an end stored with its
// start's date is read as ending the next day when that makes a stay of at most 12 hours; an end at
// its start, any other end before it and one on an earlier date show as stored, rows without a stay.
// A save that changes only the staff sends no end; a picked end, or a start moved to another day
// with a stay, sends the end the pick makes, and an end with the start's own hour and minute, or
// one before it that the next day would make a stay of more than 12 hours, is refused. A stored end without a stay moves with the start's day, a later or an earlier one, stays
// no stay and is sent with the start, until staff pick an end.
TEST_F(EntryMidnight, AStoredEndIsReadAsItsWritersMeantIt)
{
    struct Case {
        const char* label;
        QString storedEnd;   // relative to the start's day, the start being "+0 21:00"
        QStringList changes; // in order: end picks ("30분", "22시"), "start" or "earlier" (the start a
                             // day later or earlier)
        QString shownEnd;    // the end the boxes show once loaded
        QString sent;        // the end field sent, "" for none; "refused" when the save is refused
    };
    const QList<Case> cases{
        {"its end on its start's date, the staff changed", "+0 01:00", {}, "+1 01:00", ""},
        {"its end on its start's date, the end minute changed", "+0 01:00", {"30분"}, "+1 01:00", "+1 01:30"},
        {"its end on its start's date, the end hour changed to the evening", "+0 01:00", {"22시"}, "+1 01:00", "+0 22:00"},
        {"its end on its start's date, the start changed", "+0 01:00", {"start"}, "+1 01:00", "+2 01:00"},
        {"twelve hours, its end on its start's date", "+0 09:00", {}, "+1 09:00", ""},
        {"its end at its start, the staff changed", "+0 21:00", {}, "+0 21:00", ""},
        {"its end at its start, the end minute changed", "+0 21:00", {"30분"}, "+0 21:00", "+0 21:30"},
        {"its end at its start, the start changed", "+0 21:00", {"start"}, "+0 21:00", "+1 21:00"},
        {"its end at its start, the start a day earlier", "+0 21:00", {"earlier"}, "+0 21:00", "-1 21:00"},
        {"its end at its start, the start changed, then the end picked at the start", "+0 21:00",
         {"start", "30분", "00분"}, "+0 21:00", "refused"},
        {"its end a little before its start, the staff changed", "+0 20:00", {}, "+0 20:00", ""},
        {"its end a little before its start, the end minute changed", "+0 20:00", {"30분"}, "+0 20:00", "refused"},
        {"its end a little before its start, the start changed", "+0 20:00", {"start"}, "+0 20:00", "+1 20:00"},
        {"its end a little before its start, the start a day earlier", "+0 20:00", {"earlier"}, "+0 20:00",
         "-1 20:00"},
        {"its end a little before its start, the start changed, then an end hour", "+0 20:00", {"start", "23시"},
         "+0 20:00", "+1 23:00"},
        {"its end hours before its start", "+0 12:00", {}, "+0 12:00", ""},
        {"its end on an earlier date, the staff changed", "-1 23:00", {}, "-1 23:00", ""},
        {"its end on an earlier date, the end minute changed", "-1 23:00", {"30분"}, "-1 23:00", "+0 23:30"},
        {"its end on an earlier date, the start changed", "-1 23:00", {"start"}, "-1 23:00", "+0 23:00"},
    };
    QDate day = QDate::currentDate().addDays(40);
    int number = 72000;
    for (const Case& c : cases) {
        day = day.addDays(4);
        const QString num = QString::number(++number);
        store(num, moment(day, "+0 21:00"), moment(day, c.storedEnd));
        frmB예약_등록B& w = open(1, num, "01055001234");
        EXPECT_EQ(shownEnd(w), moment(day, c.shownEnd)) << c.label;
        backend->clearRequests();
        MessageBoxes().clear();
        QTest::mouseClick(w.CMD3[1], Qt::LeftButton);
        for (const QString& change : c.changes) {
            if (change == "start" || change == "earlier")
                w.예약일Box->setDate(day.addDays(change == "start" ? 1 : -1));
            else
                pick(change.endsWith("분") ? *w.종료분Box : *w.종료시Box, change);
        }
        save(w);
        if (c.sent == "refused") {
            EXPECT_EQ(messages(), QStringList{refusal(shownEnd(w))}) << c.label;
            EXPECT_TRUE(paths().isEmpty()) << c.label << ": " << paths().join(" ").toStdString();
            continue;
        }
        EXPECT_TRUE(messages().isEmpty()) << c.label << ": " << messages().join(" / ").toStdString();
        const QStringList sent = edits();
        const QStringList endEdits = sent.filter("&checks1=finishscheduleTime&");
        if (c.sent.isEmpty())
            EXPECT_TRUE(endEdits.isEmpty()) << c.label << ": " << endEdits.join(" / ").toStdString();
        else
            EXPECT_EQ(endEdits.size(), 1) << c.label;
        for (const QString& edit : endEdits)
            EXPECT_TRUE(edit.contains("&checks2=" + moment(day, c.sent) + ":00&")) << c.label << ": " << edit.toStdString();
        ASSERT_FALSE(sent.isEmpty()) << c.label;
        EXPECT_TRUE(sent.last().contains("&checks1=managername&")) << c.label;
        EXPECT_TRUE(w.isHidden()) << c.label;
    }
}

// A stored row without a stay whose start staff move to later days, picking no end: its end moves
// along and stays no stay, the backend gets the start and the end moved with it, and the table stays
// free the day after, where the end the start's day would make stood.
TEST_F(EntryMidnight, AStartMovedTakesAStoredEndWithoutAStayAlong)
{
    gSchHour = {10, 22};
    gRequireTime = 60;
    const QDate day = QDate::currentDate().addDays(300);
    store("76001", moment(day, "+0 18:00"), moment(day, "+0 17:00"));
    frmB예약_등록B& w = open(1, "76001", "01055001234");
    ASSERT_EQ(shownEnd(w), moment(day, "+0 17:00"));
    for (int days : {2, 1}) {
        w.예약일Box->setDate(day.addDays(days));
        EXPECT_EQ(shownEnd(w), moment(day, QString("+%1 17:00").arg(days))) << days;
    }
    backend->clearRequests();
    MessageBoxes().clear();
    save(w);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" / ").toStdString();
    EXPECT_TRUE(body("/Admin/zzimedittime.php").contains("&day=" + day.addDays(1).toString("yyyy-MM-dd") + "&"));
    const QStringList endEdits = edits().filter("&checks1=finishscheduleTime&");
    ASSERT_EQ(endEdits.size(), 1) << edits().join(" / ").toStdString();
    EXPECT_TRUE(endEdits[0].contains("&checks2=" + moment(day, "+1 17:00") + ":00&")) << endEdits[0].toStdString();
    EXPECT_EQ(backend.shop().reservations.last().value("finishscheduleTime"), moment(day, "+1 17:00"));
    EXPECT_TRUE(w.isHidden());

    frmB예약_등록B& next = openNew(moment(day, "+2 10:00"), true);
    next.txt인원_총인원Box->setText("2");
    MessageBoxes().clear();
    MessageBoxes().answer(MsgResult::No);
    save(next);
    EXPECT_EQ(messages(), QStringList{kConfirm});
}

// A stored end at midnight, in a shop whose timetable reaches 24: "24시" of the start's day, the
// same end as loaded, so that a save of the staff alone sends none; a picked minute sends the next
// day's moment.
TEST_F(EntryMidnight, AStoredEndAtMidnightShowsAs24)
{
    gSchHour = {10, 24};
    QDate day = QDate::currentDate().addDays(220);
    struct Case {
        QString change; // "staff" or an end minute
        QString sent;   // the end field sent, "" for none
    };
    int number = 74000;
    for (const Case& c : {Case{"staff", ""}, Case{"30분", "+1 00:30"}}) {
        day = day.addDays(4);
        const QString num = QString::number(++number);
        store(num, moment(day, "+0 21:00"), moment(day, "+1 00:00"));
        frmB예약_등록B& w = open(1, num, "01055001234");
        EXPECT_EQ(shownEnd(w), moment(day, "+0 24:00")) << c.change.toStdString();
        backend->clearRequests();
        MessageBoxes().clear();
        QTest::mouseClick(w.CMD3[1], Qt::LeftButton);
        if (c.change != "staff")
            pick(*w.종료분Box, c.change);
        save(w);
        EXPECT_TRUE(messages().isEmpty()) << messages().join(" / ").toStdString();
        const QStringList endEdits = edits().filter("&checks1=finishscheduleTime&");
        if (c.sent.isEmpty()) {
            EXPECT_TRUE(endEdits.isEmpty()) << endEdits.join(" / ").toStdString();
        } else {
            ASSERT_EQ(endEdits.size(), 1);
            EXPECT_TRUE(endEdits[0].contains("&checks2=" + moment(day, c.sent) + ":00&")) << endEdits[0].toStdString();
        }
        const QString end = moment(day, c.sent.isEmpty() ? "+1 00:00" : c.sent);
        EXPECT_EQ(cacheRows("NUM, 종료일시").filter(num + "|"), QStringList{num + "|" + end});
    }
}

// The end hours read in the order of the evening: from the timetable's first hour through midnight
// into the next day's early hours, each hour once; "24시" stands for midnight where the timetable
// reaches it, and then no "00시" beside it.
TEST_F(EntryMidnight, TheEndHoursReadInTheOrderOfTheEvening)
{
    struct Case {
        std::array<int, 2> hours;
        QString items;
    };
    const QList<Case> cases{
        {{10, 22}, "10 11 12 13 14 15 16 17 18 19 20 21 22 23 00 01 02 03 04 05 06 07 08 09"},
        {{10, 24}, "10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 01 02 03 04 05 06 07 08 09"},
        {{0, 24}, "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24"},
        {{0, 22}, "00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23"},
    };
    for (const Case& c : cases) {
        gSchHour = c.hours;
        frmB예약_등록B& w = open(0);
        const QString expected = c.items.split(' ').join("시 ") + "시";
        EXPECT_EQ(items(*w.종료시Box).join(' '), expected) << c.hours[0] << "-" << c.hours[1];
    }
}

// An end before the start on the clock is the next day's when that makes a stay of at most 12
// hours, as a stored end is read: whatever order the start and the end are picked in, the end date
// box shows that moment's day and the stand-in receives that moment. "24시" is never before its
// start: it shows on the start's day, whose midnight it is, from a start before noon as well. A longer one stays on the start's day, before the start, and an end with the start's own
// hour and minute is the start: both are refused, the message naming the end.
TEST_F(EntryMidnight, TheEndDayFollowsEveryPick)
{
    struct Case {
        const char* label;
        std::array<int, 2> hours;
        QString start;     // "+0 21:30"
        int length;        // the shop's usual stay, which the end suggestion adds
        QStringList picks; // end picks ("22시", "30분"), start picks ("start 20시") or "start +1" (its date)
        QString shown;     // the end the boxes show, "+0 24:00" for the midnight item
        QString end;       // the end moment sent, or named by the refusal
        bool refused;
    };
    const QList<Case> cases{
        {"the suggestion across midnight", {10, 22}, "+0 21:30", 180, {}, "+1 00:30", "+1 00:30", false},
        {"then an evening hour", {10, 22}, "+0 21:30", 180, {"22시"}, "+0 22:30", "+0 22:30", false},
        {"an early hour, then a later evening hour", {10, 22}, "+0 21:00", 180, {"01시", "23시"}, "+0 23:00",
         "+0 23:00", false},
        {"an early hour, the start's hour, then a minute after it", {10, 22}, "+0 21:00", 180, {"01시", "21시", "30분"},
         "+0 21:30", "+0 21:30", false},
        {"an early hour, then a minute before the start's", {10, 22}, "+0 21:30", 180, {"01시", "21시", "20분"},
         "+0 21:20", "+0 21:20", true},
        {"the start's hour and minute", {10, 22}, "+0 21:00", 60, {"21시", "00분"}, "+0 21:00", "+0 21:00", true},
        {"an evening end, then the start a day later", {10, 22}, "+0 21:30", 180, {"22시", "start +1"}, "+1 22:30",
         "+1 22:30", false},
        {"an early hour, then the start's hour picked again", {10, 22}, "+0 21:30", 180, {"01시", "start 20시"},
         "+0 23:30", "+0 23:30", false},
        {"an early hour in a shop open all day", {0, 24}, "+0 21:00", 60, {"01시"}, "+1 01:00", "+1 01:00", false},
        {"midnight", {0, 24}, "+0 20:00", 60, {"24시"}, "+0 24:00", "+1 00:00", false},
        {"midnight and a half", {10, 24}, "+0 22:00", 60, {"24시", "30분"}, "+0 24:30", "+1 00:30", false},
        {"midnight after a start at midnight", {0, 24}, "+0 00:00", 60, {"24시"}, "+0 24:00", "+1 00:00", false},
        {"11 hours 50 minutes", {10, 22}, "+0 18:00", 60, {"05시", "50분"}, "+1 05:50", "+1 05:50", false},
        {"12 hours", {10, 22}, "+0 18:00", 60, {"06시"}, "+1 06:00", "+1 06:00", false},
        {"12 hours 10 minutes", {10, 22}, "+0 18:00", 60, {"06시", "10분"}, "+0 06:10", "+0 06:10", true},
        {"23 hours 50 minutes", {10, 22}, "+0 18:30", 60, {"18시", "20분"}, "+0 18:20", "+0 18:20", true},
        {"23 hours", {10, 24}, "+0 23:00", 60, {"22시"}, "+0 22:00", "+0 22:00", true},
        {"midnight 12 hours on", {10, 24}, "+0 12:00", 60, {"24시"}, "+0 24:00", "+1 00:00", false},
        {"midnight 12 hours 10 minutes on", {10, 24}, "+0 11:50", 60, {"24시", "00분"}, "+0 24:00", "+1 00:00", false},
        {"10 minutes past midnight 12 hours 10 minutes on", {10, 24}, "+0 12:00", 60, {"24시", "10분"}, "+0 24:10",
         "+1 00:10", false},
        {"midnight after a morning start", {10, 24}, "+0 10:00", 60, {"24시"}, "+0 24:00", "+1 00:00", false},
        {"00시 12 hours on", {10, 22}, "+0 12:00", 60, {"00시"}, "+1 00:00", "+1 00:00", false},
        {"00시 12 hours 10 minutes on", {10, 22}, "+0 11:50", 60, {"00시", "00분"}, "+0 00:00", "+0 00:00", true},
    };
    QDate day = QDate::currentDate().addDays(100);
    for (const Case& c : cases) {
        day = day.addDays(4);
        gSchHour = c.hours;
        gRequireTime = c.length;
        frmB예약_등록B& w = openNew(moment(day, c.start), true);
        for (const QString& step : c.picks)
            change(w, day, step);
        w.txt인원_총인원Box->setText("2");
        // The end date box only shows the end's day: staff cannot move it.
        QTest::keyClick(w.종료일Box, Qt::Key_Up);
        EXPECT_EQ(shownEnd(w), moment(day, c.shown)) << c.label;
        SCOPED_TRACE(c.label);
        expectSave(w, moment(day, c.end), c.refused);
    }
}

// The end's day is worked out again from the start and the end at every change, both ways across
// the 12 hours: a pick that takes the end past them puts it back on the start's day, the next pick
// within them on the next day again, and a later start day takes the end along.
TEST_F(EntryMidnight, TheEndDayIsWorkedOutAgainAtEveryChange)
{
    gSchHour = {10, 22};
    gRequireTime = 60;
    const QDate day = QDate::currentDate().addDays(260);
    frmB예약_등록B& w = openNew(moment(day, "+0 18:00"), true);
    w.txt인원_총인원Box->setText("2");
    struct Step {
        QString pick;  // an end hour or minute, or "start +1" (the start's date a day later)
        QString shown; // the end the boxes show after it
    };
    const QList<Step> steps{
        {"06시", "+1 06:00"}, {"10분", "+0 06:10"}, {"00분", "+1 06:00"}, {"05시", "+1 05:00"},
        {"17시", "+0 17:00"}, {"19시", "+0 19:00"}, {"start +1", "+1 19:00"}, {"05시", "+2 05:00"},
        {"07시", "+1 07:00"},
    };
    for (const Step& step : steps) {
        change(w, day, step.pick);
        EXPECT_EQ(shownEnd(w), moment(day, step.shown)) << step.pick.toStdString();
    }
    backend->clearRequests();
    MessageBoxes().clear();
    save(w);
    EXPECT_EQ(messages(), QStringList{refusal(moment(day, "+1 07:00"))});
    EXPECT_TRUE(paths().isEmpty()) << paths().join(" ").toStdString();

    pick(*w.종료시Box, "06시");
    EXPECT_EQ(shownEnd(w), moment(day, "+2 06:00"));
    MessageBoxes().clear();
    save(w);
    EXPECT_EQ(messages().value(0), kConfirm);
    EXPECT_EQ(sentEnd(), moment(day, "+2 06:00"));
}

// "24시" ends the start's day from any start, before noon too, through every change of the start's
// day and of the end, both ways: an end hour before the start on the clock goes to the start's day or
// the next by the 12 hours, and "24시" picked again brings it back to the start's day's midnight.
TEST_F(EntryMidnight, MidnightEndsTheStartsDayThroughEveryChange)
{
    struct Step {
        QString pick;  // a change, as EntryMidnight::change takes it
        QString shown; // the end the boxes show after it
    };
    struct Case {
        const char* label;
        QString start;
        QList<Step> steps;
        QString end; // the end moment sent, or named by the refusal
        bool refused;
    };
    const QList<Case> cases{
        {"a start before noon",
         "+0 11:50",
         {{"24시", "+0 24:50"}, {"10분", "+0 24:10"}, {"23시", "+0 23:10"}, {"24시", "+0 24:10"}, {"00분", "+0 24:00"},
          {"01시", "+0 01:00"}, {"24시", "+0 24:00"}, {"start +1", "+1 24:00"}, {"start +0", "+0 24:00"}},
         "+1 00:00",
         false},
        {"a start after noon",
         "+0 18:00",
         {{"24시", "+0 24:00"}, {"05시", "+1 05:00"}, {"24시", "+0 24:00"}, {"06시", "+1 06:00"}, {"10분", "+0 06:10"},
          {"24시", "+0 24:10"}, {"start +2", "+2 24:10"}},
         "+3 00:10",
         false},
        {"ending before a start before noon",
         "+0 10:30",
         {{"24시", "+0 24:30"}, {"start +1", "+1 24:30"}, {"09시", "+1 09:30"}},
         "+1 09:30",
         true},
    };
    gSchHour = {10, 24};
    gRequireTime = 60;
    QDate day = QDate::currentDate().addDays(270);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        day = day.addDays(5);
        frmB예약_등록B& w = openNew(moment(day, c.start), true);
        w.txt인원_총인원Box->setText("2");
        for (const Step& step : c.steps) {
            change(w, day, step.pick);
            EXPECT_EQ(shownEnd(w), moment(day, step.shown)) << step.pick.toStdString();
        }
        expectSave(w, moment(day, c.end), c.refused);
    }
}

// An end hour picked in an edit of a stored start off the 10-minute steps: 11 hours 59 minutes on,
// or 12 hours, is the next day's and sent; 12 hours 1 minute on stays on the start's day and is
// refused.
TEST_F(EntryMidnight, AnEndPickedInAnEditIsTheNextDaysWithinTwelveHours)
{
    struct Case {
        QString start; // the stored start; the stored end is 20:00 of its day, and 06시 is picked
        QString shown;
        bool refused;
    };
    const QList<Case> cases{
        {"18:01", "+1 06:00", false},
        {"18:00", "+1 06:00", false},
        {"17:59", "+0 06:00", true},
    };
    QDate day = QDate::currentDate().addDays(280);
    int number = 77000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toStdString());
        day = day.addDays(4);
        const QString num = QString::number(++number);
        store(num, moment(day, "+0 " + c.start), moment(day, "+0 20:00"));
        frmB예약_등록B& w = open(1, num, "01055001234");
        pick(*w.종료시Box, "06시");
        EXPECT_EQ(shownEnd(w), moment(day, c.shown));
        backend->clearRequests();
        MessageBoxes().clear();
        save(w);
        if (c.refused) {
            EXPECT_EQ(messages(), QStringList{refusal(moment(day, c.shown))});
            EXPECT_TRUE(paths().isEmpty()) << paths().join(" ").toStdString();
            continue;
        }
        EXPECT_TRUE(messages().isEmpty()) << messages().join(" / ").toStdString();
        const QStringList endEdits = edits().filter("&checks1=finishscheduleTime&");
        ASSERT_EQ(endEdits.size(), 1);
        EXPECT_TRUE(endEdits[0].contains("&checks2=" + moment(day, c.shown) + ":00&")) << endEdits[0].toStdString();
    }
}

// Stored rows on A1 and a new stay on A1: a row with a stay stands in its way, a row stored without
// one (its end at its start, a little before it or more than 12 hours before it on its date) in
// nobody's, also not the next morning's.
TEST_F(EntryMidnight, AStoredRowWithoutAStayIsNoOverlap)
{
    struct Case {
        const char* label;
        QString stored; // "+0 18:00/+0 20:00"
        QString start;  // the new stay's start; it runs an hour
        bool overlap;
    };
    const QList<Case> cases{
        {"a stay, the new start inside it", "+0 18:00/+0 20:00", "+0 19:00", true},
        {"an end at its start, a new stay over it", "+0 18:00/+0 18:00", "+0 17:30", false},
        {"an end at its start, a new stay from it", "+0 18:00/+0 18:00", "+0 18:00", false},
        {"an end a little before its start, a new stay from it", "+0 18:00/+0 17:00", "+0 18:00", false},
        {"an end a little before its start, the next morning", "+0 18:00/+0 17:00", "+1 09:00", false},
        {"an end past midnight stored with its start's date", "+0 21:00/+0 01:00", "+1 00:00", true},
        {"an end hours before its start, a new stay from it", "+0 18:00/+0 06:10", "+0 18:00", false},
        {"an end hours before its start, the next night", "+0 18:00/+0 06:10", "+1 03:00", false},
    };
    gSchHour = {0, 24};
    gRequireTime = 60;
    QDate day = QDate::currentDate().addDays(160);
    int number = 73000;
    for (const Case& c : cases) {
        day = day.addDays(4);
        store(QString::number(++number), moment(day, c.stored.section('/', 0, 0)), moment(day, c.stored.section('/', 1)));
        frmB예약_등록B& w = openNew(moment(day, c.start), true);
        w.txt인원_총인원Box->setText("2");
        MessageBoxes().clear();
        MessageBoxes().answer(MsgResult::No);
        save(w);
        EXPECT_EQ(messages(), QStringList{c.overlap ? kOverlap : kConfirm}) << c.label;
    }
}

// Moving the start to another day takes the end along, so that the stay keeps its length.
TEST_F(EntryMidnight, TheEndDayFollowsTheStartDay)
{
    gRequireTime = 180;
    const QDate day = QDate::currentDate().addDays(12);
    frmB예약_등록B& w = open(0, "", kMemberPhone, day.toString("yyyy-MM-dd") + " 21:30:00", "A1");
    ASSERT_EQ(w.종료일(), day.addDays(1));
    w.예약일Box->setDate(day.addDays(5));
    EXPECT_EQ(w.종료일(), day.addDays(6));
    EXPECT_EQ(w.종료시(), "00시");
}

} // namespace
