#pragma once

#include "core/answer_shape.h"
#include "platform/panel_button.h"
#include "platform/picture_label.h"
#include "platform/spread_grid.h"
#include "platform/wait_picture.h"
#include "platform/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QWidget>

#include <array>
#include <optional>

// The history of the messages the shop has sent, 30 to a page, for all dates or a period. Opened
// modally by the main window's label, which sets m_FirstActivated; the first activation opens on
// the last page of all messages.
class frmz문자내역 : public QWidget, public FormEvents
{
public:
    static QString FormName() { return QStringLiteral("frmz문자내역"); }

    frmz문자내역();

    // Set while the page list is refilled, so that its selection loads nothing.
    bool m_EventPrevent = false;

    QLabel* lblTitle;
    PictureLabel* lblTerminate;
    std::array<QDateEdit*, 2> 기간;
    QCheckBox* chk전체;
    QComboBox* cob페이지;
    std::array<PanelButton*, 1> CMD;
    SpreadGrid* SPR;
    QFrame* BD;
    WaitPicture* picWait;

    void Form_Load() override;
    void Form_Activate() override;

    bool Func_ReadSkin();
    // Page 0: a new search (two requests, the page list rebuilt, the last page shown); page 1 or
    // more: that page, the page list left alone.
    bool Load_문자내역(int page);

    void lblTerminate_Click();
    void cob페이지_Click();
    void chk전체_Click();
    void CMD_Click(int index);

protected:
    // Closed from outside (Alt+F4, the task bar, the window manager): the close command ends it.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void setUpGrid();
    // The answer of the page asked for (page 0: a new search's last page, to which page is set);
    // none when the window was closed while the load waited.
    std::optional<ReadAnswer> readPages(int& page);
    // shown: the page is shown, and is asked again when it is short of what its total leaves for it.
    ReadAnswer requestPage(int page, const QString& label, bool shown);
    // The page box names the page given, loading nothing.
    void showPage(int page);
    void refillPages(int pages);
    void fillRows(const QList<AnswerRecord>& records);
    void selectFirstRow();

    QLabel* m_background;
    // The page whose rows the grid shows (0 before any).
    int m_shownPage = 0;
};
