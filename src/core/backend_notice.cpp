/*
 * Blanks the PHP notices that an answer's reading found, so judgement and readers see only the
 * backend's fields. It also shortens a notice for the main log.
 */
#include "core/backend_notice.h"

#include "core/reading/answer_reading.h"

#include <QRegularExpression>

QuietAnswer WithoutBackendNotices(const QString& answer, const AnswerReading& reading)
{
    QuietAnswer quiet{answer, QString()};
    const std::vector<AnswerReading::Span>& notices = reading.notices();
    if (notices.empty())
        return quiet;
    // Only the first notice is kept as it came; later ones are blanked but not reported.
    quiet.notice = answer.sliced(notices.front().start, notices.front().end - notices.front().start);
    for (const AnswerReading::Span& notice : notices)
        quiet.text.replace(notice.start, notice.end - notice.start, QString(notice.end - notice.start, u' '));
    return quiet;
}

QString NoticeShown(const QString& notice)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString shown = QString(notice).remove(tag).simplified();
    // A shown text of 250 characters, for example, becomes its first 200 plus "...", 203 in all.
    if (shown.size() > 200)
        shown = shown.first(200) + QStringLiteral("...");
    return shown;
}
