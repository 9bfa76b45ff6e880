#include "server/call_backlog_file.h"

#include "core/log.h"
#include "platform/program_folder.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStorageInfo>

namespace {

const QStringList kKinds{QStringLiteral("call"), QStringLiteral("status"), QStringLiteral("busy")};

QString heldCallsPath()
{
    return AppFile(QStringLiteral("VmrCID.held"));
}

QByteArray lineOf(const CallLogWrite& write)
{
    const CallLogRow& call = write.call;
    const QJsonObject object{
        {QStringLiteral("write"), kKinds[write.kind]},
        {QStringLiteral("cid_id"), write.kind == CallLogWrite::NewCall ? 0 : call.id},
        {QStringLiteral("rDate"), call.day},
        {QStringLiteral("rTime"), call.time},
        {QStringLiteral("time_modified"), call.modified},
        {QStringLiteral("ch"), call.ch},
        {QStringLiteral("Tel"), call.tel},
        {QStringLiteral("SeqNO"), call.seqNo},
        {QStringLiteral("cid_kind"), call.kind},
        {QStringLiteral("Status"), call.status},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + "\n";
}

bool writeOf(const QByteArray& line, CallLogWrite& write)
{
    const QJsonObject object = QJsonDocument::fromJson(line).object();
    const qsizetype kind = kKinds.indexOf(object.value(QStringLiteral("write")).toString());
    if (kind < 0)
        return false;
    write.kind = CallLogWrite::Kind(kind);
    CallLogRow& call = write.call;
    call.id = object.value(QStringLiteral("cid_id")).toInteger();
    call.day = object.value(QStringLiteral("rDate")).toString();
    call.time = object.value(QStringLiteral("rTime")).toString();
    call.modified = object.value(QStringLiteral("time_modified")).toString();
    call.ch = object.value(QStringLiteral("ch")).toInt();
    call.tel = object.value(QStringLiteral("Tel")).toString();
    call.seqNo = object.value(QStringLiteral("SeqNO")).toString();
    call.kind = object.value(QStringLiteral("cid_kind")).toInt();
    call.status = object.value(QStringLiteral("Status")).toString();
    return true;
}

// Bytes as the main log can hold them: a size and the first bytes, printable ASCII as it is,
// every other byte (a NUL, a line break, a part of a Korean letter) and the backslash as \xNN.
QString describedBytes(const QByteArray& bytes)
{
    constexpr int kShown = 32;
    QString shown;
    for (const char byte : bytes.left(kShown)) {
        const auto value = static_cast<unsigned char>(byte);
        if (value >= 0x20 && value < 0x7f && byte != '\\')
            shown += QChar(value);
        else
            shown += QStringLiteral("\\x%1").arg(value, 2, 16, QLatin1Char('0'));
    }
    return "크기:=" + QString::number(bytes.size()) + ", 앞부분:=" + shown + (bytes.size() > kShown ? "..." : "");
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

} // namespace

bool SaveHeldCallsFile(const QList<CallLogWrite>& writes, QString& whyNot)
{
    QByteArray text;
    for (const CallLogWrite& write : writes)
        text += lineOf(write);
    // The lines go to a new file that takes the name only once it holds every one of them (a full
    // disk may fail only the flush of the buffered lines): a file there before stays until then.
    QSaveFile file(heldCallsPath());
    if (!file.open(QIODevice::WriteOnly)) {
        // A folder that has taken the name keeps the new file from taking it.
        whyNot = (QFileInfo(heldCallsPath()).isDir() ? "파일 이름을 바꿀 수 없음 (" : "폴더에 쓸 수 없음 (")
                 + file.errorString() + ")";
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
    QList<CallLogWrite> writes;
    QList<QByteArray> unread;
    for (const QByteArray& line : text.split('\n')) {
        CallLogWrite write;
        if (writeOf(line.trimmed(), write))
            writes.append(write);
        else if (!line.trimmed().isEmpty())
            unread.append(line);
    }
    // Nothing in it is a kept write: not this program's file, or a broken one. It stays for a person.
    if (writes.isEmpty() && !unread.isEmpty()) {
        WriteLog("통화 기록 보류분 파일 읽기 실패 ... " + file.fileName() + ", " + describedBytes(text));
        return std::nullopt;
    }
    for (const QByteArray& line : unread)
        WriteLog("통화 기록 보류분 읽기 실패 ... " + describedBytes(line));
    return writes;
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
    const QString unread = file.fileName() + ".unread";
    QString aside = unread;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = unread + QString::number(n);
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
