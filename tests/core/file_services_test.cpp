#include "core/file_services.h"
#include "support/log_entries.h"
#include "support/program_dir.h"
#include "support/seams.h"
#include "support/small_disk.h"

#include <QDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

TEST(FileServices, MakeDirectoryCreatesEachMissingLevelAndWaitsAfterEach)
{
    TempProgramDir dir;
    QString path = dir.file("a/b/c");
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(MakeDirectory(path), "");
    EXPECT_GE(timer.elapsed(), 1490);   // three waits of 500 ms, read on another timer
    EXPECT_EQ(path, dir.file("a/b/c/"));
    EXPECT_TRUE(FolderExists(dir.file("a/b/c")));

    timer.restart();
    QString again = dir.file("a/b/c/");
    MakeDirectory(again);
    EXPECT_LT(timer.elapsed(), 400);
    EXPECT_EQ(again, dir.file("a/b/c/"));
}

TEST(FileServices, MakeDirectoryLogsAFolderItCannotCreate)
{
    TempProgramDir dir;
    dir.write("plain", "x");
    QString path = dir.file("plain/sub");
    MakeDirectory(path);
    EXPECT_FALSE(FolderExists(path));
    const QString log = dir.read(QDir(dir.path()).entryList({"*.log"}).value(0));
    EXPECT_TRUE(log.contains("e)lib_File->MakeDirectory(strPathName:=" + dir.file("plain/sub/") + ")[4]("))
        << log.toStdString();
}

TEST(FileServices, CopyReplacesTheTargetAndReportsAMissingSource)
{
    TempProgramDir dir;
    dir.write("VmrBooking.0.mdb", "template");
    dir.write("VmrBooking.mdb", "old cache that is longer");
    EXPECT_EQ(ShellFileCopy(dir.file("VmrBooking.0.mdb"), dir.file("VmrBooking.mdb")), 0);
    EXPECT_EQ(dir.read("VmrBooking.mdb"), "template");

    EXPECT_NE(ShellFileCopy(dir.file("missing.mdb"), dir.file("VmrBooking.mdb")), 0);
    EXPECT_NE(ShellFileCopy(dir.file("VmrBooking.0.mdb"), dir.file("no/such/folder.mdb")), 0);
    EXPECT_EQ(dir.read("VmrBooking.mdb"), "template");
}

namespace {

// For its life no file of the process may grow past the given size: the write that would is
// refused with the system's "file too large" error rather than ended with a signal.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes) : m_handler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_limit);
        const rlimit limit{bytes, m_limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    void (*m_handler)(int);
    rlimit m_limit{};
};

// A copy of 256 KiB onto a small disk of 64 KiB of which half is taken: far more than the room
// left, so that a guess from the free space would name a full disk whatever the write's error.
class CopyOntoANearlyFullDisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!disk.mounted())
            GTEST_SKIP() << "needs a full disk, and none can be made here: " << disk.failure().toStdString();
        dir.write("small/taken", QByteArray(32 * 1024, 't'));
        dir.write("VmrBooking.0.mdb", QByteArray(256 * 1024, 'x'));
        MessageBoxes().clear();
    }

    int copy() const { return ShellFileCopy(dir.file("VmrBooking.0.mdb"), target); }
    // The files of the small disk: no part of a failed copy stays among them.
    QStringList onSmallDisk() const { return QDir(dir.file("small")).entryList(QDir::Files | QDir::Hidden); }

    TempProgramDir dir;
    const SmallDisk disk{dir.file("small"), 64};
    const QString target = dir.file("small/VmrBooking.mdb");
};

// A disk that fills up during the copy is named as the cause, to the user and in the main log.
TEST_F(CopyOntoANearlyFullDisk, AWriteThatFindsNoRoomNamesTheFullDisk)
{
    EXPECT_EQ(copy(), 112);
    const QString text = "디스크 공간이 부족하여 '" + target + "' 파일을 만들 수 없습니다.";
    EXPECT_EQ(MessageBoxes().texts(), QStringList{text});
    EXPECT_TRUE(LogEntries().contains("e)lib_File->ShellFileCopy " + text));
    EXPECT_EQ(onSmallDisk(), QStringList{"taken"});
}

// A write refused for another reason is the target's failure, however little room the disk has.
TEST_F(CopyOntoANearlyFullDisk, AWriteThatFailsForAnotherReasonIsNotTakenForAFullDisk)
{
    int code = 0;
    {
        const FileSizeLimit limit(16 * 1024);
        code = copy();
    }
    EXPECT_EQ(code, 5);
    EXPECT_TRUE(MessageBoxes().texts().isEmpty()) << MessageBoxes().texts().join("\n").toStdString();
    EXPECT_FALSE(LogEntries().join("\n").contains("디스크 공간이 부족하여"));
    EXPECT_EQ(onSmallDisk(), QStringList{"taken"});
}

} // namespace

TEST(FileServices, SizesAndFolderTests)
{
    TempProgramDir dir;
    dir.write("empty", "");
    dir.write("five", "12345");
    EXPECT_EQ(GetFileSize(dir.file("missing")), 0);
    EXPECT_EQ(GetFileSize(dir.file("empty")), 0);
    EXPECT_EQ(GetFileSize(dir.file("five")), 5);
    EXPECT_EQ(GetFileSize(dir.path()), 0);
    EXPECT_TRUE(FolderExists(dir.path()));
    EXPECT_FALSE(FolderExists(dir.file("five")));
    EXPECT_FALSE(FolderExists(""));
}
