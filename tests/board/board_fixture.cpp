/*
 * Builds and tears down the board tests' world. The constructor points the config and skin at a
 * temporary program folder and copies in the built skin and the template databases. It also fixes
 * the globals for the screen scale, the shop hours, the default length, the scale kind and the
 * four tables. Helpers open the board and wait for its background list, and write bookings both
 * into the Standin shop and into the cache database through one-off SQLite connections. The
 * destructor unloads the forms and resets the shared globals for the next test.
 */
#include "board/board_fixture.h"

#include "board/board_globals.h"
#include "core/screen_values.h"
#include "core/settings.h"
#include "platform/window_registry.h"
#include "server/server_globals.h"
#include "server/unknown_saves.h"
#include "support/log_entries.h"
#include "support/template_databases.h"

#include <QCoreApplication>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

void CopySkinWithout(const QString& target, const QStringList& left)
{
    const QString built = QStringLiteral(VMR_BUILT_SKIN_DIR);
    QDir().mkpath(target);
    // Only plain files at the top level are copied, and every name in `left` is skipped.
    for (const QString& name : QDir(built).entryList(QDir::Files))
        if (!left.contains(name))
            QFile::copy(built + "/" + name, target + "/" + name);
}

BoardTest::BoardTest()
{
    gIniFrshop.setFileName(program.file("Frshop.cfg"));
    gSkinPath = program.file("skin");
    CopySkinWithout(gSkinPath, {});
    EXPECT_TRUE(CopyTemplate(program, "VmrBooking.0.mdb", "VmrBooking.mdb"));
    EXPECT_TRUE(CopyTemplate(program, "VmrCID.mdb", "VmrCID.mdb"));
    // Every scale is 15 twips per pixel, so the 1022 × 654 pixel client area is 15330 × 9810
    // twips.
    gTwipsX = gTwipsY = gTwipsX2 = gTwipsY2 = 15;
    gMDIClientW = 1022 * 15;
    gMDIClientH = 654 * 15;
    gSchHour = {9, 22};
    gRequireTime = 60;
    gSchScaleKind = 1;
    setTables({"A1", "A2", "B1", "B2"});
}

BoardTest::~BoardTest()
{
    const QStringList names = LoadedFormNames();
    // Forms are unloaded in the reverse of LoadedFormNames' order.
    for (auto it = names.crbegin(); it != names.crend(); ++it)
        UnloadForm(*it);
    // The deleteLater calls queued by the unloads run here, before the globals they may use are
    // reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    gIniFrshop.setFileName(QString());
    gSeat.clear();
    gSeatCount = 0;
    ForgetUnknownSaves();
}

frmB예약관리& BoardTest::load()
{
    return Form<frmB예약관리>();
}

frmB예약관리& BoardTest::open()
{
    frmB예약관리& board = Form<frmB예약관리>();
    board.m_FirstActivated = true;
    ShowFormModeless(board);
    QCoreApplication::processEvents();
    // The first list comes in the background.
    awaitTheBoardsList();
    return board;
}

void BoardTest::awaitTheBoardsList()
{
    const frmB예약관리& board = Form<frmB예약관리>();
    // The wait lasts up to 10 s; a non-empty status line means the list came or failed.
    EXPECT_TRUE(QTest::qWaitFor([&board] { return !board.lb건수->text().isEmpty(); }, 10000));
}

void BoardTest::hideTable(const QString& file, const QString& table) const
{
    // A fresh connection name keeps this connection apart from any other. The database handle
    // lives in the inner block, so it is gone before removeDatabase.
    const QString connection = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
        db.setDatabaseName(program.file(file));
        EXPECT_TRUE(db.open());
        EXPECT_TRUE(QSqlQuery(db).exec("ALTER TABLE " + table + " RENAME TO " + table + "_hidden"));
    }
    QSqlDatabase::removeDatabase(connection);
}

void BoardTest::setTables(const QStringList& names) const
{
    gSeat.clear();
    for (const QString& name : names)
        gSeat.append({QString::number(gSeat.size() + 1), name, QString()});
    gSeatCount = int(gSeat.size());
}

namespace {

// The backend's record of a cached booking; the party code's counts under their fields.
StandinRecord backendBooking(const QString& start, const QString& end, const QString& booker, const QString& seats,
                             int number, const QString& group, const QString& party)
{
    // Each party letter maps to a persontype scheme and the field that holds its count.
    static const QHash<QString, std::pair<QString, QString>> counts{
        {"T", {"0", "totalcount"}}, {"M", {"1", "sexmale"}}, {"F", {"1", "sexfemale"}},
        {"B", {"2", "big"}},        {"S", {"2", "small"}}};
    // For example, a start of "2024-05-07 18:30" gives regdatess "2024-05-07" and regdatess3
    // "18:30".
    StandinRecord record{{"num", QString::number(number)}, {"YN", "Y"},          {"regdatess", start.left(10)},
                         {"regdatess3", start.mid(11, 5)}, {"finishscheduleTime", end}, {"phone", "01098765432"},
                         {"requestname", booker},          {"requestoz", group},   {"table", seats},
                         {"memo", "창가 자리"}};
    const QStringList items = party.split(';');
    // The code is read in pairs: "M;3;F;2" gives sexmale 3 and sexfemale 2, with persontype "1".
    // The last pair's scheme wins, and an odd trailing item is ignored.
    for (qsizetype k = 0; k + 1 < items.size(); k += 2) {
        const auto [scheme, field] = counts.value(items[k]);
        record.insert("persontype", scheme);
        record.insert(field, items[k + 1]);
    }
    return record;
}

} // namespace

void BoardTest::addBooking(const QString& start, const QString& end, const QString& booker, const QString& seats,
                           int number, const QString& group, const QString& party, int guests)
{
    // A number of 0 or below keeps the booking in the cache alone.
    if (number > 0)
        backend.shop().reservations.append(backendBooking(start, end, booker, seats, number, group, party));
    const QString connection = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
        db.setDatabaseName(program.file("VmrBooking.mdb"));
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        // The party code goes into 인원 and the guest count into 인원N.
        query.prepare("INSERT INTO 예약 (NUM, 방문일, cPhoneT, 예약일시, 종료일시, 예약자, 모임명, 좌석, 인원, 인원N, 요청사항)"
                      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const QVariant& value : QVariantList{number, start.left(10), "01098765432", start, end, booker, group,
                                                  seats, party, guests, "창가 자리"})
            query.addBindValue(value);
        EXPECT_TRUE(query.exec());
    }
    QSqlDatabase::removeDatabase(connection);
}

QStringList BoardTest::log() const
{
    return LogEntries();
}
