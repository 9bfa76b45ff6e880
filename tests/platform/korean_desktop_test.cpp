/*
 * Checks that the platform layer's message boxes, notices, fonts, calendar popup and open dialog
 * show Korean text and behave as staff expect, using real Qt widgets rather than the test seams.
 * Each helper sets the service to null, starts a 10 ms QTimer, then makes the blocking call. The
 * timer ticks inside that call's modal event loop until the dialog is the active modal widget,
 * then reads what the dialog shows and answers or rejects it. The helper then puts the seam back
 * so the tests that follow keep using it.
 */
#include "platform/file_dialog.h"
#include "platform/font_substitutes.h"
#include "platform/message_box.h"
#include "platform/qt_translation.h"
#include "support/seams.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMessageBox>
#include <QPointer>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Filled by AnswerRealBox's poll: the message text and every button's text, in the box's own
// button order.
struct ShownBox {
    QStringList buttons;
    QString text;
};

// Shows a real box (not the test seam) and, once the box is up, does what happens meanwhile and
// presses the button whose text starts with the answer; returns what the box showed and the result.
int AnswerRealBox(const QString& text, int style, const QString& answer, ShownBox& shown,
                  const std::function<void()>& meanwhile = {})
{
    SetMessageBoxService(nullptr);
    QTimer poll;
    // Runs inside MsgBox's modal loop; each tick before the box is the active modal widget returns
    // and waits for the next one.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // A QPointer goes null if meanwhile destroys the box, which the check after meanwhile
        // relies on.
        const QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped before meanwhile so that meanwhile, which may open other boxes or spin events,
        // cannot run this handler a second time.
        poll.stop();
        if (meanwhile)
            meanwhile();
        if (!box)
            return;
        shown.text = box->text();
        QAbstractButton* pressed = nullptr;
        // Collects every button's text; if several start with the answer, the last of them is
        // pressed.
        for (QAbstractButton* button : box->buttons()) {
            shown.buttons.append(button->text());
            if (button->text().startsWith(answer))
                pressed = button;
        }
        // With no matching button, done(0) still closes the box so MsgBox returns instead of
        // blocking the test.
        if (pressed)
            pressed->click();
        else
            box->done(0);
    });
    // Started before MsgBox because MsgBox does not return until the box is closed.
    poll.start(10);
    const int result = MsgBox(text, style);
    SetMessageBoxService(&MessageBoxes());
    return result;
}

// The font families the program's sources name, as literal texts.
QSet<QString> FamiliesNamedInSources()
{
    // Capture 1 is the first double-quoted literal after a QFont constructor (with or without a
    // variable name), "fontName =", setFamily(, setFontName( or setFamilies({, optionally inside
    // QStringLiteral(. For example, QFont f(QStringLiteral("나눔고딕") yields 나눔고딕, and
    // setFamilies({"A", "B"}) yields only A.
    static const QRegularExpression named(
        R"re((?:QFont\s*(?:\w+\s*)?\(|fontName\s*=\s*|setFamily\s*\(|setFontName\s*\(|setFamilies\s*\(\s*\{?)\s*)re"
        R"re((?:QStringLiteral\s*\(\s*)?"([^"]+)")re");
    QSet<QString> families;
    // Walks every .cpp and .h under the source directory given to the build, including subfolders.
    QDirIterator files(QStringLiteral(VMR_SOURCE_DIR), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // Unreadable files are skipped; the assertion that known families were found catches a
        // scan that read nothing.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString source = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& match : named.globalMatch(source))
            families.insert(match.captured(1));
    }
    return families;
}

// Counts only precomposed Hangul syllables, U+AC00 to U+D7A3; lone jamo do not count.
bool HasHangul(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; });
}

// The real open dialog (not the test seam) on a folder with one file: its column names and the
// file's row once the folder has been read.
struct ShownFileDialog {
    QStringList columns;
    QStringList row;
};

// The folder is read asynchronously, so the poll waits until the "treeView" child has at least one
// row under its root. It then reads each column's header and the first row's cell, and rejects the
// dialog so ShowOpenDialog returns.
ShownFileDialog ShowRealOpenDialog(const QString& folder)
{
    ShownFileDialog shown;
    SetFileDialogService(nullptr);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        const QTreeView* list = dialog ? dialog->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
        if (!list || list->model()->rowCount(list->rootIndex()) == 0)
            return;
        poll.stop();
        const QAbstractItemModel& model = *list->model();
        for (int column = 0; column < model.columnCount(list->rootIndex()); ++column) {
            shown.columns.append(model.headerData(column, Qt::Horizontal).toString());
            shown.row.append(model.index(0, column, list->rootIndex()).data().toString());
        }
        dialog->reject();
    });
    poll.start(10);
    // Shown on the folder that holds the one file, titled in Korean, with a PNG filter.
    ShowOpenDialog(QStringLiteral("불러오기"), folder + "/", QStringLiteral("PNG|*.png"));
    SetFileDialogService(&FileDialogs());
    return shown;
}

} // namespace

TEST(KoreanDialogs, StandardButtonsReadKorean)
{
    // The expected button texts come from Qt's Korean translation, so the failure message names
    // the package that supplies it.
    ASSERT_TRUE(LoadQtKoreanTranslation()) << "install qt6-translations-l10n (scripts/setup.sh does)";
    ShownBox question;
    // The prefix "아니요" matches the button "아니요(&N)"; the "(&N)" part is its mnemonic.
    EXPECT_EQ(AnswerRealBox("종료 하시겠습니까?", MsgStyle::YesNo + MsgStyle::Question, "아니요", question),
              MsgResult::No);
    EXPECT_EQ(question.text, "종료 하시겠습니까?");
    EXPECT_EQ(question.buttons, QStringList({"예(&Y)", "아니요(&N)"}));

    ShownBox information;
    EXPECT_EQ(AnswerRealBox("저장되었습니다.", MsgStyle::OkOnly + MsgStyle::Information, "확인", information),
              MsgResult::Ok);
    EXPECT_EQ(information.buttons, QStringList({"확인"}));

    ShownBox okCancel;
    EXPECT_EQ(AnswerRealBox("삭제할까요?", MsgStyle::OkCancel, "취소", okCancel), MsgResult::Cancel);
    EXPECT_EQ(okCancel.buttons, QStringList({"확인", "취소"}));
}

// The default button is the one Enter presses: the first of the set, or the one the style names.
TEST(KoreanDialogs, EnterPressesTheDefaultButton)
{
    // Each pair is a style and the result that Return should give: Yes by default, No with
    // DefaultButton2, and Cancel with DefaultButton3 on Yes/No/Cancel.
    for (const auto& [style, expected] : {std::pair{MsgStyle::YesNo + MsgStyle::Question, int(MsgResult::Yes)},
                                          std::pair{MsgStyle::YesNo + MsgStyle::Question + MsgStyle::DefaultButton2, int(MsgResult::No)},
                                          std::pair{MsgStyle::YesNoCancel + MsgStyle::DefaultButton3, int(MsgResult::Cancel)}}) {
        SetMessageBoxService(nullptr);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&poll] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                poll.stop();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        poll.start(10);
        const int result = MsgBox("저장하시겠습니까?", style);
        SetMessageBoxService(&MessageBoxes());
        EXPECT_EQ(result, expected) << style;
        // MsgDefault must name the same button that Enter actually pressed on the real box.
        EXPECT_EQ(MsgDefault(style), expected) << style;
    }
}

// A notice returns at once, so that whatever waits meanwhile (a request, a ring) is not held behind
// it, and stays shown, with its OK button only, until staff close it.
TEST(KoreanDialogs, ANoticeWaitsForNothingAndStaysUntilClosed)
{
    // A zero-interval timer ticks on every pass of the event loop, so turns still being 0 after
    // MsgNotice proves that no event loop ran inside it.
    SetMessageBoxService(nullptr);
    int turns = 0;
    QTimer turn;
    QObject::connect(&turn, &QTimer::timeout, [&turns] { ++turns; });
    turn.start(0);
    MsgNotice("통화 기록을 저장할 수 없어 받은 전화를 보류합니다.", MsgStyle::OkOnly | MsgStyle::Exclamation);
    EXPECT_EQ(turns, 0);
    SetMessageBoxService(&MessageBoxes());
    QMessageBox* shown = nullptr;
    // The notice is found as the last visible QMessageBox among the top-level widgets.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            shown = box;
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->isModal());
    EXPECT_EQ(shown->text(), "통화 기록을 저장할 수 없어 받은 전화를 보류합니다.");
    ASSERT_EQ(shown->buttons().size(), 1);
    const QPointer<QMessageBox> closing(shown);
    shown->buttons().first()->click();
    // After the click, only flushing deferred deletes lets the QPointer show that the notice has
    // been deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
}

// A box asked while a notice is in front stands on the window under the notice: the notice closing
// meanwhile, its work done, leaves the box up until staff answer it.
TEST(KoreanDialogs, ABoxAskedOverANoticeOutlivesTheNotice)
{
    SetMessageBoxService(nullptr);
    QWidget window;
    window.show();
    // The notice is made active next, so that the box asked afterwards is opened while the notice
    // is in front.
    QApplication::setActiveWindow(&window);
    const int notice = MsgNotice("통화 기록을 저장할 수 없어 받은 전화를 보류합니다.");
    QPointer<QMessageBox> noticeBox;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            noticeBox = box;
    ASSERT_TRUE(noticeBox);
    QApplication::setActiveWindow(noticeBox);
    bool upAfterTheNotice = false;
    ShownBox shown;
    const int result = AnswerRealBox("저장하시겠습니까?", MsgStyle::YesNo + MsgStyle::Question, "아니요", shown, [&] {
        // Taken before CloseNotice, so the check afterwards is about the box that was asked, not
        // whatever is active at that point.
        const QPointer<QWidget> asked = QApplication::activeModalWidget();
        CloseNotice(notice);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        upAfterTheNotice = asked && asked->isVisible();
    });
    EXPECT_TRUE(noticeBox.isNull());
    EXPECT_TRUE(upAfterTheNotice);
    EXPECT_EQ(result, MsgResult::No);
}

// A notice shown while a box waits for staff (a ring's held calls while the board tells of its
// cache) stays after that box is answered.
TEST(KoreanDialogs, ANoticeShownWhileABoxWaitsOutlivesTheBox)
{
    SetMessageBoxService(nullptr);
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    QPointer<QMessageBox> noticeBox;
    ShownBox shown;
    // Meanwhile runs while this modal box waits, so the notice is opened over an unanswered box.
    AnswerRealBox("데이터베이스에 접근할 수 없습니다.", MsgStyle::OkOnly, "확인", shown, [&] {
        MsgNotice("통화 기록을 저장할 수 없어 받은 전화를 보류합니다.");
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && !box->isModal() && box->isVisible())
                noticeBox = box;
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetMessageBoxService(&MessageBoxes());
    ASSERT_TRUE(noticeBox);
    EXPECT_TRUE(noticeBox->isVisible());
    // The notice hangs on the window rather than on the answered box, and it is still visible
    // after that box is gone.
    EXPECT_EQ(noticeBox->parentWidget(), &window);
    // Nothing else closes the notice in this test, so it is deleted here.
    delete noticeBox;
}

TEST(KoreanFonts, EveryFamilyTheWindowsNameDrawsHangul)
{
    // Installed before resolving so that every family named in the sources maps to an installed
    // font.
    InstallFontSubstitutes();
    const QSet<QString> named = FamiliesNamedInSources();
    // Two families that the sources are known to name; if they are missing, the regex or the
    // source path has stopped matching.
    ASSERT_TRUE(named.contains("나눔고딕") && named.contains("여기어때 잘난체")) << "the source scan finds nothing";
    QStringList families(named.begin(), named.end());
    for (const FontSubstitute& entry : FontSubstitutes())
        families.append(entry.family);
    for (const QString& family : families) {
        const QFont font(family);
        // QFontInfo gives the family Qt actually picked after substitution, not the one that was
        // asked for.
        const QString resolved = QFontInfo(font).family();
        EXPECT_TRUE(QFontDatabase::writingSystems(resolved).contains(QFontDatabase::Korean))
            << family.toStdString() << " resolves to " << resolved.toStdString();
        // Besides the declared Korean writing system, the resolved font must have a glyph for
        // U+AC00, the first Hangul syllable.
        EXPECT_TRUE(QRawFont::fromFont(font).supportsCharacter(QChar(0xAC00)))
            << family.toStdString() << " resolves to " << resolved.toStdString();
    }
}

TEST(KoreanDialogs, PickerCalendarsAndTheFileDialogWriteKoreanDates)
{
    ASSERT_TRUE(LoadQtKoreanTranslation());
    UseKoreanLocale();
    QDateEdit picker(QDate(2026, 5, 13));
    picker.setCalendarPopup(true);
    QCalendarWidget& calendar = *picker.calendarWidget();
    calendar.show();
    // qt_calendar_monthbutton and qt_calendar_calendarview are object names of the calendar's
    // internal children.
    EXPECT_EQ(calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"))->text(), "5월");
    const QAbstractItemModel& days = *calendar.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"))->model();
    QStringList names;
    // Row 0 of the calendar model holds the weekday headers; empty cells are dropped and the names
    // sorted so the check does not depend on which day starts the week.
    for (int column = 0; column < days.columnCount(); ++column)
        names.append(days.index(0, column).data().toString());
    names.removeAll(QString());
    names.sort();
    EXPECT_EQ(names, QStringList({"금", "목", "수", "월", "일", "토", "화"}));

    QTemporaryDir folder;
    QFile picture(folder.filePath(QStringLiteral("menu.png")));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    const ShownFileDialog shown = ShowRealOpenDialog(folder.path());
    // The tree view must show exactly four columns, each with a Korean header.
    ASSERT_EQ(shown.columns.size(), 4) << shown.columns.join(", ").toStdString();
    for (const QString& column : shown.columns)
        EXPECT_TRUE(HasHangul(column)) << column.toStdString();
    EXPECT_EQ(shown.row.value(0), "menu.png");
    // Column 3 holds the modification time, which must use the Korean AM/PM markers.
    EXPECT_TRUE(shown.row.value(3).contains("오전") || shown.row.value(3).contains("오후")) << shown.row.value(3).toStdString();
}
