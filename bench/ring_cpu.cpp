// The processor time of a ring as a shop PC spends it: calls rung on the KT caller-ID service to a
// wide main window with the board shown (the call's row in the call log, the board's call list, the
// member search of the caller's number), beside the same rings in an earlier build of this program,
// run in turns, each pair in fresh processes. The stand-ins serve from a thread of their own, whose
// time is not counted. Prints the median of the pairs' ratios and their spread, with the machine's
// load; the ring is to stay within 1.05 of the earlier build.
//   build/bench/bench_ring_cpu --floor <earlier build>/bench/bench_ring_cpu [--pairs N] [--rings N]
// A child run (--child) prints the processor time of one ring in microseconds.
#include "board/board_window.h"
#include "callerid/caller_id_values.h"
#include "callerid/service_control.h"
#include "core/login_values.h"
#include "core/program_application.h"
#include "core/screen_values.h"
#include "core/settings.h"
#include "platform/window_registry.h"
#include "server/caller_id_board.h"
#include "shell/main_window.h"
#include "standin/standin.h"
#include "standin/telephony_standin.h"
#include "support/program_dir.h"
#include "support/scoped_env.h"
#include "support/seams.h"
#include "support/standin_fixture.h"
#include "support/telephony_fixture.h"
#include "support/template_databases.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "manual_timing.h"

#include <pthread.h>
#include <time.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kGapMs = 5;

double cpuMs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The backend and the caller-ID services on a thread of their own, which the program reaches
// through loopback sockets as it reaches the real ones.
class StandinThread
{
public:
    StandinThread()
    {
        m_context.moveToThread(&m_thread);
        m_thread.start();
        run([this] {
            m_backend = std::make_unique<Standin>(SampleShop());
            m_backend->listen();
            m_telephony = std::make_unique<TelephonyStandin>(SampleCidAccounts());
            m_telephony->listen();
            pthread_getcpuclockid(pthread_self(), &m_clock);
        });
        m_backendHost = std::make_unique<ScopedEnv>("VMR_BACKEND_HOST", ("127.0.0.1:" + QString::number(m_backend->port())).toUtf8());
        m_ktHost = std::make_unique<ScopedEnv>("VMR_CID_KT_HOST", m_telephony->ktHost().toUtf8());
        m_lgHost = std::make_unique<ScopedEnv>("VMR_CID_LG_HOST", m_telephony->lgHost().toUtf8());
        gServerURL = m_backend->baseUrl();
        gShopID = m_backend->shop().account.value("ID");
        gShopPW = m_backend->shop().account.value("PassWord");
        m_kt = SampleCidAccounts().kt.value(0);
    }
    ~StandinThread()
    {
        run([this] {
            m_telephony.reset();
            m_backend.reset();
        });
        m_thread.quit();
        m_thread.wait();
    }
    // Rings the number on KT from the stand-ins' thread, without waiting for it.
    void ring(const QString& number)
    {
        QMetaObject::invokeMethod(&m_context, [this, number] { m_telephony->ring("KT", number, QString(), -1); });
    }
    double cpuMs() const { return ::cpuMs(m_clock); }
    const CidAccounts::Account& kt() const { return m_kt; }

private:
    void run(const std::function<void()>& work)
    {
        QMetaObject::invokeMethod(&m_context, work, Qt::BlockingQueuedConnection);
    }

    QThread m_thread;
    QObject m_context;
    std::unique_ptr<Standin> m_backend;
    std::unique_ptr<TelephonyStandin> m_telephony;
    clockid_t m_clock{};
    CidAccounts::Account m_kt;
    std::unique_ptr<ScopedEnv> m_backendHost;
    std::unique_ptr<ScopedEnv> m_ktHost;
    std::unique_ptr<ScopedEnv> m_lgHost;
};

bool boardListShows(const QString& number)
{
    auto* board = dynamic_cast<frmB예약관리*>(FindForm(kCallerIdBoardForm));
    if (!board)
        return false;
    const SpreadGrid& calls = *board->SPR[1];
    for (int r = 1; r <= calls.MaxRows(); ++r)
        if (QString(calls.GetText(3, r)).remove(QChar('-')) == number)
            return true;
    return false;
}

// One child run: the program as a shop runs it, then the rings, kGapMs apart; the processor time of
// the process but the stand-ins' thread, from the first ring until the last has reached the board
// and the program has gone quiet, per ring. Negative when the program was not ready or the rings
// did not all arrive.
double ringCpuUs(int rings)
{
    TempProgramDir dir;
    gIniFrshop.setFileName(dir.file("Frshop.cfg"));
    gSkinPath = QStringLiteral(VMR_BUILT_PROGRAM_DIR) + "/skin";
    CopyTemplate(dir, "VmrCID.mdb", "VmrCID.mdb");
    CopyTemplate(dir, "VmrBooking.0.mdb", "VmrBooking.mdb");
    StandinThread standins;
    frmMainMDI& main = Form<frmMainMDI>();
    main.show();
    QCoreApplication::processEvents();
    main.m_EventPrevent = true;
    main.resize(1024, 768);
    QCoreApplication::processEvents();
    main.m_EventPrevent = false;
    gCIDUseKT = true;
    gCIDktID = standins.kt().id;
    gCIDktPW = standins.kt().pw;
    CID_ReStart();
    if (!QTest::qWaitFor([] { return gCIDktStatus == QStringLiteral("로그인"); }, 5000))
        return -1;
    main.TopCMD_Click(0);
    QTest::qWait(200);

    QStringList numbers;
    for (int i = 0; i < rings; ++i)
        numbers << "010" + QString::number(20000000 + i);
    const double processBefore = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    const double standinsBefore = standins.cpuMs();
    int next = 0;
    QTimer ringer;
    QObject::connect(&ringer, &QTimer::timeout, [&] {
        if (next < numbers.size())
            standins.ring(numbers.at(next++));
    });
    ringer.start(kGapMs);
    const bool arrived = QTest::qWaitFor([&] { return next == rings && boardListShows(numbers.last()); },
                                         rings * kGapMs * 20 + 10000);
    ringer.stop();
    QTest::qWait(300);
    const double spent = (cpuMs(CLOCK_PROCESS_CPUTIME_ID) - processBefore) - (standins.cpuMs() - standinsBefore);
    for (const QString& name : LoadedFormNames())
        UnloadForm(name);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return arrived ? spent * 1000.0 / rings : -1;
}

// One child run of the executable; negative when it failed.
double childRun(const QString& executable, int rings)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(executable, {"--child", "--rings", QString::number(rings)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return -1;
    bool ok = false;
    const double us = child.readAllStandardOutput().trimmed().split('\n').last().toDouble(&ok);
    return ok ? us : -1;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own application, which marks every event it handles.
    ProgramApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"child", "Ring once in this process and print the microseconds of a ring."},
                       {"floor", "The same benchmark of the earlier build.", "PATH"},
                       {"pairs", "Pairs of runs (default 5).", "N", "5"},
                       {"rings", "Rings per run (default 300).", "N", "300"}});
    parser.process(app);
    const int rings = parser.value("rings").toInt();
    if (parser.isSet("child")) {
        SetMessageBoxService(&MessageBoxes());
        const double us = ringCpuUs(rings);
        std::printf("%.1f\n", us);
        return us < 0 ? 1 : 0;
    }
    if (!parser.isSet("floor")) {
        std::fprintf(stderr, "--floor <earlier build's bench_ring_cpu> is needed\n");
        return 2;
    }
    QList<double> ratios;
    QList<double> times;
    QList<double> floors;
    for (int pair = 0; pair < parser.value("pairs").toInt(); ++pair) {
        const double time = childRun(QCoreApplication::applicationFilePath(), rings);
        const double floor = childRun(parser.value("floor"), rings);
        if (time <= 0 || floor <= 0) {
            std::fprintf(stderr, "pair %d failed\n", pair + 1);
            continue;
        }
        std::printf("pair %d: ring %.0f us, earlier build %.0f us, ratio %.3f (load %s)\n", pair + 1, time, floor,
                    time / floor, qPrintable(loadAverage()));
        times << time;
        floors << floor;
        ratios << time / floor;
    }
    if (ratios.isEmpty())
        return 1;
    std::printf("ring, %d calls a run: %.0f us, earlier build %.0f us, ratio median %s, load %s\n", rings,
                medianOf(times), medianOf(floors), qPrintable(ratioSpread(ratios)), qPrintable(loadAverage()));
    return 0;
}
