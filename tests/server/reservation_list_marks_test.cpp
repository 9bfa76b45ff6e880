#include "cache_fixture.h"

#include "server/reservation_cache.h"
#include "support/log_entries.h"

// The reservation list as the cache loaders read it, beside what the backend prints of its own and
// what its guests type.

namespace {

QString booking(const QString& num, const QString& name, const QString& group, const QString& memo)
{
    return ListRecord({{"num", num},
                       {"YN", "Y"},
                       {"regdatess", "2024-05-03"},
                       {"regdatess3", "18:30"},
                       {"regdates", "2024-04-20"},
                       {"regdates3", "09:15"},
                       {"finishscheduleTime", "2024-05-03 20:00"},
                       {"phone", "010-1234-000" + num},
                       {"requestname", name},
                       {"requestoz", group},
                       {"table", "A1;2"},
                       {"personcount", PartyBlockOf("0", {{"totalcount", 2}})},
                       {"memo", memo}});
}

const QString kWarning = "<br />\n<b>Warning</b>:  Undefined array key \"memo\" in <b>/var/www/vbPHP/zzimorderload.php</b> "
                         "on line <b>12</b><br />\n";
const QString kDeprecation = "\nDeprecated: Function utf8_encode() is deprecated in /var/www/vbPHP/zzimorderload.php on line 40\n";

} // namespace

// A PHP warning or deprecation before the list or between two of its bookings is the backend
// talking: the rebuild and the day's reload store the list, and the main log names the notice once
// for each read. A fatal error after the bookings, a page around them and a list cut short are still
// refused, and the cache keeps what it held.
TEST_F(CacheTest, APhpNoticeBesideTheBookingsIsReadPast)
{
    const QString first = booking("1", "김", "모임", "창가");
    const QString second = booking("2", "이", "", "");
    const QString list = ListAnswer({first, second});
    const QStringList noticed{kWarning + list, kDeprecation + list, QString(list).insert(list.indexOf(second) - 10, kWarning)};
    for (const QString& answer : noticed) {
        exec({"DELETE FROM 예약"});
        serveList(answer);
        const qsizetype mark = LogEntries().size();
        EXPECT_TRUE(Load_예약_전체()) << answer.toStdString();
        EXPECT_EQ(rows("NUM, 예약자"), (QStringList{"1|김", "2|이"})) << answer.toStdString();
        exec({"DELETE FROM 예약"});
        EXPECT_TRUE(Load_예약_DAY("2024-05-03"));
        EXPECT_EQ(rows("NUM"), (QStringList{"1", "2"}));
        const QStringList named = LogEntries().mid(mark).filter("PHP 경고를 건너뛰고 읽음");
        ASSERT_EQ(named.size(), 2) << named.join("\n").toStdString();
        EXPECT_TRUE(named[0].startsWith("libz_Vmr_BK->Load_예약_전체 PHP 경고를 건너뛰고 읽음: /vbPHP/zzimorderload.php ("));
        EXPECT_TRUE(named[1].startsWith("libz_Vmr_BK->Load_예약_DAY PHP 경고를 건너뛰고 읽음: /vbPHP/zzimorderload.php ("));
    }
    EXPECT_TRUE(LogEntries().filter("PHP 경고").contains(
        "libz_Vmr_BK->Load_예약_전체 PHP 경고를 건너뛰고 읽음: /vbPHP/zzimorderload.php (Deprecated: Function utf8_encode() is "
        "deprecated in /var/www/vbPHP/zzimorderload.php on line 40)"));

    const QString fatal = "<br />\n<b>Fatal error</b>:  Allowed memory size exhausted in <b>/var/www/a.php</b> on line <b>9</b><br />";
    for (const QString& refused : {kWarning + list + fatal, "<html><body>" + kWarning + list + "</body></html>",
                                   kWarning + list.left(list.size() - 8)}) {
        serveList(refused);
        EXPECT_FALSE(Load_예약_전체()) << refused.toStdString();
        EXPECT_FALSE(Load_예약_DAY("2024-05-03")) << refused.toStdString();
        EXPECT_EQ(rows("NUM"), (QStringList{"1", "2"})) << refused.toStdString();
    }
}

// A list short of its count is asked again: by the day's reload at once, by the rebuild at its next
// turns. A PHP notice is named once for an answer and the one it settles, by the first of them that
// carried one: a later answer's notice is named only where the answer it settles carried none.
TEST_F(CacheTest, ANoticeIsNamedOnceForAShortListAndTheAnswerThatSettlesIt)
{
    const QString one = booking("1", "김", "", "");
    const QString two = booking("2", "이", "", "");
    const QString shortOne = QString(ListAnswer({one})).replace("allcount[1]", "allcount[3]");
    const QString shortTwo = QString(ListAnswer({one, two})).replace("allcount[2]", "allcount[3]");
    const QString whole = ListAnswer({one, two, booking("3", "박", "", "")});
    struct Case {
        QStringList replies;   // the day's reload takes the first two
        int dayNamed;
        int rebuildNamed;
    };
    const QList<Case> cases{
        {{kWarning + shortOne, kDeprecation + whole}, 1, 1},
        {{shortOne, kWarning + whole}, 1, 1},
        {{shortOne, whole}, 0, 0},
        {{kWarning + shortOne, kWarning + shortTwo, kDeprecation + whole}, 1, 1},
        {{kWarning + shortOne, shortTwo, kDeprecation + whole}, 1, 2},
    };
    const auto named = [](qsizetype mark, const QString& procedure) {
        return LogEntries().mid(mark).filter("libz_Vmr_BK->" + procedure + " PHP 경고를 건너뛰고 읽음").size();
    };
    for (const Case& c : cases) {
        const std::string label = c.replies.join(" | ").toStdString();
        ForgetUnconfirmedReservationList();
        QList<StandinReply> replies;
        for (const QString& reply : c.replies)
            replies.append(StandinReply::text(reply));
        backend->scriptSequence("/vbPHP/zzimorderload.php", replies.mid(0, 2));
        qsizetype mark = LogEntries().size();
        Load_예약_DAY("2024-05-03");
        EXPECT_EQ(named(mark, "Load_예약_DAY"), c.dayNamed) << label;
        backend->scriptSequence("/vbPHP/zzimorderload.php", replies);
        mark = LogEntries().size();
        for (qsizetype turn = 0; turn < replies.size(); ++turn)
            Load_예약_전체();
        EXPECT_FALSE(ReservationListUnconfirmed()) << label;
        EXPECT_EQ(named(mark, "Load_예약_전체"), c.rebuildNamed) << label;
    }
}

// A guest's booking may hold the list's own record mark and its fields' markers in its name, group
// and memo: they are the guest's text, and the list loads whole with the texts kept, by the rebuild
// and by the day's reload alike.
TEST_F(CacheTest, ABookingHoldingTheListsMarksLoadsWholeWithItsTexts)
{
    const QString name = "김 <menubrrs> requestname[ ]requestname 손님";
    const QString group = "<menubrrs>모임]requestoz 회식 requestoz[ 2차";
    const QString memo = "창가 ]memo <menubrrs> 자리 memo[ num[9]num 부탁";
    const QStringList records{booking("1", "박", "", ""), booking("2", name, group, memo), booking("3", "최", "", "끝 <menubrrs>")};
    serveList(ListAnswer(records));
    const QStringList stored{"1|박||", "2|" + name + "|" + group + "|" + memo, "3|최||끝 <menubrrs>"};
    EXPECT_TRUE(Load_예약_전체());
    EXPECT_EQ(rows("NUM, 예약자, 모임명, 요청사항"), stored);
    exec({"DELETE FROM 예약"});
    EXPECT_TRUE(Load_예약_DAY("2024-05-03"));
    EXPECT_EQ(rows("NUM, 예약자, 모임명, 요청사항"), stored);
}
