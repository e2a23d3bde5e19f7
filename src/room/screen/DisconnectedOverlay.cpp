/*
 * Covers its parent with a dark layer whose content follows the connection state. setState is the
 * only way in: it chooses between the ring and the buttons, sets the texts, then shows or hides
 * the layer. While it is up, event() stops input from passing to the parent, and a filter on the
 * parent keeps the size in step. The buttons only emit signals; the layer stays until setState is
 * called with none.
 */
#include "room/screen/DisconnectedOverlay.h"

#include "core/i18n/Translator.h"
#include "core/ui/Spinner.h"
#include "room/screen/RoomIcons.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::room {

DisconnectedOverlay::DisconnectedOverlay(QWidget* parent)
    : QWidget(parent), m_ring(new core::Spinner(34, this)), m_icon(new QLabel(this)), m_text(new QLabel(this)),
      m_rejoin(new QPushButton(this)), m_leave(new QPushButton(this))
{
    setObjectName(QStringLiteral("disconnectedOverlay"));
    // Lets the layer itself hold the keyboard focus, which setState gives it so that keys arrive
    // here and not in the page.
    setFocusPolicy(Qt::StrongFocus);
    m_ring->setColor(QColor(0xFF, 0x98, 0x00));
    m_icon->setPixmap(roomIcon(QStringLiteral("disconnected"), QColor(0xEF, 0x53, 0x50), 42));
    m_icon->setAlignment(Qt::AlignCenter);
    m_text->setObjectName(QStringLiteral("disconnectedText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setStyleSheet(QStringLiteral("color: white; font-size: 16pt; font-weight: 600;"));
    m_rejoin->setObjectName(QStringLiteral("rejoinButton"));
    m_rejoin->setIcon(QIcon(roomIcon(QStringLiteral("refresh"), Qt::white, 18)));
    m_rejoin->setStyleSheet(QStringLiteral("QPushButton{background:#6A4CFF;color:white;border-radius:18px;"
                                           "padding:8px 22px;font-weight:700;} QPushButton:disabled{"
                                           "background:#5A4AA0;color:rgba(255,255,255,0.8);}"));
    m_leave->setObjectName(QStringLiteral("overlayLeaveButton"));
    m_leave->setIcon(QIcon(roomIcon(QStringLiteral("exit"), QColor(255, 255, 255, 178), 18)));
    m_leave->setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:rgba(255,255,255,0.7);"
                                          "border:none;padding:6px 16px;}"));
    auto* col = new QVBoxLayout(this);
    col->addStretch(1);
    col->addWidget(m_ring, 0, Qt::AlignHCenter);
    col->addWidget(m_icon, 0, Qt::AlignHCenter);
    col->addSpacing(14);
    col->addWidget(m_text, 0, Qt::AlignHCenter);
    col->addSpacing(14);
    col->addWidget(m_rejoin, 0, Qt::AlignHCenter);
    col->addWidget(m_leave, 0, Qt::AlignHCenter);
    col->addStretch(1);
    connect(m_rejoin, &QPushButton::clicked, this, &DisconnectedOverlay::rejoinRequested);
    connect(m_leave, &QPushButton::clicked, this, &DisconnectedOverlay::leaveRequested);
    // A child is not told when its parent is resized, so the parent's events are watched.
    if (parent)
        parent->installEventFilter(this);
    hide();
}

// Can be called again at any time with the same or a new state. The states failed and lost look
// alike: both show the icon, the disconnected text and the two buttons. Texts are set even when
// the layer ends up hidden, so they follow the translator passed in last.
void DisconnectedOverlay::setState(ConnectionDisplay display, bool rejoining, const core::Translator& t)
{
    const bool show = display != ConnectionDisplay::none;
    const bool waiting = display == ConnectionDisplay::reconnecting;
    m_ring->setVisible(waiting);
    m_ring->setRunning(show && waiting);
    m_icon->setVisible(!waiting);
    m_rejoin->setVisible(!waiting);
    m_leave->setVisible(!waiting);
    m_text->setText(waiting ? t.tr("reconnecting") : t.tr("room_disconnected"));
    m_rejoin->setText(rejoining ? t.tr("reconnecting") : t.tr("rejoin_room"));
    // While a rejoin runs the button is disabled, so a second click cannot ask for another one.
    // Leaving stays possible.
    m_rejoin->setEnabled(!rejoining);
    m_leave->setText(t.tr("leave"));
    if (show) {
        if (parentWidget())
            setGeometry(parentWidget()->rect());
        // Raised on each call, as siblings added since the last one would otherwise lie on top.
        raise();
        // Focus is taken only when the layer appears. A repeated call while it is up must not pull
        // the focus from a button the user has tabbed to.
        if (!isVisible()) {
            QWidget::show();
            setFocus();
        }
    } else {
        hide();
    }
}

void DisconnectedOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The alpha is cut to a whole number: 0.72 * 255 = 183.6 gives 183.
    p.fillRect(rect(), QColor(0, 0, 0, int(0.72 * 255)));
}

bool DisconnectedOverlay::event(QEvent* e)
{
    switch (e->type()) {
    // Nothing reaches the page beneath while the layer is up.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // Returning true ends the event here instead of letting it go on to the parent. The two
        // buttons are child widgets and receive their own clicks before this code is asked.
        e->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(e);
        // These keys go on to QWidget::event, which moves the focus for Tab and Backtab. Another
        // key, Escape for example, stops here.
        const bool activates = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Space ||
                               k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (!activates) {
            e->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::event(e);
}

bool DisconnectedOverlay::eventFilter(QObject* watched, QEvent* e)
{
    // The event is only observed: the base call lets the parent handle its own resize as usual.
    if (watched == parentWidget() && e->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, e);
}

}  // namespace kv::room
