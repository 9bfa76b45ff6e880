/*
 * Sorts SQLite result codes into those another try cannot mend and those that mean a damaged file,
 * and turns a QSqlError into a JetError that keeps only the primary code. JetAttempts counts the
 * failures of one call: retryAfter either asks the user whether to try again, or logs and gives
 * up, or logs, waits a random delay that grows with each failure, and tells the caller to run the
 * step again.
 */
#include "core/jet_attempts.h"

#include "core/converters.h"
#include "core/log.h"
#include "platform/message_box.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace {

// SQLite result codes.
enum : int {
    SqliteError = 1,
    SqlitePerm = 3,
    SqliteReadOnly = 8,
    SqliteIoErr = 10,
    SqliteCorrupt = 11,
    SqliteFull = kSqliteFull,
    SqliteCantOpen = 14,
    SqliteTooBig = 18,
    SqliteConstraint = 19,
    SqliteMismatch = 20,
    SqliteMisuse = 21,
    SqliteAuth = 23,
    SqliteRange = 25,
    SqliteNotADb = 26,
};

} // namespace

bool JetFailureIsFinal(int number)
{
    switch (number) {
    case SqliteError:
    case SqlitePerm:
    case SqliteReadOnly:
    case SqliteCorrupt:
    case SqliteFull:
    case SqliteCantOpen:
    case SqliteTooBig:
    case SqliteConstraint:
    case SqliteMismatch:
    case SqliteMisuse:
    case SqliteAuth:
    case SqliteRange:
    case SqliteNotADb:
        return true;
    default:
        // Unlisted positive codes, such as busy, locked and I/O errors, are tried again; a
        // negative number, which JetErrorOf gives when the native code is not numeric, ends the
        // call.
        return number < 0;
    }
}

bool JetFailureIsDamage(int number)
{
    return number == SqliteCorrupt || number == SqliteNotADb;
}

JetError JetErrorOf(const QSqlError& error)
{
    bool ok = false;
    int number = error.nativeErrorCode().toInt(&ok);
    if (!ok)
        number = -1;
    // Extended result codes carry the primary code in their low byte.
    if (number > 0)
        number &= 0xff;
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return {number, text};
}

JetAttempts::JetAttempts(const QString& procedure, const QString& target, int maxAttempts)
    : m_procedure(procedure), m_target(target), m_maxAttempts(maxAttempts)
{
}

int JetAttempts::waitMs(int failures)
{
    const double r = QRandomGenerator::global()->generateDouble();
    // With r = 0.5 the base is floor(13) = 13, so the first failure waits 26 ms and the second 52
    // ms; at the sixth, 13 * 64 = 832 is cut to 500.
    const double wait = std::floor(r * 20 + 3) * std::pow(2.0, failures);
    return static_cast<int>(std::min(wait, 500.0));
}

void JetAttempts::log(int step, const QString& tail) const
{
    WriteLog("e)" + m_procedure + "[" + QString::number(step) + "]" + m_target + tail);
}

bool JetAttempts::retryAfter(const JetError& error, int step)
{
    ++m_failures;
    const QString what = "(" + QString::number(error.number) + ") " + error.description;
    // This is checked before the final-failure and count checks, so while asking is on an I/O
    // error is neither logged nor limited.
    if (m_askWhenLost && error.number == SqliteIoErr)
        return MsgBox("서버 연결을 재시도 하시겠습니까?", MsgStyle::YesNo) == MsgResult::Yes;
    if (JetFailureIsFinal(error.number)) {
        log(step, ": " + what);
        return false;
    }
    // The logged count is one less than the failures: with maxAttempts 3, the third failure logs
    // "2 Tries DONE."
    const QString tries = QString::number(m_failures - 1);
    if (m_failures >= m_maxAttempts) {
        log(step, ":" + tries + " Tries DONE.");
        return false;
    }
    const int wait = waitMs(m_failures);
    log(step, ":" + tries + "/" + QString::number(wait) + " Tries/Waits" + "\r\n" + what);
    Delay(wait);
    return true;
}
