/*
 * Finds the template databases in VMR_BUILT_PROGRAM_DIR, copies them into a test's program folder,
 * and reads the reservation numbers back from the copied booking cache.
 */
#include "support/template_databases.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

QString BuiltTemplate(const QString& name)
{
    return QStringLiteral(VMR_BUILT_PROGRAM_DIR) + "/" + name;
}

bool CopyTemplate(const TempProgramDir& dir, const QString& templateName, const QString& as)
{
    // QFile::copy does not overwrite an existing file, so any earlier file of that name is removed
    // first.
    QFile::remove(dir.file(as));
    return QFile::copy(BuiltTemplate(templateName), dir.file(as));
}

QStringList CachedReservationNumbers(const TempProgramDir& dir)
{
    const QString connection = QStringLiteral("cached_reservation_numbers");
    QStringList numbers;
    {
        // The handle lives only inside this block, so it is gone before removeDatabase. A file
        // that cannot be opened, or a query that fails, gives an empty list.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
        db.setDatabaseName(dir.file("VmrBooking.mdb"));
        if (db.open()) {
            QSqlQuery query("SELECT NUM FROM 예약 ORDER BY NUM", db);
            while (query.next())
                numbers.append(query.value(0).toString());
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return numbers;
}
