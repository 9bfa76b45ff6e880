#include "core/answer_grammar.h"
#include "core/answer_walk.h"
#include "core/backend_reads.h"
#include "core/outside_values.h"

#include <gtest/gtest.h>

#include <random>

namespace {

const QString kSeparator = QStringLiteral("<menubrrs>");

std::vector<qsizetype> separatorPlaces(const QString& text)
{
    const QList<qsizetype> places = MarkerPlaces(text, kSeparator);
    return {places.cbegin(), places.cend()};
}

// The fields and records found in every number of parts, wherever the parts' walks join, are the one
// walk's. How many of the numbers joined.
int joinedAsOneWalk(const QString& text, bool tags)
{
    const WalkGrammar grammar = SeparatedGrammar(kSeparator);
    const AnswerWalk whole(text, tags, grammar, 1);
    int joined = 0;
    for (int parts = 2; parts <= 8; ++parts) {
        const AnswerWalk inParts(text, tags, grammar, parts);
        if (inParts.joined()) {
            EXPECT_EQ(inParts.recordPlaces(), whole.recordPlaces()) << parts << " parts, tags " << tags << ": " << text.toStdString();
            EXPECT_TRUE(inParts.fields() == whole.fields()) << parts << " parts, tags " << tags << ": " << text.toStdString();
            ++joined;
        }
    }
    return joined;
}

QString list(const QStringList& records, bool tags)
{
    QString text = tags ? QStringLiteral("<allcount>%1</allcount>").arg(records.size())
                        : QStringLiteral("allcount[%1]allcount").arg(records.size());
    for (const QString& record : records)
        text += kSeparator + record;
    return text;
}

} // namespace

TEST(AnswerWalk, PartsJoinOnlyAsTheOneWalk)
{
    const QStringList fields = {
        "num[1]num memo[plain]memo",
        "num[2]num memo[a <menubrrs>num[9]num typed]memo",
        "num[3]num memo[ends ]memo",
        "num[4]num memo[]memo 좋아요 ]memo",
        "num[5]num memo[never closed",
        "num[6]num 자리 memo[ words]memo",
        "num[7]num memo[<menubrrs>]memo",
        "num[8]num memo[x]memo</menubrrs>",
        "num[9]num memo[x]memox[y",
        "[num[10]num",
        "num[11]num memo[]memo[]memo",
    };
    const QStringList tagged = {
        "<num>1</num><memo>plain</memo>",
        "<num>2</num><memo>a <menubrrs><num>9</num> typed</memo>",
        "<num>3</num><memo>ends </memo></memo>",
        "<num>4</num><memo>never closed",
        "<num>5</num><memo></memo> words </memo>",
        "<num>6</num><memo><menubrrs></memo>",
        "<num>7</num><memo>x</memo></menubrrs>",
        "<num>8</num><mem",
    };
    // Every record, and each before and after every other, so that a part's cut falls in and about
    // each of them.
    for (const bool tags : {false, true}) {
        const QStringList& records = tags ? tagged : fields;
        for (const QString& record : records) {
            joinedAsOneWalk(list({record}, tags), tags);
            for (const QString& other : records)
                joinedAsOneWalk(list({other, record, other, record, other}, tags), tags);
        }
    }
}

TEST(AnswerWalk, RandomTextsInPartsAreTheOneWalk)
{
    const QStringList tokens = {"<menubrrs>", "</menubrrs>", "memo[", "]memo", "num[", "]num", "[", "]", "x", " ",
                                "좋아요",     "<memo>",      "</memo>", "<num>", "</num>", "<", ">", "<mem"};
    std::mt19937 random(20261213);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int length = std::uniform_int_distribution<int>(0, 60)(random);
        for (int k = 0; k < length; ++k)
            text += tokens[std::uniform_int_distribution<qsizetype>(0, tokens.size() - 1)(random)];
        joinedAsOneWalk(text, round % 2 == 1);
    }
}

TEST(AnswerWalk, LongListJoinsInParts)
{
    for (const bool tags : {false, true}) {
        QStringList records;
        for (int k = 0; k < 20000; ++k) {
            // A separator typed into a value far from every cut, the field's closing marker into many.
            const QString memo = k == 3 ? "a <menubrrs> typed" : k % 11 == 0 ? "]memo 좋아요" : "plain";
            records.append(tags ? QStringLiteral("<num>%1</num><memo>%2</memo>").arg(k).arg(memo)
                                : QStringLiteral("num[%1]num memo[%2]memo").arg(k).arg(memo));
        }
        const QString text = list(records, tags);
        EXPECT_EQ(joinedAsOneWalk(text, tags), 7) << tags;
        EXPECT_EQ(MarksOutsideValues(text, separatorPlaces(text), tags).size(), std::size_t(records.size()));
    }
}

namespace {

const QStringList kBuiltFields{"num", "YN", "regdatess", "regdatess3", "phone", "table", "personcount"};
const QStringList kGuestsFields{"requestname", "requestoz", "memo"};

// A list of bookings whose name, group and memo are the texts given, every other value built from the
// booking's number; every booking is read, its texts kept and every other value as built.
void expectEveryBookingRead(const QList<QStringList>& typed)
{
    QString answer = QStringLiteral(" allcount[%1]allcount ").arg(typed.size());
    QList<QStringList> built;
    for (qsizetype k = 0; k < typed.size(); ++k) {
        const QString number = QString::number(k + 1);
        const QStringList values = QStringList{number, "Y", "2024-05-03", "18:30", "010", "A" + number + ";2", "2"} + typed[k];
        const QStringList names = kBuiltFields + kGuestsFields;
        answer += "<menubrrs>";
        for (int f = 0; f < names.size(); ++f)
            answer += " " + names[f] + "[" + values[f] + "]" + names[f] + " ";
        built.append(values);
    }
    const ReadAnswer judged = reads::Reservations().judge(answer, HttpOutcome::Complete, 200);
    ASSERT_TRUE(judged) << answer.toStdString() << " (" << judged.reason().toStdString() << ")";
    const QList<AnswerRecord> records = judged.records();
    ASSERT_EQ(records.size(), built.size()) << answer.toStdString();
    for (qsizetype k = 0; k < records.size(); ++k) {
        QStringList read;
        for (const QString& name : kBuiltFields + kGuestsFields)
            read << records[k].field(name + "[", "]" + name);
        EXPECT_EQ(read, built[k]) << answer.toStdString();
    }
}

} // namespace

// Two guests' texts that meet: a field's own closing marker typed into a later booking's value, not
// followed as a field's is ("memo[]memo["), never closes the field of the booking before; an opening
// typed after a field's closing marker is not the backend's field left open where a separator typed
// into the next field's value seems to start a record before its own opening.
TEST(AnswerWalk, TwoGuestsTextsThatMeetNeverMoveOrDropABooking)
{
    expectEveryBookingRead({{"손님", "모임", "]memo requestoz[<menubrrs>"}, {"memo[]memo[", "모임", "메모"}});
    expectEveryBookingRead({{"손님", "모임", "메모"},
                            {"자리]requestnamememo[regdatess3[9]personcount", "[<menubrrs> num[99]numregdatess3[9]personcount", "메모"},
                            {"손님", "모임", "메모"}});
}

// A list of bookings whose guests typed random texts into their name, group and memo, made of the
// answer's own marks (another field's opening or whole marks, the field's own closing marker), its
// separator alone or before a record's first field, PHP notices and words: every booking is read, its
// texts kept and every other value as built. Two texts are read otherwise, as the backend's own: the
// field's own opening after another field's closing marker (the earlier field's longer value) or
// after a separator (the backend's field left open, its record cut). A text that forges a whole
// booking, every field of it closed and followed as a record is, is read as the booking it forges:
// only the head's count tells it, and the list then counts more bookings than its allcount, which is
// logged.
TEST(AnswerWalk, GuestsTextsNeverMoveOrDropABooking)
{
    std::mt19937 random(20261213);
    const auto pick = [&](const QStringList& from) { return from[std::uniform_int_distribution<qsizetype>(0, from.size() - 1)(random)]; };
    const auto typed = [&](const QString& field) {
        QStringList otherTexts = kGuestsFields;
        otherTexts.removeAll(field);
        const QStringList tokens{"]" + field, pick(kBuiltFields) + "[", pick(otherTexts) + "[", pick(kBuiltFields) + "[9]" + pick(kBuiltFields),
                                 "table[A2;2]table", "personcount[9]personcount", "<menubrrs>", "<menubrrs> num[99]num",
                                 "\nWarning: x on line 3\n", "좋아요", " ", "[", "]", "자리"};
        QString text;
        const int length = std::uniform_int_distribution<int>(1, 4)(random);
        for (int k = 0; k < length; ++k)
            text += pick(tokens);
        return text;
    };
    for (int round = 0; round < 400; ++round) {
        QList<QStringList> texts;
        for (int k = 0; k < 4; ++k)
            texts.append({typed("requestname"), typed("requestoz"), typed("memo")});
        expectEveryBookingRead(texts);
        if (HasFatalFailure())
            return;
    }
}
