#include "lobby/entry/MemberPasswordDialog.h"

#include "core/ui/ModalOverlay.h"

#include "core/api/ApiClient.h"
#include "core/async/Spawn.h"
#include "lobby/entry/EntryApi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::lobby {

namespace {
QLineEdit* field(QWidget* parent, const QString& label)
{
    auto* f = new QLineEdit(parent);
    f->setPlaceholderText(label);
    return f;
}
}  // namespace

MemberPasswordDialog::MemberPasswordDialog(core::ApiClient& api, const core::Translator& t, QString roomId,
                                           const QString& name, QWidget* parent)
    : QWidget(parent), m_api(api), m_t(t), m_roomId(std::move(roomId)), m_name(field(this, t.tr("your_name"))),
      m_code(field(this, t.tr("orange_code"))), m_password(field(this, t.tr("new_password"))),
      m_error(new QLabel(this)), m_cancel(new QPushButton(t.tr("cancel"), this)),
      m_save(new QPushButton(t.tr("save"), this))
{
    setObjectName(QStringLiteral("memberPasswordDialog"));
    setLayoutDirection(t.textDirection());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 14);
    auto* title = new QLabel(t.tr("orange_change_pw"), this);
    title->setTextFormat(Qt::PlainText);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    column->addWidget(title);
    auto* hint = new QLabel(t.tr("orange_change_pw_hint"), this);
    hint->setTextFormat(Qt::PlainText);
    hint->setWordWrap(true);
    column->addWidget(hint);
    m_name->setText(name);
    m_code->setInputMethodHints(Qt::ImhUppercaseOnly);
    m_password->setEchoMode(QLineEdit::Password);
    column->addWidget(m_name);
    column->addWidget(m_code);
    column->addWidget(m_password);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setStyleSheet(QStringLiteral("color: #F44336;"));
    m_error->hide();
    column->addWidget(m_error);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_cancel);
    row->addWidget(m_save);
    column->addLayout(row);
    m_save->setDefault(true);
    core::ModalOverlay::markCancel(m_cancel);
    connect(m_cancel, &QPushButton::clicked, this, &MemberPasswordDialog::cancelled);
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (!m_busy)
            core::spawn(change());
    });
}

QString MemberPasswordDialog::errorText() const { return m_error->isHidden() ? QString() : m_error->text(); }

void MemberPasswordDialog::setBusy(bool busy)
{
    m_busy = busy;
    m_save->setEnabled(!busy);
    m_cancel->setEnabled(!busy);
    m_save->setText(m_t.tr(busy ? "entering" : "save"));
}

void MemberPasswordDialog::setError(const QString& key)
{
    m_error->setText(key.isEmpty() ? QString() : m_t.tr(key));
    m_error->setVisible(!key.isEmpty());
}

QCoro::Task<> MemberPasswordDialog::change()
{
    const QString name = m_name->text().trimmed();
    const QString code = m_code->text().trimmed();
    const QString password = m_password->text();
    if (name.isEmpty() || code.isEmpty() || password.isEmpty()) {
        setError(QStringLiteral("name_password_required"));
        co_return;
    }
    setBusy(true);
    setError({});
    QPointer<MemberPasswordDialog> self(this);
    core::ApiClient& api = m_api;
    const QString roomId = m_roomId;
    QJsonObject answer;
    bool failed = false;
    try {
        answer = co_await EntryApi(api).changeRoyalPassword(name, code, password);
        if (answer.value(QLatin1String("ok")) != QJsonValue(true) &&
            answer.value(QLatin1String("reason")).toVariant().toString() == QLatin1String("not_found"))
            answer = co_await EntryApi(api).changeOrangePassword(roomId, name, code, password);
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    if (!failed && answer.value(QLatin1String("ok")) == QJsonValue(true)) {
        Q_EMIT changed();
        co_return;
    }
    setBusy(false);
    const QString reason = answer.value(QLatin1String("reason")).toVariant().toString();
    if (failed)
        setError(QStringLiteral("orange_change_failed"));
    else if (reason == QLatin1String("bad_code"))
        setError(QStringLiteral("orange_bad_code"));
    else if (reason == QLatin1String("not_found"))
        setError(QStringLiteral("orange_not_found"));
    else
        setError(QStringLiteral("orange_change_failed"));
}

}  // namespace kv::lobby
