#pragma once

#include "core/jet_attempts.h"
#include "server/call_log_row.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>

class JetDatabase;

// The call log: table cid of "VmrCID.mdb" in the program folder, one row per incoming call. Every
// write goes through its one writer (call_backlog.h).

QString CallLogPath();

// The statements of the writer, one try each on an open handle. Each text is cut to the size its
// field declares (side table vmr_fields: Tel 20, SeqNO 30, Status 10).
// Adds the row of one call: time_modified, rDate, rTime, ch, Tel, S_ID 0, SeqNO, cid_kind and,
// when it has one, Status; id is the new row's cid_id.
bool InsertCallRow(JetDatabase& db, const CallLogRow& call, qint64& id, JetError& failure);
// The texts as the log stores them: each cut to the size the file declares for its field (side
// table vmr_fields), which is read once per field from the open handle.
class CallLogFieldSizes
{
public:
    explicit CallLogFieldSizes(JetDatabase& db);
    QString stored(const QString& field, const QString& text);

private:
    JetDatabase& m_db;
    QHash<QString, std::optional<int>> m_sizes;
};
// Sets the status word of the newest call with that identifier while it has none; changed is the
// call as it now is, when it changed.
bool UpdateCallStatus(JetDatabase& db, const QString& seqNo, const QString& word,
                      std::optional<CallLogRow>& changed, JetError& failure);
// Sets the status word (as the log stores it) of the row while it has none: a busy mark, or the
// status of a kept call whose row is written already; changed when it had none.
bool SetCallRowStatus(JetDatabase& db, qint64 id, const QString& word, bool& changed, JetError& failure);

// One incoming call in the call log: its row written, or, when the log cannot take it (or still
// holds earlier calls back), held with a provisional number and written later in order.
struct RecordedCall {
    CallLogRow row;
    bool written = false;
    // Calls held back earlier whose rows were written first.
    int heldWritten = 0;
};
RecordedCall RecordCall(const QDate& day, qint32 ch, const QString& tel, const QString& seqNo, qint32 kind);

// Sets the status word of the call with that identifier while it has none; of several calls with
// the identifier the newest counts, also a held call. Failed (with the engine's error) when the
// log refuses the change for good; a change the log cannot take yet is held and written later
// (Done). changed is the call as it now is, when it changed.
struct CallStatusResult {
    enum Outcome { Done, Failed } outcome = Done;
    int number = 0;
    QString description;
    std::optional<CallLogRow> changed;
    // Calls held back earlier whose rows were written first.
    int heldWritten = 0;
};
CallStatusResult SetCallStatus(const QString& seqNo, const QString& word);
