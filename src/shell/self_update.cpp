/*
 * Checks at start-up whether a newer build is published and then, by the stored patch state, opens
 * the download window, starts a downloaded build again, or records a failed upgrade. VMR_자동_업그레이드
 * resets the patch globals and asks for the published version. It stops when that query fails or
 * gives no version or size. Across runs in which the running version still differs, the stored
 * result moves from Success to Success2 to Error.
 */
#include "shell/self_update.h"

#include "core/converters.h"
#include "core/date_time.h"
#include "core/file_exists.h"
#include "core/let_events_in.h"
#include "core/log.h"
#include "platform/program_exit.h"
#include "platform/window_registry.h"
#include "shell/data_load_window.h"
#include "shell/patch_build.h"
#include "shell/patch_tables.h"
#include "shell/shell_globals.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString kPatchFile = QStringLiteral("VomariZLM_Last.EXE");

QList<int> versionParts(const QString& version)
{
    // An empty version gives no parts, so it compares below any other version. Each dot-separated
    // part is converted with ToLong.
    QList<int> parts;
    if (version.isEmpty())
        return parts;
    for (const QString& part : version.split('.'))
        parts.append(ToLong(part));
    return parts;
}

// The build was downloaded and started once, yet the old version runs: start it a second time.
void startDownloadedBuildAgain()
{
    // Success2 is written before the new start, so a later run that still finds the old version
    // records an error and does not start the build again.
    WritePatchResult(QStringLiteral("Success2"));
    gPatchFile = kPatchFile;
    if (!FileExists(PatchFilePath())) {
        MsgDebug2(PatchFilePath() + " 파일이 없어 업그레이드 없이 계속합니다.");
        return;
    }
    VMR_PutPatchHistory(QString(), QStringLiteral("S"));
    Delay(1000);
    // The program ends with code 0 and StartPatchBuild as its end step.
    EndProgram(0, StartPatchBuild);
}

void handleKnownBuild(const QString& result)
{
    // A running version equal to the published one means that build is in place: the stored result
    // is left as it is.
    if (gAppVersion == gPatchVersion)
        return;
    if (result == "Success") {
        startDownloadedBuildAgain();
    } else if (result == "Success2") {
        WritePatchResult(QStringLiteral("Error"));
        VMR_PutPatchHistory(QString(), QStringLiteral("E"));
    }
}

void openDownloadWindow()
{
    // The login window is unloaded and pending events run before the modal download window opens,
    // with update type 0.
    if (IsFormLoaded(QStringLiteral("frmLogin")))
        UnloadForm(QStringLiteral("frmLogin"));
    LetEventsIn();
    gPatchFile = kPatchFile;
    frmDataLoad& window = Form<frmDataLoad>();
    window.m_FirstActivated = true;
    window.m_DataLoadUpdateType = 0;
    ShowFormModal(window);
}

} // namespace

QString GetAppVersion()
{
    return QString::number(VMR_VERSION_MAJOR) + "." + QString::number(VMR_VERSION_MINOR) + ".0."
           + QString::number(VMR_VERSION_REVISION);
}

int VersionCompare(const QString& a, const QString& b)
{
    const QList<int> left = versionParts(a);
    const QList<int> right = versionParts(b);
    const auto order = std::lexicographical_compare_three_way(left.begin(), left.end(),
                                                              right.begin(), right.end());
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

bool VMR_자동_업그레이드()
{
    gPatchType = QStringLiteral("A");
    gPatchVersion.clear();
    gPatchSize = 0;
    gAppVersion = GetAppVersion();
    // Every path returns true; a failed query only skips the update.
    if (!VMR_GetPatchVersion() || gPatchVersion.isEmpty() || gPatchSize <= 0)
        return true;
    const PatchState state = ReadPatchState();
    // A version already tried is never downloaded again here. Another version is downloaded only
    // when it is newer than the running one.
    if (state.version == gPatchVersion)
        handleKnownBuild(state.result);
    else if (VersionCompare(gPatchVersion, gAppVersion) == 1)
        openDownloadWindow();
    return true;
}
