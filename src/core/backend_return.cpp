/*
 * Keeps one process-wide record of the backend's paths that failed and of whether the backend
 * counts as down. Both report functions reduce an answer to whole or not and pass it to note().
 */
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

void note(const QString& path, bool whole)
{
    Backend& state = backend();
    if (!whole) {
        if (!state.alone.contains(path)) {
            state.failed.insert(path);
            // Only a second distinct path makes the backend down. For example, path A fails (one
            // in the set), then path B fails (two), and down becomes true.
            state.down = state.down || state.failed.size() > 1;
        }
        return;
    }
    state.failed.remove(path);
    state.alone.remove(path);
    // Paths still failing when another answers whole become alone, so their later failures are
    // ignored until they answer whole themselves.
    state.alone.unite(state.failed);
    state.failed.clear();
    // The exchange clears down, so the listener is told only on the whole answer that ends a down
    // spell.
    if (std::exchange(state.down, false) && state.listener)
        state.listener();
}

} // namespace

void NoteBackendAnswer(const QString& path, HttpOutcome outcome, int status, QStringView answer)
{
    const bool arrived = outcome == HttpOutcome::Complete && status == 200;
    // An arrived answer of a declared read is left to NoteJudgedAnswer, so it is not counted
    // twice.
    if (arrived && IsDeclaredRead(path))
        return;
    note(path, arrived && !IsErrorPage(answer));
}

void NoteJudgedAnswer(const QString& path, bool errorPage)
{
    note(path, !errorPage);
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
