/*
 * Shared setup for caller-ID tests. It points settings at a temporary program folder, and resets
 * the caller-ID globals, services and call log state both before and after each test. Helpers read
 * the main log, or the part after a marker, and read the day's error log. startServices sets
 * credentials, restarts the services and waits up to five seconds for the chosen connections to
 * report ready.
 */
#include "callerid/callerid_fixture.h"

#include "callerid/caller_id_values.h"
#include "callerid/service_control.h"
#include "core/log.h"
#include "core/screen_values.h"
#include "core/settings.h"
#include "platform/window_registry.h"
#include "server/call_backlog.h"
#include "support/log_entries.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QDate>
#include <QTest>

#include <algorithm>

// Auto-login flags go back to true while everything else is emptied or zeroed, so a test starts
// from the same defaults whatever the last one set.
void ClearCallerIdValues()
{
    gCIDUseKT = false;
    gCIDUseLG = false;
    gCIDktID.clear();
    gCIDktPW.clear();
    gCIDktAutoLogin = true;
    gCIDlgAutoLogin = true;
    for (std::array<QString, 4>* values : {&gCIDlgID, &gCIDlgPW, &gCIDlgIP, &gCIDlgStatus})
        values->fill(QString());
    gCIDktStatus.clear();
    gCIDlgJobKind = 0;
}

CallerIdTest::CallerIdTest()
{
    gIniFrshop.setFileName(program.file("Frshop.cfg"));
    gSkinPath = program.file("skin");
    ClearCallerIdValues();
    ResetCallerIdServices();
    ForgetCallLogState();
}

CallerIdTest::~CallerIdTest()
{
    // Forms are unloaded newest first. Message boxes still open are closed before deferred deletes
    // are flushed, and services are reset before the globals they read are cleared.
    const QStringList names = LoadedFormNames();
    for (auto it = names.crbegin(); it != names.crend(); ++it)
        UnloadForm(*it);
    // A notice staff were told in (a box shown once its code stepped back) is closed as staff close it.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(widget))
            widget->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ResetCallerIdServices();
    ClearCallerIdValues();
    ForgetCallLogState();
    gIniFrshop.setFileName(QString());
}

QStringList CallerIdTest::mainLog()
{
    return LogEntries();
}

QStringList CallerIdTest::mainLogAfter(const QString& marker)
{
    const QStringList entries = LogEntries();
    // The last occurrence of the marker is used, and the marker itself is kept. An empty marker
    // returns the whole log; a marker not found returns an empty list.
    const qsizetype start = marker.isEmpty() ? 0 : entries.lastIndexOf(marker);
    return start < 0 ? QStringList() : entries.mid(start);
}

QString CallerIdTest::errorLog() const
{
    return program.read(QDate::currentDate().toString("yyMMdd") + "_ErrorLog.log");
}

// Only the given LG lines get credentials. The wait succeeds once KT, if used, reports 로그인 and
// every listed line reports 접속 완료. An empty list counts as ready.
bool CallerIdTest::startServices(bool kt, const QList<int>& lines)
{
    gCIDUseKT = kt;
    gCIDUseLG = !lines.isEmpty();
    gCIDktID = this->kt().id;
    gCIDktPW = this->kt().pw;
    for (int line : lines) {
        gCIDlgID[line] = lg(line).id;
        gCIDlgPW[line] = lg(line).pw;
    }
    CID_ReStart();
    return waitFor([kt, lines] {
        return (!kt || gCIDktStatus == "로그인")
               && std::all_of(lines.begin(), lines.end(), [](int line) { return gCIDlgStatus[line] == "접속 완료"; });
    });
}

bool CallerIdTest::waitFor(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 5000);
}
