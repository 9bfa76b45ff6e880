// "VmrCID.held", which keeps the held writes of the call log from one run to the next: what a
// failed save leaves and says, and how a file that cannot be understood is named.
#include "server/call_backlog_file.h"
#include "support/log_entries.h"
#include "support/program_dir.h"
#include "support/small_disk.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QList<CallLogWrite> calls(int count)
{
    QList<CallLogWrite> writes;
    for (int i = 0; i < count; ++i) {
        CallLogWrite write;
        write.call.day = "2026-12-12";
        write.call.time = "10:00:00";
        write.call.modified = "2026-12-12 10:00:00";
        write.call.tel = "0212" + QString::number(i).rightJustified(6, '0');
        write.call.seqNo = "KT-" + QString::number(i);
        write.call.kind = 1;
        writes.append(write);
    }
    return writes;
}

// A save that fails names its cause and leaves what held the name before as it was: the file of
// the last end (whose calls are not yet safe elsewhere) or a folder.
TEST(HeldCallsFile, AFailedSaveSaysWhyAndLeavesWhatWasThere)
{
    struct Case {
        const char* name;
        // Spoils the folder; false when this machine cannot.
        std::function<bool(const TempProgramDir&, std::unique_ptr<SmallDisk>&)> spoil;
        QString cause;
    };
    const QList<Case> cases{
        {"a folder in the file's place",
         [](const TempProgramDir& dir, std::unique_ptr<SmallDisk>&) { return QDir(dir.path()).mkdir("VmrCID.held"); },
         "파일 이름을 바꿀 수 없음 ("},
        {"a full disk",
         [](const TempProgramDir& dir, std::unique_ptr<SmallDisk>& disk) {
             disk = std::make_unique<SmallDisk>(dir.path(), 64);
             if (!disk->mounted())
                 return false;
             QString whyNot;
             EXPECT_TRUE(SaveHeldCallsFile(calls(2), whyNot));
             EXPECT_TRUE(disk->fill());
             return true;
         },
         "디스크 공간 부족 ("},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const TempProgramDir dir;
        std::unique_ptr<SmallDisk> disk;
        // Only the full disk, the last case, needs a right that this machine may not give.
        if (!test.spoil(dir, disk))
            GTEST_SKIP() << "needs a full disk, and none can be made here: " << disk->failure().toStdString();
        const QString path = dir.file("VmrCID.held");
        const QByteArray before = QFileInfo(path).isFile() ? dir.read("VmrCID.held").toUtf8() : QByteArray();
        QString whyNot;
        EXPECT_FALSE(SaveHeldCallsFile(calls(2000), whyNot));
        EXPECT_TRUE(whyNot.startsWith(test.cause)) << whyNot.toStdString();
        EXPECT_TRUE(QFileInfo::exists(path));
        EXPECT_EQ(dir.read("VmrCID.held").toUtf8(), before);
    }
}

// A file that holds no write this program understands is not the program's to restore or remove:
// it is named by its size and first bytes, escaped (no NUL or line break of it in the log). A line
// that cannot be understood beside lines that can is named the same way and skipped.
TEST(HeldCallsFile, BytesThatCannotBeUnderstoodAreNamedEscaped)
{
    const TempProgramDir dir;
    QString whyNot;
    ASSERT_TRUE(SaveHeldCallsFile(calls(1), whyNot));
    const QByteArray good = dir.read("VmrCID.held").toUtf8();
    struct Case {
        const char* name;
        QByteArray bytes;
        int writes;   // -1: none, the file counts as unreadable
        QString logged;
    };
    const QList<Case> cases{
        {"other bytes", QByteArray("\0\x01z\\\n\xed\x95\x9c", 8), -1,
         "통화 기록 보류분 파일 읽기 실패 ... " + dir.file("VmrCID.held") + ", 크기:=8, 앞부분:=\\x00\\x01z\\x5c\\x0a\\xed\\x95\\x9c"},
        {"a broken line among good ones", good + QByteArray("{\"write\":\0", 10) + "\n", 1,
         "통화 기록 보류분 읽기 실패 ... 크기:=10, 앞부분:={\"write\":\\x00"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        dir.write("VmrCID.held", test.bytes);
        const std::optional<QList<CallLogWrite>> read = ReadHeldCallsFile();
        EXPECT_EQ(read ? int(read->size()) : -1, test.writes);
        EXPECT_TRUE(LogEntries().contains(test.logged)) << LogEntries().join("\n").toStdString();
        EXPECT_FALSE(LogEntries().join("").contains(QChar(0)));
        EXPECT_TRUE(QFile::exists(dir.file("VmrCID.held")));
    }
}

// Lines that cannot be read are kept beside the file before the restore may rewrite it without
// them: when the disk is too full to keep them, nothing is read and the file stays as it was.
TEST(HeldCallsFile, UnreadableLinesThatCannotBeKeptLeaveTheFileAsItWas)
{
    const TempProgramDir dir;
    QTemporaryDir logs;
    const SmallDisk disk(dir.path(), 64);
    if (!disk.mounted())
        GTEST_SKIP() << "needs a full disk, and none can be made here: " << disk.failure().toStdString();
    // The main log lives off the full disk, so that it can say why.
    const QString logName = QDate::currentDate().toString("yyMMdd") + ".log";
    ASSERT_TRUE(QFile::link(logs.filePath(logName), dir.file(logName)));
    QString whyNot;
    ASSERT_TRUE(SaveHeldCallsFile(calls(1), whyNot));
    const QByteArray file = dir.read("VmrCID.held").toUtf8() + "{\"write\":\"call\"}\n";
    dir.write("VmrCID.held", file);
    ASSERT_TRUE(disk.fill());
    EXPECT_FALSE(ReadHeldCallsFile());
    EXPECT_EQ(dir.read("VmrCID.held").toUtf8(), file);
    EXPECT_FALSE(QFileInfo::exists(dir.file("VmrCID.held.unread")));
    const QStringList failed = LogEntries().filter("읽지 못한 통화 기록 보류분 보관 실패 ... " + dir.file("VmrCID.held.unread") + ", 원인:=");
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed[0].contains(", 원인:=디스크 공간 부족 (")) << failed[0].toStdString();
}

} // namespace
