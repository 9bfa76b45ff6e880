/*
 * Places pop-ups by moving them so that their centre meets the main window's or its client area's,
 * and builds the labels laid over a skin's band. When no main window or client area is found, the
 * placing functions leave the window where it is.
 */
#include "platform/pop_up.h"

#include "platform/mdi_child.h"
#include "platform/picture_label.h"
#include "platform/window_registry.h"

void CenterOnMainWindow(QWidget& window, int down)
{
    const QWidget* main = FindForm(QStringLiteral("frmMainMDI"));
    if (!main)
        return;
    const QRect frame = main->geometry();
    // A window 400 wide on a frame 1000 wide at left 100 lands at 100 + 300 = 400.
    window.move(frame.left() + (frame.width() - window.width()) / 2,
                frame.top() + (frame.height() - window.height()) / 2 + down);
}

void CenterOnWorkArea(QWidget& window)
{
    const QWidget* area = MdiClientArea();
    if (!area)
        return;
    const QPoint corner = area->mapToGlobal(QPoint(0, 0));
    // qMax keeps a window taller than the area from rising above the area's top.
    window.move(corner.x() + (area->width() - window.width()) / 2,
                corner.y() + qMax(0, (area->height() - window.height()) / 2));
}

QLabel* NewTitleLabel(QWidget* window, const QRect& place)
{
    auto* label = new QLabel(window);
    label->setGeometry(place);
    label->setStyleSheet(QStringLiteral("color: white; font-size: 14pt; font-weight: bold;"));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

PictureLabel* NewCloseLabel(QWidget* window, const QRect& place, const QColor& colour)
{
    auto* label = new PictureLabel(window);
    label->setGeometry(place);
    label->setText(QStringLiteral("✕"));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 16pt;").arg(colour.name()));
    return label;
}
