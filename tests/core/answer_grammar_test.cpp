/*
 * Tests the answer grammar: GetField reads the value after the k-th opening marker, with helpers
 * that split, count and check success. Three kinds of record list are covered: Separated cuts at a
 * separator, FirstField cuts at a field's opening marker and Parallel reads its k-th record by
 * occurrence. Fixed tables pin single cases. Random texts built from the markers' own characters
 * are compared with a reading written as plain QString splits, both short and long enough to be
 * read in stretches or blocks.
 */
#include "core/answer_grammar.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

TEST(AnswerGrammar, GetFieldOccurrencesAndMissingClosers)
{
    // occurrence counts from 1, and value is std::nullopt when the text holds fewer opening
    // markers than that.
    struct Case { QString text; QString open; QString close; int occurrence; std::optional<QString> value; };
    // A missing closer reads to the end ("a[12" gives "12"), and the next opening marker also ends
    // a value ("12 "). Markers match as plain substrings, so "num[" first hits inside "tablenum["
    // and reads "7]tablenum "; a leading space avoids that. Matching is case-sensitive, and empty
    // text gives nullopt.
    const Case cases[] = {
        {"x[1]x x[2]x", "x[", "]x", 1, "1"},
        {"x[1]x x[2]x", "x[", "]x", 2, "2"},
        {"x[1]x x[2]x", "x[", "]x", 3, std::nullopt},
        {"a[12", "a[", "]a", 1, "12"},
        {"a[12 a[34]a", "a[", "]a", 1, "12 "},
        {"a[]a", "a[", "]a", 1, ""},
        {"", "a[", "]a", 1, std::nullopt},
        {"tablenum[7]tablenum num[3]num", "num[", "]num", 1, "7]tablenum "},
        {"tablenum[7]tablenum num[3]num", " num[", "]num", 1, "3"},
        {"<totalrow>15</totalrow>", "<totalrow>", "</totalrow>", 1, "15"},
        {"Name[x]Name", "name[", "]name", 1, std::nullopt},
    };
    // Each failure prints the case's text so the row can be found.
    for (const Case& c : cases)
        EXPECT_EQ(GetField(c.text, c.open, c.close, c.occurrence), c.value) << c.text.toStdString();
}

// GetField returns an optional, so the usual "if (auto v = ...)" pattern keeps the earlier value
// when the field is absent, instead of overwriting it with an empty string.
TEST(AnswerGrammar, MissingFieldLeavesTheVariable)
{
    QString name = "before";
    if (const auto v = GetField("other[x]other", "name[", "]name"))
        name = *v;
    EXPECT_EQ(name, "before");
}

TEST(AnswerGrammar, SplitCountAndSuccess)
{
    // The head before the first separator ("head") is dropped, and text without a separator yields
    // no records at all.
    EXPECT_EQ(SplitRecords("head<menubrrs>A<menubrrs>B", "<menubrrs>"), QStringList({"A", "B"}));
    EXPECT_TRUE(SplitRecords("no records", "<menubrrs>").isEmpty());
    // GetItemCount gives the count as a string and counts plain occurrences: "tablenum[" also
    // holds "num[", so the last case gives "2".
    EXPECT_EQ(GetItemCount("", "num["), "0");
    EXPECT_EQ(GetItemCount("abc", "num["), "0");
    EXPECT_EQ(GetItemCount("num[1]num tablenum[2]tablenum", "num["), "2");
    // Success is the word appearing anywhere in the answer; splitting it with a space, or an empty
    // answer, fails.
    for (const char* yes : {"성공", "로그인 성공", "성공입니다"})
        EXPECT_TRUE(IsSuccessAnswer(yes)) << yes;
    for (const char* no : {"", "성 공", "실패"})
        EXPECT_FALSE(IsSuccessAnswer(no)) << no;
}

TEST(AnswerGrammar, SeparatedRecordsStartEmpty)
{
    // "ok" before the first separator is no record, and the "</menubrrs>" closers stay inside
    // record text without hiding the following fields.
    const auto records = AnswerRecords::Separated(
        "ok<menubrrs>n[1]n m[Kim]m</menubrrs><menubrrs>n[2]n</menubrrs><menubrrs>n[3]n m[Lee]m", "<menubrrs>");
    ASSERT_EQ(records.count(), 3);
    QStringList numbers;
    QStringList names;
    for (const AnswerRecord& r : records) {
        // field() gives "" for an absent field while has() tells the two apart, as record 1 shows.
        numbers << r.field("n[", "]n");
        names << r.field("m[", "]m");
    }
    EXPECT_EQ(numbers, QStringList({"1", "2", "3"}));
    EXPECT_EQ(names, QStringList({"Kim", "", "Lee"}));
    EXPECT_FALSE(records.at(1).has("m[", "]m"));
    EXPECT_TRUE(records.at(2).has("m[", "]m"));
    EXPECT_TRUE(AnswerRecords::Separated("", "<brr>").isEmpty());
}

TEST(AnswerGrammar, FirstFieldRecordsKeepTheirMarker)
{
    // Records begin at each "nums[" and keep that marker in their text, so the head "count 2 " is
    // dropped and "name[" belongs only to the record it follows.
    const auto records = AnswerRecords::FirstField("count 2 nums[1]nums name[A]name nums[2]nums", "nums[");
    ASSERT_EQ(records.count(), 2);
    EXPECT_EQ(records.at(0).field("nums[", "]nums"), "1");
    EXPECT_EQ(records.at(0).field("name[", "]name"), "A");
    EXPECT_EQ(records.at(1).field("nums[", "]nums"), "2");
    EXPECT_FALSE(records.at(1).has("name[", "]name"));
}

TEST(AnswerGrammar, ParallelRecordsMatchGetFieldByOccurrence)
{
    const QString answer = "num[1]num managername[Kim]managername num[2]num managername[Lee]managername num[3]num";
    const auto records = AnswerRecords::Parallel(answer, "num[");
    ASSERT_EQ(records.count(), 3);
    for (int k = 0; k < 3; ++k) {
        // Parallel record k reads every field as GetField's (k+1)-th occurrence, even though the
        // third record has no managername (nullopt from GetField, "" from field()).
        for (const auto& [open, close] : {std::pair{"num[", "]num"}, std::pair{"managername[", "]managername"}})
            EXPECT_EQ(records.at(k).get(open, close), GetField(answer, open, close, k + 1)) << k << open;
    }
    EXPECT_EQ(records.at(2).field("managername[", "]managername"), "");
}

TEST(AnswerGrammar, RecordsOutliveTheirList)
{
    // The record is taken from a temporary list that dies at the end of the statement, and must
    // still read its own text, which excludes the separator.
    const AnswerRecord record = AnswerRecords::Separated("<brr>a[x]a", "<brr>").at(0);
    EXPECT_EQ(record.field("a[", "]a"), "x");
    EXPECT_EQ(record.text(), "a[x]a");
}

namespace {

// The reading written out as plain splits: segment k of the text cut at the opening marker, cut
// again at the closing marker.
std::optional<QString> splitReading(const QString& text, const QString& open, const QString& close, int k)
{
    // Segment 0 is the text before the first opening marker, so k works as a 1-based occurrence,
    // and k >= size means there are too few openings.
    const QStringList segments = text.split(open);
    if (k >= segments.size())
        return std::nullopt;
    // first() of the split at the closer is the value up to the first closer, or the whole segment
    // if none.
    return segments[k].split(close).first();
}

// Text made of the markers' own characters, so that markers overlap and nest in every way.
QString markerSoup(std::mt19937& random, int length)
{
    // The letter 'a' appears twice so it is drawn twice as often, and 'x' also serves as the
    // separator in the random test.
    const QString alphabet = "aa[]] x";
    QString text;
    for (int i = 0; i < length; ++i)
        text += alphabet[static_cast<int>(random() % alphabet.size())];
    return text;
}

// The pairs include closers that overlap the opener, swapped markers and a one-space closer, to
// stress every way markers can meet.
const std::pair<const char*, const char*> kMarkerPairs[] = {
    {"a[", "]a"}, {"a[", "]"}, {"[", "]a"}, {"]a", "a["}, {"aa", " "},
};

} // namespace

// GetField and the parallel kind read as plain splits do. The records of the other kinds are cut
// only outside the fields' values, and give back the text they were cut from; each reads a field's
// value right after one of its opening markers in its own text (the walk's, which is not always the
// first: one inside another field's value is a guest's text).
TEST(AnswerGrammar, AgreesWithPlainSplittingOnOverlappingMarkers)
{
    // Rejoins the records, putting back the first skip characters of the marker before each: 1
    // restores Separated's "x", and 0 is used for FirstField, whose records keep their marker. The
    // result must be a suffix of the text, so the records are contiguous and lose nothing.
    const auto wholeAgain = [](const AnswerRecords& records, const QString& marker, qsizetype skip) {
        QString joined;
        for (const AnswerRecord& record : records)
            joined += marker.first(skip) + record.text();
        return joined;
    };
    const auto readsAfterAnOpening = [](const AnswerRecord& record, const QString& open, const QString& close) {
        const auto value = record.get(open, close);
        const QString text = record.text();
        if (!value)
            return true;
        // Stepping by at + 1 also tries overlapping openings, e.g. both starts of "a[" when open
        // is "[" inside "[[".
        for (qsizetype at = text.indexOf(open); at >= 0; at = text.indexOf(open, at + 1))
            if (text.sliced(at + open.size()).startsWith(*value))
                return true;
        return false;
    };
    // A fixed seed keeps failures reproducible; lengths run from 0 to 23.
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        const QString text = markerSoup(random, static_cast<int>(random() % 24));
        const auto separated = AnswerRecords::Separated(text, "x");
        ASSERT_TRUE(text.endsWith(wholeAgain(separated, "x", 1))) << text.toStdString();
        // Each Separated record follows one "x", so there can be no more records than separators.
        ASSERT_LE(separated.count(), text.count("x")) << text.toStdString();
        for (const auto& [open, close] : kMarkerPairs) {
            const auto parallel = AnswerRecords::Parallel(text, open);
            // Built the same way, then indexed from the end: record count-k must match occurrence
            // count-k+1.
            const auto backward = AnswerRecords::Parallel(text, open);
            const auto firstField = AnswerRecords::FirstField(text, open);
            // k runs past the number of records so that GetField's nullopt for missing occurrences
            // is checked too.
            for (int k = 1; k <= 4; ++k) {
                const auto expected = splitReading(text, open, close, k);
                ASSERT_EQ(GetField(text, open, close, k), expected) << text.toStdString() << " " << open << k;
                if (k <= parallel.count()) {
                    ASSERT_EQ(parallel.at(k - 1).get(open, close), expected) << text.toStdString() << " " << open;
                    ASSERT_EQ(backward.at(parallel.count() - k).get(open, close),
                              splitReading(text, open, close, static_cast<int>(parallel.count()) - k + 1));
                }
            }
            ASSERT_TRUE(text.endsWith(wholeAgain(firstField, open, 0))) << text.toStdString() << " " << open;
            for (const AnswerRecord& record : firstField)
                ASSERT_TRUE(readsAfterAnOpening(record, open, close)) << text.toStdString() << " " << open;
            for (const AnswerRecord& record : separated)
                ASSERT_TRUE(readsAfterAnOpening(record, open, close)) << text.toStdString() << " " << open;
        }
    }
}

TEST(AnswerGrammar, LongAnswersReadAlikeInEveryOrder)
{
    // Long enough for the parallel kind to read it in several stretches.
    std::mt19937 random(5);
    const QString text = markerSoup(random, 30000);
    for (const auto& [open, close] : kMarkerPairs) {
        const QStringList segments = text.split(open);
        const QStringList closeSegments = text.split(close);
        const auto forward = AnswerRecords::Parallel(text, open);
        const auto backward = AnswerRecords::Parallel(text, open);
        // One Parallel record per opening marker, i.e. segments minus one.
        ASSERT_EQ(forward.count(), segments.size() - 1) << open;
        const QStringList values = GetFieldValues(text, open, close);
        ASSERT_EQ(values.size(), forward.count()) << open;
        for (qsizetype k = 0; k < forward.count(); ++k) {
            const QString expected = segments[k + 1].split(close).first();
            ASSERT_EQ(forward.at(k).field(open, close), expected) << open << " " << k;
            // A second field read alongside, its markers swapped.
            const auto swapped = k + 1 < closeSegments.size() ? std::optional(closeSegments[k + 1].split(open).first())
                                                            : std::nullopt;
            ASSERT_EQ(forward.at(k).get(close, open), swapped) << open << " " << k;
            ASSERT_EQ(backward.at(forward.count() - 1 - k).field(open, close),
                      segments[forward.count() - k].split(close).first());
            ASSERT_EQ(values[k], expected);
        }
    }
}

TEST(AnswerGrammar, LongMarkersReadAlikeAcrossALongAnswer)
{
    // Markers of three to seventeen characters, two with the same characters before their
    // bracket, in an answer long enough to be read in many blocks. Some records lack a field and
    // some values hold brackets or text that differs from a marker in one character only, so
    // occurrences and records do not line up.
    const std::pair<QString, QString> fields[] = {
        {"nums[", "]nums"}, {"no[", "]no"}, {"rs_date[", "]rs_date"}, {"rs_state[", "]rs_state"},
        {"tel[", "]tel"}, {"reservation_memo[", "]reservation_memo"},
    };
    const QString nearMarkers[] = {"[x]", "rs_sXate[", "]rs_d0te", "reservation_Xemo[", "]reservation_mXmo"};
    std::mt19937 random(7);
    // The head field comes before any "nums[", so it belongs to no FirstField record.
    QString text = "totalrow[3000]totalrow";
    for (int k = 0; k < 3000; ++k) {
        for (const auto& [open, close] : fields) {
            // "nums[" is always written and the others are dropped about one time in four, so
            // there are exactly 3000 records but the field counts differ.
            if (open == "nums[" || random() % 4 != 0) {
                const QString nearMarker = random() % 3 == 0 ? nearMarkers[random() % std::size(nearMarkers)] : "";
                text += open + QString::number(k) + nearMarker + close + " ";
            }
        }
    }
    const auto parallel = AnswerRecords::Parallel(text, "nums[");
    const auto firstField = AnswerRecords::FirstField(text, "nums[");
    const QStringList records = text.split("nums[");
    ASSERT_EQ(parallel.count(), 3000);
    ASSERT_EQ(firstField.count(), 3000);
    QList<QStringList> segments;
    for (const auto& [open, close] : fields)
        segments.append(text.split(open));
    for (qsizetype k = 0; k < 3000; ++k) {
        for (qsizetype f = 0; f < std::ssize(fields); ++f) {
            const auto& [open, close] = fields[f];
            // Parallel reads by global occurrence, so after a skipped field record k gets a later
            // record's value.
            const auto expected = k + 1 < segments[f].size() ? std::optional(segments[f][k + 1].split(close).first())
                                                             : std::nullopt;
            ASSERT_EQ(parallel.at(k).get(open, close), expected) << open.toStdString() << " " << k;
            // FirstField instead reads the first occurrence within its own record's text, with the
            // marker prepended back.
            ASSERT_EQ(firstField.at(k).get(open, close), splitReading("nums[" + records[k + 1], open, close, 1))
                << open.toStdString() << " " << k;
        }
    }
}
