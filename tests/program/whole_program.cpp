#include "whole_program.h"

#include "shell/saved_login.h"
#include "support/template_databases.h"

#include <QDir>
#include <QFile>
#include <QTest>

void WholeProgramTest::SetUp()
{
    PatchServerTest::SetUp();
    ASSERT_TRUE(CopyTemplate(dir, "VmrBooking.0.mdb", "VmrBooking.0.mdb"));
    ASSERT_TRUE(CopyTemplate(dir, "VmrCID.mdb", "VmrCID.mdb"));
    for (const char* folder : {"skin", "sound"})
        QFile::link(QString(VMR_BUILT_PROGRAM_DIR) + "/" + folder, dir.file(folder));
    WriteSavedLogin(ComposeSavedLogin(true, true, backend.shopId(), backend.shopPassword()));
}

void WholeProgramTest::TearDown()
{
    stop();
}

void WholeProgramTest::start(const QProcessEnvironment& over)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert(over);
    // The program ends as its "End" does, without unloading what the libraries keep (fontconfig's
    // caches among them): in a sanitizer build that is no leak of ours, and its exit code must stay
    // the program's own.
    const QString sanitizer = environment.value("ASAN_OPTIONS");
    environment.insert("ASAN_OPTIONS", sanitizer + (sanitizer.isEmpty() ? "" : ":") + "detect_leaks=0");
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(VMR_PROGRAM_EXECUTABLE, {});
    ASSERT_TRUE(program.waitForStarted(10000));
}

void WholeProgramTest::stop()
{
    program.kill();
    EXPECT_TRUE(QTest::qWaitFor([this] { return program.state() == QProcess::NotRunning; }, 10000));
}

QString WholeProgramTest::log(const QString& suffix) const
{
    QString text;
    for (const QString& name : QDir(dir.path()).entryList({"??????" + suffix + ".log"}))
        text += dir.read(name);
    return text;
}
