/*
 * Shows the connection state as a strip whose colour, text and widgets all follow from the last
 * setState() call. That call picks the background into m_bg, which paintEvent() fills in behind
 * the child widgets. A click on the pill goes out as rejoinRequested() unless a rejoin is already
 * running.
 */
#include "room/screen/ReconnectBanner.h"

#include "core/i18n/Translator.h"
#include "core/ui/Spinner.h"
#include "room/screen/RoomIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace kv::room {

ReconnectBanner::ReconnectBanner(QWidget* parent)
    : QWidget(parent), m_ring(new core::Spinner(12, this)), m_icon(new QLabel(this)), m_text(new QLabel(this)),
      m_pill(new QPushButton(this))
{
    setObjectName(QStringLiteral("reconnectBanner"));
    setFixedHeight(28);
    m_ring->setColor(Qt::white);
    m_icon->setPixmap(roomIcon(QStringLiteral("disconnected"), Qt::white, 14));
    m_text->setObjectName(QStringLiteral("reconnectBannerText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setStyleSheet(QStringLiteral("color: white; font-size: 12pt; font-weight: 600;"));
    // Ignored lets the label shrink below its text's width in a narrow window; setState() adds a
    // small minimum.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_pill->setObjectName(QStringLiteral("rejoinPill"));
    m_pill->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(8);
    // This stretch and the one at the end keep the contents centred in the strip.
    row->addStretch(1);
    row->addWidget(m_ring);
    row->addWidget(m_icon);
    row->addWidget(m_text, 0);
    row->addWidget(m_pill);
    row->addStretch(1);
    connect(m_pill, &QPushButton::clicked, this, [this] {
        // The pill stays visible and clickable during a rejoin, so a second click has to be
        // dropped here.
        if (!m_rejoining)
            Q_EMIT rejoinRequested();
    });
    // Stays hidden until setState() reports a state worth showing.
    hide();
}

void ReconnectBanner::setState(ConnectionDisplay display, bool rejoining, const core::Translator& t)
{
    m_rejoining = rejoining;
    if (display == ConnectionDisplay::reconnecting) {
        m_bg = QColor(0xEF, 0x6C, 0x00);
        m_text->setText(t.tr("reconnecting"));
        m_ring->setVisible(true);
        m_ring->setRunning(true);
        m_icon->hide();
        m_pill->hide();
        show();
    } else if (display == ConnectionDisplay::lost) {
        m_bg = QColor(0xC6, 0x28, 0x28);
        m_text->setText(t.tr("room_disconnected"));
        m_ring->setRunning(false);
        m_ring->hide();
        // Needed because an earlier reconnecting state may have hidden the icon.
        m_icon->show();
        m_pill->setText(rejoining ? t.tr("reconnecting") : t.tr("rejoin_room"));
        // The pill's white fill drops from 25% to 15% while rejoining, which makes it look
        // inactive.
        m_pill->setStyleSheet(QStringLiteral("QPushButton{background: rgba(255,255,255,%1); color: white; "
                                             "border-radius: 10px; padding: 2px 10px; font-size: 11px; "
                                             "font-weight: 700;}")
                                  .arg(rejoining ? 0.15 : 0.25));
        m_pill->show();
        show();
    } else {
        // Stops the spinner as well, so it does not keep running inside a hidden strip.
        m_ring->setRunning(false);
        hide();
    }
    // A text 25 px wide keeps its 25; one of 200 px may shrink to 40 but not vanish.
    m_text->setMinimumWidth(std::min(m_text->sizeHint().width(), 40));
    // A new m_bg shows up only after a repaint, which changing the member does not trigger.
    update();
}

void ReconnectBanner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_bg);
}

}  // namespace kv::room
