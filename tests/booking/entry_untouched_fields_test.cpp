/*
 * Tests that the reservation entry window, opened on a stored booking, writes back only what staff
 * changed and keeps every other stored field as it was. Each case adds or edits records in the
 * fixture's backend, sets the shop's party scheme through gPersonType, opens the window with
 * open(), edits a field and clicks CMD[4]. Requests and message boxes are cleared after the
 * opening, so only the traffic that follows is checked. The write paths and the record left in the
 * backend's shop are then compared with the expected ones. The last test also checks the same
 * window after an opening for a new booking.
 */
#include "booking/entry_fixture.h"

#include "platform/crlf_text_box.h"
#include "platform/panel_button.h"
#include "server/reservation_entry_formats.h"
#include "server/server_globals.h"
#include "support/qt_printers.h"
#include "support/seams.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

// Saving a loaded reservation after staff changed only its staff name: whatever the window could
// not show in its lists (quarter hours, hours outside the timetable, hidden tables, a party stored
// in another scheme, no end) is neither moved nor dropped on the backend.

namespace {

// kEdit is the single-field edit path. kWrites names every path these tests count as a write, so
// writes() ignores any other request.
const QString kEdit = "/Admin/zzimedit.php";
const QStringList kWrites{"/vbPHP/zzimorder.php", "/Admin/zzimedit.php", "/Admin/zzimedittime.php",
                          "/Admin/zzimedittable.php", "/Admin/zzimstatechangeYN.php"};

// Sorts the keys so that two records compare as one string whatever their hash order, and a
// failure prints the differing key. For example, {num=1, YN=Y} gives "YN=Y|num=1".
QString recordText(const StandinRecord& record)
{
    QStringList keys = record.keys();
    keys.sort();
    QStringList parts;
    for (const QString& key : keys)
        parts.append(key + "=" + record.value(key));
    return parts.join("|");
}

// "18:45-20:15" as the combos show it.
QString shownTimes(const frmB예약_등록B& w)
{
    // Keeps the first two characters of each of the four values, so a minute text such as "30분"
    // contributes "30".
    return w.예약시().left(2) + ":" + w.예약분().left(2) + "-" + w.종료시().left(2) + ":" + w.종료분().left(2);
}

// The party as the shown panel holds it: "T4", "M1F2", "B3S1".
QString shownParty(const frmB예약_등록B& w)
{
    // The scheme picks which two counts are read, and any other scheme reads the total. For
    // example, scheme "1" with counts 1 and 2 gives "M1F2".
    if (w.partyScheme() == "1")
        return "M" + w.txt인원_남성() + "F" + w.txt인원_여성();
    if (w.partyScheme() == "2")
        return "B" + w.txt인원_대인() + "S" + w.txt인원_소인();
    return "T" + w.txt인원_총인원();
}

class EntryUntouchedFields : public EntryWindowTest
{
protected:
    EntryUntouchedFields() { copyCache(); }

    // Returns the first record with that num, or null when there is none; the first test asserts
    // this before dereferencing. Callers look it up again after a save instead of keeping an older
    // pointer.
    StandinRecord* stored(const QString& num)
    {
        for (StandinRecord& r : backend.shop().reservations)
            if (r.value("num") == num)
                return &r;
        return nullptr;
    }
    // A reservation of the sample shop's kind, added for one case.
    void addReservation(const QString& num, const QString& start, const QString& end, const QString& table)
    {
        // Three days ahead of today, the same date the last test uses for its new booking. An
        // empty end is stored as empty, and any other end is stored on the start's date, so
        // "01:00" becomes day + " 01:00".
        const QString day = QDate::currentDate().addDays(3).toString("yyyy-MM-dd");
        backend.shop().reservations.append({{"num", num}, {"YN", "Y"}, {"regdatess", day}, {"regdatess3", start},
                                            {"finishscheduleTime", end.isEmpty() ? QString() : day + " " + end},
                                            {"phone", "010-5500-1234"}, {"requestname", "손님"}, {"requestoz", ""},
                                            {"table", table}, {"persontype", "0"}, {"totalcount", "2"}, {"memo", ""},
                                            {"zzim_APP", "웹주문"}, {"zzim_managername", "김민준"}, {"membernum", ""}});
    }
    // Keeps the order and any repeats of the write paths, so the last test can expect kEdit twice.
    QStringList writes()
    {
        QStringList list;
        for (const QString& path : paths())
            if (kWrites.contains(path))
                list.append(path);
        return list;
    }
};

TEST_F(EntryUntouchedFields, ASaveOfTheStaffAloneSendsTheStaffAlone)
{
    // The three added bookings hold a quarter hour outside the timetable, a booking with no end,
    // and a booking ending past midnight.
    addReservation("70001", "09:15", "23:15", "A1;2");
    addReservation("70002", "18:30", "", "B1;2");
    addReservation("70003", "21:00", "01:00", "A2;2");
    struct Case {
        QString num;
        QString phone;
        QString shopScheme;
        QString times;
        QString tables;
        QString party;
    };
    // Each case gives the shown times, tables and party the window must display. 20159 to 20161
    // each appear once per shop scheme in rotating order, so every opening follows an opening
    // under another scheme.
    const QList<Case> cases{
        {"20021", "01047091507", "0", "18:45-20:15", "룸2;3", "B1S2"},       // a quarter hour, a member's
        {"70001", "01055001234", "1", "09:15-23:15", "A1;2", "T2"},          // outside the timetable's hours
        {"70002", "01055001234", "2", "18:30-20:00", "B1;2", "T2"},          // stored without an end
        {"70003", "01055001234", "0", "21:00-01:00", "A2;2", "T2"},          // past midnight, on the start's date
        {"20094", "01054787890", "2", "13:00-14:30", "B4;4;A3;4", "T8"},     // tables no longer listed
        {"20162", "01094406810", "0", "19:00-21:00", "A2;2;테라스;4", "T6"}, // one listed, one hidden
        {"20159", "01061203345", "1", "12:15-13:45", "A1;2", "T2"},          // each stored scheme against
        {"20160", "01061207788", "2", "14:45-16:15", "B2;3", "M1F2"},        // each shop scheme, each after
        {"20161", "01073302291", "0", "17:15-18:45", "B1;4", "B3S1"},        // an opening of another one
        {"20159", "01061203345", "2", "12:15-13:45", "A1;2", "T2"},
        {"20160", "01061207788", "0", "14:45-16:15", "B2;3", "M1F2"},
        {"20161", "01073302291", "1", "17:15-18:45", "B1;4", "B3S1"},
        {"20159", "01061203345", "0", "12:15-13:45", "A1;2", "T2"},
        {"20160", "01061207788", "1", "14:45-16:15", "B2;3", "M1F2"},
        {"20161", "01073302291", "2", "17:15-18:45", "B1;4", "B3S1"}};
    for (const Case& c : cases) {
        const std::string label = (c.num + " in scheme " + c.shopScheme).toStdString();
        // Set before open(), because the shop scheme decides which party panel the window shows.
        gPersonType = c.shopScheme;
        ASSERT_NE(stored(c.num), nullptr) << label;
        // Takes the first staff entry that differs from the stored name, so the click is a real
        // change. If gStaff[0] is the stored name, pick becomes 1.
        int pick = 0;
        while (gStaff[pick] == stored(c.num)->value("zzim_managername"))
            ++pick;
        // Only the staff name differs from the stored record. The whole-record comparison after
        // saving fails if any other field was moved or dropped.
        StandinRecord expected = *stored(c.num);
        expected.insert("zzim_managername", gStaff[pick]);
        frmB예약_등록B& w = open(1, c.num, c.phone);
        EXPECT_EQ(w.m_ModeA, 1) << label;
        EXPECT_EQ(shownTimes(w), c.times) << label;
        EXPECT_EQ(TableListOf(w), c.tables) << label;
        EXPECT_EQ(shownParty(w), c.party) << label;
        // Clearing after the opening keeps the load's requests and any opening messages out of the
        // checks.
        backend->clearRequests();
        MessageBoxes().clear();
        QTest::mouseClick(w.CMD3[pick], Qt::LeftButton);
        QTest::mouseClick(w.CMD[4], Qt::LeftButton);
        EXPECT_EQ(writes(), QStringList{kEdit}) << label;
        // An '&' in the staff name is sent as "%26", so "A&B" is expected as "A%26B".
        EXPECT_EQ(body(kEdit), account() + "&zzimnum=" + c.num + "&checks1=managername&checks2="
                                   + QString(gStaff[pick]).replace("&", "%26"))
            << label;
        EXPECT_EQ(recordText(*stored(c.num)), recordText(expected)) << label;
        EXPECT_TRUE(messages().isEmpty()) << label << " " << messages().join(" / ").toStdString();
        // A save with no messages leaves the window hidden.
        EXPECT_TRUE(w.isHidden()) << label;
    }
}

// Guests' texts holding the booking's own marks show as stored, and a change of the party alone sends
// the party with the staff name as stored and leaves every typed text as it was.
TEST_F(EntryUntouchedFields, TypedMarksShowAndSaveAsStored)
{
    gPersonType = "0";
    const struct {
        const char* label;
        QString name, group, memo, manager;
    } cases[] = {
        {"a group closing itself before the staff name's opening", "손님", "좋아요]requestoz zzim_managername[ 뒷말",
         "창가 자리", "김직원"},
        {"a group closing itself glued to a word", "손님", "]requestozm[", "창가 자리", "김직원"},
        {"a name closing itself glued to a word", "]requestnamez[", "", "", "김민준"},
        {"a memo closing itself before the staff name's opening", "손님", "모임", "창가]memo zzim_managername[자리",
         "김직원"},
        {"a name typing the party and itself again", "]requestname personcount[1]personcount requestname[", "모임", "창가 자리",
         "김직원"},
        {"a memo typing the staff name and itself again", "손님", "모임", "]memo zzim_managername[A1;2]zzim_managername memo[",
         "김직원"},
        {"a group typing a bracketed word pair before the staff name", "손님", "]requestoz a[1]a zzim_managername[", "창가 자리",
         "김직원"},
    };
    // Each booking on its own hours, so that none overlaps another.
    int num = 70010, hour = 6;
    // Numbers run 70011 to 70017 and hours step by two from 8:00-9:30 up to 20:00-21:30, so no two
    // bookings share a time.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString number = QString::number(++num);
        hour += 2;
        addReservation(number, QString::number(hour) + ":00", QString::number(hour + 1) + ":30", "A1;2");
        // Overwrites the four texts that addReservation gave defaults to.
        stored(number)->insert(StandinRecord{
            {"requestname", c.name}, {"requestoz", c.group}, {"memo", c.memo}, {"zzim_managername", c.manager}});
        frmB예약_등록B& w = open(1, number, "01055001234");
        EXPECT_TRUE(w.picFrame[3]->isVisible());
        // Skips the remaining checks when the panel is hidden, since its boxes would not reflect
        // the record.
        if (!w.picFrame[3]->isVisible())
            continue;
        EXPECT_EQ(w.txt성함Box->text(), c.name);
        EXPECT_EQ(w.txt모임명Box->text(), c.group);
        EXPECT_EQ(w.txt요청사항Box->text(), c.memo);
        EXPECT_EQ(w.txt매니저명->text(), c.manager);
        EXPECT_EQ(shownParty(w), "T2");
        backend->clearRequests();
        MessageBoxes().clear();
        // The party goes from the stored total of 2 to 3, and this is the only edit.
        w.txt인원_총인원Box->setText("3");
        QTest::mouseClick(w.CMD[4], Qt::LeftButton);
        EXPECT_EQ(writes(), QStringList{kEdit});
        // Reads the form of the first request to kEdit; value(0) yields an empty request when
        // there is none.
        const FormFields sent = backend->requestsTo(kEdit).value(0).form();
        EXPECT_EQ(sent.value("checks1"), "personcount");
        EXPECT_EQ(sent.value("managername"), c.manager);
        const StandinRecord& record = *stored(number);
        EXPECT_EQ(record.value("requestname"), c.name);
        EXPECT_EQ(record.value("requestoz"), c.group);
        EXPECT_EQ(record.value("memo"), c.memo);
        EXPECT_EQ(record.value("zzim_managername"), c.manager);
        EXPECT_EQ(record.value("totalcount"), "3");
        EXPECT_TRUE(messages().isEmpty()) << messages().join(" / ").toStdString();
    }
}

TEST_F(EntryUntouchedFields, WhatStaffChangeIsSentInTheStoredForm)
{
    // The shop is in scheme "0" while 20160 is stored as M1F2, so the change must still be sent in
    // the stored scheme.
    gPersonType = "0";
    frmB예약_등록B& w = open(1, "20160", "01061207788");
    backend->clearRequests();
    w.txt인원_여성Box->setText("3");
    w.예약분Box->setCurrentText("30분");
    QTest::mouseClick(w.CMD[4], Qt::LeftButton);
    // One time write, then two field edits: the end first, then the party.
    EXPECT_EQ(writes(), QStringList({"/Admin/zzimedittime.php", kEdit, kEdit}));
    EXPECT_TRUE(body("/Admin/zzimedittime.php").endsWith("&time=오후 2시 30분&managername=이서연"));
    // The end keeps the 90-minute length. 14:45-16:15 moved to start at 14:30 gives 16:00.
    EXPECT_TRUE(body(kEdit, 0).contains("&checks1=finishscheduleTime&checks2=" + stored("20160")->value("regdatess") + " 16:00:00"));
    EXPECT_TRUE(body(kEdit, 1).contains("&checks2=<persontype>1</persontype><sexmale>1</sexmale><sexfemale>3</sexfemale>"));
    EXPECT_EQ(stored("20160")->value("sexfemale"), "3");
    EXPECT_EQ(stored("20160")->value("regdatess3"), "14:30");
    // The cache row shows the new start and the party in the stored scheme, "M;1;F;3".
    EXPECT_EQ(cacheRows("NUM, 예약일시, 인원").filter("20160|"),
              QStringList{"20160|" + stored("20160")->value("regdatess") + " 14:30|M;1;F;3"});

    // Opening a new booking (mode 0) must return the same window to the shop's own scheme and
    // refill its lists. The counts 6 and 5 are those the window shows here.
    open(0, "", "", QDate::currentDate().addDays(3).toString("yyyy-MM-dd") + " 18:30:00", "A1");
    EXPECT_EQ(w.partyScheme(), "0");
    EXPECT_FALSE(w.pic총인원->isHidden());
    EXPECT_EQ(w.예약분Box->count(), 6);
    EXPECT_EQ(w.cob좌석Box[0]->count(), 5);
}

} // namespace
