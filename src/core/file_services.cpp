#include "core/file_services.h"

#include "core/date_time.h"
#include "core/log.h"
#include "platform/message_box.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr int kFileNotFound = 2;
constexpr int kAccessDenied = 5;
constexpr int kDiskFull = 112;
constexpr int kMostFoldersPerCall = 12;

void logMakeDirectoryError(const QString& path, int step, int number, const QString& description)
{
    WriteLog("e)lib_File->MakeDirectory(strPathName:=" + path + ")[" + QString::number(step) + "]("
             + QString::number(number) + ")" + description);
}

// A copy that the disk has no room for says so to the user and in the main log, so that a file
// missing afterwards is not taken for a network failure.
int reportFullDisk(const QString& to)
{
    const QString text = "디스크 공간이 부족하여 '" + to + "' 파일을 만들 수 없습니다.";
    WriteLog("e)lib_File->ShellFileCopy " + text);
    MsgBox(text, MsgStyle::OkOnly | MsgStyle::Critical);
    return kDiskFull;
}

// Whether the system's error number of a failed write says that the disk (or the user's share of
// it) has no room left.
bool meansFullDisk(int number)
{
    return number == ENOSPC || number == EDQUOT;
}

// Writes every byte to the open file; 0, or the system's error number of the write that failed,
// taken at once, before anything else can change it.
int writeAll(int handle, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t written = ::write(handle, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR)
            return errno;
        bytes = bytes.sliced(std::max<ssize_t>(written, 0));
    }
    return 0;
}

// Copies the rest of the source to the open file and onto the disk, where some file systems only
// then find that they have no room; 0, the system's error number of the write or flush that
// failed, or -1 when the source could not be read.
int copyOnto(QFile& source, int handle)
{
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty())
            return -1;
        if (const int failure = writeAll(handle, chunk))
            return failure;
    }
    return ::fsync(handle) == 0 ? 0 : errno;
}

} // namespace

int ShellFileCopy(const QString& from, const QString& to)
{
    QFile source(from);
    if (!QFileInfo(from).isFile() || !source.open(QIODevice::ReadOnly))
        return kFileNotFound;
    // Written straight to the file's handle, past Qt, so that a failed write leaves the system's
    // error number, which alone says whether the disk is full.
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return kAccessDenied;
    if (const int failure = copyOnto(source, target.handle())) {
        target.cancelWriting();
        return meansFullDisk(failure) ? reportFullDisk(to) : kAccessDenied;
    }
    return target.commit() ? 0 : kAccessDenied;
}

bool ReplaceFile(const QString& from, const QString& to, QString* failure)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (failure)
        *failure = QString::fromLocal8Bit(std::strerror(errno)) + ": '" + from + "' -> '" + to + "'";
    return false;
}

int SyncFile(const QString& path)
{
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return errno;
    const int failure = ::fdatasync(handle) == 0 ? 0 : errno;
    ::close(handle);
    return failure;
}

bool FolderExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString MakeDirectory(QString& strPathName)
{
    qsizetype position = strPathName.startsWith('/') ? 1 : 0;
    if (!strPathName.endsWith('/'))
        strPathName += '/';
    int created = 0;
    while (!FolderExists(strPathName.chopped(1))) {
        const qsizetype slash = strPathName.indexOf('/', position);
        if (slash < 0) {
            logMakeDirectoryError(strPathName, 4, kFileNotFound, "Path not found");
            return QString();
        }
        const QString folder = strPathName.left(slash);
        if (!FolderExists(folder)) {
            if (!QDir().mkdir(folder)) {
                logMakeDirectoryError(strPathName, 4, errno, QString::fromLocal8Bit(std::strerror(errno)));
                return QString();
            }
            if (++created == kMostFoldersPerCall)
                return QString();
            Delay(500);
        }
        position = slash + 1;
    }
    return QString();
}

int GetFileSize(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(info.size());
}
