#include "booking/entry_window.h"

#include "booking/number_combo.h"
#include "booking/stay_end.h"
#include "core/login_guard.h"
#include "core/answer_grammar.h"
#include "core/backend_request.h"
#include "core/converters.h"
#include "core/text_escapes.h"
#include "platform/clock.h"
#include "platform/crlf_text_box.h"
#include "platform/message_box.h"
#include "platform/panel_button.h"
#include "platform/spread_grid.h"
#include "platform/widget_look.h"
#include "server/cache_dates.h"
#include "server/cached_span.h"
#include "server/reservation_entry_formats.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>

// Loading the reservation in hand into the reservation panel, every input keeping the loaded value
// in its Tag, and the click on a row of the member's history. A load that failed (a transfer that
// failed, a status but 200, an answer without the reservation or cut short of its last field) leaves
// the inputs as they were and closes the reservation panel until a load works.

namespace {

QString countText(const QString& block, const QString& tag)
{
    return QString::number(ToLong(GetField(block, "<" + tag + ">", "</" + tag + ">").value_or(QString())));
}

// The stored hour or minute, added to the list when the list lacks it, so that a save that does
// not touch it finds it unchanged; a field the answer lacks (an empty text) keeps the selection.
void showNumber(QComboBox& combo, const QString& text, const QString& unit)
{
    if (!Trim(text).isEmpty())
        ShowNumber(combo, ToLong(text), unit);
}

// Selects the table; a table the list no longer holds (hidden since) is added to the list, so
// that the reservation keeps it.
void showTable(QComboBox& combo, const QString& name)
{
    int table = combo.findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (table < 0 && !Trim(name).isEmpty()) {
        combo.addItem(name);
        table = combo.count() - 1;
    }
    combo.setCurrentIndex(qMax(table, 0));
}

void setDate(QDateEdit& picker, const QString& text)
{
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (date.isValid())
        picker.setDate(date);
    SetWidgetTag(picker, text);
}

void setText(QLineEdit& box, const QString& text)
{
    box.setText(text);
    SetWidgetTag(box, box.text());
}

// "오후 6시 30분": the hour as "09" before noon, "12" to "23" after it, and the minute item.
std::pair<QString, QString> startOf(const QString& label)
{
    const QStringList words = label.split(' ');
    QString hourLabel = words.value(0) + " " + words.value(1);
    hourLabel.remove(QStringLiteral("시"));
    const QString rest = hourLabel.mid(2);
    const QString hour = hourLabel.startsWith(QStringLiteral("오전")) ? ZeroPad(Trim(rest), 2)
                                                                      : QString::number(ToLong(rest) + 12);
    return {hour, words.value(2)};
}

} // namespace

void frmB예약_등록B::Load_예약데이터()
{
    const QString number = m_CurBkNumT;
    QPointer<frmB예약_등록B> self(this);
    const ReadAnswer loaded = BackendRequest(QStringLiteral("Load_예약데이터() ... "), reads::Booking())
                                  .add(QStringLiteral("zzimnum"), number)
                                  .read();
    if (!self || m_CurBkNumT != number)
        return;
    m_NoStayEndDays.reset();
    picFrame[4]->hide();
    // A reservation without its day, start, tables, party or staff name cannot be shown or saved,
    // even when the backend answers so twice.
    const QList<AnswerRecord> records = loaded.records();
    if (!loaded || records.isEmpty() || loaded.odd != AnswerOdd::None) {
        notLoaded();
        return;
    }
    // A value the reservation did not carry reads empty and is sent only when staff change it.
    const AnswerRecord answer = records.first();
    m_NotLoaded = false;
    fillLists();
    picFrame[3]->show();

    const QString day = answer.field(QStringLiteral(" day["), QStringLiteral("]day "));
    setDate(*예약일Box, day);
    const auto [hour, minute] = startOf(answer.field(QStringLiteral(" time["), QStringLiteral("]time ")));
    SetWidgetTag(*예약시Box, hour);
    SetWidgetTag(*예약분Box, minute);
    showNumber(*예약시Box, hour, QStringLiteral("시"));
    showNumber(*예약분Box, minute, QStringLiteral("분"));
    const QDateTime start = ReadCacheMoment(PickedMoment(ReadCacheDate(day), hour, minute));
    loadEnd(answer.field(QStringLiteral(" finishscheduleTime["), QStringLiteral("]finishscheduleTime ")), start);

    setText(*txt성함Box, answer.field(QStringLiteral("requestname["), QStringLiteral("]requestname")));
    loadParty(answer.field(QStringLiteral("personcount["), QStringLiteral("]personcount")));
    loadTables(answer.field(QStringLiteral("table["), QStringLiteral("]table")));
    setText(*txt모임명Box, answer.field(QStringLiteral("requestoz["), QStringLiteral("]requestoz")));
    txt요청사항Box->setText(VmrDecodeAA(answer.field(QStringLiteral("memo["), QStringLiteral("]memo"))));
    txt요청사항Box->setTag(txt요청사항Box->text());
    setText(*txt매니저명, answer.field(QStringLiteral("zzim_managername["), QStringLiteral("]zzim_managername")));
}

// Nothing loaded: staff are told, and the reservation panel stays closed and the save sends
// nothing until a load works or the new-reservation defaults fill the panel.
void frmB예약_등록B::notLoaded()
{
    m_NotLoaded = true;
    picFrame[3]->hide();
    MsgBox(FailureShown(reads::Booking()));
}

// True when the reservation panel holds what a load brought or the new-reservation defaults;
// otherwise staff are told again, and the window may be gone when the box closes.
bool frmB예약_등록B::bookingInHand()
{
    if (!m_NotLoaded)
        return true;
    MsgBox(FailureShown(reads::Booking()));
    return false;
}

// A stored end shows as its writers meant it (the next day when it was stored with its start's
// date), and that date is its loaded value; a stored row without a stay shows its end as stored,
// and that end keeps its distance from the start until staff pick an end.
// The date box is set after the hour and minute, whose change moves it to the day staff would
// pick; "24시" shows on the day whose midnight it is. A reservation stored without an end shows the
// suggested end, taken as its loaded value, so that a save that does not touch it sends none.
void frmB예약_등록B::loadEnd(const QString& value, const QDateTime& start)
{
    const QStringList end = value.split(' ');
    if (!QDate::fromString(end.value(0), QStringLiteral("yyyy-MM-dd")).isValid()) {
        종료시간_계산();
        SetWidgetTag(*종료일Box, 종료일Box->date().toString(QStringLiteral("yyyy-MM-dd")));
        SetWidgetTag(*종료시Box, 종료시Box->currentText());
        SetWidgetTag(*종료분Box, 종료분Box->currentText());
        return;
    }
    const QStringList endTime = end.value(1).split(':');
    SetWidgetTag(*종료시Box, endTime.value(0));
    SetWidgetTag(*종료분Box, endTime.value(1));
    if (!Trim(endTime.value(0)).isEmpty())
        ShowEndHour(*종료시Box, ToLong(endTime.value(0)));
    showNumber(*종료분Box, endTime.value(1), QStringLiteral("분"));
    const QDateTime read = StoredEnd(start, ReadCacheMoment(value));
    setDate(*종료일Box, read.isValid() ? CacheDate(read.date()) : end.value(0));
    if (ToLong(종료시Box->currentText()) == 24)
        종료일Box->setDate(종료일Box->date().addDays(-1));
    if (start.isValid() && read.isValid() && read <= start)
        m_NoStayEndDays = 예약일Box->date().daysTo(종료일Box->date());
}

// The boxes and the panel of the block's own scheme, whatever the shop's scheme is now; the boxes
// of the other schemes are emptied with their loaded values.
void frmB예약_등록B::loadParty(const QString& block)
{
    const QString stored = GetField(block, QStringLiteral("<persontype>"), QStringLiteral("</persontype>")).value_or(QString());
    const QString scheme = stored == QStringLiteral("1") || stored == QStringLiteral("2") ? stored : QStringLiteral("0");
    for (QLineEdit* box : partyBoxes())
        setText(*box, QString());
    if (scheme == QStringLiteral("1")) {
        setText(*txt인원_남성Box, countText(block, QStringLiteral("sexmale")));
        setText(*txt인원_여성Box, countText(block, QStringLiteral("sexfemale")));
    } else if (scheme == QStringLiteral("2")) {
        setText(*txt인원_대인Box, countText(block, QStringLiteral("big")));
        setText(*txt인원_소인Box, countText(block, QStringLiteral("small")));
    } else {
        setText(*txt인원_총인원Box, countText(block, QStringLiteral("totalcount")));
    }
    showPartyPanel(scheme);
}

// One row per pair, up to the sixth; the rows below the pairs are emptied.
void frmB예약_등록B::loadTables(const QString& tables)
{
    SetWidgetTag(*cob좌석Box[0], tables);
    const QStringList items = tables.isEmpty() ? QStringList() : tables.split(';');
    for (int r = 0; r < int(cob좌석Box.size()); ++r) {
        const int k = r * 2;
        if (k >= items.size()) {
            cob좌석Box[r]->setCurrentIndex(0);
            txt인원Box[r]->clear();
            continue;
        }
        showTable(*cob좌석Box[r], items[k]);
        const int count = ToLong(items.value(k + 1));
        txt인원Box[r]->setText(count == 0 ? QString() : QString::number(count));
    }
}

// A history row: saving is allowed for a start of today or later that is still open; then the
// reservation is loaded. A row whose start does not read as a date changes nothing.
void frmB예약_등록B::history_Click(int row)
{
    const SpreadGrid& grid = *SPR[1];
    const QDate start = ReadCacheDate(grid.GetText(12, row));
    if (!start.isValid())
        return;
    m_CurBkNumT = grid.GetText(1, row);
    static const QStringList closed{QStringLiteral("거절"), QStringLiteral("취소"), QStringLiteral("노쇼"),
                                    QStringLiteral("완료")};
    const bool allowed = start >= CurrentClock().now().date() && !closed.contains(grid.GetText(11, row));
    CMD[4]->setEnabled(allowed);
    Load_예약데이터();
}
