// A start-up read broken off by an error inside its background work: what marked it as running is
// put back, so that the read and the later reads run again.
#include "core/fiber.h"
#include "platform/window_registry.h"
#include "server/main_credit_labels.h"
#include "server/startup_reads.h"
#include "support/program_dir.h"
#include "support/standin_fixture.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

const QString kCreditPath = QStringLiteral("/program/alramsavingLoading.php");
const QString kTablesPath = QStringLiteral("/program/qrtableloading.php");

// A loaded window that shows the credit and breaks the first time a credit arrives.
class BreakingCreditFigures : public QWidget, public CreditFigures
{
public:
    void ShowCreditFigures(int) override
    {
        if (++shown == 1)
            throw std::runtime_error("the figures broke");
    }
    int shown = 0;
};

class StartupReadsAfterAnError : public ::testing::Test
{
protected:
    void SetUp() override { SetStartupRetrySchedule({1, {1, 2, 4}}); }

    // The credit's refresh as the clock asks it, in the background, waited for to the end of its
    // work; whether it came to its end.
    bool refreshCredit()
    {
        bool done = false;
        RefreshStartupData(StartupRead::Credit, [&done] { done = true; });
        EXPECT_TRUE(QTest::qWaitFor([] { return Fiber::Ids().isEmpty(); }, 10000));
        return done;
    }

    TempProgramDir dir;
    StandinFixture backend;
};

} // namespace

// The credit's loader breaks inside the read: the next refresh asks the backend again and writes
// what comes, instead of taking the broken read for one still waiting.
TEST_F(StartupReadsAfterAnError, AReadBrokenOffByAnErrorIsAskedAgain)
{
    auto* figures = new BreakingCreditFigures;
    ASSERT_TRUE(RegisterForm(QStringLiteral("frmCreditFigures"), figures));
    EXPECT_FALSE(refreshCredit());
    EXPECT_EQ(figures->shown, 1);
    EXPECT_TRUE(refreshCredit());
    EXPECT_EQ(backend->requestsTo(kCreditPath).size(), 2);
    EXPECT_EQ(figures->shown, 2);
    UnloadForm(QStringLiteral("frmCreditFigures"));
}

// The board's handler breaks when told that a later read loaded: the later reads still run at their
// next moment, and a read that fails afterwards is loaded by them.
TEST_F(StartupReadsAfterAnError, LaterReadsRunAgainAfterOneOfThemBrokeOff)
{
    int loadedLater = 0;
    SetStartupReadsListener({{}, [&loadedLater](StartupRead) {
                                 if (++loadedLater == 1)
                                     throw std::runtime_error("the board broke");
                             }});
    for (int failure = 1; failure <= 2; ++failure) {
        SCOPED_TRACE(failure);
        backend->scriptSequence(kTablesPath, {StandinReply::drop()});
        EXPECT_FALSE(LoadStartupData(StartupRead::Tables));
        EXPECT_TRUE(QTest::qWaitFor([&] { return loadedLater == failure; }, 3000));
        EXPECT_FALSE(StartupDataAskedAgain(StartupRead::Tables));
    }
    EXPECT_EQ(backend->requestsTo(kTablesPath).size(), 4);
}
