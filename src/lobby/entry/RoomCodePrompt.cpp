#include "lobby/entry/RoomCodePrompt.h"

#include "core/ui/ModalOverlay.h"
#include "core/ui/OverlaySheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kv::lobby {

RoomCodePrompt::RoomCodePrompt(const core::Translator& t, bool wrong, std::function<void(QString code)> onCode,
                               QWidget* parent)
    : QWidget(parent), m_field(new QLineEdit(this)), m_cancel(new QPushButton(t.tr("cancel"), this)),
      m_enter(new QPushButton(t.tr("enter"), this))
{
    setObjectName(QStringLiteral("roomCodePrompt"));
    setLayoutDirection(t.textDirection());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 14);
    auto* title = new QLabel(t.tr("room_code_title"), this);
    title->setTextFormat(Qt::PlainText);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    column->addWidget(title);
    if (wrong) {
        m_wrong = new QLabel(t.tr("room_wrong_code"), this);
        m_wrong->setTextFormat(Qt::PlainText);
        m_wrong->setStyleSheet(QStringLiteral("color: #F44336;"));
        column->addWidget(m_wrong);
    }
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setPlaceholderText(QStringLiteral("••••"));
    m_field->setMaxLength(4);
    m_field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_field));
    m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    column->addWidget(m_field);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_cancel);
    row->addWidget(m_enter);
    column->addLayout(row);
    m_enter->setDefault(true);
    core::ModalOverlay::markCancel(m_cancel);
    core::ModalOverlay::markInitialFocus(m_field);
    connect(m_cancel, &QPushButton::clicked, this, &RoomCodePrompt::done);
    auto submit = [this, onCode = std::move(onCode)] {
        const QString code = m_field->text().trimmed();
        Q_EMIT done();
        if (code.size() == 4 && onCode)
            onCode(code);
    };
    // Return in the field presses the filled "enter" (the modal rule).
    connect(m_enter, &QPushButton::clicked, this, submit);
}

RoomCodePrompt* RoomCodePrompt::show(QWidget* context, const core::Translator& t, bool wrong,
                                     std::function<void(QString code)> onCode)
{
    auto* prompt = new RoomCodePrompt(t, wrong, std::move(onCode));
    core::OverlaySheet* sheet = core::OverlaySheet::showOver(context, prompt, core::OverlaySheet::Placement::center);
    if (!sheet)
        return nullptr;
    connect(prompt, &RoomCodePrompt::done, sheet, &core::OverlaySheet::closeSheet);
    prompt->field()->setFocus();
    return prompt;
}

}  // namespace kv::lobby
