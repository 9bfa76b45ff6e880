#pragma once

#include "support/patch_server.h"
#include "support/program_dir.h"
#include "support/standin_fixture.h"
#include "support/user_registry_dir.h"

#include <QProcess>
#include <QString>

// The real program, headless, in a program folder with the built templates, skin and sound and a
// saved login that logs in by itself, against the stand-in and the patch server.
class WholeProgramTest : public PatchServerTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program, headless unless the environment given says otherwise; it runs until
    // stop() or the end of the test.
    void start(const QProcessEnvironment& over = {});
    void stop();

    // The log of that suffix, all days, as text.
    QString log(const QString& suffix = QString()) const;

    TempProgramDir dir;
    TempUserRegistry registry;
    StandinFixture backend;
    QProcess program;
};
