/*
 * Keeps recording replacements for the program's message boxes, sound, exit, launcher and file
 * dialogs, each as one function-local static, so the test main and every test reach the same
 * object. ScopedFakeClock installs its own clock for its lifetime.
 */
#include "support/seams.h"

// Each box is recorded before it is answered. Scripted answers are used first in, first out, and
// after them the style's default button.
int ScriptedMessageBoxes::show(const QString& text, const QString& title, int style)
{
    m_shown.append({text, title, style});
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return MsgDefault(style);
}

QStringList ScriptedMessageBoxes::texts() const
{
    QStringList result;
    for (const Shown& s : m_shown)
        result.append(s.text);
    return result;
}

// Unused answers are dropped too, so that none carries over to the next test.
void ScriptedMessageBoxes::clear()
{
    m_shown.clear();
    m_answers.clear();
}

ScriptedMessageBoxes& MessageBoxes()
{
    static ScriptedMessageBoxes boxes;
    return boxes;
}

RecordingSound& Sounds()
{
    static RecordingSound sounds;
    return sounds;
}

RecordingExit& ExitRequests()
{
    static RecordingExit exits;
    return exits;
}

RecordingLauncher& ProgramLaunches()
{
    static RecordingLauncher launches;
    return launches;
}

ScriptedFileDialogs& FileDialogs()
{
    static ScriptedFileDialogs dialogs;
    return dialogs;
}

ScopedFakeClock::ScopedFakeClock(const QDateTime& start) : m_clock(start)
{
    SetClock(&m_clock);
}

ScopedFakeClock::~ScopedFakeClock()
{
    // On the way out, the clock is reset to none, not to whatever clock was installed before.
    SetClock(nullptr);
}
