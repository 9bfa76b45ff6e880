#include "core/backend_return.h"

#include "core/backend_reads.h"
#include "core/error_page.h"

#include <QSet>

#include <utility>

namespace {

struct Backend
{
    QSet<QString> failed;   // the paths that failed since the last whole answer, alone ones apart
    QSet<QString> alone;    // the paths that failed while another answered whole
    bool down = false;
    void (*listener)() = nullptr;
};

Backend& backend()
{
    static Backend state;
    return state;
}

// An error page of an outage stands at the start of the answer or, written by a script that died
// on its way, at its end: a long list is looked at there only, not read through a second time (a
// mark found there is judged by the fields of the whole answer, as a booking's text may hold one).
constexpr qsizetype kPageEndsChars = 4096;

bool holdsErrorPage(QStringView answer, const AnswerWalkOf& walk)
{
    if (answer.size() <= 2 * kPageEndsChars)
        return IsErrorPage(answer, walk.tags, walk.grammar);
    return IsErrorPageWithin(answer, 0, kPageEndsChars, walk.tags, walk.grammar)
        || IsErrorPageWithin(answer, answer.size() - kPageEndsChars, answer.size(), walk.tags, walk.grammar);
}

bool answeredWhole(const QString& path, HttpOutcome outcome, int status, QStringView answer)
{
    return outcome == HttpOutcome::Complete && status == 200 && !holdsErrorPage(answer, WalkAt(path));
}

} // namespace

void NoteBackendAnswer(const QString& path, HttpOutcome outcome, int status, QStringView answer)
{
    Backend& state = backend();
    if (!answeredWhole(path, outcome, status, answer)) {
        if (!state.alone.contains(path)) {
            state.failed.insert(path);
            state.down = state.down || state.failed.size() > 1;
        }
        return;
    }
    state.failed.remove(path);
    state.alone.remove(path);
    state.alone.unite(state.failed);
    state.failed.clear();
    if (std::exchange(state.down, false) && state.listener)
        state.listener();
}

void SetBackendBackListener(void (*listener)())
{
    backend().listener = listener;
}

void ForgetBackendAnswers()
{
    Backend& state = backend();
    state.failed.clear();
    state.alone.clear();
    state.down = false;
}
