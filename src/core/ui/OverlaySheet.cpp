/*
 * Places given content in a card over a dimmed page and manages how the sheet comes and goes.
 * showOver() builds the sheet on the context's window, keeps it at the window's size through an
 * event filter and, if dismissible, ties outside taps to closeSheet(). Hiding emits dismissed(),
 * while closed() comes from closeSheet() alone.
 */
#include "core/ui/OverlaySheet.h"

#include "core/ui/CardStyle.h"

#include <QEvent>
#include <QHideEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace kv::core {

OverlaySheet::OverlaySheet(QWidget* content, Placement placement, QWidget* parent)
    : ModalOverlay(parent), m_card(new QWidget(this)), m_content(content)
{
    setObjectName(QStringLiteral("overlaySheet"));
    m_card->setObjectName(QStringLiteral("overlayCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    // Tells the base class which area is not dim, so a tap on the card does not count as an
    // outside tap.
    setModalCard(m_card);
    // An alert wears the message card's look, so every refusal reads the same.
    m_card->setStyleSheet(placement == Placement::bottom
                              ? QStringLiteral("#overlayCard { background: palette(window); border-top-left-radius: "
                                               "18px; border-top-right-radius: 18px; }")
                              : cardStyleSheet(QStringLiteral("overlayCard")));
    auto* inner = new QVBoxLayout(m_card);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(content);
    auto* outer = new QVBoxLayout(this);
    if (placement == Placement::bottom) {
        outer->setContentsMargins(0, 0, 0, 0);
        // The single stretch above pushes the card to the bottom edge; in the other branch equal
        // stretches centre it.
        outer->addStretch(1);
        outer->addWidget(m_card);
    } else {
        outer->setContentsMargins(24, 24, 24, 24);
        outer->addStretch(1);
        outer->addWidget(m_card, 0, Qt::AlignHCenter);
        outer->addStretch(1);
        m_card->setMaximumWidth(360);
        m_card->setMinimumWidth(280);
    }
}

OverlaySheet* OverlaySheet::showOver(QWidget* context, QWidget* content, Placement placement, bool dismissible,
                                     const QString& key)
{
    const QString modalKey = key.isEmpty() && content ? content->objectName() : key;
    if (!context || ModalOverlay::findShown(context->window(), modalKey)) {
        // The sheet takes the content over in either case, so the caller must not use it after a
        // null return.
        delete content;
        return nullptr;
    }
    QWidget* window = context->window();
    auto* sheet = new OverlaySheet(content, placement, window);
    sheet->setModalKey(modalKey);
    // The sheet's parent is the window, so the content's own direction is copied to keep the card
    // laid out the same way.
    sheet->setLayoutDirection(content->layoutDirection());
    sheet->setGeometry(window->rect());
    window->installEventFilter(sheet);
    if (dismissible)
        connect(sheet, &OverlaySheet::outsideTapped, sheet, &OverlaySheet::closeSheet);
    sheet->show();
    sheet->raise();
    return sheet;
}

void OverlaySheet::closeSheet()
{
    if (m_closing)
        return;
    // Set before hide(), because a handler of dismissed() may call closeSheet() again. For a shown
    // sheet the order is dismissed(), focus given back, closed().
    m_closing = true;
    hide();
    Q_EMIT closed();
    // Deferred, since the call often comes from the sheet's own mouse or key handler, which is
    // still running.
    deleteLater();
}

void OverlaySheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 110));
}

void OverlaySheet::hideEvent(QHideEvent* event)
{
    // A minimised window hides it too, spontaneously; that is no dismissal.
    if (!event->spontaneous())
        Q_EMIT dismissed();
    // Runs after the signal, so handlers of dismissed() see the focus before it is handed back.
    ModalOverlay::hideEvent(event);
}

bool OverlaySheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The resize is only observed and still reaches the window.
    return ModalOverlay::eventFilter(watched, event);
}

}  // namespace kv::core
