#include "core/url_picture.h"
#include "support/loopback_port.h"
#include "support/program_dir.h"
#include "support/queued_input.h"
#include "support/seams.h"
#include "support/standin_fixture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A 30×10 blue PNG encoded in memory, served as the picture and then expected back byte for byte
// in the written file.
QByteArray BluePng()
{
    QImage image(30, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A header line matches only when it starts with the name followed by a colon, in any letter case,
// so a longer name sharing the prefix does not count.
bool HasHeader(const StandinRequest& request, const QByteArray& name)
{
    for (const QByteArray& line : request.headers)
        if (line.toLower().startsWith(name.toLower() + ":"))
            return true;
    return false;
}

} // namespace

TEST(LoadURLPicture2, WritesTheAnswerAndShowsItStretched)
{
    TempProgramDir dir;
    StandinFixture backend;
    backend->script("/qrmainimg/7__a-1.png", StandinReply::bytes(BluePng()));
    QLabel image;
    // The label is 60×40 but the picture is 30×10: the shown pixmap takes the label's size, and
    // its centre at (30, 20) is still blue.
    image.resize(60, 40);
    const QString url = "http://127.0.0.1:" + QString::number(backend.port()) + "/qrmainimg/7__a-1.png";
    EXPECT_TRUE(LoadURLPicture2(url, dir.file("linkimage.png"), image));
    EXPECT_EQ(FileBytes(dir.file("linkimage.png")), BluePng());
    EXPECT_EQ(image.pixmap().size(), QSize(60, 40));
    EXPECT_EQ(image.pixmap().toImage().pixelColor(30, 20), QColor(Qt::blue));
}

// While the picture is awaited staff's input is held: a click queued meanwhile is handled after it.
TEST(LoadURLPicture2, ItsWaitHoldsInputAsEveryRequestDoes)
{
    TempProgramDir dir;
    StandinFixture backend;
    // The reply is held for 200 ms, so the click queued at 50 ms arrives while the load is still
    // waiting.
    backend->script("/qrmainimg/7__a-1.png", StandinReply::bytes(BluePng()).after(200));
    QLabel image;
    QPushButton button("click");
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    bool clicked = false;
    QObject::connect(&button, &QPushButton::clicked, [&] { clicked = true; });
    QTimer::singleShot(50, [&] { QueueClick(button); });
    const QString url = "http://127.0.0.1:" + QString::number(backend.port()) + "/qrmainimg/7__a-1.png";
    EXPECT_TRUE(LoadURLPicture2(url, dir.file("linkimage.png"), image));
    // The held click is delivered only after the call has returned.
    EXPECT_FALSE(clicked);
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicked; }, 2000));
}

TEST(LoadURLPicture2, AnErrorPageLandsInTheFileAndFailsAsAPicture)
{
    TempProgramDir dir;
    // A fixed clock makes the log file's name and each line's stamp known in advance.
    ScopedFakeClock clock(QDateTime(QDate(2024, 4, 26), QTime(9, 0, 0, 7)));
    StandinFixture backend;
    backend->script("/qrmainimg/__a-1.png", StandinReply::text("<html>404</html>", 404));
    QLabel image;
    const QString url = "http://127.0.0.1:" + QString::number(backend.port()) + "/qrmainimg/__a-1.png";
    // The 404 body is still written to the file, but since it is not a picture the load fails.
    EXPECT_FALSE(LoadURLPicture2(url, dir.file("linkimage.png"), image));
    EXPECT_EQ(FileBytes(dir.file("linkimage.png")), QByteArray("<html>404</html>"));
    EXPECT_EQ(dir.read("240426.log"), "[09:00:00.007]e)lib_misc->LoadURLPicture2[Erl:=4, Eno:=999]\r\n"
                                      "   Error loading picture " + dir.file("linkimage.png") + "\r\n");
}

TEST(LoadURLPicture2, NoAnswerLogsOneLineAndLeavesTheFile)
{
    TempProgramDir dir;
    ScopedFakeClock clock(QDateTime(QDate(2024, 4, 26), QTime(9, 0, 0, 7)));
    dir.write("linkimage.png", "old");
    QLabel image;
    // Nothing in this test listens on the port, so no answer comes and the file's earlier content
    // must stay.
    const QString url = "http://127.0.0.1:" + QString::number(FreeLoopbackPort()) + "/qrmainimg/1__a-1.png";
    EXPECT_FALSE(LoadURLPicture2(url, dir.file("linkimage.png"), image));
    EXPECT_EQ(dir.read("linkimage.png"), "old");
    const QStringList lines = dir.read("240426.log").split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    // Only the start of the line is checked; the Eno value is left open.
    EXPECT_TRUE(lines[0].startsWith("[09:00:00.007]e)lib_misc->LoadURLPicture2[Erl:=1, Eno:="));
}

TEST(LoadURLPicture2, ASilentServerTimesOut)
{
    TempProgramDir dir;
    StandinFixture backend;
    backend->script("/slow.png", StandinReply::bytes(BluePng()).after(3000));
    QLabel image;
    const QString url = "http://127.0.0.1:" + QString::number(backend.port()) + "/slow.png";
    // The reply waits 3000 ms against a 300 ms limit, and on timeout no file is created.
    EXPECT_FALSE(LoadURLPicture2(url, dir.file("slow.png"), image, 300));
    EXPECT_FALSE(QFile::exists(dir.file("slow.png")));
}

// A GET is safe to repeat: the picture goes out as Qt's plain GET, without a body's header, and
// follows a redirect to the picture, whichever kind.
TEST(LoadURLPicture2, IsAPlainGetThatFollowsRedirects)
{
    TempProgramDir dir;
    StandinFixture backend;
    backend->script("/qrmainimg/moved.png", StandinReply::bytes(BluePng()));
    const QString url = "http://127.0.0.1:" + QString::number(backend.port()) + "/qrmainimg/7__a-1.png";
    QLabel image;
    for (const int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        backend->clearRequests();
        backend->script("/qrmainimg/7__a-1.png", StandinReply::redirect(status, "/qrmainimg/moved.png"));
        // Removing the file first stops one left by an earlier status from passing the check
        // below.
        QFile::remove(dir.file("linkimage.png"));
        EXPECT_TRUE(LoadURLPicture2(url, dir.file("linkimage.png"), image, 5000));
        EXPECT_EQ(FileBytes(dir.file("linkimage.png")), BluePng());
        // There are two requests: the original path, then the redirect target.
        ASSERT_EQ(backend->requests().size(), 2);
        EXPECT_EQ(backend->requests()[1].path, "/qrmainimg/moved.png");
        // Neither request carries a Content-Length, even after 307 and 308, which keep the method.
        for (const StandinRequest& request : backend->requests())
            EXPECT_FALSE(HasHeader(request, "Content-Length")) << request.path.toStdString();
    }
}
