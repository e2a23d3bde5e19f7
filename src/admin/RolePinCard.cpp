/*
 * Builds a card from the PIN state at construction and paints its tinted frame. One colour, picked
 * from isSet, drives the badge, the state text, the button and paintEvent. The state itself is not
 * kept, so a changed state needs a new card. The button only calls the callback it was given.
 */
#include "admin/RolePinCard.h"

#include "core/i18n/Translator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::admin {

RolePinCard::RolePinCard(const RolePinState& state, const core::Translator& t, std::function<void()> change,
                         QWidget* parent)
    : QWidget(parent), m_color(state.isSet() ? QColor(0x2E, 0x7D, 0x32) : QColor(0xC6, 0x28, 0x28))
{
    setObjectName(QStringLiteral("rolePinCard"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    auto* badge = new QLabel(state.isSet() ? QStringLiteral("🔒") : QStringLiteral("🔓"), this);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(44, 44);
    // The radius of 22 is half the fixed side of 44, which makes the badge a circle.
    badge->setStyleSheet(QStringLiteral("background:%1;color:white;border-radius:22px;font-size:20px;").arg(m_color.name()));
    row->addWidget(badge);
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel(t.tr("role_pin_card_title"), this);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-weight:700;"));
    m_state = new QLabel(t.tr(state.isSet() ? "role_pin_state_set" : "role_pin_state_unset"), this);
    m_state->setObjectName(QStringLiteral("rolePinStateText"));
    m_state->setTextFormat(Qt::PlainText);
    m_state->setWordWrap(true);
    m_state->setStyleSheet(QStringLiteral("color:%1;").arg(m_color.name()));
    texts->addWidget(title);
    texts->addWidget(m_state);
    row->addLayout(texts, 1);
    m_button = new QPushButton(t.tr(state.isSet() ? "role_pin_change_short" : "role_pin_set_short"), this);
    m_button->setObjectName(QStringLiteral("rolePinButton"));
    m_button->setStyleSheet(
        QStringLiteral("background:%1;color:white;border-radius:6px;padding:6px 14px;").arg(m_color.name()));
    // The callback is moved into the connection and lives as long as it does; an empty one makes
    // the click do nothing.
    connect(m_button, &QPushButton::clicked, this, [change = std::move(change)] {
        if (change)
            change();
    });
    row->addWidget(m_button);
}

void RolePinCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = m_color;
    // Only the copy for the brush is made faint, at a tenth of full opacity; the pen below keeps
    // the solid colour.
    fill.setAlphaF(0.1);
    p.setPen(QPen(m_color, 1));
    p.setBrush(fill);
    // The outline is centred on the rectangle's edge, so half a pixel is taken off each side to
    // keep the 1 pixel line inside: a width of 200 is drawn from 0.5 to 199.5.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

}  // namespace kv::admin
