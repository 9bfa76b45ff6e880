// Background work against the stand-in: it goes on under a modal window opened while it waits, a
// handler that runs inside it waits as staff's own, it steps aside where it would let events in or
// wait a while, giving it up ends it at once, and it goes on only when the reply it waits for has
// finished.
#include "core/date_time.h"
#include "core/fiber.h"
#include "core/let_events_in.h"
#include "core/login_values.h"
#include "core/reply_wait.h"
#include "core/win_http.h"
#include "support/program_dir.h"
#include "support/queued_input.h"
#include "support/silent_backend.h"
#include "support/standin_fixture.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// A reply that finishes when told to.
class HeldReply : public QNetworkReply
{
public:
    HeldReply() { open(QIODevice::ReadOnly); }

    void finishNow()
    {
        setFinished(true);
        emit finished();
    }
    void abort() override { finishNow(); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
};

class BackgroundWorkTest : public ::testing::Test
{
protected:
    QString ask(const QString& body) { return GetWinHttp(gServerURL + "/program/test.php", body); }

    // Background work of two requests, one after the other; it runs until its first wait.
    void askTwiceInTheBackground()
    {
        RunInBackground([this] {
            answers << ask("ID=a");
            answers << ask("ID=b");
            ended = true;
        });
    }

    QStringList answers;
    bool ended = false;

    TempProgramDir dir;
    StandinFixture backend;
};

} // namespace

// A modal window opened while the work waits (its own event loop above the wait) holds nothing
// back: the answers come and are taken while it is open, and the work asks its next request
// meanwhile.
TEST_F(BackgroundWorkTest, GoesOnUnderAModalWindowOpenedWhileItWaits)
{
    backend->script("/program/test.php", StandinReply::text("답").after(150));
    askTwiceInTheBackground();
    EXPECT_TRUE(answers.isEmpty());
    QDialog modal;
    bool endedUnderTheModal = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (ended) {
            endedUnderTheModal = modal.isVisible();
            modal.accept();
        }
    });
    closer.start(10);
    QTimer::singleShot(3000, &modal, &QDialog::reject);
    QTimer::singleShot(20, [&] { modal.exec(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended && !modal.isVisible(); }, 5000));
    EXPECT_TRUE(endedUnderTheModal);
    EXPECT_EQ(answers, (QStringList{"답", "답"}));
    EXPECT_EQ(backend->requests().size(), 2);
}

// A click handled while background code lets events run is staff's: its request holds input and
// is no part of the work, which a give-up meanwhile would not touch.
TEST_F(BackgroundWorkTest, AHandlerRunningInsideTheWorkWaitsAsStaffsOwn)
{
    backend->script("/program/test.php", StandinReply::text("답").after(200));
    QPushButton button("click");
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    QString staffs;
    bool workInside = true;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        workInside = InBackgroundWork();
        staffs = ask("ID=staff");
    });
    RunInBackground([&] {
        QueueClick(button);
        QCoreApplication::processEvents();
        ended = true;
    });
    // The click's request ran inside the work and held it until its answer came.
    EXPECT_TRUE(ended);
    EXPECT_FALSE(workInside);
    EXPECT_EQ(staffs, "답");
}

// Work that lets events in, or waits a while, steps aside for them: a click that waits meanwhile
// is handled by the event loop on its own stack, and the modal window it opens holds the work no
// more than any window does: the work ends while the window is open.
TEST_F(BackgroundWorkTest, StepsAsideForAClickThatOpensAWindow)
{
    const std::pair<const char*, std::function<void()>> pauses[] = {
        {"events let in", [] { LetEventsIn(); }},
        {"a wait", [] { Delay(50); }},
    };
    for (const auto& [name, pause] : pauses) {
        SCOPED_TRACE(name);
        QPushButton button("click");
        button.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
        QDialog modal;
        QObject::connect(&button, &QPushButton::clicked, [&modal] {
            QTimer::singleShot(3000, &modal, &QDialog::reject);
            modal.exec();
        });
        bool endedUnderTheModal = false;
        bool ended = false;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (ended && modal.isVisible()) {
                endedUnderTheModal = true;
                modal.accept();
            }
        });
        closer.start(10);
        RunInBackground([&] {
            QueueClick(button);
            pause();
            ended = true;
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended && !modal.isVisible(); }, 5000));
        EXPECT_TRUE(endedUnderTheModal);
    }
}

// Giving up ends the work that waits at once, as a failure, and runs it to its end: its later
// requests do not go out, and no answer is taken after.
TEST_F(BackgroundWorkTest, GivingUpEndsTheWaitingWorkAtOnceAndItSendsNothingMore)
{
    const SilentBackend silent;
    askTwiceInTheBackground();
    ASSERT_TRUE(QTest::qWaitFor([&] { return silent.connections() == 1; }, 2000));
    EXPECT_FALSE(ended);
    QElapsedTimer took;
    took.start();
    GiveUpBackgroundWork();
    EXPECT_TRUE(ended);
    EXPECT_LT(took.elapsed(), 500);
    EXPECT_EQ(answers, (QStringList{"", ""}));
    EXPECT_EQ(silent.connections(), 1);
}

// The work resumed by someone else while its first reply's answer is on its way to it, and waiting
// for its second reply by the time that answer comes: the answer meant for the first wait does not
// end the second.
TEST(BackgroundWork, AResumeMeantForAnEarlierWaitDoesNothing)
{
    HeldReply first;
    HeldReply second;
    QList<bool> waits;
    bool ended = false;
    RunInBackground([&] {
        waits << WaitForReply(first) << WaitForReply(second);
        ended = true;
    });
    const QList<Fiber::Id> running = Fiber::Ids();
    ASSERT_EQ(running.size(), 1);
    Fiber* work = Fiber::Find(running.first());
    first.finishNow();
    work->resume();
    ASSERT_TRUE(work->suspended());
    QCoreApplication::processEvents();
    EXPECT_FALSE(ended) << "resumed while its second reply had not finished";
    second.finishNow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
    EXPECT_EQ(waits, (QList<bool>{true, true}));
}
