/*
 * Lets the user pick a room's lock mode and saves it through RoomSettingsApi. The row ids are
 * indexes into modes(), and select() turns a clicked row into m_selected and shows only the block
 * of fields that mode needs. On saving, readyToSave() checks the code, and sendSave() builds the
 * request from m_selected and the visible block. The constructor ends by calling select(), so the
 * blocks match the initial mode before the user clicks anything.
 */
#include "admin/RoomLockDialog.h"

#include "admin/PlainTextLimit.h"
#include "admin/RoomSettingsApi.h"
#include "core/ui/MessageDialog.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kv::admin {

// The order is a contract: a position here is also the button id and the index of the row's label.
const QStringList& RoomLockDialog::modes()
{
    static const QStringList values{QStringLiteral("open"), QStringLiteral("code"), QStringLiteral("none")};
    return values;
}

bool RoomLockDialog::isLockCode(const QString& trimmed)
{
    // ASCII only: \d would also take Arabic-Indic digits.
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    return fourDigits.match(trimmed).hasMatch();
}

// A mode outside modes() becomes "open". Otherwise indexOf() would give -1, and no button has that
// id to be checked.
RoomLockDialog::RoomLockDialog(QWidget& window, core::ApiClient& api, QString roomId, const core::LockMode& current,
                               core::AppLang language)
    : SettingsPage(window, api, std::move(roomId), language),
      m_selected(modes().contains(current) ? current : QStringLiteral("open"))
{
    setTitleKey("room_lock_title");
    column()->addWidget(plainLabel(translator().tr("room_lock_hint"), "lockHint"));
    column()->addSpacing(12);
    m_group = new QButtonGroup(this);
    const char* labels[] = {"lock_open", "lock_code", "lock_none"};
    // labels and modes() run in parallel: i = 1 pairs "lock_code" with "code" and names the row
    // "lockRow_code".
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(translator().tr(labels[i]));
        radio->setObjectName(QStringLiteral("lockRow_") + modes().at(i));
        m_group->addButton(radio, i);
        column()->addWidget(radio);
    }
    m_group->button(int(modes().indexOf(m_selected)))->setChecked(true);
    // idClicked comes from user clicks, not from setChecked(), so the initial selection needs its
    // own select() call at the end.
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        if (id >= 0 && id < modes().size())
            select(modes().at(id));
    });

    m_codeBlock = new QWidget;
    m_codeBlock->setObjectName(QStringLiteral("lockCodeBlock"));
    auto* codeCol = new QVBoxLayout(m_codeBlock);
    codeCol->setContentsMargins(0, 12, 0, 0);
    codeCol->setSpacing(4);
    codeCol->addWidget(plainLabel(translator().tr("lock_code_label"), "lockCodeLabel"));
    m_code = new QLineEdit;
    m_code->setObjectName(QStringLiteral("lockCode"));
    m_code->setPlaceholderText(QStringLiteral("••••"));
    // Only [0-9]: a locale-aware validator would take digits that the server does not.
    m_code->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_code));
    m_code->setInputMethodHints(Qt::ImhDigitsOnly);
    codeCol->addWidget(m_code);
    codeCol->addWidget(plainLabel(translator().tr("lock_code_hint"), "lockCodeHint"));
    column()->addWidget(m_codeBlock);

    m_reasonBlock = new QWidget;
    m_reasonBlock->setObjectName(QStringLiteral("lockReasonBlock"));
    auto* reasonCol = new QVBoxLayout(m_reasonBlock);
    reasonCol->setContentsMargins(0, 12, 0, 0);
    reasonCol->setSpacing(4);
    reasonCol->addWidget(plainLabel(translator().tr("lock_reason_label"), "lockReasonLabel"));
    m_reason = new QPlainTextEdit;
    m_reason->setObjectName(QStringLiteral("lockReason"));
    m_reason->setPlaceholderText(translator().tr("lock_reason_hint"));
    m_reason->setTabChangesFocus(true);
    const QFontMetrics fm(m_reason->font());
    // Room for two lines of text plus 16 pixels: a line spacing of 20 gives a height of 56.
    m_reason->setFixedHeight(fm.lineSpacing() * 2 + 16);
    new PlainTextLimit(*m_reason, kMaxReason);
    reasonCol->addWidget(m_reason);
    column()->addWidget(m_reasonBlock);

    column()->addSpacing(24);
    addSaveButton();
    select(m_selected);
}

QRadioButton* RoomLockDialog::row(int index) const { return qobject_cast<QRadioButton*>(m_group->button(index)); }

void RoomLockDialog::select(const core::LockMode& mode)
{
    m_selected = mode;
    m_codeBlock->setVisible(mode == QLatin1String("code"));
    m_reasonBlock->setVisible(mode == QLatin1String("none"));
}

// The field's validator also accepts unfinished input, so "12" can be typed and is stopped here
// with a message. The other modes pass without a look at the code field.
bool RoomLockDialog::readyToSave()
{
    if (m_selected != QLatin1String("code") || isLockCode(m_code->text().trimmed()))
        return true;
    core::showMessageDialog(parentWidget(), translator().tr("lock_code_hint"), translator().lang());
    return false;
}

// Mode and texts are copied into locals before the await. The code stays text, so "0042" keeps its
// zeros, and for "none" a blank reason is passed as an empty string, not as an absent value.
QCoro::Task<QJsonObject> RoomLockDialog::sendSave(core::ApiClient& api)
{
    QString roomId = this->roomId();
    QString mode = m_selected;
    std::optional<QString> code;
    std::optional<QString> reason;
    if (mode == QLatin1String("code"))
        code = m_code->text().trimmed();
    if (mode == QLatin1String("none"))
        reason = m_reason->toPlainText().trimmed();
    co_return co_await RoomSettingsApi(api).setRoomLock(std::move(roomId), std::move(mode), std::move(code),
                                                        std::move(reason));
}

}  // namespace kv::admin
