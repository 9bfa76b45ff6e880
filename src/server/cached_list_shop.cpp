#include "server/cached_list_shop.h"

#include "core/jet_database.h"
#include "core/jet_exec.h"
#include "core/jet_failure_log.h"
#include "core/jet_sql.h"
#include "platform/program_folder.h"

#include <QSqlQuery>

#include <array>

namespace {

// The one shop a whole mark names; empty for a mark that is missing, empty or not one row.
QString markedShop(JetDatabase& db)
{
    QSqlQuery query(db.sql());
    if (!JetRun(query, JetSql("SELECT ShopID FROM 예약목록가게")) || !query.next())
        return {};
    const QString shop = query.value(0).toString();
    return query.next() ? QString() : shop;
}

} // namespace

bool MarkListShop(JetDatabase& db, const QString& module, const QString& procedure, const QString& shop)
{
    const std::array<JetSql, 3> statements{JetSql("CREATE TABLE IF NOT EXISTS 예약목록가게 (ShopID TEXT)"),
                                           JetSql("DELETE FROM 예약목록가게"),
                                           JetSql("INSERT INTO 예약목록가게 (ShopID) VALUES (?)", {shop})};
    for (const JetSql& statement : statements) {
        long none = 0;
        if (!JetExec(db, statement, none)) {
            LogSqlExecError(module, procedure, statement.display());
            return false;
        }
    }
    return true;
}

bool CacheHoldsListOf(const QString& shop)
{
    if (shop.isEmpty())
        return false;
    // Read once, without a wait or a message: a cache that cannot be read now is not known.
    JetDbPtr db;
    JetError failure;
    return JetOpenDBOnce(db, AppFile(QStringLiteral("VmrBooking.mdb")), failure) && markedShop(*db) == shop;
}
