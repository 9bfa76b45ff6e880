#include "server/call_backlog_file.h"

#include "core/log.h"
#include "platform/program_folder.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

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

} // namespace

bool SaveHeldCallsFile(const QList<CallLogWrite>& writes)
{
    QByteArray text;
    for (const CallLogWrite& write : writes)
        text += lineOf(write);
    // A full disk may fail only the flush of the buffered lines, or leave the file short after a
    // commit that reported success: the file counts as saved only when it holds every line.
    QSaveFile file(heldCallsPath());
    const bool saved = file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush()
                       && file.commit() && QFileInfo(heldCallsPath()).size() == text.size();
    if (!saved) {
        file.cancelWriting();
        RemoveHeldCallsFile();
    }
    return saved;
}

std::optional<QList<CallLogWrite>> ReadHeldCallsFile()
{
    QFile file(heldCallsPath());
    if (!file.exists())
        return std::nullopt;
    QList<CallLogWrite> writes;
    if (file.open(QIODevice::ReadOnly)) {
        while (!file.atEnd() && file.error() == QFileDevice::NoError) {
            const QByteArray line = file.readLine().trimmed();
            CallLogWrite write;
            if (writeOf(line, write))
                writes.append(write);
            else if (!line.isEmpty())
                WriteLog("통화 기록 보류분 읽기 실패 ... " + QString::fromUtf8(line));
        }
    }
    if (file.error() != QFileDevice::NoError) {
        WriteLog("통화 기록 보류분 파일 읽기 실패 ... " + file.fileName() + ", 원인:=" + file.errorString());
        return std::nullopt;
    }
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
