/*
 * Starts, finds and ends the program folder's command-line downloader through the /proc file
 * system. A started process id counts only while /proc shows it running and running that file,
 * either as its executable or on its command line. A process found by name counts only when its
 * executable link resolves to that file. EndStrayDownloaders and WaitForDownloaderExit both poll
 * RunningDownloader: the first kills what it finds, the second only waits.
 */
#include "shell/patch_downloader.h"

#include "core/date_time.h"
#include "core/process_list.h"
#include "platform/program_folder.h"
#include "platform/program_launcher.h"
#include "shell/patch_download_timing.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

const QString kDownloader = QStringLiteral("wget.exe");

// Running, and not only a zombie waiting to be reaped.
bool processRunning(qint64 pid)
{
    // The state letter is the second character after the last ')' of the stat line: "123 (x) S …"
    // gives 'S'. A line with no ')' counts as 'X', and so does a pid of zero or less.
    QFile stat("/proc/" + QString::number(pid) + "/stat");
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    const char state = close >= 0 && close + 2 < line.size() ? line.at(close + 2) : 'X';
    return state != 'Z' && state != 'X';
}

bool isProgramFoldersDownloader(qint64 pid)
{
    // The executable link is resolved and compared as a file; an empty target, as for an
    // unreadable process, never matches.
    const QString target = QFile::symLinkTarget("/proc/" + QString::number(pid) + "/exe");
    return !target.isEmpty() && QFileInfo(target) == QFileInfo(AppFile(kDownloader));
}

// The process runs the program folder's downloader, directly or as the script of an interpreter;
// a process id that the system has given to another program since is not ours.
bool runsProgramFoldersDownloader(qint64 pid)
{
    if (isProgramFoldersDownloader(pid))
        return true;
    QFile cmdline("/proc/" + QString::number(pid) + "/cmdline");
    if (!cmdline.open(QIODevice::ReadOnly))
        return false;
    const QByteArray path = QFile::encodeName(AppFile(kDownloader));
    // The NUL-separated arguments must hold the encoded path exactly, as one whole argument.
    return cmdline.readAll().split('\0').contains(path);
}

} // namespace

bool HasDownloader()
{
    return QFile::exists(AppFile(kDownloader));
}

qint64 StartDownloader(const QString& address)
{
    return StartProgram(AppFile(kDownloader), {address}, AppPath());
}

qint64 RunningDownloader(qint64 startedPid)
{
    if (processRunning(startedPid) && runsProgramFoldersDownloader(startedPid))
        return startedPid;
    // A process found by name is checked by its executable only, not by its command line.
    const qint64 found = IsProcessExist(kDownloader);
    return found > 0 && isProgramFoldersDownloader(found) ? found : 0;
}

void EndStrayDownloaders(qint64 startedPid)
{
    const PatchDownloadTiming& timing = CurrentPatchDownloadTiming();
    // Misses need not be in a row: the third round that finds nothing returns, before its wait.
    int misses = 0;
    for (int round = 0; round < timing.strayRounds; ++round) {
        const qint64 pid = RunningDownloader(startedPid);
        if (pid > 0)
            KillProcess(pid);
        else if (++misses > 2)
            return;
        Delay(timing.waitInterval);
    }
}

void WaitForDownloaderExit(qint64 startedPid, int limitMs)
{
    const int start = GetTickCountMS();
    // A busy wait in 10 ms steps that lets no events run, bounded by the tick difference.
    while (RunningDownloader(startedPid) > 0 && GetTickCountMS() - start <= limitMs)
        QThread::msleep(10);
}
