/*
 * Shows a message as a child widget centred over a page and removes it after a delay or on a
 * click. show() is the usual entry: it creates, sizes, places and raises the notice, then starts
 * the timer. Both ways of closing go through deleteLater, so a caller that keeps the returned
 * pointer should guard it.
 */
#include "lobby/LobbyNotice.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace kv::lobby {

LobbyNotice::LobbyNotice(const QString& message, QWidget* page) : QWidget(page)
{
    setObjectName(QStringLiteral("lobbyNotice"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 16, 20, 16);
    auto* icon = new QLabel(QStringLiteral("ℹ️"), this);
    icon->setAlignment(Qt::AlignCenter);
    QFont f = icon->font();
    f.setPixelSize(34);
    icon->setFont(f);
    m_label = new QLabel(message, this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral("color: white; font-size: 15px;"));
    v->addWidget(icon);
    v->addSpacing(12);
    v->addWidget(m_label);
}

QString LobbyNotice::text() const { return m_label->text(); }

LobbyNotice* LobbyNotice::show(QWidget* page, const QString& message, int seconds)
{
    if (!page)
        return nullptr;
    auto* n = new LobbyNotice(message, page);
    // Leaves 20 px on each side up to a width of 360: a 320 px page gives 280. Below 240 px the
    // minimum of 200 wins over the side gaps.
    const int w = std::min(360, page->width() - 40);
    n->resize(std::max(200, w), n->sizeHint().height());
    // The position is computed once, so a later resize of the page does not recentre the notice.
    n->move((page->width() - n->width()) / 2, (page->height() - n->height()) / 2);
    // The static show() hides the inherited one, hence the qualified call.
    n->QWidget::show();
    n->raise();
    QPointer<LobbyNotice> guard(n);
    // With the notice as context object, the timer is dropped if a click has already destroyed it.
    QTimer::singleShot(seconds * 1000, n, [guard] {
        if (guard)
            guard->deleteLater();
    });
    return n;
}

void LobbyNotice::mousePressEvent(QMouseEvent*) { deleteLater(); }

void LobbyNotice::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 30), 1));
    p.setBrush(QColor(0x1A, 0x10, 0x30, 240));
    p.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 18, 18);
}

}  // namespace kv::lobby
