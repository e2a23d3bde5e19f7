/*
 * Base for sheets that give one answer: a drag handle above a body layout, sized as a fraction of
 * the window's height. open() places it in an OverlaySheet and watches the window; applyHeight()
 * then turns the fraction into pixels on opening, dragging and window resizing. An answer, the
 * closing of the sheet or destruction, whichever is first, sets m_answered, so finished is emitted
 * once.
 */
#include "cosmetics/pickers/PickerSheet.h"

#include "core/ui/OverlaySheet.h"

#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace kv::cosmetics {

PickerSheet::PickerSheet(Height height, QWidget* parent)
    : QWidget(parent), m_height(height), m_fraction(std::clamp(height.fraction, height.min, height.max))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(10);
    m_handle = new QWidget(this);
    m_handle->setObjectName(QStringLiteral("sheetHandle"));
    m_handle->setFixedSize(44, 5);
    m_handle->setAttribute(Qt::WA_StyledBackground);
    m_handle->setStyleSheet(QStringLiteral("background: #9E9E9E; border-radius: 2px;"));
    m_handle->setCursor(Qt::SizeVerCursor);
    m_handle->installEventFilter(this);
    column->addWidget(m_handle, 0, Qt::AlignHCenter);
    m_body = new QVBoxLayout;
    m_body->setSpacing(10);
    column->addLayout(m_body, 1);
}

PickerSheet::~PickerSheet()
{
    // onClosing() is not called on this path: the derived part is already destroyed, so subclasses
    // clean up in their own destructors.
    if (!m_answered) {
        m_answered = true;
        Q_EMIT finished(std::nullopt);
    }
}

core::OverlaySheet* PickerSheet::open(QWidget* context)
{
    m_window = context ? context->window() : nullptr;
    auto* sheet = core::OverlaySheet::showOver(context, this, core::OverlaySheet::Placement::bottom, true);
    if (!sheet)
        return nullptr;  // this was deleted, with finished(none)
    m_sheet = sheet;
    connect(sheet, &core::OverlaySheet::closed, this, [this] {
        if (!m_answered)
            answer(std::nullopt);
    });
    if (m_window)
        m_window->installEventFilter(this);
    applyHeight();
    return sheet;
}

void PickerSheet::answer(std::optional<QString> value)
{
    if (m_answered)
        return;
    // Set before anything is notified, so the closed signal that closeSheet() may bring finds the
    // answer given and adds no second one.
    m_answered = true;
    onClosing();
    Q_EMIT finished(std::move(value));
    if (m_sheet)
        m_sheet->closeSheet();
}

void PickerSheet::setFraction(double fraction)
{
    m_fraction = std::clamp(fraction, m_height.min, m_height.max);
    applyHeight();
}

void PickerSheet::applyHeight()
{
    // Before open() there is no window and the height is left alone. Afterwards 0.75 of an 800 px
    // window gives 600 px.
    if (m_window)
        setFixedHeight(int(m_window->height() * m_fraction));
}

bool PickerSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        applyHeight();
    const bool mouseEvent = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
                            event->type() == QEvent::MouseButtonRelease;
    // The height test guards the division in the move case.
    if (watched == m_handle && mouseEvent && m_window && m_window->height() > 0) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_dragging = true;
            // Global coordinates, because the handle itself moves as the sheet changes height.
            m_dragStartY = int(mouse->globalPosition().y());
            m_dragStartFraction = m_fraction;
            return true;
        case QEvent::MouseMove:
            // Moving up lowers y and raises the fraction: 80 px up in an 800 px window takes 0.75
            // to 0.85, and setFraction() keeps it within the limits.
            if (m_dragging)
                setFraction(m_dragStartFraction - (mouse->globalPosition().y() - m_dragStartY) / m_window->height());
            return true;
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kv::cosmetics
