#include "core/reading/answer_reading.h"

#include "core/parts_in_parallel.h"
#include "core/reading/field_order.h"

#include <QElapsedTimer>

#include <functional>

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

const QString kSeparator = QStringLiteral("<menubrrs>");

WalkGrammar listGrammar()
{
    WalkGrammar grammar;
    grammar.separator = kSeparator;
    grammar.counter = QStringLiteral("allcount");
    grammar.written = {{"num", FieldForm::Number, true}};
    return grammar;
}

// A list of the given records, each a list of name and value pairs, as the backend prints it: the
// head's count, then a separator and the fields of each record.
QString list(const QList<QList<std::pair<QString, QString>>>& records, qsizetype count = -1)
{
    QString text = QStringLiteral(" allcount[%1]allcount ").arg(count < 0 ? records.size() : count);
    for (const auto& record : records) {
        text += kSeparator + u' ';
        for (const auto& [name, value] : record)
            text += name + u'[' + value + u']' + name + u' ';
    }
    return text;
}

QList<std::pair<QString, QString>> booking(int num, const QString& memo = QStringLiteral("창가"),
                                           const QString& name = QStringLiteral("손님"))
{
    return {{"num", QString::number(num)}, {"YN", "Y"}, {"regdatess", "2026-12-13"}, {"regdatess3", "18:30"},
            {"regdates3", "20:00"}, {"phone", "0101234000" + QString::number(num)}, {"requestname", name},
            {"table", "A" + QString::number(num)}, {"personcount", "4"}, {"memo", memo}, {"menu", ""}};
}

// Each record's fields as "name=value" lines.
QStringList readBack(const AnswerReading& reading)
{
    QStringList records;
    for (qsizetype k = 0; k < qsizetype(reading.recordPlaces().size()); ++k) {
        QStringList fields;
        for (qsizetype i = reading.firstFieldOf(k); i < reading.firstFieldOf(k + 1); ++i)
            fields << reading.name(reading.fields()[std::size_t(i)]).toString() + u'=' + reading.value(reading.fields()[std::size_t(i)]).toString();
        records << fields.join(u' ');
    }
    return records;
}

QStringList builtBack(const QList<QList<std::pair<QString, QString>>>& records)
{
    QStringList built;
    for (const auto& record : records) {
        QStringList fields;
        for (const auto& [name, value] : record)
            fields << name + u'=' + value;
        built << fields.join(u' ');
    }
    return built;
}

} // namespace

// A guest's text that writes a junction of the grammar (its own field's closing marker before a
// later field's opening, a separator and a record's first field) is weighed: the head's count and
// the backend's own fields keep every booking as built, the typed text whole in its value.
TEST(AnswerReading, GuestsJunctionsKeepEveryBookingAsBuilt)
{
    const QStringList memos{
        "]memo menu[x",
        "]memo menu[x]menu",
        "]memo<menubrrs> num[99]num YN[Y]YN memo[",
        "]memo <menubrrs> num[99]num YN[Y]YN regdatess[2026-12-14]regdatess requestname[가]requestname table[B1]table memo[",
        "<menubrrs>num[",
        "]zzim_managername 좋아[요]좋아",
        "memo[memo[memo[",
        "]table memo[",
    };
    for (const QString& memo : memos) {
        const QList<QList<std::pair<QString, QString>>> built{booking(1), booking(2, memo), booking(3)};
        const QString text = list(built);
        const AnswerReading reading(text, false, listGrammar());
        EXPECT_TRUE(reading.whole()) << memo.toStdString();
        EXPECT_EQ(readBack(reading), builtBack(built)) << memo.toStdString();
    }
}

// A field the backend left open holds the next record's start and its own field's opening: no whole
// reading takes it, with the head's count or without.
TEST(AnswerReading, AFieldLeftOpenIsNoWholeReading)
{
    const QString open = list({booking(1), booking(2), booking(3)}).replace(QStringLiteral("창가]memo menu[]menu <menubrrs> num[2]"),
                                                                            QStringLiteral("창가 menu[]menu <menubrrs> num[2]"));
    for (const QString& counter : {QStringLiteral("allcount"), QString()}) {
        WalkGrammar grammar = listGrammar();
        grammar.counter = counter;
        EXPECT_FALSE(AnswerReading(open, false, grammar).whole()) << counter.toStdString();
    }
    const QString cut = list({booking(1)}).chopped(5);
    EXPECT_FALSE(AnswerReading(cut, false, listGrammar()).whole());
}

// A notice of PHP is white space from its start to its own end as PHP and xdebug print it: at the
// "<br />" after its line number, at the end of the line its number ends, after xdebug's call stack,
// at the close of xdebug's table, at its "<br />" or its line's end without a number, whatever form it
// takes (over two lines, glued to a field's close, a line of the error log, a message holding "<br>"
// or a quoted line number) and wherever it stands; the words after it are none of it. None runs over
// a fatal error of the script.
TEST(AnswerReading, NoticesAreWhiteSpaceToTheirOwnEnd)
{
    const QStringList notices{
        "<br />\n<b>Warning</b>:  file_get_contents(http://x): failed to open stream: HTTP request failed! HTTP/1.1 404 Not Found\r\n in <b>/a.php</b> on line <b>57</b><br />\n",
        "\nPHP Notice:  Undefined index: memo in /a.php on line 3\n",
        "\nDeprecated: Function split() is deprecated\n",
        "<br />\n<b>Deprecated</b>:  Function split() is deprecated<br />\n",
        "<br />\n<font size='1'><table class='xdebug-error xe-warning' dir='ltr'><tr><th>( ! ) Warning: x in /a.php on line <i>4</i></th></tr></table></font>\n",
        "<br />\n<b>Warning</b>:  message quoting Fatal error: here in <b>/a.php</b> on line <b>9</b><br />\n",
        "<b>Warning</b>:  Undefined variable $x in <b>/a.php</b> on line <b>9</b><br />\n",
        "\n[15-Dec-2026 06:10:00 Asia/Seoul] PHP Warning:  Undefined variable $x in /a.php on line 9\n",
        "<br />\n<b>Warning</b>:  bad <br> value in <b>/var/www/html/vbPHP/zzimorderload.php</b> on line <b>3</b><br />\n",
        "\nPHP Warning:  the value \" on line 3\" is bad in /a.php on line 9\n",
        "\nWarning: Undefined variable $x in /a.php on line 4\n\nCall Stack:\n    0.0002     395816   1. {main}() /a.php:0\n"
        "    0.0003     396112   2. load() /a.php:4\n",
        "\nPHP Warning:  Undefined variable $x in /a.php on line 4\nPHP Stack trace:\nPHP   1. {main}() /a.php:0\n",
    };
    const QList<QList<std::pair<QString, QString>>> built{booking(1), booking(2), booking(3)};
    for (const QString& notice : notices) {
        for (const QString& at : {QStringLiteral("<menubrrs> "), QStringLiteral("]memo "), QStringLiteral("]allcount "),
                                  QStringLiteral("]memo")}) {
            QString text = list(built);
            text.insert(text.indexOf(at) + at.size(), notice);
            const AnswerReading reading(text, false, listGrammar());
            EXPECT_TRUE(reading.whole()) << notice.toStdString() << " after " << at.toStdString();
            EXPECT_EQ(readBack(reading), builtBack(built)) << notice.toStdString() << " after " << at.toStdString();
            ASSERT_EQ(reading.notices().size(), std::size_t(1)) << notice.toStdString() << " after " << at.toStdString();
            EXPECT_EQ(text.sliced(reading.notices()[0].start, reading.notices()[0].end - reading.notices()[0].start).trimmed(),
                      notice.trimmed());
        }
        for (const QString& after : {QStringLiteral("DB connection failed\n"), QStringLiteral("ERROR")}) {
            const QString text = notice + after + list(built);
            const AnswerReading reading(text, false, listGrammar());
            ASSERT_FALSE(reading.notices().empty()) << notice.toStdString();
            EXPECT_EQ(text.first(reading.notices()[0].end).trimmed(), notice.trimmed()) << notice.toStdString();
        }
    }
    for (const QString& fatal : {QStringLiteral("<br />\n<b>Warning</b>:  x<br />\n<b>Fatal error</b>:  Uncaught Error in /a.php:3<br />\n"),
                                 QStringLiteral("\nWarning: x\nFatal error: Allowed memory size exhausted in /a.php on line 9\n")}) {
        QString text = list(built);
        text.insert(text.indexOf("]memo ") + 6, fatal);
        const qsizetype error = text.indexOf("Fatal error");
        const AnswerReading reading(text, false, listGrammar());
        for (const AnswerReading::Span& notice : reading.notices())
            EXPECT_FALSE(notice.start <= error && error < notice.end) << fatal.toStdString();
    }
}

// Words of another name each time, as many as `count`, written by `word`.
QString words(int count, const std::function<QString(int)>& word)
{
    QString text;
    for (int k = 0; k < count; ++k)
        text += word(k);
    return text;
}

// The reading takes time linear in the answer, whatever its values hold.
TEST(AnswerReading, ReadsAnyTextInLinearTime)
{
    const QList<QString> answers{
        list({booking(1, QStringLiteral("memo[").repeated(50000)), booking(2)}),
        list({booking(1, QStringLiteral("]memo menu[").repeated(50000)), booking(2)}),
        list({booking(1, QStringLiteral("]memo <menubrrs> num[9]num memo[").repeated(20000)), booking(2)}),
        QStringLiteral("num[1]num memo[x]memo ").repeated(400000),
        QStringLiteral("a[b]a[").repeated(1500000),
        // Words before brackets, each of another name that never closes or closes far off.
        list({booking(1, words(100000, [](int k) { return "x]memo 좋" + QString::number(k) + "[ memo["; })), booking(2)}),
        list({booking(1, words(100000, [](int k) { return "x]memow" + QString::number(k) + "[ memo["; })), booking(2)}),
        list({booking(1, words(200000, [](int k) { return "]m" + QString::number(k) + " w" + QString::number(k) + "["; })), booking(2)}),
    };
    // One record whose memo reads the record's fields again at every turn, each weighed kept out.
    WalkGrammar record;
    record.once = true;
    record.order = QStringList{"names", "name2", "phone", "memo", "level"};
    // Short ones as well: the shorter the answer, the more often it is weighed again.
    QList<QString> again;
    for (const int pieces : {40000, 4000, 400, 100}) {
        again.append(" names[김]names name2[]name2 phone[010]phone memo["
                     + words(pieces, [](int k) { return k % 2 ? "]memo name2[1]name2 memo[" : "]memo level[1]level phone[2]phone memo["; })
                     + "]memo level[VIP]level ");
    }
    for (const auto& [answer, grammar] : {std::pair{answers, listGrammar()}, std::pair{again, record}}) {
        for (const QString& text : answer) {
            QElapsedTimer timer;
            timer.start();
            const AnswerReading reading(text, false, grammar);
            // A second at most on a quiet machine; a busy one gets room.
            EXPECT_LT(timer.elapsed(), 5000) << text.first(40).toStdString() << "…: " << timer.elapsed() << " ms";
        }
    }
}

// A long list's fields are first read in parts at once, each part taking a guest's word before a
// bracket that does not close later in it as no field. Where that word's closing stands in a later
// part after all, the word opens a field there as in one reading of the whole list: alone among never
// closing words, and among more of them than a part keeps to look up.
TEST(AnswerReading, AWordClosingInALaterPartIsAFieldAsInOneReading)
{
    QList<QList<std::pair<QString, QString>>> records;
    const QString pad(800, u'p');
    for (int num = 1; num <= 5000; ++num)
        records.append(booking(num, pad));
    records[1] = booking(2, "x]memo w[ x]memo 좋아[");
    records[2499] = booking(2500, "]w");
    records[2999] = booking(3000, words(100, [](int k) { return "x]memo v" + QString::number(k) + "[ "; }) + "x]memo y[");
    records.last() = booking(5000, "]y");
    const QString text = list(records);
    const int most = MostParts().load();
    ASSERT_GT(PartsWorthThreads(text.size()), 1);
    for (const int parts : {most, 1}) {
        SCOPED_TRACE(parts);
        MostParts() = parts;
        const QStringList names = FieldOrdersOf(text, false, listGrammar()).records.names;
        MostParts() = most;
        EXPECT_TRUE(names.contains("w"));
        EXPECT_TRUE(names.contains("y"));
        EXPECT_FALSE(names.contains("좋아"));
        EXPECT_FALSE(names.contains("v0"));
    }
}
