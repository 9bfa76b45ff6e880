/*
 * Helpers for the reservation-cache tests. SetUp copies the empty template into the program folder
 * as the cache and marks it as the list of the shop. rows and exec open that same file through a
 * short-lived SQLite connection to read it or change it. The free functions build the text of the
 * backend's list answer.
 */
#include "cache_fixture.h"

#include "core/jet_database.h"
#include "core/login_values.h"
#include "server/cached_list_shop.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The handle lives in the inner block because removeDatabase must run only after every
// QSqlDatabase copy is gone; otherwise the connection would still be in use.
template <typename Work>
void onCache(const QString& path, Work work)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "cache_fixture");
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase("cache_fixture");
}

} // namespace

void CacheTest::SetUp()
{
    // ASSERT in SetUp ends the test before its body runs if any step fails.
    ASSERT_TRUE(CopyTemplate(dir, "VmrBooking.0.mdb", "VmrBooking.mdb"));
    JetDbPtr db;
    ASSERT_TRUE(JetOpenDB(db, dir.file("VmrBooking.mdb")));
    ASSERT_TRUE(MarkListShop(*db, "CacheTest", "SetUp", gShopID));
}

QStringList CacheTest::rows(const QString& columns, const QString& orderBy) const
{
    QStringList result;
    onCache(dir.file("VmrBooking.mdb"), [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec("SELECT " + columns + " FROM 예약 ORDER BY " + orderBy));
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values.append(query.value(i).isNull() ? "-" : query.value(i).toString());
            result.append(values.join("|"));
        }
    });
    return result;
}

void CacheTest::exec(const QStringList& statements) const
{
    onCache(dir.file("VmrBooking.mdb"), [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        for (const QString& statement : statements)
            EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
    });
}

QString ListRecord(const QList<std::pair<QString, QString>>& fields)
{
    QString record;
    for (const auto& [name, value] : fields)
        record += " " + name + "[" + value + "]" + name + " ";
    return record;
}

QString ListAnswer(const QStringList& records)
{
    // The head gives the record count as allcount and a fixed scount of "0". Two records give "
    // allcount[2]allcount  scount[0]scount ", followed by each record with "<menubrrs>" in front.
    QString answer = ListRecord({{"allcount", QString::number(records.size())}, {"scount", "0"}});
    for (const QString& record : records)
        answer += "<menubrrs>" + record;
    return answer;
}

QString PartyBlockOf(const QString& scheme, const QList<std::pair<QString, int>>& counts)
{
    QString block = "<persontype>" + scheme + "</persontype>";
    for (const auto& [tag, count] : counts)
        block += "<" + tag + ">" + QString::number(count) + "</" + tag + ">";
    return block;
}
