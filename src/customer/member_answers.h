#pragma once

#include "core/answer_shape.h"
#include "platform/ole_color.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Readers of the backend's member answers, shared by the entry window's member side and the
// board's member panel.

// One member of the member search ("/program/SearchMember1.php") of a whole answer: each record
// follows "<menubrrs>"; one without its number is left out. A field missing from a record reads as
// empty text.
struct MemberListRecord {
    QString num;
    QString name;
    QString name2;
    QString phone;
    QString birthday;
    QString sex;
    QString memo;
};
QList<MemberListRecord> ReadMemberList(const ReadAnswer& answer);

// The phone as the member list shows it: with hyphens, never masked; empty for a text that is no
// phone number.
QString MemberListPhone(const QString& phone);

// The member detail ("/program/SearchMember1Detail2.php"). A field missing from an answer that ends
// whole is one the backend does not hold: it keeps its cleared value ("N" for the switches, empty
// text for the rest) and is named in `missing`, so that no save sends that value back.
struct MemberDetail {
    QString name;            // the trimmed name; the trimmed second name when the name is "임시"
    QString phoneDigits;     // the phone without "-"
    QString memo;            // "!줄바꿈!" turned into CR LF; the other escapes remain
    QString level;
    QString levelFrozen;
    QString levelNum;        // the number of the level whose name equals `level`
    QString deny = QStringLiteral("N");
    QString pointCheck = QStringLiteral("N");
    QString snsI = QStringLiteral("N");
    QString snsF = QStringLiteral("N");
    QString snsB = QStringLiteral("N");
    QString snsE = QStringLiteral("N");
    QString name2;           // as received
    QString lastZzimNames;
    QString addPhone1;
    QString addPhone2;
    QString addPhone3;
    QString careful = QStringLiteral("N");
    // The fields the answer did not carry, by their names ("add_phone1"); "levelnum" when it
    // carried no level or no level list.
    QStringList missing;
};
// Nothing when the answer names nobody: its name is empty or missing.
std::optional<MemberDetail> ReadMemberDetail(const ReadAnswer& answer);

// The member's cars ("/vbPHP/MemberCarLoad.php") of a whole answer, in the answer's order; a car
// without its record number or its car number is left out.
struct MemberCar {
    QString number;      // the car's record number ("numb"); may be empty
    QString carNumber;
};
QList<MemberCar> ReadMemberCars(const ReadAnswer& answer);

// The member's reservation history ("/program/SearchZZimLoading.php").
struct MemberHistoryRow {
    // The texts of the history grid's columns 1 to 13 (index 0 unused).
    std::array<QString, 14> cells;
    // The row's look, for every column.
    OleColor foreColor = 0;
    bool italic = false;
    // The mapped state word ("대기", "확정", "거절", "취소", "노쇼", "완료" or the word received).
    QString state;
};
struct MemberHistory {
    // The counter labels' texts: "#,###" counts and "직전예약 - yy.MM.dd".
    QString totalCount;
    QString totalPersons;
    QString recent;
    QString noShows;
    QList<MemberHistoryRow> rows;
    int cancelled = 0;
};
MemberHistory ReadMemberHistory(const ReadAnswer& answer);

// The pieces of a history row, also for other readers of the same lists.
QString HistoryStateWord(const QString& backendWord);
QString HistoryChannelWord(const QString& backendWord);
// The names at the even positions of a ";" list, blanks removed, joined by one blank.
QString HistoryTableNames(const QString& tableList);
// The party text of a party-size block: "3명"; "남: 2명" CR LF "여: 3명"; "대인: 2명" ...
QString HistoryPartyText(const QString& block);
