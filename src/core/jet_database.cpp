/*
 * Opens SQLite files as JetDatabase handles, each on a new, uniquely named Qt connection that
 * takes the busy timeout and page limit from two globals at the moment it opens. JetOpenDB checks
 * that the file exists and then repeats openConnection under JetAttempts, checking the file again
 * after each failure, so that a vanished file is reported to the user rather than retried.
 * JetOpenDBOnce makes a single quiet attempt. Transactions go through the handle's connection; the
 * commit runs through JetExec so that it is retried.
 */
#include "core/jet_database.h"

#include "core/jet_attempts.h"
#include "core/jet_connection.h"
#include "core/jet_exec.h"
#include "core/log.h"
#include "platform/message_box.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QUrl>

#include <atomic>

namespace {

// Both values are read only when a connection opens, so a change affects only the connections
// opened after it.
int g_busyTimeoutMs = 200;
int g_maxPageCount = 0;

QString nextConnectionName()
{
    // The atomic counter gives each connection its own name, so no two share an entry in Qt's list
    // of connections; the first name is "vmr_jet_1".
    static std::atomic<int> counter{0};
    return QStringLiteral("vmr_jet_%1").arg(++counter);
}

// Opens without creating: "mode=rw" makes SQLite refuse a missing file. A file that another
// program holds locked is waited for up to the busy timeout, on every statement of the connection.
std::shared_ptr<JetConnection> openConnection(const QString& path, JetError& error)
{
    const QString name = nextConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        // The options are set before open() below, which is the point at which the driver applies
        // them.
        db.setConnectOptions("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=" + QString::number(g_busyTimeoutMs));
        db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + "?mode=rw");
    }
    auto connection = std::make_shared<JetConnection>(name, path);
    QSqlDatabase db = connection->sql();
    if (!db.open()) {
        error = JetErrorOf(db.lastError());
        return nullptr;
    }
    // SQLite reads the file only when asked: a file that is no database fails here.
    QSqlQuery probe(db);
    if (!probe.exec("SELECT count(*) FROM sqlite_master")) {
        error = JetErrorOf(probe.lastError());
        return nullptr;
    }
    if (g_maxPageCount > 0 && !probe.exec("PRAGMA max_page_count = " + QString::number(g_maxPageCount))) {
        error = JetErrorOf(probe.lastError());
        return nullptr;
    }
    return connection;
}

JetError missingFile(const QString& path)
{
    return {kJetMissingFile, QStringLiteral("파일이 없습니다: ") + path};
}

bool reportMissingFile(const QString& path, JetError* failure)
{
    if (failure)
        *failure = missingFile(path);
    MsgBox("데이터베이스 '" + path + "'에 접근할 수 없습니다." + "파일이 없거나, 네트웍이 끊긴 상태입니다.",
           MsgStyle::OkOnly);
    WriteLog("e))JetOpenDB[1/]" + path + " 파일을 열 수 없어 Open Function 종료......");
    return false;
}

} // namespace

JetDatabase::JetDatabase(std::shared_ptr<JetConnection> connection)
    : m_connection(std::move(connection))
{
}

JetDatabase::~JetDatabase() = default;

QString JetDatabase::path() const
{
    return m_connection->path();
}

QSqlDatabase JetDatabase::sql() const
{
    return m_connection->sql();
}

bool JetDatabase::BeginTrans()
{
    return sql().transaction();
}

// A commit that meets a busy file is tried again like any statement (JetExec); until it ends the
// transaction stays open.
bool JetDatabase::CommitTrans()
{
    long rows = 0;
    // The row count is not used; only the success of the statement matters.
    return JetExec(*this, "COMMIT", rows);
}

bool JetDatabase::Rollback()
{
    // Unlike the commit, a rollback goes straight to Qt and is not retried.
    return sql().rollback();
}

int JetBusyTimeoutMs()
{
    return g_busyTimeoutMs;
}

void SetJetBusyTimeoutMs(int ms)
{
    g_busyTimeoutMs = ms;
}

bool JetOpenDBOnce(JetDbPtr& db, const QString& path, JetError& failure)
{
    // A missing file here fails quietly, with no message and no log entry.
    if (!QFileInfo(path).isFile()) {
        failure = missingFile(path);
        return false;
    }
    auto connection = openConnection(path, failure);
    if (!connection)
        return false;
    db = std::make_unique<JetDatabase>(std::move(connection));
    return true;
}

bool JetOpenDB(JetDbPtr& db, const QString& path, JetError* failure)
{
    // A missing file is caught before the first try, so it never uses up one of the three
    // attempts.
    if (!QFileInfo(path).isFile())
        return reportMissingFile(path, failure);
    JetAttempts attempts("JetOpenDB", path, 3);
    for (;;) {
        JetError error;
        if (auto connection = openConnection(path, error)) {
            db = std::make_unique<JetDatabase>(std::move(connection));
            return true;
        }
        // The file is checked again after a failed open, so a share lost between the checks gets
        // the message instead of more tries.
        if (!QFileInfo(path).isFile())
            return reportMissingFile(path, failure);
        // Step 2 labels these entries in the log; when retryAfter gives up, the last error is
        // passed out and db stays unchanged.
        if (!attempts.retryAfter(error, 2)) {
            if (failure)
                *failure = error;
            return false;
        }
    }
}

int JetMaxPageCount()
{
    return g_maxPageCount;
}

void SetJetMaxPageCount(int pages)
{
    g_maxPageCount = pages;
}
