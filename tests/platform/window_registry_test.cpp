/*
 * Tests the form registry. Form<T>() creates and loads one window per FormName, UnloadForm forgets
 * it, FormByName builds a window from a registered factory, and ShowFormModeless/ShowFormModal
 * call Form_Activate only when a window becomes active. Each test window appends its load,
 * activate and unload events to one shared list, and the tests compare that list in order. SetUp
 * clears the list, and TearDown unloads every loaded form and flushes deferred deletes, so each
 * test starts with no forms loaded.
 */
#include "platform/window_registry.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A function-local static shared by every window and test; SetUp empties it.
QStringList& Events()
{
    static QStringList events;
    return events;
}

class BaseTestWindow : public QWidget, public FormEvents
{
public:
    void Form_Load() override { Events().append(objectName() + " load"); }
    void Form_Activate() override
    {
        // Tests set m_FirstActivated to true and then read it back: "first" and false afterwards
        // mean that activation ran.
        Events().append(objectName() + (m_FirstActivated ? " first" : " again"));
        m_FirstActivated = false;
        if (closeOnActivate)
            QTimer::singleShot(0, this, [this] { hide(); });
    }
    void Form_Unload() override { Events().append(objectName() + " unload"); }
    bool closeOnActivate = false;
    QString value;
};

class frmFirst : public BaseTestWindow
{
public:
    // A non-ASCII name checks that names with Hangul work as keys.
    static QString FormName() { return QStringLiteral("frm첫째"); }
};

class frmSecond : public BaseTestWindow
{
public:
    static QString FormName() { return QStringLiteral("frmSecond"); }
};

class frmModal : public BaseTestWindow
{
public:
    static QString FormName() { return QStringLiteral("frmModal"); }
};

void FlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class WindowRegistry : public ::testing::Test
{
protected:
    void SetUp() override { Events().clear(); }
    void TearDown() override
    {
        // Unloads whatever the test left loaded; the flush after the loop deletes those windows
        // before the next test.
        for (const QString& name : LoadedFormNames())
            UnloadForm(name);
        FlushDeletes();
    }
};

} // namespace

TEST_F(WindowRegistry, FirstReferenceCreatesAndLoadsOnceAndTheTestNeverCreates)
{
    EXPECT_FALSE(IsFormLoaded("frm첫째"));
    EXPECT_EQ(FindForm("frm첫째"), nullptr);
    EXPECT_TRUE(Events().isEmpty());

    // The first reference creates and loads the window; later references return the same object,
    // so the value survives.
    Form<frmFirst>().value = "kept";
    EXPECT_TRUE(IsFormLoaded("frm첫째"));
    EXPECT_EQ(Form<frmFirst>().value, "kept");
    EXPECT_EQ(&Form<frmFirst>(), FindForm("frm첫째"));
    EXPECT_EQ(Events(), QStringList{"frm첫째 load"});
    EXPECT_EQ(Form<frmFirst>().objectName(), "frm첫째");
}

TEST_F(WindowRegistry, UnloadForgetsTheWindowAndTheNextReferenceLoadsAFreshOne)
{
    Form<frmSecond>();
    Form<frmFirst>().value = "old";
    EXPECT_EQ(LoadedFormNames(), (QStringList{"frmSecond", "frm첫째"}));

    UnloadForm("frm첫째");
    EXPECT_FALSE(IsFormLoaded("frm첫째"));
    EXPECT_EQ(LoadedFormNames(), QStringList{"frmSecond"});
    FlushDeletes();
    // A reference after the unload builds a new window, so the old value is gone and a second load
    // event is logged.
    EXPECT_EQ(Form<frmFirst>().value, "");
    EXPECT_EQ(LoadedFormNames(), (QStringList{"frmSecond", "frm첫째"}));
    EXPECT_EQ(Events(), (QStringList{"frmSecond load", "frm첫째 load", "frm첫째 unload", "frm첫째 load"}));

    // Unloading a name that is not loaded changes nothing.
    UnloadForm("frmNotLoaded");
    EXPECT_EQ(LoadedForms().size(), 2);
}

TEST_F(WindowRegistry, AWindowByNameIsMadeByItsMakerOnceAndUnknownNamesGiveNothing)
{
    EXPECT_EQ(FormByName("frm첫째"), nullptr);
    int made = 0;
    // Counts calls to show that the factory runs only once for repeated lookups.
    RegisterFormFactory("frm첫째", [&made]() -> QWidget* {
        ++made;
        return new frmFirst();
    });
    QWidget* window = FormByName("frm첫째");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(FormByName("frm첫째"), window);
    EXPECT_EQ(&Form<frmFirst>(), window);
    EXPECT_NE(FormEventsByName("frm첫째"), nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(Events(), QStringList{"frm첫째 load"});
    EXPECT_EQ(FormByName("frmUnknown"), nullptr);
    // Clears the registration so the factory, which holds a reference to a local, is not used
    // after this test.
    RegisterFormFactory("frm첫째", nullptr);
}

TEST_F(WindowRegistry, AWindowDeletedElsewhereIsNoLongerLoaded)
{
    // A window deleted outside the registry must drop out of the loaded list on its own.
    delete &Form<frmFirst>();
    EXPECT_FALSE(IsFormLoaded("frm첫째"));
    EXPECT_TRUE(LoadedForms().isEmpty());
}

TEST_F(WindowRegistry, ActivationRunsWhenTheWindowBecomesActiveNeverWhileItStaysInFront)
{
    frmFirst& first = Form<frmFirst>();
    first.m_FirstActivated = true;
    ShowFormModeless(first);
    EXPECT_TRUE(first.isVisible());

    // A request made while the window is in front waits.
    first.m_FirstActivated = true;
    ShowFormModeless(first);
    EXPECT_TRUE(first.m_FirstActivated);

    // Bringing another window to the front first makes the next show of first count as an
    // activation.
    ShowFormModeless(Form<frmSecond>());
    ShowFormModeless(first);
    EXPECT_FALSE(first.m_FirstActivated);

    // Hidden and shown again, it becomes active again.
    first.hide();
    ShowFormModeless(first);
    // The second show logs nothing; the first "frm첫째 first" comes from the third show, after
    // frmSecond, and "again" from showing it again after hiding.
    EXPECT_EQ(Events(), (QStringList{"frm첫째 load", "frm첫째 first", "frmSecond load", "frmSecond again", "frm첫째 first",
                                     "frm첫째 again"}));
}

TEST_F(WindowRegistry, ModalShowWaitsUntilHiddenThenActivatesTheOpenerAgain)
{
    ShowFormModeless(Form<frmFirst>());
    frmSecond& second = Form<frmSecond>();
    second.m_FirstActivated = true;
    second.closeOnActivate = true;
    // Returns only once the window hides itself; the opener is then activated again.
    ShowFormModal(second);
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(Events(), (QStringList{"frm첫째 load", "frm첫째 again", "frmSecond load", "frmSecond first",
                                     "frm첫째 again"}));
}

TEST_F(WindowRegistry, ModalShowEndsWhenTheWindowUnloadsItself)
{
    frmSecond& second = Form<frmSecond>();
    // The window is unloaded from inside the modal loop, and ShowFormModal must return when that
    // happens.
    QTimer::singleShot(0, [] { UnloadForm("frmSecond"); });
    ShowFormModal(second);
    FlushDeletes();
    EXPECT_FALSE(IsFormLoaded("frmSecond"));
}

// Work windows live inside the main window. The one in front stays the active one while modal
// windows open over it and close again: a request made before or while a modal window is open
// waits until another work window has been in front.
TEST_F(WindowRegistry, AWorkWindowInFrontStaysActiveAcrossModalWindows)
{
    QWidget main;
    frmFirst& first = Form<frmFirst>();
    frmSecond& second = Form<frmSecond>();
    // Made children of main, so they act as work windows inside it while frmModal stays a separate
    // top-level window.
    first.setParent(&main);
    second.setParent(&main);
    main.show();
    first.m_FirstActivated = true;
    ShowFormModeless(first);
    frmModal& modal = Form<frmModal>();
    modal.closeOnActivate = true;

    first.m_FirstActivated = true;
    ShowFormModeless(first);
    ShowFormModal(modal);
    EXPECT_TRUE(first.m_FirstActivated) << "back from a modal window";

    QTimer::singleShot(0, [&first] { ShowFormModeless(first); });
    ShowFormModal(modal);
    EXPECT_TRUE(first.m_FirstActivated) << "shown again while a modal window was open";

    ShowFormModeless(second);
    ShowFormModal(modal);
    ShowFormModeless(first);
    EXPECT_FALSE(first.m_FirstActivated);
    EXPECT_EQ(Events(), (QStringList{"frm첫째 load", "frmSecond load", "frm첫째 first", "frmModal load", "frmModal again",
                                     "frmModal again", "frmSecond again", "frmModal again", "frm첫째 first"}));
}
