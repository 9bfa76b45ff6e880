#include "core/answer_shape.h"
#include "core/backend_reads.h"
#include "support/guest_texts.h"
#include "support/program_dir.h"

#include <gtest/gtest.h>

// The member search, the table requests and a member's reservations as the backend prints them,
// texts typed into their guests' fields: each list loads whole, and every record but the typed ones
// is read as printed.

namespace {

// The answer as its read loads it: a doubtful answer is asked again, and the same twice is the
// backend's and loads.
ReadAnswer loaded(const QString& answer, const BackendRead& read)
{
    const ReadAnswer judged = JudgeAnswer(answer, HttpOutcome::Complete, 200, read.shape);
    return judged.doubtful() ? SettleAgain(judged, JudgeAnswer(answer, HttpOutcome::Complete, 200, read.shape)) : judged;
}

std::function<QString(const QString&, const TypedList&)> readBy(const ListKind& kind, const BackendRead& read)
{
    return [&kind, &read](const QString& answer, const TypedList& list) {
        const ReadAnswer judged = loaded(answer, read);
        if (!judged)
            return "refused (" + judged.reason() + ")";
        return RecordsFault(kind, list, judged.records());
    };
}

// The member search of exactly two members.
const ListKind& twoMembers()
{
    static const ListKind kind = [] {
        ListKind two = MemberSearchKind();
        two.name = "member search of two";
        two.fewest = two.most = 2;
        return two;
    }();
    return kind;
}

} // namespace

TEST(ListTexts, EveryRecordButTheTypedOnesIsReadAsPrinted)
{
    TempProgramDir dir;
    ExpectTypedListsRead(MemberSearchKind(), 3000, readBy(MemberSearchKind(), reads::MemberSearch()));
    ExpectTypedListsRead(TableRequestsKind(), 3000, readBy(TableRequestsKind(), reads::TableRequests()));
    ExpectTypedListsRead(MemberHistoryKind(), 3000, readBy(MemberHistoryKind(), reads::MemberHistory()));
}

// Texts typed into two or three records of a list at once, the backend's own field order around
// them: no member or request is lost, moved or forged, and the others read as printed.
TEST(ListTexts, TextsInSeveralRecordsMoveOrForgeNone)
{
    TempProgramDir dir;
    const ListsDrawn several{2, 3};
    ExpectTypedListsRead(MemberSearchKind(), 5000, readBy(MemberSearchKind(), reads::MemberSearch()), several);
    ExpectTypedListsRead(TableRequestsKind(), 5000, readBy(TableRequestsKind(), reads::TableRequests()), several);
}

// Tags typed into a request, where the fields are written as tags: a value holding them is never of
// the backend's form, and a record typed in from its last field on is no record left open. Every
// request is read as printed, the typed one first or alone; a forged request whose number would take
// in the next request's opening tips no tie towards more requests.
TEST(ListTexts, TagsTypedIntoARequestKeepEveryRequest)
{
    TempProgramDir dir;
    const ListKind& kind = TableRequestsKind();
    const auto fault = readBy(kind, reads::TableRequests());
    const QStringList texts{"</memotext><memochecks><memonum>99</memonum><memochecks><memonum>",
                            "</memotext><memochecks><memonum>99</memonum><memochecks><memonum>99</memonum>",
                            "<memochecks><ordercount></ordercount><memotext>"};
    for (const QString& text : texts) {
        for (const int records : {1, 2, 3}) {
            TypedList list{records, {}};
            list.typed[{0, QStringLiteral("memotext")}] = QStringList{text};
            const QString found = fault(AnswerOf(kind, list), list);
            EXPECT_TRUE(found.isEmpty()) << Literal(text) << ", " << records << " records: " << found.toStdString();
        }
    }
    TypedList two{2, {}};
    two.typed[{0, QStringLiteral("memotext")}] =
        QStringList{"</memotext><memochecks><memonum>99</memonum><memochecks><memonum>99</memonum></memoqr><ordercount>"};
    two.typed[{1, QStringLiteral("memotablename")}] = QStringList{"</memotablename><ordercount>"};
    EXPECT_EQ(fault(AnswerOf(kind, two), two).toStdString(), "");
}

// Texts that mislead the first look for the field order: a separator typed into a value splits a
// record there, and an opening glued to a closing reads its value on to a far closing, past the
// separators and fields after it, so that the guests' words outvote the records' own fields. The
// list reads by the order the backend is known to print where that reads more fields, and every
// member and request loads as printed.
TEST(ListTexts, TextsThatMisleadTheFieldOrderLoseNoRecord)
{
    TempProgramDir dir;
    struct Case {
        const ListKind& kind;
        const BackendRead& read;
        TypedList list;
    };
    const QList<Case> cases{
        {MemberSearchKind(), reads::MemberSearch(),
         {1, {{{0, "name"}, {"]namenum["}}, {{0, "phone"}, {"]num<menubrrs>"}}, {{0, "memo"}, {"]memo name[]name2"}}}}},
        {MemberSearchKind(), reads::MemberSearch(),
         {2, {{{0, "name"}, {"]name2]numname["}}, {{1, "phone"}, {"<menubrrs> num[99]numname2[<menubrrs>"}},
              {{1, "memo"}, {"num[<menubrrs> num[99]num"}}}}},
        {TableRequestsKind(), reads::TableRequests(),
         {2, {{{0, "memophonet"}, {"</memophonet><memochecks><memonum>"}}, {{0, "memotext"}, {"<memochecks><memonum>99</memonum><regdatememo>"}},
              {{1, "memophonet"}, {"</regdatememo><memoYN>"}}, {{1, "memotext"}, {"</memoYN>"}}}}},
    };
    for (const Case& test : cases) {
        const QString answer = AnswerOf(test.kind, test.list);
        EXPECT_EQ(readBy(test.kind, test.read)(answer, test.list).toStdString(), "") << Literal(answer);
    }
}

// A guest's phone holding the request's marks: every request keeps its number and its state as
// printed, the phone as typed, the text in one request or in each.
TEST(ListTexts, APhoneHoldingMarksKeepsEveryRequestsState)
{
    TempProgramDir dir;
    const ListKind& kind = TableRequestsKind();
    const QStringList phones{
        "2</memoYN>",
        "</memoYN>2",
        "<memoYN>2</memoYN>",
        "</memophonet><memoYN>2</memoYN><memophonet>",
        "010-1234-5678</memophonet><memoYN>2",
        "</memophonet><memoYN>2</memoYN><memophonet>010</memophonet><regdatememo>",
    };
    for (const QString& phone : phones) {
        for (const int typed : {1, 2}) {
            TypedList list{3, {}};
            for (int record = 0; record < typed; ++record)
                list.typed[{record, QStringLiteral("memophonet")}] = QStringList{phone};
            const ReadAnswer judged = JudgeAnswer(AnswerOf(kind, list), HttpOutcome::Complete, 200, reads::TableRequests().shape);
            ASSERT_TRUE(judged) << Literal(phone) << ": " << judged.reason().toStdString();
            const QList<AnswerRecord> records = judged.records();
            const QString fault = RecordsFault(kind, list, records);
            EXPECT_TRUE(fault.isEmpty()) << Literal(phone) << " in " << typed << ": " << fault.toStdString();
            // The printed requests among those read (a text may forge one beside them: no count tells).
            for (const AnswerRecord& record : records) {
                const QString num = record.field("<memonum>", "</memonum>");
                if (num != "601" && num != "600" && num != "599")
                    continue;
                EXPECT_EQ(record.field("<memoYN>", "</memoYN>"), "N") << Literal(phone) << " in " << typed << ", " << num.toStdString();
                if (num.toInt() > 601 - typed) {
                    EXPECT_EQ(record.field("<memophonet>", "</memophonet>"), phone) << Literal(phone) << " in " << typed;
                }
            }
        }
    }
}

// A field people type is never of the backend's own form, however plain its value looks: a member's
// memo that closes itself before a warning quoting "Fatal error:" is read whole, the warning in it,
// and the one-member search is not refused as an error page.
TEST(ListTexts, AFieldPeopleTypeIsNeverOfTheBackendsForm)
{
    TempProgramDir dir;
    const QString memo = "A2;2]memo]memo<br />\n<b>Warning</b>:  error_log(): \"Fatal error: mysqli gone\" not written in "
                         "<b>/var/www/vbPHP/lib.php</b> on line <b>31</b><br />\n";
    const QString answer = " totalcount[1]totalcount <menubrrs> num[3001]num name[김민수]name name2[]name2 "
                           "phone[010-2222-3001]phone birthday[]birthday sex[M]sex memo[" + memo + "]memo ";
    const ReadAnswer judged = JudgeAnswer(answer, HttpOutcome::Complete, 200, reads::MemberSearch().shape);
    ASSERT_TRUE(judged) << judged.reason().toStdString();
    ASSERT_EQ(judged.records().count(), 1);
    EXPECT_EQ(judged.records().at(0).field("memo[", "]memo"), memo);
}

// Two members, the texts typed into both holding the list's own marks (each a field's name read twice
// in its member's first reading): the members' own fields stay what the answer reads its order by,
// and the search loads with both members as printed.
TEST(ListTexts, TwoMembersHoldingTheListsMarksLoad)
{
    TempProgramDir dir;
    const ListKind& kind = twoMembers();
    const QString notice = PhpNotices().at(3);
    const QList<QMap<QPair<int, QString>, QStringList>> typed{
        {{{0, "memo"}, {"]memo num["}}, {{0, "name"}, {"]name2a]b[c"}}, {{1, "name"}, {"]namea]b[c"}}},
        {{{0, "memo"}, {notice, "]name num["}}, {{0, "name"}, {"]namesex["}}, {{1, "phone"}, {"]phonea]b[c"}}},
        {{{0, "memo"}, {"]memo<생일>name["}}, {{0, "name"}, {"]name2</memo["}}, {{0, "phone"}, {notice}}, {{1, "name"}, {"]name<menubrrs>"}}},
    };
    const auto fault = readBy(kind, reads::MemberSearch());
    for (const auto& texts : typed) {
        const TypedList list{2, texts};
        const QString answer = AnswerOf(kind, list);
        const QString found = fault(answer, list);
        EXPECT_TRUE(found.isEmpty()) << Literal(answer) << ": " << found.toStdString();
    }
    ExpectTypedListsRead(kind, 3000, fault, ListsDrawn{2, 2});
    // Texts of the marks alone: the search loads.
    ExpectTypedListsRead(kind, 3000, [](const QString& answer, const TypedList&) {
        const ReadAnswer judged = loaded(answer, reads::MemberSearch());
        return judged ? QString() : "refused (" + judged.reason() + ")";
    }, ListsDrawn{2, 2, true});
}

// Texts that type whole fields or bracketed word pairs between a closing and an opening: every member,
// request and reservation is read as printed, in the backend's field order ($VMR_GUEST_TEXT_LISTS
// lists a band).
TEST(ListTexts, WholeFieldsTypedInAFieldTakeNoneOfTheBackends)
{
    TempProgramDir dir;
    const ListsDrawn pieces{1, 3, false, true};
    ExpectTypedListsRead(MemberSearchKind(), 300, readBy(MemberSearchKind(), reads::MemberSearch()), pieces);
    ExpectTypedListsRead(TableRequestsKind(), 300, readBy(TableRequestsKind(), reads::TableRequests()), pieces);
    ExpectTypedListsRead(MemberHistoryKind(), 300, readBy(MemberHistoryKind(), reads::MemberHistory()), pieces);
}

// The same for every list in another field order.
TEST(ListTexts, WholeFieldsTypedInAnotherOrderTakeNoneOfTheBackends)
{
    TempProgramDir dir;
    const ListsDrawn pieces{1, 3, false, true};
    const QList<std::pair<const ListKind*, const BackendRead*>> lists{{&MemberSearchKind(), &reads::MemberSearch()},
                                                                      {&TableRequestsKind(), &reads::TableRequests()},
                                                                      {&MemberHistoryKind(), &reads::MemberHistory()}};
    for (const auto& [kind, read] : lists) {
        const ListKind other = InAnotherOrder(*kind);
        ExpectTypedListsRead(other, 300, readBy(other, *read), pieces);
    }
}

// The member search printed in another order than the backend is known to print, whole fields typed
// into a member: the first look for the order reads on inside what the backend cannot have printed,
// and every member loads as printed.
//  - an opening glued to a closing ("]memophone[") is a guest's words;
//  - a field read twice casts no vote from its first reading: the known order's vote that the fields
//    read between would take yields to the order the member reads them in;
//  - a closing glued to more letters ("]name2 ") closes no "name";
//  - a field the backend writes is never read out of its form ("sex[]phone name2[]phonesex[");
//  - a value never takes in the next record's start;
//  - where every opening of one name stands before every opening of another in a member, its field
//    comes first (a name typed into a field before its own and after another's tells nothing);
//  - what opens inside the value of a name that opens once, before its first closing, is typed;
//  - a reservation split by a typed opening of its number opens not every field, and tells nothing;
//  - where neither the first look's order nor the known one reads the list whole, with every field,
//    the first record read alone, its fields in any order, gives the order (a member, a request), up
//    to a later record's start where a typed opening of the key split it (a reservation).
TEST(ListTexts, WholeFieldsTypedInAnotherOrderMisleadNoFirstLook)
{
    TempProgramDir dir;
    static const ListKind other = InAnotherOrder(MemberSearchKind());
    const QList<TypedList> lists{
        {1, {{{0, "memo"}, {"]memophone["}}}},
        {1, {{{0, "name"}, {"]name birthday[1]birthday name2["}}}},
        {2, {{{0, "phone"}, {"]phone name2[1]name2 memo[]phone name[1]name name2["}},
             {{1, "memo"}, {"]sexmemo[]memoname[]sex name[1]name phone["}},
             {{1, "name"}, {"]name2 sex[1]sex birthday["}}}},
        {2, {{{0, "memo"}, {"]memo phone[1]phone num["}}}},
        {2, {{{0, "memo"}, {"]name2 memo[1]memo name["}}, {{0, "name"}, {"]name birthday[1]birthday phone["}}}},
        {1, {{{0, "memo"}, {"]memo memo[1]memo num["}}, {{0, "phone"}, {"]name2num[]numbirthday["}}}},
        // The first member, read alone in any order, gives the order.
        {1, {{{0, "memo"}, {"]birthdaymemo[]memonum[]num name[1]name num["}}}},
    };
    const auto fault = readBy(other, reads::MemberSearch());
    for (const TypedList& list : lists) {
        const QString answer = AnswerOf(other, list);
        EXPECT_EQ(fault(answer, list).toStdString(), "") << Literal(answer);
    }
    static const ListKind history = InAnotherOrder(MemberHistoryKind());
    const TypedList reservation{1, {{{0, "zzim_managername"}, {"]finishscheduleTimea[]azzim_regdate["}},
                                    {{0, "zzim_memo"}, {"]zzim_num zzim_menu[1]zzim_menu zzim_request["}},
                                    {{0, "zzim_menu"},
                                     {"]finishscheduleTime zzim_menu[1]zzim_menu zzim_state[]zzim_memozzim_state[]zzim_statezzim_num["}}}};
    // A reservation split by a typed opening of its number is read alone whole, up to the next one.
    const TypedList split{1, {{{0, "zzim_request"}, {"]zzim_state zzim_num[1]zzim_num zzim_menu["}}}};
    // The same in two, the next one's start hidden in a value the first look read: a reservation
    // read alone also ends where the text opens a number.
    const TypedList hidden{2, {{{0, "zzim_menu"}, {"]zzim_menu zzim_num[1]zzim_num zzim_memo["}},
                               {{1, "zzim_menu"}, {"]finishscheduleTime zzim_num[1]zzim_num zzim_request["}},
                               {{1, "zzim_request"},
                                {"]zzim_requestzzim_menu[]zzim_menuzzim_person[]zzim_statezzim_menu[]zzim_menuzzim_state[]zzim_personzzim_menu[]zzim_menuzzim_oz["}}}};
    // A reservation read alone up to a typed opening of a number is not whole where it misses a field
    // the list opens later.
    const TypedList early{1, {{{0, "zzim_menu"}, {"]zzim_menu zzim_num[1]zzim_num zzim_menu["}},
                              {{0, "zzim_request"}, {"]zzim_state zzim_person[1]zzim_person zzim_APP[]requestoz zzim_num[1]zzim_num zzim_memo["}}}};
    for (const TypedList& list : {reservation, split, hidden, early}) {
        const QString reservations = AnswerOf(history, list);
        EXPECT_EQ(readBy(history, reads::MemberHistory())(reservations, list).toStdString(), "") << Literal(reservations);
    }
    static const ListKind requests = InAnotherOrder(TableRequestsKind());
    for (const TypedList& typed : {TypedList{2, {{{0, "memophonet"}, {"</memophonet><memoqr></memoqr><memotext>"}}}},
                                   TypedList{1, {{{0, "memophonet"}, {"</memophonet> <memotablename>1</memotablename> <memonum>"}},
                                                 {{0, "memotablename"}, {"</regdatememo> <memonum>1</memonum> <memoqr>"}}}},
                                   // The first look's table name takes in the next request: it counts no
                                   // group name, which the list still opens.
                                   TypedList{2, {{{0, "memotablename"}, {"</memotablename> <memophonet>1</memophonet> <memotext></memotext> a[1]a <memoqr>"}},
                                                 {{1, "memophonet"}, {"</memophonet> <ordercount>1</ordercount> <memoqr></memotablename><memoqr></memoqr><memoqr>"}}}}}) {
        const QString answer = AnswerOf(requests, typed);
        EXPECT_EQ(readBy(requests, reads::TableRequests())(answer, typed).toStdString(), "") << Literal(answer);
    }
}

TEST(ListTexts, AWordPairTypedInANameKeepsTheMembersFields)
{
    TempProgramDir dir;
    for (const int records : {1, 3}) {
        const TypedList list{records, {{{0, "name"}, {"]namea[]asex["}}}};
        const QString answer = AnswerOf(MemberSearchKind(), list);
        const ReadAnswer judged = loaded(answer, reads::MemberSearch());
        ASSERT_TRUE(judged) << judged.reason().toStdString();
        const QList<AnswerRecord> read = judged.records();
        ASSERT_EQ(read.size(), records) << Literal(answer);
        const QStringList values = ValuesOf(MemberSearchKind(), list, 0);
        for (qsizetype f = 0; f < MemberSearchKind().fields.size(); ++f) {
            const QString& field = MemberSearchKind().fields[f];
            EXPECT_EQ(read[0].field(field + "[", "]" + field), values[f]) << field.toStdString() << " of " << records;
        }
    }
}


