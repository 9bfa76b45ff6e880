/*
 * Handles the main window's top-bar commands: logout and login, the message history and caller-ID
 * settings shown as modal windows over a half-transparent frame, the download, manual and
 * remote-support links, the window buttons, and the switch between the full window and the mini
 * icon. The full window's geometry is saved before it shrinks or maximises and set back from that
 * save, while the icon's place is kept under the SET section of the shop settings file. Every
 * modal window here goes through showOverHalfTransparent, which parks the title label's text in
 * its tag and puts it back afterwards.
 */
#include "shell/main_window.h"

#include "core/converters.h"
#include "core/install_values.h"
#include "core/login_values.h"
#include "core/reply_wait.h"
#include "core/settings.h"
#include "messaging/message_history_window.h"
#include "platform/mdi_child.h"
#include "platform/message_box.h"
#include "platform/program_folder.h"
#include "platform/program_launcher.h"
#include "platform/rounded_region.h"
#include "platform/window_effects.h"
#include "server/login_bookings.h"
#include "server/server_globals.h"
#include "server/startup_reads.h"
#include "shell/login_window.h"

#include <QPointer>

namespace {

const QString kSet = QStringLiteral("SET");
// The remote-support client in the program folder.
const QString kRemoteSupportProgram = QStringLiteral("VmrRemoteSupport");

void writePixels(const QString& key, int pixels)
{
    gIniFrshop.WriteValue(kSet, key, pixels);
}

} // namespace

// The link's own text picks the branch: the logout word logs out after a Yes, and any other text
// shows the login window.
void frmMainMDI::lbl로그아웃_Click()
{
    if (lbl로그아웃->text() == QStringLiteral("로그아웃")) {
        if (MsgBox(QStringLiteral("로그아웃 하시겠습니까?"), MsgStyle::YesNo) != MsgResult::Yes)
            return;
        // The work windows are unloaded before the shop's ID, password and name are cleared.
        UnloadMdiChildren();
        gShopID.clear();
        gShopPW.clear();
        gStoreName.clear();
        // Nothing asked for the shop that logged out is taken: its reads and polls are given up.
        ForgetStartupData();
        GiveUpBackgroundWork();
        AwaitLoginBookings();
        // gStoreName was just cleared, so this empties the shop-name label.
        lbl상호->setText(gStoreName);
        // No shop is logged in: no shop's credit is shown.
        for (QLabel* label : lbl남은문자)
            label->clear();
        ShowLoginLink(false);
        // With no shop logged in, the missing-data notice goes.
        ShowMissingData();
        forgetCaller();
        return;
    }
    // The modal login runs its own event loop: the guard shows whether this window was destroyed
    // meanwhile, and an empty gShopID means no shop is logged in after it.
    QPointer<frmMainMDI> self(this);
    frmLogin::m_ReLogin = true;
    frmLogin& login = Form<frmLogin>();
    login.m_FirstActivated = true;
    ShowFormModal(login);
    if (!self || gShopID.isEmpty())
        return;
    // The customer-request window (index 5) opens first and the board (index 0) last, so the title
    // label and the highlight end on the board; the second call is skipped when the first
    // destroyed this window.
    TopCMD_Click(5);
    if (self)
        TopCMD_Click(0);
}

// A login is a clean start: a window opened while nobody was logged in (the board, for a ring or by
// 예약관리) keeps nothing of that time, its member panel least of all, and the card names no caller.
void frmMainMDI::ForgetLoggedOutTime()
{
    UnloadMdiChildren();
    forgetCaller();
}

void frmMainMDI::showOverHalfTransparent(const QString& title, const std::function<void()>& showModal)
{
    QPointer<frmMainMDI> self(this);
    // The translucency is set before the title swap, and restore undoes both, in reverse order.
    SetTranslucent(*this, 50);
    lbl현재작업->setTag(lbl현재작업->text());
    lbl현재작업->setText(title);
    // Also when the window fails: the main window must not stay half transparent.
    const auto restore = [this, self] {
        if (!self)
            return;
        lbl현재작업->setText(lbl현재작업->tag());
        SetTranslucent(*this, 0);
    };
    // An exception restores the frame and is rethrown; the normal path restores and then
    // recomputes the highlight from the restored title.
    try {
        showModal();
    } catch (...) {
        restore();
        throw;
    }
    restore();
    if (self)
        Highlight_TopCMD();
}

void frmMainMDI::lbl문자내역_Click()
{
    // The history window is reached by its type.
    showOverHalfTransparent(QStringLiteral("[ 문자내역 ]"), [] {
        frmz문자내역& history = Form<frmz문자내역>();
        history.m_FirstActivated = true;
        ShowFormModal(history);
    });
}

void frmMainMDI::lblCID설정_Click()
{
    // This window is reached by its name; when no form of that name exists, nothing is shown.
    showOverHalfTransparent(QStringLiteral("[ CID 설정 ]"), [] {
        const QString name = QStringLiteral("frmzCID_설정");
        QWidget* window = FormByName(name);
        if (!window)
            return;
        FormEventsByName(name)->m_FirstActivated = true;
        ShowFormModal(*window);
    });
}

void frmMainMDI::lbl다운로드_Click()
{
    OpenUrl("http://" + DownloadHost() + "/cc/VomariZLM_Last.EXE");
}

void frmMainMDI::lblManual_Click()
{
    OpenUrl("https://" + BackendHost() + "/down/zlm메뉴얼.pdf");
}

void frmMainMDI::lblAS_Click()
{
    // The remote-support client starts with no arguments and the program folder as its working
    // folder.
    StartProgram(AppFile(kRemoteSupportProgram), {}, AppPath());
}

void frmMainMDI::lblMinimize_Click()
{
    // The minimise button does not minimise: it toggles between the full window and the mini icon.
    lbMiniView_DblClick();
}

void frmMainMDI::lblMaximize_Click()
{
    if (isMaximized()) {
        showNormal();
        return;
    }
    // The normal geometry is saved before maximising, so that toFullWindow can set it back later.
    saveFullGeometry();
    showMaximized();
}

void frmMainMDI::lblTerminate_Click()
{
    mnuExit_Click();
}

void frmMainMDI::cmdRefresh_Click()
{
    // The tag holds the toggle: "On" becomes empty with picture 15, and any other tag becomes "On"
    // with picture 14.
    const bool on = cmdRefresh->tag() == QStringLiteral("On");
    cmdRefresh->setTag(on ? QString() : QStringLiteral("On"));
    cmdRefresh->showPicture(ImgBtn3, on ? 15 : 14);
}

void frmMainMDI::cmdAlarm_Click()
{
}

void frmMainMDI::lbMiniView_DblClick()
{
    // Width decides the mode. The icon is 72 px wide, so a 1024 px wide window becomes the icon,
    // and the 72 px icon becomes the full window again.
    if (width() >= 500)
        toMiniIcon();
    else
        toFullWindow();
}

void frmMainMDI::toMiniIcon()
{
    // A maximised window is restored first, so that the geometry saved below is the normal one.
    if (isMaximized())
        showNormal();
    // The flag is set before the geometry changes, so the resizes that follow lay nothing out.
    m_FloatingButton = true;
    // The icon goes back to its saved place; with none saved, it stays at the window's current
    // corner.
    const int left = ToLong(gIniFrshop.ReadValue(kSet, QStringLiteral("MiniIconX"), x()));
    const int top = ToLong(gIniFrshop.ReadValue(kSet, QStringLiteral("MiniIconY"), y()));
    saveFullGeometry();
    setGeometry(left, top, 72, 61);
    setMask(RoundedRegion(71, 60, 20).translated(1, 1));
    SetTopMost(*this);
    BG[0]->resize(BG[0]->width(), 59);
    BG[0]->showPicture(ImgIcon, 3);
    BG[1]->hide();
    showTopBarGroups(false);
    // The picture is set only when the icon list holds item 4.
    if (ImgIcon.Has(4))
        CMD[0]->setPicture(ImgIcon.Item(4));
    sspTEL->show();
    sspTel_Info->setText(shopFeatures());
    sspTel_Info->show();
    CMD[0]->show();
    CMD[1]->hide();
}

void frmMainMDI::toFullWindow()
{
    // The flag is cleared before the geometry is set, so the resize lays the full window out.
    m_FloatingButton = false;
    // The icon's place is written first, so the next toMiniIcon reopens it there.
    writePixels(QStringLiteral("MiniIconX"), x());
    writePixels(QStringLiteral("MiniIconY"), y());
    clearMask();
    setGeometry(savedFullGeometry());
    SetNoTopMost(*this);
    BG[0]->resize(BG[0]->width(), 39);
    BG[0]->showPicture(ImgIcon, 1);
    BG[1]->show();
    showTopBarGroups(true);
    sspTEL->hide();
    CMD[0]->hide();
    CMD[1]->hide();
}

void frmMainMDI::showTopBarGroups(bool shown)
{
    for (QWidget* group : {static_cast<QWidget*>(lbl상호), static_cast<QWidget*>(imgMenu[1]),
                           static_cast<QWidget*>(picMenu[0]), static_cast<QWidget*>(picMenu[1])})
        group->setVisible(shown);
    // Showing the groups lets ShowMissingData decide on the notice; hiding them always hides it.
    if (shown)
        ShowMissingData();
    else
        lblMissingData->hide();
}

QString frmMainMDI::shopFeatures() const
{
    // Switches that did not load are not off.
    if (StartupDataUnknown(StartupRead::Switches))
        return QStringLiteral("확인 중");
    // Each switch that is on adds its short name, in this fixed order, joined by comma and space:
    // EZ and GOLF on gives "EZ, GOLF", and none on gives an empty text.
    QStringList features;
    if (gEzPosCheck)
        features << QStringLiteral("EZ");
    if (gOkPosCheck)
        features << QStringLiteral("OK");
    if (gGolfCheck)
        features << QStringLiteral("GOLF");
    if (gRobotUse)
        features << QStringLiteral("KT로봇");
    return features.join(QStringLiteral(", "));
}
