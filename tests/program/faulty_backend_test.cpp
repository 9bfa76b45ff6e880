// The real program, headless, against a stand-in that fails it: what the user keeps and what the
// log says.
#include "support/template_databases.h"
#include "whole_program.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace {

const QString kListPath = "/vbPHP/zzimorderload.php";

// The program against a stand-in that fails it.
class FaultyBackend : public WholeProgramTest
{
protected:
    // The cache of the last run: two reservations.
    void writeCache()
    {
        ASSERT_TRUE(CopyTemplate(dir, "VmrBooking.0.mdb", "VmrBooking.mdb"));
        sql({"INSERT INTO 예약 (NUM, cPhoneT, 예약일시) VALUES (9001, '01011112222', '2026-12-24 18:00')",
             "INSERT INTO 예약 (NUM, cPhoneT, 예약일시) VALUES (9002, '01033334444', '2026-12-25 12:30')"});
    }

    QStringList cachedNumbers() { return sql({"SELECT NUM FROM 예약 ORDER BY NUM"}); }

    // Runs the statements on the cache; the values of the last one's first column.
    QStringList sql(const QStringList& statements)
    {
        QStringList values;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "faulty_backend_test");
            db.setDatabaseName(dir.file("VmrBooking.mdb"));
            EXPECT_TRUE(db.open());
            for (const QString& statement : statements) {
                QSqlQuery query(db);
                EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
                values.clear();
                while (query.next())
                    values.append(query.value(0).toString());
            }
        }
        QSqlDatabase::removeDatabase("faulty_backend_test");
        return values;
    }
};

TEST_F(FaultyBackend, AFailedStartListKeepsTheCacheOfTheLastRunAndSaysWhy)
{
    struct Case {
        StandinReply reply;
        QString reason;
    };
    const QList<Case> cases = {
        {StandinReply::text(""), "빈 응답"},
        {StandinReply::text("<html><body>Internal Server Error</body></html>", 500), "HTTP 500"},
        {StandinReply::bytes(" allcount[1]allcount " + QByteArray(200000, '\xfe') + "<menubrrs> num[1]num YN[Y"),
         "필드 중간에서 끊김"},
        {StandinReply::text(" allcount[1]allcount <menubrrs> num[1]num YN[Y]YN").after(15000), "시간 초과"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        writeCache();
        backend->clearRequests();
        // Failing longer than the start's reads at once: the later reads come after the test.
        backend->script(kListPath, c.reply);
        start();
        ASSERT_TRUE(QTest::qWaitFor([this] { return log().contains("회원, 예약 Loading ... End !!"); }, 60000));
        EXPECT_EQ(backend->requestsTo(kListPath).value(0).form().value("day"), "all");
        EXPECT_EQ(cachedNumbers(), (QStringList{"9001", "9002"}));
        EXPECT_TRUE(log().contains("e)libz_Vmr_BK->Load_예약_전체[Erl:=6, Eno:=0]\r\n"
                                   "   예약 목록을 받지 못해 예약 캐시를 그대로 둡니다. (" + c.reason + ")"));
        int wholeLists = 0;
        for (const StandinRequest& request : backend->requestsTo(kListPath))
            wholeLists += request.form().value("day") == "all";
        // Asked again at once before the later reads, unless it failed only at its time-out: the
        // screen is not held for the time-out again and again.
        EXPECT_EQ(wholeLists, c.reason == "시간 초과" ? 1 : 3);
        stop();
        backend->clearScripts();
        for (const QString& name : QDir(dir.path()).entryList({"*.log"}))
            QFile::remove(dir.file(name));
    }
}

TEST_F(FaultyBackend, AGoodStartListReplacesTheCache)
{
    writeCache();
    start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return log().contains("회원, 예약 Loading ... End !!"); }, 60000));
    QStringList expected;
    for (const StandinRecord& reservation : backend.shop().reservations)
        if (reservation.value("YN") == "Y" || reservation.value("YN") == "finish")
            expected.append(reservation.value("num"));
    EXPECT_EQ(cachedNumbers().size(), expected.size());
    EXPECT_FALSE(cachedNumbers().contains("9001"));
}

} // namespace
