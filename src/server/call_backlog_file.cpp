#include "server/call_backlog_file.h"

#include "core/log.h"
#include "platform/program_folder.h"
#include "server/held_call_lines.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <optional>

namespace {

// The bytes of a whole file that the main log shows.
constexpr qsizetype kShownBytes = 32;

QString heldCallsPath()
{
    return AppFile(QStringLiteral("VmrCID.held"));
}

// Bytes as the main log can hold them: a size and the bytes, printable ASCII as it is, every other
// byte (a NUL, a line break, a part of a Korean letter) and the backslash as \xNN; only the first
// `shown` bytes when it is given.
QString describedBytes(const QByteArray& bytes, std::optional<qsizetype> shown = std::nullopt)
{
    QString text;
    for (const char byte : bytes.left(shown.value_or(bytes.size()))) {
        const auto value = static_cast<unsigned char>(byte);
        if (value >= 0x20 && value < 0x7f && byte != '\\')
            text += QChar(value);
        else
            text += QStringLiteral("\\x%1").arg(value, 2, 16, QLatin1Char('0'));
    }
    return "크기:=" + QString::number(bytes.size()) + ", 앞부분:=" + text + (shown && bytes.size() > *shown ? "..." : "");
}

// Why the lines could not be written whole: a full disk when the folder has less room than they
// need, else what the file reported.
QString writeFailure(const QSaveFile& file, qsizetype needed)
{
    const QStorageInfo disk(QFileInfo(file.fileName()).absolutePath());
    if (disk.isValid() && disk.bytesAvailable() < needed)
        return "디스크 공간 부족 (" + file.errorString() + ")";
    return "파일을 끝까지 쓰지 못함 (" + file.errorString() + ")";
}

// Writes the bytes to a new file that takes the name only once it holds every one of them (a full
// disk may fail only the flush of the buffered bytes): a file there before stays until then. False
// with the cause when it cannot.
bool saveWhole(const QString& path, const QByteArray& text, QString& whyNot)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        // A folder that has taken the name keeps the new file from taking it.
        whyNot = (QFileInfo(path).isDir() ? "파일 이름을 바꿀 수 없음 (" : "폴더에 쓸 수 없음 (") + file.errorString() + ")";
        return false;
    }
    if (file.write(text) != text.size() || !file.flush() || file.size() != text.size()) {
        whyNot = writeFailure(file, text.size());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        whyNot = file.error() == QFileDevice::RenameError ? "파일 이름을 바꿀 수 없음 (" + file.errorString() + ")"
                                                          : writeFailure(file, text.size());
        return false;
    }
    return true;
}

// The name beside the file for what could not be read: "VmrCID.held.unread", or when that is taken
// "VmrCID.held.unread2", "…3" and so on; or the one that holds these very bytes already, so that
// the same lines kept twice (a start ended before the file's rewrite) take one file.
QString asideName(const std::optional<QByteArray>& bytes = std::nullopt)
{
    const QString unread = heldCallsPath() + ".unread";
    QString aside = unread;
    for (int n = 2; QFileInfo::exists(aside); ++n) {
        QFile taken(aside);
        if (bytes && QFileInfo(aside).isFile() && taken.open(QIODevice::ReadOnly) && taken.readAll() == *bytes)
            break;
        aside = unread + QString::number(n);
    }
    return aside;
}

// The lines that could not be read, each named whole in the main log, kept beside the file before
// it is rewritten without them. False (logged) when they cannot be kept.
bool keepUnreadLines(const QList<QByteArray>& unread)
{
    QByteArray text;
    for (const QByteArray& line : unread) {
        WriteLog("통화 기록 보류분 읽기 실패 ... " + describedBytes(line));
        text += line + "\n";
    }
    const QString aside = asideName(text);
    QString whyNot;
    if (!saveWhole(aside, text, whyNot)) {
        WriteLog("읽지 못한 통화 기록 보류분 보관 실패 ... " + aside + ", 원인:=" + whyNot);
        return false;
    }
    WriteLog("읽지 못한 통화 기록 보류분 파일 보관 ... " + heldCallsPath() + ", 새 이름:=" + aside);
    return true;
}

} // namespace

bool SaveHeldCallsFile(const QList<CallLogWrite>& writes, QString& whyNot)
{
    QByteArray text;
    for (const CallLogWrite& write : writes)
        text += HeldCallLine(write);
    return saveWhole(heldCallsPath(), text, whyNot);
}

std::optional<QList<CallLogWrite>> ReadHeldCallsFile()
{
    QFile file(heldCallsPath());
    if (!file.exists())
        return std::nullopt;
    QByteArray text;
    if (file.open(QIODevice::ReadOnly))
        text = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        WriteLog("통화 기록 보류분 파일 읽기 실패 ... " + file.fileName() + ", 원인:=" + file.errorString());
        return std::nullopt;
    }
    const HeldCallLines lines = ReadHeldCallLines(text);
    // Nothing in it is a kept write: not this program's file, or a broken one. It stays for a person.
    if (lines.writes.isEmpty() && !lines.unread.isEmpty()) {
        WriteLog("통화 기록 보류분 파일 읽기 실패 ... " + file.fileName() + ", " + describedBytes(text, kShownBytes));
        return std::nullopt;
    }
    if (!lines.unread.isEmpty() && !keepUnreadLines(lines.unread))
        return std::nullopt;
    return lines.writes;
}

bool HeldCallsFileExists()
{
    return QFileInfo::exists(heldCallsPath());
}

bool SetUnreadHeldCallsFileAside()
{
    QFile file(heldCallsPath());
    if (!file.exists())
        return true;
    const QString aside = asideName();
    if (!file.rename(aside)) {
        WriteLog("통화 기록 보류분 파일 이름 변경 실패 ... " + heldCallsPath() + ", 원인:=" + file.errorString());
        return false;
    }
    WriteLog("읽지 못한 통화 기록 보류분 파일 보관 ... " + heldCallsPath() + ", 새 이름:=" + aside);
    return true;
}

void RemoveHeldCallsFile()
{
    QFile file(heldCallsPath());
    if (file.exists() && !file.remove())
        WriteLog("통화 기록 보류분 파일 삭제 실패 ... " + file.fileName() + ", 원인:=" + file.errorString());
}
