/*
 * Keeps mouse, keyboard and focus inside the overlay that was shown last over a window. showEvent
 * remembers the focused widget, registers the overlay in a process-wide list with a rising order
 * number and moves the focus in; hideEvent or the destructor unregisters it and hands the focus
 * back. In between, an application-wide focus watcher pulls stray focus back to the topmost
 * overlay. Buttons and fields get their roles through dynamic properties, which are looked up
 * among the children at the moment a key or the focus needs them.
 */
#include "core/ui/ModalOverlay.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextEdit>
#include <QWheelEvent>

#include <vector>

namespace kv::core {

namespace {

constexpr const char* kCancelMark = "kvModalCancel";
constexpr const char* kInitialFocusMark = "kvModalInitialFocus";
constexpr const char* kOwnReturnMark = "kvModalOwnReturn";

struct Shown {
    // A QPointer, so an entry whose overlay was deleted reads as null; the loops over the list
    // test for that.
    QPointer<ModalOverlay> overlay;
    quint64 order;
};

// The overlays on screen, in the order they were shown.
std::vector<Shown>& shownOverlays()
{
    static std::vector<Shown> list;
    return list;
}

quint64 nextOrder()
{
    // The first number handed out is 1, because 0 in m_shownOrder means "not shown" and
    // topmostOver starts its search from 0.
    static quint64 order = 0;
    return ++order;
}

bool usable(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

bool takesTextInput(const QWidget* w)
{
    // Judged by class alone, so a read-only text view counts as a field too.
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w);
}

}  // namespace

ModalOverlay::ModalOverlay(QWidget* parent) : QWidget(parent)
{
    // The static makes the connection once per process, on the first overlay built, so the
    // application object must exist by then.
    static const bool watching = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp,
                         [](QWidget*, QWidget* now) { ModalOverlay::guardFocus(now); });
        return true;
    }();
    (void)watching;
    setFocusPolicy(Qt::NoFocus);
}

ModalOverlay::~ModalOverlay()
{
    // Deleted while shown: the focus still goes back.
    const bool hadFocus = QApplication::focusWidget() && isAncestorOf(QApplication::focusWidget());
    // Read before forget(), which sets the order back to 0.
    const bool wasShown = m_shownOrder != 0;
    // Unregistering comes before setFocus: otherwise guardFocus could still find this overlay on
    // top and pull the focus back into it.
    forget();
    if (wasShown && hadFocus && m_returnFocus && m_returnFocus->isVisible())
        m_returnFocus->setFocus(Qt::OtherFocusReason);
}

ModalOverlay* ModalOverlay::findShown(const QWidget* window, const QString& key)
{
    // An empty key matches nothing, so overlays without a key can stack.
    if (!window || key.isEmpty())
        return nullptr;
    for (const Shown& s : shownOverlays()) {
        if (s.overlay && s.overlay->window() == window && s.overlay->m_key == key && s.overlay->isVisible())
            return s.overlay;
    }
    return nullptr;
}

ModalOverlay* ModalOverlay::topmostOver(const QWidget* window)
{
    ModalOverlay* top = nullptr;
    quint64 best = 0;
    for (const Shown& s : shownOverlays()) {
        if (s.overlay && s.overlay->window() == window && s.overlay->isVisible() && s.order > best) {
            top = s.overlay;
            best = s.order;
        }
    }
    return top;
}

void ModalOverlay::markCancel(QAbstractButton* button)
{
    if (button)
        button->setProperty(kCancelMark, true);
}

void ModalOverlay::markInitialFocus(QWidget* widget)
{
    if (widget)
        widget->setProperty(kInitialFocusMark, true);
}

void ModalOverlay::markOwnReturn(QWidget* field)
{
    if (field)
        field->setProperty(kOwnReturnMark, true);
}

QAbstractButton* ModalOverlay::defaultButton() const
{
    // The enabled state is left to the callers, which test it themselves. isVisibleTo(this) lets
    // the search work while the overlay itself is hidden.
    const auto buttons = findChildren<QPushButton*>();
    for (QPushButton* b : buttons) {
        if (b->isDefault() && b->isVisibleTo(this))
            return b;
    }
    return nullptr;
}

QAbstractButton* ModalOverlay::cancelButton() const
{
    const auto buttons = findChildren<QAbstractButton*>();
    for (QAbstractButton* b : buttons) {
        if (b->property(kCancelMark).toBool() && b->isVisibleTo(this))
            return b;
    }
    return nullptr;
}

bool ModalOverlay::onDim(const QPoint& pos) const { return !m_modalCard || !m_modalCard->geometry().contains(pos); }

void ModalOverlay::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as a restore after minimising. They
    // must not register the overlay twice or overwrite the remembered focus.
    if (event->spontaneous() || m_shownOrder != 0)
        return;
    QWidget* before = QApplication::focusWidget();
    // While the application is inactive there is no application focus widget, but the window still
    // knows which of its widgets would get it.
    if (!before && window())
        before = window()->focusWidget();
    if (before && !isAncestorOf(before))
        m_returnFocus = before;
    m_shownOrder = nextOrder();
    shownOverlays().push_back({this, m_shownOrder});
    takeFocus();
}

void ModalOverlay::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous() || m_shownOrder == 0)
        return;
    QWidget* focus = QApplication::focusWidget();
    // No focus widget at all counts as ours, since the focus may already have been cleared by the
    // hiding. Focus held elsewhere, say in a newer overlay, is left alone.
    const bool hadFocus = !focus || isAncestorOf(focus) || focus == this;
    forget();
    if (!hadFocus)
        return;
    // Back to where the focus came from, unless another overlay still holds this window.
    ModalOverlay* top = topmostOver(window());
    // With sheet A below and dialog B opened from a button in A, closing B skips this branch and
    // refocuses that exact button. If B's remembered widget lies on the page instead, A picks its
    // own target, because the page is still covered.
    if (top && !(m_returnFocus && top->isAncestorOf(m_returnFocus)))
        top->takeFocus();
    else if (m_returnFocus && m_returnFocus->isVisible())
        m_returnFocus->setFocus(Qt::OtherFocusReason);
}

void ModalOverlay::forget()
{
    auto& list = shownOverlays();
    std::erase_if(list, [this](const Shown& s) { return !s.overlay || s.overlay == this; });
    m_shownOrder = 0;
}

void ModalOverlay::takeFocus()
{
    // Tries a marked widget, a text field, the default button and a Tab stop, in that order; each
    // pass runs only when the ones before found nothing.
    const auto widgets = findChildren<QWidget*>();
    QWidget* target = nullptr;
    for (QWidget* w : widgets) {
        if (w->property(kInitialFocusMark).toBool() && usable(w)) {
            target = w;
            break;
        }
    }
    if (!target) {
        for (QWidget* w : widgets) {
            if (takesTextInput(w) && usable(w) && (w->focusPolicy() & Qt::TabFocus)) {
                target = w;
                break;
            }
        }
    }
    if (!target) {
        QAbstractButton* b = defaultButton();
        if (usable(b))
            target = b;
    }
    if (!target) {
        for (QWidget* w : widgets) {
            if (usable(w) && (w->focusPolicy() & Qt::TabFocus)) {
                target = w;
                break;
            }
        }
    }
    // setFocus from code works despite the NoFocus policy, so an overlay without controls still
    // receives Escape.
    if (!target)
        target = this;
    target->setFocus(Qt::OtherFocusReason);
}

void ModalOverlay::guardFocus(QWidget* now)
{
    if (!now)
        return;
    ModalOverlay* top = topmostOver(now->window());
    // This also ends the recursion: takeFocus below raises focusChanged again, and that call finds
    // the focus inside the overlay and stops here.
    if (!top || top == now || top->isAncestorOf(now))
        return;
    // The focus went under the overlay (a click below cannot do it; code or a Tab can).
    top->takeFocus();
}

bool ModalOverlay::focusNextPrevChild(bool next)
{
    QWidget* start = QApplication::focusWidget();
    if (!start || !isAncestorOf(start)) {
        takeFocus();
        return true;
    }
    // Tab cycles inside the card.
    QWidget* w = start;
    // The focus chain runs through the whole window and is circular, so widgets outside the
    // overlay are stepped over and the walk ends back at the start. With a single control the
    // focus simply stays put.
    for (;;) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start)
            break;
        if (isAncestorOf(w) && usable(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // Returning true even when nothing was found keeps Qt from moving the focus out of the
    // overlay.
    return true;
}

void ModalOverlay::keyPressEvent(QKeyEvent* event)
{
    // Every key stops here: none reaches the screen below.
    event->accept();
    switch (event->key()) {
    case Qt::Key_Escape:
        if (QAbstractButton* cancel = cancelButton()) {
            // A disabled cancel button blocks Escape altogether; onCancel is not used as a
            // fallback then.
            if (cancel->isEnabled())
                cancel->click();
        } else {
            onCancel();
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Enter on the number pad carries KeypadModifier and passes; Ctrl+Return or Shift+Return
        // does nothing.
        if (event->modifiers() & ~Qt::KeypadModifier)
            return;
        QWidget* focus = QApplication::focusWidget();
        // The key can still arrive here after the field has acted on it, and pressing the default
        // button too would make one Return count twice.
        if (focus && focus->property(kOwnReturnMark).toBool())
            return;
        if (QAbstractButton* b = defaultButton(); b && b->isEnabled())
            b->click();
        return;
    }
    default: return;
    }
}

void ModalOverlay::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    m_pressedOnDim = event->button() == Qt::LeftButton && onDim(event->position().toPoint());
}

void ModalOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // Closing on the release, not the press: a release left over after a close would land on
    // whatever lies below and act there.
    const bool tap = m_pressedOnDim && event->button() == Qt::LeftButton && onDim(event->position().toPoint());
    // Cleared before the handler runs, so each release needs a fresh press on the dim part. A drag
    // from the card to the dim part is no tap.
    m_pressedOnDim = false;
    if (tap)
        onOutsideTap();
}

// The second press of a double click arrives as this event and has to set m_pressedOnDim like any
// other press.
void ModalOverlay::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

// Accepted so that it does not travel up to the parent and scroll the page below.
void ModalOverlay::wheelEvent(QWheelEvent* event) { event->accept(); }

}  // namespace kv::core
