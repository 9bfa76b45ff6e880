#include "platform/message_box.h"

#include "platform/program_exit.h"

#include <QApplication>
#include <QHash>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace {

QMessageBox::Icon iconOf(int style)
{
    switch (style & 0x70) {
    case MsgStyle::Critical: return QMessageBox::Critical;
    case MsgStyle::Question: return QMessageBox::Question;
    case MsgStyle::Exclamation: return QMessageBox::Warning;
    case MsgStyle::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButton buttonOf(int result)
{
    switch (result) {
    case MsgResult::Cancel: return QMessageBox::Cancel;
    case MsgResult::Abort: return QMessageBox::Abort;
    case MsgResult::Retry: return QMessageBox::Retry;
    case MsgResult::Ignore: return QMessageBox::Ignore;
    case MsgResult::Yes: return QMessageBox::Yes;
    case MsgResult::No: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

QMessageBox::StandardButtons buttonsOf(int style)
{
    QMessageBox::StandardButtons buttons;
    for (const int result : MsgButtons(style))
        buttons |= buttonOf(result);
    return buttons;
}

int resultOf(int button)
{
    switch (button) {
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::Abort: return MsgResult::Abort;
    case QMessageBox::Retry: return MsgResult::Retry;
    case QMessageBox::Ignore: return MsgResult::Ignore;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    default: return MsgResult::Ok;
    }
}

// Marks a notice: it closes once what it told is over, whatever is shown over it.
constexpr char kNotice[] = "vmrNotice";

// A box stands centred on the window that asks: the modal window in front when there is one. Never
// on a notice, which would take the box with it when it closes: on the window the notice stands on.
QWidget* boxOwner()
{
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* owner = modal ? modal : QApplication::activeWindow();
    while (owner && owner->property(kNotice).toBool())
        owner = owner->parentWidget();
    return owner;
}

// Qt places a box before it knows its size and, without a window manager, with a guessed frame;
// once shown it is centred on its owner for good.
void centreOnceShown(QMessageBox* box, const QPointer<QWidget>& owner)
{
    QTimer::singleShot(0, box, [box, owner] {
        if (owner)
            box->move(owner->frameGeometry().center() - box->frameGeometry().center() + box->pos());
    });
}

// A notice stays until staff close it: never on a box waiting in front, which would take the notice
// with it when it is answered; on the window the box stands on.
QWidget* noticeOwner()
{
    QWidget* owner = boxOwner();
    while (qobject_cast<QMessageBox*>(owner))
        owner = owner->parentWidget();
    return owner;
}

QString shownText(QString text)
{
    return text.replace("\r\n", "\n");
}

class RealMessageBoxes : public MessageBoxService
{
public:
    int show(const QString& text, const QString& title, int style) override
    {
        QPointer<QWidget> owner = boxOwner();
        // Not on the stack: an owner deleted while the box waits (a window closed meanwhile) deletes
        // the box with it, and the box's default button answers.
        QPointer<QMessageBox> box = new QMessageBox(iconOf(style), title, shownText(text), buttonsOf(style), owner);
        box->setDefaultButton(buttonOf(MsgDefault(style)));
        centreOnceShown(box, owner);
        const int pressed = box->exec();
        if (!box)
            return MsgDefault(style);
        delete box;
        return resultOf(pressed);
    }

    void notice(int number, const QString& text, const QString& title, int style) override
    {
        QPointer<QWidget> owner = noticeOwner();
        auto* box = new QMessageBox(iconOf(style), title, shownText(text), QMessageBox::Ok, owner);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setProperty(kNotice, true);
        box->setModal(false);
        centreOnceShown(box, owner);
        box->show();
        m_notices.insert(number, box);
    }

    void closeNotice(int number) override
    {
        if (const QPointer<QMessageBox> box = m_notices.take(number))
            box->close();
    }

    bool noticeOpen(int number) const override { return !m_notices.value(number).isNull(); }

private:
    QHash<int, QPointer<QMessageBox>> m_notices;
};

MessageBoxService* g_service = nullptr;

MessageBoxService& service()
{
    static RealMessageBoxes real;
    return g_service ? *g_service : real;
}

QString titleOr(const QString& title)
{
    return title.isEmpty() ? QStringLiteral("VmrZLM") : title;
}

bool (*g_boxesHeld)() = nullptr;

// The boxes asked for where none may wait: those waiting for the event loop, and the notice each
// text was last shown in.
struct HeldBoxes {
    struct Box {
        QString text;
        QString title;
        int style;
    };
    QList<Box> waiting;
    QHash<QString, int> shownIn;
};

HeldBoxes& heldBoxes()
{
    static HeldBoxes boxes;
    return boxes;
}

bool toldAlready(const QString& text)
{
    const HeldBoxes& boxes = heldBoxes();
    for (const HeldBoxes::Box& box : boxes.waiting)
        if (box.text == text)
            return true;
    const auto shown = boxes.shownIn.constFind(text);
    return shown != boxes.shownIn.cend() && service().noticeOpen(*shown);
}

// From the event loop: the code that asked has stepped back.
void showHeldBoxes()
{
    HeldBoxes& boxes = heldBoxes();
    for (const HeldBoxes::Box& box : std::exchange(boxes.waiting, {}))
        boxes.shownIn.insert(box.text, MsgNotice(box.text, box.style, box.title));
}

// A box that tells waits to be shown; a question nobody is there to answer is declined (its last
// button: No, Cancel) and shown to nobody.
int holdBox(const QString& text, const QString& title, int style)
{
    const QList<int> buttons = MsgButtons(style);
    if (buttons.size() > 1)
        return buttons.last();
    HeldBoxes& boxes = heldBoxes();
    if (toldAlready(text))
        return MsgResult::Ok;
    boxes.waiting.append({text, title, style});
    if (boxes.waiting.size() == 1)
        QTimer::singleShot(0, QCoreApplication::instance(), showHeldBoxes);
    return MsgResult::Ok;
}

} // namespace

QList<int> MsgButtons(int style)
{
    switch (style & 0x7) {
    case MsgStyle::OkCancel: return {MsgResult::Ok, MsgResult::Cancel};
    case MsgStyle::AbortRetryIgnore: return {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
    case MsgStyle::YesNoCancel: return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    case MsgStyle::YesNo: return {MsgResult::Yes, MsgResult::No};
    case MsgStyle::RetryCancel: return {MsgResult::Retry, MsgResult::Cancel};
    default: return {MsgResult::Ok};
    }
}

int MsgDefault(int style)
{
    const QList<int> buttons = MsgButtons(style);
    return buttons.value((style >> 8) & 0x3, buttons.first());
}

// At the process's exit no box is shown, answered or closed: the event loop never turns again, the
// display may be gone, and the boxes' service (its open notices with it) may have been torn down.
// A box that would be shown is answered by its default button; the notices go with the process.
int MsgBox(const QString& text, int style, const QString& title)
{
    if (EndStepsRunAtProcessExit())
        return MsgDefault(style);
    if (g_boxesHeld && g_boxesHeld())
        return holdBox(text, titleOr(title), style);
    return service().show(text, titleOr(title), style);
}

int MsgNotice(const QString& text, int style, const QString& title)
{
    if (EndStepsRunAtProcessExit())
        return 0;
    static int lastNumber = 0;
    service().notice(++lastNumber, text, titleOr(title), style);
    return lastNumber;
}

void CloseNotice(int number)
{
    if (!EndStepsRunAtProcessExit())
        service().closeNotice(number);
}

void SetBoxesHeldWhile(bool (*holds)())
{
    g_boxesHeld = holds;
}

void SetMessageBoxService(MessageBoxService* service)
{
    g_service = service;
}
