#pragma once

#include <QList>
#include <QString>

// Message boxes and questions. The style is the sum of one button set, one icon and, where it is
// not the first, the default button, as the windows write it (vbYesNo + vbQuestion +
// vbDefaultButton2); the result names the button pressed.
namespace MsgStyle {
enum : int {
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};
}

namespace MsgResult {
enum : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
}

// The buttons of a style's set in their order, as results: {Yes, No} for YesNo.
QList<int> MsgButtons(int style);
// The result of the style's default button, the one Enter presses: the first of its set unless the
// style names another.
int MsgDefault(int style);

class MessageBoxService
{
public:
    virtual ~MessageBoxService() = default;
    virtual int show(const QString& text, const QString& title, int style) = 0;
    // A box with its OK button only that does not wait to be closed; a service without boxes of
    // its own takes it as it takes any box. The number names it to closeNotice.
    virtual void notice(int number, const QString& text, const QString& title, int style)
    {
        Q_UNUSED(number);
        show(text, title, style);
    }
    // Closes the notice of that number while it is open.
    virtual void closeNotice(int number) { Q_UNUSED(number); }
    // The notice of that number is still open; a service without boxes of its own has none open.
    virtual bool noticeOpen(int number) const
    {
        Q_UNUSED(number);
        return false;
    }
};

// Shows a modal box (a nested event loop) and returns the button pressed. An empty title shows
// the program's name. Where no box may wait (SetBoxesHeldWhile) it returns at once: a box with its
// OK button only is shown as a notice once the code that asked has stepped back to the event loop,
// and not again while a notice of the same text waits or stands; a question is declined (No,
// Cancel) and shown to nobody.
int MsgBox(const QString& text, int style = MsgStyle::OkOnly, const QString& title = QString());

// Shows a box with its OK button only and returns at once: what staff must be told while the
// program goes on (nothing waits for the box, and the box waits for nothing). An empty title shows
// the program's name. The number it returns closes it (CloseNotice).
int MsgNotice(const QString& text, int style = MsgStyle::OkOnly, const QString& title = QString());
// Closes a notice that is still open: what it told is over.
void CloseNotice(int number);

// Names where no box may wait: background work (core/reply_wait.h), which would hold everything
// queued behind it until staff answered.
void SetBoxesHeldWhile(bool (*holds)());

// The service in use. SetMessageBoxService(nullptr) goes back to real boxes.
void SetMessageBoxService(MessageBoxService* service);
