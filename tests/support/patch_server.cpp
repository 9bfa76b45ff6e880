/*
 * Runs a private MariaDB server for tests that need a patch database. The constructor lays out a
 * fresh data folder under m_dir, starts mariadbd on a free loopback port, waits until root can log
 * in over TCP, runs the schema file's statements, and points the VMR_PATCH_* variables at the
 * server. start, runTool, waitUntilReady and createSchema each set m_error and return false when
 * their step fails, so setEnvironment runs only after the whole chain has succeeded. The admin
 * connection m_admin stays open for exec, rows, clearTables and publish. PatchServerTest shares
 * one server across a suite and empties both patch tables before each test.
 */
#include "support/patch_server.h"

#include "support/loopback_port.h"
#include "support/scoped_env.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>

#include <unistd.h>

namespace {

// The three variables that setEnvironment sets, in the same order as its values: host with port,
// then user, then password.
const char* const kEnvironment[] = {"VMR_PATCH_HOST", "VMR_PATCH_USER", "VMR_PATCH_PASSWORD"};
const QString kUser = QStringLiteral("vmr_patch_test");
const QString kPassword = QStringLiteral("throwaway-pw");

// Only these four system folders are searched, not PATH. An empty result means the tool is
// missing, and start then fails with a hint.
QString findTool(const QString& name)
{
    return QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/bin", "/usr/local/sbin",
                                                 "/usr/local/bin"});
}

// When the tests run as root, both tools get --user=root, because mariadbd does not run as root
// without it. Otherwise no argument is added.
QStringList runAsArguments()
{
    return geteuid() == 0 ? QStringList{"--user=root"} : QStringList{};
}

// The statements of the schema file that the demo's patch server also runs; the account it creates
// is kUser with kPassword.
QStringList SchemaStatements()
{
    // VMR_PATCH_SCHEMA is a path fixed at build time. An unreadable file yields an empty list,
    // which createSchema reports as an error.
    QFile file(QStringLiteral(VMR_PATCH_SCHEMA));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList statements;
    QString statement;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        // Only lines that start with "--" at the first column are skipped. An indented comment
        // line stays part of the statement.
        if (line.startsWith("--"))
            continue;
        statement += line + "\n";
        // A statement ends at a line whose trimmed text ends in ';', and that semicolon is cut
        // off: "CREATE TABLE t (\n a INT\n);" becomes "CREATE TABLE t (\n a INT\n)". Text after
        // the last ';' is dropped.
        if (line.trimmed().endsWith(';')) {
            statements.append(statement.trimmed().chopped(1));
            statement.clear();
        }
    }
    return statements;
}

} // namespace

ThrowawayPatchServer::ThrowawayPatchServer()
{
    // The counter gives each server its own Qt connection name, so that two fixtures in one
    // process never use the same connection.
    static int serial = 0;
    m_adminName = "patch-fixture-admin-" + QString::number(++serial);
    // The variables are set only after a full start. After a failure they stay as they were, and
    // m_error says why.
    if (start())
        setEnvironment();
}

ThrowawayPatchServer::~ThrowawayPatchServer()
{
    // The connection is closed and the handle dropped before removeDatabase, so that no handle
    // still uses the name when it is removed.
    m_admin.close();
    m_admin = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_adminName);
    // The server gets 20 seconds to end after terminate; after that it is killed and given 5 more
    // seconds.
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(20000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
}

bool ThrowawayPatchServer::start()
{
    const QString daemon = findTool("mariadbd");
    const QString installer = findTool("mariadb-install-db");
    if (daemon.isEmpty() || installer.isEmpty()) {
        m_error = "mariadbd or mariadb-install-db not found: install the package mariadb-server "
                  "(scripts/setup.sh does)";
        return false;
    }
    // The data folder and the tmp folder both live under m_dir, beside the server's socket, pid
    // file and logs.
    const QString data = m_dir.path() + "/data";
    // A temporary folder of its own: servers of test programs running side by side never share one.
    const QString temporary = m_dir.path() + "/tmp";
    QDir().mkpath(temporary);
    // The normal root authentication lets waitUntilReady log in as root over TCP with no password.
    if (!runTool(installer, QStringList{"--no-defaults", "--datadir=" + data,
                                        "--tmpdir=" + temporary,
                                        "--auth-root-authentication-method=normal",
                                        "--skip-test-db", "--skip-name-resolve"}
                                + runAsArguments()))
        return false;
    // A port picked free may be taken by another test program before the server binds it: the
    // server then ends at once, and another port is tried.
    for (int attempt = 1;; ++attempt) {
        // Each attempt takes a new free port. The loop gives up after the third attempt.
        m_port = FreeLoopbackPort();
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        // The server's output goes to server.out. Its error log goes to server.err, which
        // waitUntilReady quotes when the server does not answer.
        m_server.setStandardOutputFile(m_dir.path() + "/server.out");
        m_server.start(daemon, QStringList{"--no-defaults", "--datadir=" + data,
                                           "--tmpdir=" + temporary,
                                           "--socket=" + m_dir.path() + "/server.sock",
                                           "--pid-file=" + m_dir.path() + "/server.pid",
                                           "--bind-address=127.0.0.1", "--port=" + QString::number(m_port),
                                           "--skip-name-resolve", "--innodb-buffer-pool-size=16M",
                                           "--log-error=" + m_dir.path() + "/server.err"}
                                   + runAsArguments());
        // This fails only when the process cannot be launched at all. Whether the server is ready
        // is left to waitUntilReady.
        if (!m_server.waitForStarted(10000)) {
            m_error = "mariadbd did not start: " + m_server.errorString();
            return false;
        }
        if (waitUntilReady())
            return createSchema();
        // A server that ended, for example because its port was taken, is retried. A server still
        // running after these 5 seconds failed some other way and is not retried.
        m_server.waitForFinished(5000);
        if (m_server.state() != QProcess::NotRunning || attempt == 3)
            return false;
        // The failed attempt's connection is dropped, so that waitUntilReady can add one under the
        // same name for the next port.
        m_admin = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_adminName);
    }
}

// The tool gets up to a minute. A timeout or a non-zero exit code makes the tool's merged output
// the error.
bool ThrowawayPatchServer::runTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        m_error = program + " failed: " + QString::fromLocal8Bit(tool.readAll());
        return false;
    }
    return true;
}

bool ThrowawayPatchServer::waitUntilReady()
{
    // Connects as root with no password, through the QMYSQL driver, under this object's own
    // connection name.
    m_admin = QSqlDatabase::addDatabase("QMYSQL", m_adminName);
    m_admin.setHostName("127.0.0.1");
    m_admin.setPort(m_port);
    m_admin.setUserName("root");
    // Beside the other test programs on a busy machine, a start once left half a minute without an
    // answer; its log says why when it gives up.
    const QDeadlineTimer deadline(120000);
    // Retries every 100 ms until the server accepts the login, its process ends, or two minutes
    // pass.
    while (!m_admin.open()) {
        if (deadline.hasExpired() || m_server.state() == QProcess::NotRunning) {
            QFile log(m_dir.path() + "/server.err");
            m_error = "mariadbd did not answer on port " + QString::number(m_port) + ": "
                      + m_admin.lastError().text()
                      + (log.open(QIODevice::ReadOnly) ? "\n" + QString::fromLocal8Bit(log.readAll().right(2000)) : QString());
            return false;
        }
        QThread::msleep(100);
    }
    return true;
}

// Runs the statements in file order and stops at the first one that fails, naming it in m_error.
// An empty list counts as a failure.
bool ThrowawayPatchServer::createSchema()
{
    const QStringList statements = SchemaStatements();
    if (statements.isEmpty()) {
        m_error = QStringLiteral("schema: no statements in " VMR_PATCH_SCHEMA);
        return false;
    }
    for (const QString& statement : statements) {
        if (!exec(statement)) {
            m_error = "schema: " + m_admin.lastError().text() + " in " + statement;
            return false;
        }
    }
    return true;
}

void ThrowawayPatchServer::setEnvironment()
{
    const QByteArray values[] = {"127.0.0.1:" + QByteArray::number(m_port), kUser.toUtf8(),
                                 kPassword.toUtf8()};
    // The ScopedEnv objects are kept in m_environment, so they live as long as the server.
    for (int i = 0; i < 3; ++i)
        m_environment.push_back(std::make_unique<ScopedEnv>(kEnvironment[i], values[i]));
}

void ThrowawayPatchServer::clearTables()
{
    // The results are not checked: a failed truncate leaves its rows in place without any error.
    exec("TRUNCATE TABLE mgmt.VMR_ZLM_PatchTB");
    exec("TRUNCATE TABLE mgmt.VMR_ZLM_PatchItemTB");
}

// Without values, the SQL runs as it is. With values, it is prepared and each value is bound to
// the next '?' in order. The result is false when preparing or running fails.
bool ThrowawayPatchServer::exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(m_admin);
    if (values.isEmpty())
        return query.exec(sql);
    if (!query.prepare(sql))
        return false;
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec();
}

// Each row comes back with all its columns in order. A failing query gives an empty list, just
// like a query with no rows.
QList<QVariantList> ThrowawayPatchServer::rows(const QString& sql)
{
    QList<QVariantList> result;
    QSqlQuery query(m_admin);
    if (!query.exec(sql))
        return result;
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row.append(query.value(i));
        result.append(row);
    }
    return result;
}

void ThrowawayPatchServer::publish(const QString& type, const QString& use, const QString& useDev,
                                   const QString& version, int size)
{
    // The five values are bound in column order, with size as an int.
    exec("INSERT INTO mgmt.VMR_ZLM_PatchTB (P_TYPE, P_USE, P_USE_DEV, P_VERSION, P_SIZE)"
         " VALUES (?, ?, ?, ?, ?)",
         {type, use, useDev, version, size});
}

// One server serves a whole suite: it is made in SetUpTestSuite and stopped in TearDownTestSuite.
std::unique_ptr<ThrowawayPatchServer> PatchServerTest::s_server;

void PatchServerTest::SetUpTestSuite()
{
    s_server = std::make_unique<ThrowawayPatchServer>();
}

void PatchServerTest::TearDownTestSuite()
{
    s_server.reset();
}

void PatchServerTest::SetUp()
{
    // When the server failed to start, each test fails at once with the server's error instead of
    // running.
    ASSERT_TRUE(s_server->started()) << s_server->error().toStdString();
    // Every test starts with both patch tables empty.
    s_server->clearTables();
}
