#include "config/reservation_settings_window.h"

#include "core/login_guard.h"
#include "core/answer_grammar.h"
#include "core/backend_request.h"
#include "core/converters.h"
#include "core/log.h"
#include "core/store_back_question.h"
#include "platform/message_box.h"
#include "server/kakao_templates.h"
#include "server/reservation_settings_loader.h"

#include <QHash>
#include <QPointer>

#include <algorithm>

// The reservation settings window's exchanges with the backend: the rules and switches, and the
// template texts.

namespace {

const std::array<QString, 6> kKinds{QStringLiteral("예약접수"), QStringLiteral("예약확인"), QStringLiteral("예약수정"),
                                    QStringLiteral("예약취소"), QStringLiteral("자동홍보문자"), QStringLiteral("이용안내")};
const std::array<QString, 3> kFlags{QStringLiteral("ZC_2"), QStringLiteral("ZC_3"), QStringLiteral("ZC_4")};
const QString kLoadLabel = QStringLiteral("Load_설정() ... ");
const QString kSaveLabel = QStringLiteral("Save_설정() ... ");

// A field of the record the read judged; none when it did not come, or no record did.
std::optional<QString> value(const AnswerRecord* record, const QString& name)
{
    return record ? record->get(name + "[", "]" + name) : std::nullopt;
}

// A flag inside the notification setting string.
std::optional<QString> flagIn(const QString& setting, const QString& name)
{
    return GetField(setting, name + "[", "]" + name);
}

// The settings of the kind the record did not carry, in the declaration's order: every one when
// the answer carried none.
QStringList missingSettings(const AnswerRecord* record)
{
    QStringList missing;
    for (const QString& name : reads::Settings().shape.known)
        if (!value(record, name))
            missing.append(name);
    return missing;
}

// The first item whose number equals the value's; the first item when none does.
void selectByNumber(QComboBox* box, const QString& text)
{
    const int wanted = ToLong(text);
    int found = 0;
    for (int i = 0; i < box->count(); ++i) {
        if (ToLong(box->itemText(i)) == wanted) {
            found = i;
            break;
        }
    }
    box->setCurrentIndex(found);
}

// "N" clears the box; any other value ticks it, and a setting that did not come clears it.
void tickUnlessNo(QCheckBox* box, const std::optional<QString>& value)
{
    box->setChecked(value && *value != u"N");
}

// A value that names no option, or a setting that did not come, keeps the choice; an array left
// without one shows the first option, which is what a save sends.
void chooseOption(const std::array<QRadioButton*, 3>& options, const std::optional<QString>& text)
{
    const int index = text ? ToLong(*text) : -1;
    if (index >= 0 && index < int(options.size()))
        options[index]->setChecked(true);
    if (std::none_of(options.cbegin(), options.cend(), [](const QRadioButton* option) { return option->isChecked(); }))
        options[0]->setChecked(true);
}

int chosenOption(const std::array<QRadioButton*, 3>& options)
{
    return options[1]->isChecked() ? 1 : options[2]->isChecked() ? 2 : 0;
}

// The settings by the captions staff know them by.
QString caption(const QString& setting)
{
    static const QHash<QString, QString> captions{
        {QStringLiteral("persontype"), QStringLiteral("인원 접수방법")},
        {QStringLiteral("ZZimRequireTimeA"), QStringLiteral("소요시간(시간)")},
        {QStringLiteral("ZZimRequireTimeB"), QStringLiteral("소요시간(분)")},
        {QStringLiteral("ZZimScheduleScaleA1"), QStringLiteral("스케쥴표 시작 시간")},
        {QStringLiteral("ZZimScheduleScaleB1"), QStringLiteral("스케쥴표 끝 시간")},
        {QStringLiteral("ZZimAlramPickTimeYN"), QStringLiteral("지정시간 알림톡")},
        {QStringLiteral("ZZimAlramPickTimeA"), QStringLiteral("지정시간 알림톡 예약일")},
        {QStringLiteral("ZZimAlramPickTimeB"), QStringLiteral("지정시간 알림톡 시")},
        {QStringLiteral("ZZimAlramPickTimeC"), QStringLiteral("지정시간 알림톡 분")},
        {QStringLiteral("ZZimAlramBeforeTimeYN"), QStringLiteral("예약시간전 알림톡")},
        {QStringLiteral("ZZimAlramBeforeTimeA"), QStringLiteral("예약시간전 알림톡 시")},
        {QStringLiteral("ZZimAlramBeforeTimeB"), QStringLiteral("예약시간전 알림톡 분")},
        {QStringLiteral("ZZimDID_ShowTimeA"), QStringLiteral("예약자 보이기")},
        {QStringLiteral("ZZimDID_ShowTimeB"), QStringLiteral("예약자 안보이기")},
        {QStringLiteral("ZZimDID_ShowName"), QStringLiteral("DID 이름")},
        {QStringLiteral("ZZimDID_ShowOZ"), QStringLiteral("DID 모임명")},
        {QStringLiteral("zzimnoshow"), QStringLiteral("NO-SHOW 처리방법")},
        {QStringLiteral("smskakaoSetting"), QStringLiteral("자동 카톡/문자 설정")},
        {QStringLiteral("smskakaoSettingText"), QStringLiteral("자동 카톡/문자 설정 문구")}};
    return captions.value(setting, setting);
}

// The settings that did not come, by the captions staff know them by.
QString namedMissing(const QStringList& missing)
{
    QStringList captions;
    for (const QString& setting : missing)
        captions.append(caption(setting));
    return QStringLiteral("예약설정 중 받지 못한 항목이 있습니다!\r\n\r\n") + captions.join(QStringLiteral(", "));
}

// Staff are told which settings the backend does not hold: their controls show what a missing
// setting gives, and a save stores that.
void tellMissing(const QStringList& missing)
{
    MsgBox(namedMissing(missing) + QStringLiteral("\r\n\r\n저장하면 화면에 보이는 값으로 저장됩니다."), MsgStyle::OkOnly);
}

// The save's question: with settings that did not come it names them, 아니요 is its default, and on
// 아니요 staff are told that nothing was saved.
bool saveAgreed(const QStringList& missing)
{
    if (missing.isEmpty())
        return MsgBox(QStringLiteral("예약설정을 저장하시겠습니까?"), MsgStyle::YesNo) == MsgResult::Yes;
    return StoreBackAsked(namedMissing(missing) + QStringLiteral("\r\n\r\n화면에 보이는 값으로 예약설정을 저장하시겠습니까?"));
}

QString yesNo(const QCheckBox* box)
{
    return box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

bool frmB설정::withWait(const std::function<void()>& request)
{
    QPointer<frmB설정> self(this);
    picWait->showBeforeRequest();
    if (!self)
        return false;
    request();
    if (!self)
        return false;
    picWait->hide();
    return true;
}

std::optional<QString> frmB설정::askWithWait(BackendRequest request)
{
    QString answer;
    if (!withWait([&] { answer = request.send(); }))
        return std::nullopt;
    return answer;
}

// A load of the settings has worked when the transfer succeeded and the answer is whole by the
// declared settings read; the answer has no order, and a setting it does not carry (every one, for
// a shop that never set them) is one the backend does not hold: its control shows what a missing
// setting gives, and staff are told now and asked at the save. So is a notification setting or
// text that did not come while an earlier one would be sent back. After any other answer the
// controls keep what they showed, staff are told, and a save is refused until a load works: it
// would send values the backend never gave.
bool frmB설정::Load_설정()
{
    QPointer<frmB설정> self(this);
    소요시간타입[0]->setChecked(true);
    소요시간타입[0]->setText(QStringLiteral("1팀당 소요시간"));
    ReadAnswer notices;
    if (!withWait([&] { notices = BackendRequest(kLoadLabel, reads::Notices()).read(); }))
        return false;
    m_missing.clear();
    const QList<AnswerRecord> received = notices.records();
    const bool fresh = !received.isEmpty() && notices.says(kSuccessWord) && readNotices(received.first());
    if (!fresh && m_noticesReceived)
        m_missing << QStringLiteral("smskakaoSetting") << QStringLiteral("smskakaoSettingText");
    // Switches whose values never came are not offered: a save would not send them.
    for (QCheckBox* box : 알림문자)
        box->setEnabled(m_noticesReceived);
    ReadAnswer answer;
    if (!withWait([&] { answer = BackendRequest(kLoadLabel, reads::Settings()).read(); }))
        return false;
    m_settingsLoaded = bool(answer);
    if (!m_settingsLoaded) {
        MsgBox(FailureShown(reads::Settings()), MsgStyle::OkOnly);
        return bool(self);
    }
    const QList<AnswerRecord> settings = answer.records();
    const AnswerRecord* record = settings.isEmpty() ? nullptr : &settings.first();
    readSettings(record);
    m_missing = missingSettings(record) + m_missing;
    if (!m_missing.isEmpty())
        tellMissing(m_missing);
    return bool(self);
}

// An answer without the setting's whole field, or cut inside a field, keeps the setting, the text
// and the switches of the last good load, so that a save cannot send them empty or tick every
// switch.
bool frmB설정::readNotices(const AnswerRecord& answer)
{
    const auto setting = value(&answer, QStringLiteral("smskakaoSetting"));
    if (!setting) {
        WriteLog(kLoadLabel + "smskakaoSetting 없음: 지난 알림 설정 유지");
        return false;
    }
    m_SmsKakaoSetting = *setting;
    if (const auto text = value(&answer, QStringLiteral("smskakaoSettingText")))
        m_SmsKakaoSettingText = *text;
    else
        m_missing << QStringLiteral("smskakaoSettingText");
    m_noticesReceived = true;
    for (int i = 0; i < int(kFlags.size()); ++i) {
        const auto flag = flagIn(m_SmsKakaoSetting, kFlags[i]);
        알림문자[i]->setChecked(!flag || *flag == u"Y");
    }
    return true;
}

// A setting the answer does not carry: the timetable's hours and the stay show what the program
// takes for them (ReservationTimesAfter: hours 9 to 22 and a stay of 60 minutes for a shop that
// never set them), another combo box selects its first item, a check box is cleared, a text box,
// an option array and the party-size scheme keep what they showed.
void frmB설정::readSettings(const AnswerRecord* answer)
{
    const auto read = [answer](const char* name) { return value(answer, QString::fromUtf8(name)); };
    const auto number = [&read](const char* name) { return read(name).value_or(QString()); };
    const auto orInUse = [&read](const char* name, int inUse) { return read(name).value_or(QString::number(inUse)); };
    const ReservationTimes inUse = ReservationTimesAfter(answer);
    const auto hours = read("ZZimRequireTimeA");
    const auto minutes = read("ZZimRequireTimeB");
    const int stayHours = hours ? ToLong(*hours) : (inUse.stay - ToLong(minutes.value_or(QString()))) / 60;
    selectByNumber(소요시[0], QString::number(stayHours));
    selectByNumber(소요분[0], minutes.value_or(QString::number(inUse.stay - stayHours * 60)));
    selectByNumber(표시간[0], orInUse("ZZimScheduleScaleA1", inUse.hours[0]));
    selectByNumber(표시간[1], orInUse("ZZimScheduleScaleB1", inUse.hours[1]));
    tickUnlessNo(지정시간문자, read("ZZimAlramPickTimeYN"));
    selectByNumber(예약일전, number("ZZimAlramPickTimeA"));
    selectByNumber(예약시[0], number("ZZimAlramPickTimeB"));
    selectByNumber(예약분[0], number("ZZimAlramPickTimeC"));
    tickUnlessNo(예약시간전문자, read("ZZimAlramBeforeTimeYN"));
    selectByNumber(예약시[1], number("ZZimAlramBeforeTimeA"));
    selectByNumber(예약분[1], number("ZZimAlramBeforeTimeB"));
    for (int i = 0; i < 2; ++i)
        if (const auto shown = read(i == 0 ? "ZZimDID_ShowTimeA" : "ZZimDID_ShowTimeB"))
            DID예약자보이기[i]->setText(*shown);
    chooseOption(optDID이름, read("ZZimDID_ShowName"));
    chooseOption(optDID모임명, read("ZZimDID_ShowOZ"));
    if (const auto limit = read("zzimnoshow"))
        txt노쇼한계->setText(QString(*limit).replace(QStringLiteral("!줄바꿈!"), QStringLiteral("\r\n")));
    const QString scheme = number("persontype");
    if (scheme == u"0" || scheme == u"1" || scheme == u"2")
        cob인원구분->setCurrentIndex(scheme.toInt());
}

// A flag that is missing from the string, or holds anything but "Y" or "N", is left as it is.
void frmB설정::switchNoticeFlags()
{
    for (int i = 0; i < int(kFlags.size()); ++i) {
        const QString yes = kFlags[i] + "[Y]" + kFlags[i];
        const QString no = kFlags[i] + "[N]" + kFlags[i];
        if (알림문자[i]->isChecked())
            m_SmsKakaoSetting.replace(no, yes);
        else
            m_SmsKakaoSetting.replace(yes, no);
    }
}

QString frmB설정::lengthBlock() const
{
    return "ZZimRequireTimeA[" + 소요시[0]->currentText() + "]ZZimRequireTimeA  ZZimRequireTimeB["
           + 소요분[0]->currentText() + "]ZZimRequireTimeB";
}

// The count boxes take digits only, but a value loaded from the backend may be anything. A save is
// refused, with a message naming the box, while a box holds something that is not a whole number;
// nothing is sent then. An empty box is sent as it is (the no-show limit as 0).
bool frmB설정::countsReadable()
{
    const std::array<std::pair<QLineEdit*, QString>, 3> boxes{{{txt노쇼한계, QStringLiteral("NO-SHOW 처리방법")},
                                                               {DID예약자보이기[0], QStringLiteral("예약자 보이기")},
                                                               {DID예약자보이기[1], QStringLiteral("예약자 안보이기")}}};
    for (const auto& [box, caption] : boxes) {
        if (Trim(box->text()).isEmpty() || IsWholeNumberText(box->text()))
            continue;
        QPointer<QLineEdit> shown(box);
        MsgBox(caption + QStringLiteral(" 칸에 숫자를 입력하세요!"), MsgStyle::OkOnly + MsgStyle::Exclamation);
        if (shown)
            shown->setFocus();
        return false;
    }
    return true;
}

// The notification setting goes back only when a load received it: sending the two empty texts
// would wipe the backend's whole notification setting, flags this window does not manage included.
bool frmB설정::Save_설정()
{
    QPointer<frmB설정> self(this);
    if (!m_settingsLoaded) {
        MsgBox(QStringLiteral("예약설정을 불러오지 못해 저장할 수 없습니다!"), MsgStyle::OkOnly);
        return true;
    }
    if (!countsReadable())
        return true;
    if (!saveAgreed(m_missing))
        return true;
    if (!self)
        return false;
    switchNoticeFlags();
    if (m_noticesReceived) {
        const auto sent = askWithWait(BackendRequest(kSaveLabel, QStringLiteral("/program/smskakaosettingedit.php"))
                                          .add(QStringLiteral("smskakaoSetting"), m_SmsKakaoSetting)
                                          .add(QStringLiteral("smskakaoSettingText"), m_SmsKakaoSettingText));
        if (!sent)
            return false;
    } else {
        WriteLog(kSaveLabel + "smskakaosettingedit 생략: 알림 설정을 받지 못함");
    }
    const QString schedule = "ZZimScheduleScaleA1[" + 표시간[0]->currentText()
                             + "]ZZimScheduleScaleA1 ZZimScheduleScaleA2[00]ZZimScheduleScaleA2 ZZimScheduleScaleB1["
                             + 표시간[1]->currentText() + "]ZZimScheduleScaleB1 ZZimScheduleScaleB2[00]ZZimScheduleScaleB2";
    const QString pick = "ZZimAlramPickTimeYN[" + yesNo(지정시간문자) + "]ZZimAlramPickTimeYN  ZZimAlramPickTimeA["
                         + 예약일전->currentText() + "]ZZimAlramPickTimeA  ZZimAlramPickTimeB[" + 예약시[0]->currentText()
                         + "]ZZimAlramPickTimeB ZZimAlramPickTimeC[" + 예약분[0]->currentText() + "]ZZimAlramPickTimeC";
    const QString before = "ZZimAlramBeforeTimeYN[" + yesNo(예약시간전문자) + "]ZZimAlramBeforeTimeYN  ZZimAlramBeforeTimeA["
                           + 예약시[1]->currentText() + "]ZZimAlramBeforeTimeA  ZZimAlramBeforeTimeB["
                           + 예약분[1]->currentText() + "]ZZimAlramBeforeTimeB";
    BackendRequest request(kSaveLabel, QStringLiteral("/program/zzimsave.php"));
    request.addEscaped(QStringLiteral("zzimtimeselect"), QString())
        .addEscaped(QStringLiteral("ZZimPersonSetting"), QStringLiteral("N"))
        .addEscaped(QStringLiteral("ZZimSMSSetting1"), QString())
        .addEscaped(QStringLiteral("persontype"), QString::number(cob인원구분->currentIndex()))
        .addEscaped(QStringLiteral("zzimnoshow"), QString::number(ToLong(txt노쇼한계->text())))
        .addEscaped(QStringLiteral("ZZimRequireTime"), lengthBlock())
        .addEscaped(QStringLiteral("ZZimScheduleScale"), schedule)
        .addEscaped(QStringLiteral("ZZimAlramPickTime"), pick)
        .addEscaped(QStringLiteral("ZZimAlramBeforeTime"), before)
        .add(QStringLiteral("ZZimDID_ShowTimeA"), DID예약자보이기[0]->text())
        .add(QStringLiteral("ZZimDID_ShowTimeB"), DID예약자보이기[1]->text())
        .addEscaped(QStringLiteral("ZZimDID_ShowName"), QString::number(chosenOption(optDID이름)))
        .addEscaped(QStringLiteral("ZZimDID_ShowOZ"), QString::number(chosenOption(optDID모임명)));
    if (!askWithWait(request))
        return false;
    Load_설정();
    return true;
}

// A load that failed keeps the boxes as they were, and their kind is not saved until a load works;
// a text that did not come loads empty, and a save over it may ask first (KakaoTemplateSaveAgreed).
bool frmB설정::Load_카톡설정(int index)
{
    if (index < 0 || index >= int(kKinds.size()))
        return true;
    LoadedKakaoTemplate loaded;
    if (!withWait([&] { loaded = LoadKakaoTemplate(kKinds[index]); }))
        return false;
    m_templates[index] = loaded;
    if (loaded.loaded) {
        머리말[index]->setText(loaded.shown().header);
        꼬리말[index]->setText(loaded.shown().footer);
    }
    return true;
}

bool frmB설정::Save_카톡설정(int index)
{
    if (index < 0 || index >= int(kKinds.size()))
        return true;
    QPointer<frmB설정> self(this);
    const LoadedKakaoTemplate loaded = m_templates[index];
    const KakaoTemplate texts{머리말[m_TemplateTab]->text(), 꼬리말[m_TemplateTab]->text()};
    if (!KakaoTemplateSaveAgreed(kKinds[index], loaded, texts))
        return true;
    if (!self || !withWait([&] { SaveKakaoTemplate(kKinds[index], texts); }))
        return false;
    Load_카톡설정(index);
    return true;
}
