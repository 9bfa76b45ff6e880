// The overlap check of a new booking's save, from the click on the save button to the question
// that asks to register it (answered no, so nothing is sent): the day lists it asks for and their
// reading beside the cache of the sample shop. Two stays: one within its day, one past midnight.
// Beside it the floor: the chosen day's list fetched once. Prints the times, the day lists asked
// for per save and the ratio.
//   build/bench/bench_entry_overlap_check
#include "booking/entry_window.h"
#include "core/backend_request.h"
#include "core/screen_values.h"
#include "platform/message_box.h"
#include "platform/panel_button.h"
#include "server/reservation_list_read.h"
#include "server/server_globals.h"
#include "support/program_dir.h"
#include "support/seams.h"
#include "support/standin_fixture.h"
#include "support/template_databases.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>

#include "manual_timing.h"

#include <cstdio>
#include <memory>

namespace {

const QString kDayList = "/vbPHP/zzimorderload.php";

struct Setup
{
    Setup()
    {
        CopyTemplate(dir, "VmrBooking.0.mdb", "VmrBooking.mdb");
        gSkinPath = QStringLiteral(VMR_BUILT_PROGRAM_DIR) + "/skin";
        gSeat = {{"1", "A1", ""}, {"2", "A2", ""}, {"3", "B1", ""}, {"4", "룸2", ""}};
        gSeatCount = int(gSeat.size());
        gSchHour = {0, 24};
        gStaff = {"김민준"};
        gStaffCount = 1;
        gPersonType = "0";
        gRequireTime = 90;
        RegisterFormFactory(frmB예약_등록B::FormName(), [] { return new frmB예약_등록B(); });
        SetMessageBoxService(&MessageBoxes());
    }
    TempProgramDir dir;
    StandinFixture backend;
    int lists = 0;
};

Setup& setup()
{
    static auto instance = std::make_unique<Setup>();
    return *instance;
}

QString day()
{
    return QDate::currentDate().addDays(1).toString("yyyy-MM-dd");
}

// A new booking at the free table A2 from the start, opened, then its save timed.
double saveMs(const QString& start)
{
    frmB예약_등록B& w = *static_cast<frmB예약_등록B*>(FormByName(frmB예약_등록B::FormName()));
    w.m_FirstActivated = true;
    w.m_ModeA = 0;
    w.m_BkNumT.clear();
    w.m_CustPhoneT = "01054787890";
    w.m_예약일시 = day() + " " + start + ":00";
    w.m_좌석 = "A2";
    w.show();
    ActivateForm(w);
    w.txt인원_총인원Box->setText("2");
    setup().backend->clearRequests();
    MessageBoxes().clear();
    MessageBoxes().answer(MsgResult::No);
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(w.CMD[4], Qt::LeftButton);
    const double ms = elapsedMs(timer);
    setup().lists = int(setup().backend->requestsTo(kDayList).size());
    w.hide();
    return ms;
}

double withinTheDayMs()
{
    return saveMs("10:00");
}

double pastMidnightMs()
{
    return saveMs("23:30");
}

double floorMs()
{
    setup();
    QElapsedTimer timer;
    timer.start();
    AskReservationList("floor", day(), day(), nullptr);
    return elapsedMs(timer);
}

void printRatio(const char* what, double (*measure)(), int pairs)
{
    const InterleavedPairs run = RunInterleaved(measure, floorMs, pairs);
    std::printf("%s, %d day lists: %s\n", what, setup().lists, qPrintable(run.summary()));
}

} // namespace

BENCHMARK(Timed<withinTheDayMs>)->Name("OverlapCheckWithinTheDay")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Timed<pastMidnightMs>)->Name("OverlapCheckPastMidnight")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Timed<floorMs>)->Name("OneDayListFloor")->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    printRatio("save of a stay within its day", withinTheDayMs, 21);
    printRatio("save of a stay past midnight", pastMidnightMs, 21);
    return 0;
}
