/*
 * Judges one backend answer against its shape and gives out its records. JudgeAnswer checks the
 * transfer and status first, walks the text once with the grammar AnswerGrammar builds, and strips
 * PHP notices, walking the quieter text again only when notices came. It then ranks faults from
 * evident to doubtful. A doubtful judgement has an odd and no text; SettleAgain and
 * NextRoundSettle settle it against a later answer. ReadAnswer's records, head and says reuse the
 * stored reading instead of walking the text again.
 */
#include "core/answer_shape.h"

#include "core/answer_walk.h"
#include "core/backend_notice.h"
#include "core/reading/answer_reading.h"
#include "core/reading/same_reading.h"

#include <algorithm>
#include <vector>

WalkGrammar AnswerGrammar(const AnswerShape& shape)
{
    WalkGrammar grammar;
    // A list takes its whole grammar from its ListShape; a record answer is walked as one record
    // (once) with the written forms, order and repeated fields its shape lists.
    if (shape.kind == AnswerShape::Kind::List) {
        grammar = ListGrammar(shape.list);
    } else {
        grammar.once = true;
        grammar.written = shape.written;
        grammar.order = shape.order;
        grammar.repeated = shape.repeated;
    }
    return grammar;
}

namespace {

// The one reading of an answer of the shape.
std::shared_ptr<const AnswerReading> readingOf(const QString& text, const AnswerShape& shape)
{
    // A record answer is always walked with tags off; a list's field form comes from FieldsAreTags
    // on its ListShape.
    if (shape.kind == AnswerShape::Kind::Record)
        return SharedAnswerWalk(text, false, AnswerGrammar(shape));
    return SharedAnswerWalk(text, FieldsAreTags(shape.list), AnswerGrammar(shape));
}

AnswerFault transferFault(const QString& answer, HttpOutcome outcome, int status)
{
    // A failed or short transfer keeps its own fault whatever the status; only a whole transfer is
    // judged by status, where anything but 200 is AnswerFault::Status.
    const AnswerFault fault = TransferFault(answer, outcome);
    if (fault != AnswerFault::None)
        return fault;
    return status == 200 ? AnswerFault::None : AnswerFault::Status;
}

// Whether the answer carries a marker of its kind, by its reading.
bool ofItsKind(const AnswerReading& reading, const AnswerShape& shape)
{
    const QStringView text = reading.text();
    // A list is of its kind when its separator occurs, its reading found a count, or the head
    // marker its shape names occurs. A record needs at least one read field whose name is known,
    // or any field when known is empty; with no fields read, any_of gives false.
    if (shape.kind == AnswerShape::Kind::List)
        return text.contains(shape.list.separator) || reading.count().has_value()
            || (!shape.list.head.isEmpty() && text.contains(shape.list.head));
    return std::any_of(reading.fields().cbegin(), reading.fields().cend(), [&](const AnswerReading::Field& field) {
        return shape.known.isEmpty() || shape.known.contains(reading.name(field));
    });
}

// The markers of a record kind's fields, for a cut inside one at the answer's end.
QStringList recordMarkers(const AnswerShape& shape)
{
    QStringList markers;
    // Only bracket openings ("name[") are listed, because a record answer is walked without tags.
    for (const QString& name : shape.known + shape.carried)
        markers.append(name + u'[');
    return markers;
}

AnswerFault recordFault(const AnswerReading& reading, const AnswerShape& shape)
{
    // The evident faults come first, an unclosed field and then a last word that is a piece of an
    // opening, so a cut answer fails at once instead of being asked again.
    if (!reading.whole())
        return AnswerFault::CutInField;
    if (EndsInMarkerPiece(reading, recordMarkers(shape)))
        return AnswerFault::OpenEnd;
    QStringList carried;
    for (const AnswerReading::Field& field : reading.fields())
        carried.append(reading.name(field).toString());
    if (!ofItsKind(reading, shape))
        return AnswerFault::NotAList;
    // Every name in shape.carried must be among the fields read: carried {"smsPoint"} against an
    // answer holding only "num" gives FieldMissing.
    for (const QString& name : shape.carried)
        if (!carried.contains(name))
            return AnswerFault::FieldMissing;
    return AnswerFault::None;
}

bool hasKey(const AnswerRecord& record, const AnswerShape& shape)
{
    const bool tags = shape.list.tags;
    // Every key must be present, so a shape without keys passes every record; the marker form
    // follows list.tags even for a record answer.
    return std::all_of(shape.keys.cbegin(), shape.keys.cend(), [&](const QString& name) {
        return tags ? record.has(u'<' + name + u'>', "</" + name + u'>') : record.has(name + u'[', u']' + name);
    });
}

AnswerRecords recordsOf(const QString& text, const std::shared_ptr<const AnswerReading>& reading, const AnswerShape& shape)
{
    const ListShape& list = shape.list;
    // Parallel records come from the separator's occurrences and not from the reading. Otherwise,
    // when the separator does not open a record, its length is skipped at each record's start, so
    // for "<menubrrs>" 10 characters are not the record's text.
    if (list.parallel && shape.kind == AnswerShape::Kind::List)
        return AnswerRecords::Parallel(text, list.separator);
    if (shape.kind == AnswerShape::Kind::Record)
        return AnswerRecords::Read(text, reading, 0, true);
    return AnswerRecords::Read(text, reading, list.separatorOpens ? 0 : list.separator.size());
}

// The fault of an answer that came whole with the status 200: the evident ones first.
AnswerFault answerFault(const QString& text, const std::shared_ptr<const AnswerReading>& reading, const AnswerShape& shape)
{
    // Evident faults are checked before the shape's own: an error page, then a blank answer.
    if (IsErrorPage(*reading))
        return AnswerFault::ErrorPage;
    if (IsBlankAnswer(text))
        return AnswerFault::Empty;
    if (shape.kind == AnswerShape::Kind::Record)
        return recordFault(*reading, shape);
    QStringList keys;
    for (const QString& name : shape.keys)
        keys.append(shape.list.tags ? u'<' + name + u'>' : name + u'[');
    const AnswerFault fault = ListFaultOf(text, reading, shape.list, keys);
    // When ListFaultOf finds nothing but the answer carries no marker of its kind, it is NotAList.
    if (fault != AnswerFault::None || ofItsKind(*reading, shape))
        return fault;
    return AnswerFault::NotAList;
}

// What a doubtful answer lacked, by its fault.
AnswerOdd oddOf(AnswerFault fault, bool markers)
{
    // markers is true when the answer held its kind's markers, so NotAList then means a missing
    // field rather than no markers. Faults not listed, the evident ones included, give None.
    switch (fault) {
    case AnswerFault::Empty:
        return AnswerOdd::Blank;
    case AnswerFault::NotAList:
        return markers ? AnswerOdd::FieldMissing : AnswerOdd::NoMarkers;
    case AnswerFault::CountedNoRecord:
        return AnswerOdd::CountedNoRecord;
    case AnswerFault::KeyUnreadable:
    case AnswerFault::RecordLeftOut:
        return AnswerOdd::RecordLeftOut;
    case AnswerFault::FieldMissing:
        return AnswerOdd::FieldMissing;
    case AnswerFault::ShortList:
        return AnswerOdd::ShortList;
    default:
        return AnswerOdd::None;
    }
}

qsizetype leftOutOf(const QString& text, const std::shared_ptr<const AnswerReading>& reading, const AnswerShape& shape)
{
    // Without keys no record can be left out, so the records are not walked.
    if (shape.keys.isEmpty())
        return 0;
    qsizetype leftOut = 0;
    for (const AnswerRecord& record : recordsOf(text, reading, shape))
        leftOut += hasKey(record, shape) ? 0 : 1;
    return leftOut;
}

} // namespace

AnswerShape ListAnswer(const ListShape& list)
{
    AnswerShape shape;
    shape.kind = AnswerShape::Kind::List;
    shape.list = list;
    return shape;
}

// kind stays at its default, Record.
AnswerShape RecordAnswer(const QStringList& known, const QStringList& carried)
{
    AnswerShape shape;
    shape.known = known;
    shape.carried = carried;
    return shape;
}

ReadAnswer JudgeAnswer(const QString& answer, HttpOutcome outcome, int status, const AnswerShape& shape)
{
    ReadAnswer judged;
    judged.status = status;
    // Only the shape's address is kept: the shape must outlive this judgement and every record
    // read through it.
    judged.shape = &shape;
    judged.received = answer;
    judged.fault = transferFault(answer, outcome, status);
    if (judged.fault != AnswerFault::None)
        return judged;
    // The answer is read once; where it holds notices, its text without them is read again.
    judged.reading = readingOf(answer, shape);
    const QuietAnswer quiet = WithoutBackendNotices(answer, *judged.reading);
    judged.notice = quiet.notice;
    judged.quiet = quiet.text;
    // Walking again only when notices were found keeps most answers to one walk; the stored
    // reading then describes quiet.text, the text every reader uses.
    if (!judged.reading->notices().empty())
        judged.reading = readingOf(quiet.text, shape);
    judged.fault = answerFault(quiet.text, judged.reading, shape);
    if (judged.fault == AnswerFault::None && leftOutOf(quiet.text, judged.reading, shape) > 0)
        judged.fault = AnswerFault::RecordLeftOut;
    // Only a faultless answer gets text. An evident fault leaves odd at None, so doubtful() is
    // false and the read fails at once; any other fault sets odd, making the answer doubtful.
    if (judged.fault == AnswerFault::None)
        judged.text = quiet.text;
    else if (!IsEvidentFault(judged.fault))
        judged.odd = oddOf(judged.fault, !IsBlankAnswer(quiet.text) && ofItsKind(*judged.reading, shape));
    return judged;
}

ReadAnswer Doubted(ReadAnswer loaded, AnswerFault fault)
{
    // Dropping the text makes the answer doubtful, since ShortList and RecordLeftOut map to a
    // non-None odd.
    loaded.text.reset();
    loaded.fault = fault;
    loaded.odd = oddOf(fault, true);
    return loaded;
}

ReadAnswer SettleAgain(const ReadAnswer& first, const ReadAnswer& second)
{
    // A second answer that loaded, or failed evidently, decides alone. Sameness compares the
    // readings when both exist, otherwise the raw received texts.
    if (second || IsEvidentFault(second.fault))
        return second;
    const bool same = first.reading && second.reading ? SameReading(*first.reading, *second.reading)
                                                      : second.received == first.received;
    if (!same || second.odd != first.odd) {
        // Neither answer settles the read, which fails; the second carries no text to pass on.
        ReadAnswer unsettled;
        unsettled.fault = AnswerFault::Unsettled;
        unsettled.status = second.status;
        unsettled.shape = second.shape;
        unsettled.received = second.received;
        return unsettled;
    }
    ReadAnswer settled = second;
    // Blank and NoMarkers load as empty text, which reads as none; the odd is kept on the loaded
    // answer.
    const bool none = second.odd == AnswerOdd::Blank || second.odd == AnswerOdd::NoMarkers;
    settled.text = none ? QString() : second.quiet;
    settled.fault = AnswerFault::None;
    return settled;
}

ReadAnswer NextRoundSettle::settle(const ReadAnswer& judged)
{
    // A doubtful answer is settled against the previous round's doubtful one and is then kept for
    // the next round. Rounds ShortList, ShortList with the same reading: the first fails and the
    // second loads with odd ShortList.
    if (!judged.doubtful()) {
        m_doubtful.reset();
        return judged;
    }
    const ReadAnswer settled = m_doubtful ? SettleAgain(*m_doubtful, judged) : judged;
    m_doubtful = judged;
    return settled;
}

QList<AnswerRecord> ReadAnswer::records(qsizetype* leftOut) const
{
    QList<AnswerRecord> kept;
    if (leftOut)
        *leftOut = 0;
    // A failed answer, an empty text (read as none) or a missing shape gives no records.
    if (!text || text->isEmpty() || !shape)
        return kept;
    for (const AnswerRecord& record : recordsOf(*text, reading, *shape)) {
        if (hasKey(record, *shape))
            kept.append(record);
        else if (leftOut)
            ++*leftOut;
    }
    return kept;
}

QList<AnswerRecord> ReadAnswer::allRecords() const
{
    QList<AnswerRecord> all;
    if (!text || text->isEmpty() || !shape)
        return all;
    for (const AnswerRecord& record : recordsOf(*text, reading, *shape))
        all.append(record);
    return all;
}

AnswerRecord ReadAnswer::head() const
{
    if (!text || text->isEmpty() || !shape || !reading)
        return AnswerRecords::Head(QString(), SharedAnswerWalk(QString(), false, WalkGrammar())).at(0);
    if (shape->kind == AnswerShape::Kind::Record || shape->list.parallel)
        return AnswerRecords::Read(*text, reading, 0, true).at(0);
    return AnswerRecords::Head(*text, reading).at(0);
}

bool ReadAnswer::says(QStringView word) const
{
    if (!reading)
        return false;
    const QList<qsizetype> places = MarkerPlaces(reading->text(), word);
    // The word's places in the reading's text are kept only where outsideOf leaves them; one is
    // enough.
    return !reading->outsideOf(std::vector<qsizetype>(places.cbegin(), places.cend())).empty();
}

QString ReadAnswer::reason() const
{
    switch (fault) {
    case AnswerFault::None:
        return QString();
    case AnswerFault::TimedOut:
        return QStringLiteral("시간 초과");
    case AnswerFault::NoAnswer:
        return QStringLiteral("응답 없음");
    case AnswerFault::CutInTransfer:
        return QStringLiteral("응답이 중간에 끊김");
    case AnswerFault::Status:
        // The status is shown as a number, e.g. "HTTP 503".
        return "HTTP " + QString::number(status);
    case AnswerFault::Empty:
        return QStringLiteral("빈 응답");
    case AnswerFault::ErrorPage:
        return QStringLiteral("오류 응답");
    case AnswerFault::NotAList:
        return QStringLiteral("알 수 없는 응답");
    case AnswerFault::CountedNoRecord:
        return QStringLiteral("개수는 있는데 항목이 없음");
    case AnswerFault::CutInField:
        return QStringLiteral("필드 중간에서 끊김");
    case AnswerFault::KeyUnreadable:
        return QStringLiteral("번호를 읽을 수 없는 항목");
    case AnswerFault::FieldMissing:
        return QStringLiteral("꼭 오는 필드가 없는 항목");
    case AnswerFault::OpenEnd:
        return QStringLiteral("표시 중간에서 끊김");
    case AnswerFault::RecordsUnread:
        return QStringLiteral("구분자보다 적게 읽힌 항목");
    case AnswerFault::RecordLeftOut:
        return QStringLiteral("번호나 이름을 받지 못한 항목");
    case AnswerFault::ShortList:
        return QStringLiteral("개수보다 적은 항목");
    case AnswerFault::Unsettled:
        return QStringLiteral("다시 받은 응답도 온전하지 않고 처음과 다름");
    }
    // Reached only for a value outside the listed cases.
    return QString();
}
