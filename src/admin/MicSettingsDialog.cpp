#include "admin/MicSettingsDialog.h"

#include "admin/AccessLevelPage.h"
#include "admin/MicTimesApi.h"
#include "admin/RoomSettingsApi.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace kv::admin {

int clampMicSeconds(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype at = 0;
    bool negative = false;
    if (!t.isEmpty() && (t.front() == QLatin1Char('-') || t.front() == QLatin1Char('+'))) {
        negative = t.front() == QLatin1Char('-');
        at = 1;
    }
    if (at >= t.size())
        return 0;
    for (qsizetype i = at; i < t.size(); ++i) {
        if (t.at(i) < QLatin1Char('0') || t.at(i) > QLatin1Char('9'))
            return 0;
    }
    if (negative)
        return 0;
    // Read at most ten digits past the leading zeros: anything longer is far above the limit.
    QStringView digits = QStringView(t).mid(at);
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits = digits.mid(1);
    if (digits.size() > 9)
        return MicSettingsDialog::kMaxSeconds;
    const int n = digits.toInt();
    return std::clamp(n, 0, int(MicSettingsDialog::kMaxSeconds));
}

namespace {

constexpr const char* kHeading = "font-size:16px;font-weight:700;";

}  // namespace

MicSettingsDialog::MicSettingsDialog(QWidget& window, core::ApiClient& api, QString roomId, core::AccessLevel current,
                                     core::AppLang language,
                                     std::function<void(const core::AccessLevel&)> onAccessChanged)
    : SettingsPage(window, api, std::move(roomId), language),
      m_initial(current),
      m_selected(std::move(current)),
      m_onAccessChanged(std::move(onAccessChanged))
{
    setTitleKey("mic_settings");
    column()->addWidget(plainLabel(translator().tr("mic_access_title"), "micAccessTitle", kHeading));
    column()->addWidget(plainLabel(translator().tr("mic_access_hint"), "micAccessHint"));
    column()->addSpacing(4);
    m_group = new QButtonGroup(this);
    const char* labels[] = {"mic_access_everyone", "mic_access_moderators", "mic_access_none"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(translator().tr(labels[i]));
        radio->setObjectName(QStringLiteral("micAccessRow_") + AccessLevelPage::levels().at(i));
        m_group->addButton(radio, i);
        column()->addWidget(radio);
    }
    // A level outside the three marks no row.
    m_group->setExclusive(false);
    if (const qsizetype at = AccessLevelPage::levels().indexOf(m_selected); at >= 0)
        m_group->button(int(at))->setChecked(true);
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        if (id >= 0 && id < AccessLevelPage::levels().size())
            m_selected = AccessLevelPage::levels().at(id);
    });

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(32);
    column()->addWidget(divider);

    column()->addWidget(plainLabel(translator().tr("mic_times"), "micTimesTitle", kHeading));
    column()->addWidget(plainLabel(translator().tr("mic_time_hint"), "micTimesHint"));
    column()->addSpacing(8);
    column()->addWidget(plainLabel(translator().tr("mic_time_moderators"), "micTimeModeratorsLabel"));
    column()->addSpacing(6);
    m_moderators = secondsField(QStringLiteral("600"), "micTimeModerators");
    column()->addSpacing(16);
    column()->addWidget(plainLabel(translator().tr("mic_time_guests"), "micTimeGuestsLabel"));
    column()->addSpacing(6);
    m_guests = secondsField(QStringLiteral("300"), "micTimeGuests");
    column()->addSpacing(24);
    addSaveButton();
}

QLineEdit* MicSettingsDialog::secondsField(const QString& prefill, const char* name)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* field = new QLineEdit(prefill);
    field->setObjectName(QLatin1String(name));
    field->setPlaceholderText(QStringLiteral("0"));
    // [0-9] only: QIntValidator follows the locale and would take digits toInt cannot read.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(field, &QLineEdit::textEdited, this, [this] { m_timesEdited = true; });
    layout->addWidget(field, 1);
    layout->addWidget(plainLabel(translator().tr("second"), "micTimeUnit"));
    column()->addWidget(row);
    return field;
}

QRadioButton* MicSettingsDialog::row(int index) const { return qobject_cast<QRadioButton*>(m_group->button(index)); }

QCoro::Task<QJsonObject> MicSettingsDialog::sendSave(core::ApiClient& api)
{
    QPointer<MicSettingsDialog> self(this);
    const QString roomId = this->roomId();
    const QString level = m_selected;
    const bool levelChanged = m_selected != m_initial;
    const std::function<void(const core::AccessLevel&)> onAccessChanged = m_onAccessChanged;
    QJsonObject answer{{QStringLiteral("ok"), true}};
    if (levelChanged) {
        QString id = roomId;
        QString sent = level;
        answer = co_await RoomSettingsApi(api).setMicAccess(std::move(id), std::move(sent));
        // A refused level stops before the times; a page gone meanwhile does nothing more.
        if (!self || self->ended() || answer.value(QLatin1String("ok")) != QJsonValue(true))
            co_return answer;
        if (onAccessChanged)
            onAccessChanged(level);
        if (!self || self->ended())
            co_return answer;
    }
    if (!self->m_timesEdited)
        co_return answer;
    const int moderatorSec = clampMicSeconds(self->m_moderators->text());
    const int guestSec = clampMicSeconds(self->m_guests->text());
    QString id = roomId;
    co_return co_await MicTimesApi(api).setMicTimes(std::move(id), guestSec, moderatorSec);
}

}  // namespace kv::admin
