/*
 * Draws a crown button that opens a two-entry menu and hands the chosen entry's string key to
 * onSelected. setState drives it: it stores the state, rebuilds the entries and enables or
 * disables the button, and painting reads the same state. Until the first setState the button is
 * disabled and the menu empty.
 */
#include "room/screen/RoyalMenu.h"

#include "core/i18n/Translator.h"

#include <QAction>
#include <QMenu>
#include <QPainter>

namespace kv::room {

RoyalMenu::RoyalMenu(QWidget* parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("royalMenuButton"));
    setFixedSize(46, 46);
    setAutoRaise(true);
    setStyleSheet(QStringLiteral("QToolButton{border:none; border-radius:14px; padding:0;}"));
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("royalMenu"));
    connect(this, &QToolButton::clicked, this, &RoyalMenu::openMenu);
    setEnabled(false);
}

void RoyalMenu::setState(const State& state, const core::Translator& t)
{
    m_state = state;
    setToolTip(t.tr("royal_menu"));
    setEnabled(m_state.connected && !busy());
    // The entries are rebuilt each time and clear() deletes the actions the menu owns, so a
    // QAction pointer must not be kept across calls.
    m_menu->clear();
    auto* rocket = m_menu->addAction(QStringLiteral("🚀  ") + t.tr("rocket_item") + QStringLiteral("   (") +
                                     QString::number(m_state.rocketsLeft) + QLatin1Char(')'));
    rocket->setData(QStringLiteral("rocket"));
    auto* image = m_menu->addAction(t.tr("send_image"));
    image->setData(QStringLiteral("image"));
    image->setEnabled(!m_state.chatBlocked);
    update();
}

void RoyalMenu::openMenu()
{
    if (!isEnabled())
        return;
    // exec() blocks in its own event loop and returns null when the menu is dismissed.
    QAction* chosen = m_menu->exec(mapToGlobal(QPoint(0, 0)));
    if (chosen && chosen->isEnabled() && onSelected)
        onSelected(chosen->data().toString());
}

void RoyalMenu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (busy()) {
        p.setPen(QPen(QColor(0, 0, 0, 221), 2));
        // Angles are in sixteenths of a degree: from 12 o'clock, 270 degrees clockwise to 9
        // o'clock.
        p.drawArc(QRectF(13, 13, 20, 20), 90 * 16, -270 * 16);
        return;
    }
    QFont f = font();
    f.setPixelSize(26);
    p.setFont(f);
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("👑"));
}

}  // namespace kv::room
