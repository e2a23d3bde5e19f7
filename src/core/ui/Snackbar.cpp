/*
 * Builds a label that shows itself in its constructor and deletes itself when its time is up, so
 * callers need not own it. The label is a direct child of the window, and shownOver finds it that
 * way.
 */
#include "core/ui/Snackbar.h"

#include <QEvent>
#include <QTimer>

namespace kv::core {

Snackbar::Snackbar(QWidget& window, const QString& text, std::chrono::milliseconds duration)
    : QLabel(&window), m_durationMs(int(duration.count()))
{
    setObjectName(QStringLiteral("snackbar"));
    setTextFormat(Qt::PlainText);
    setText(text);
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(QStringLiteral("QLabel#snackbar{background:#323232;color:white;border-radius:6px;padding:10px 18px;"
                                 "font-size:14px;}"));
    window.installEventFilter(this);
    // With this as the context object, the timer does nothing if the label is already gone.
    QTimer::singleShot(duration, this, &QObject::deleteLater);
    place();
    raise();
    QLabel::show();
}

Snackbar* Snackbar::show(QWidget& window, const QString& text, std::chrono::milliseconds duration)
{
    if (Snackbar* old = shownOver(window)) {
        // deleteLater leaves the old label among the window's children until the event loop runs,
        // and hiding it keeps shownOver from returning it.
        old->hide();
        old->deleteLater();
    }
    return new Snackbar(window, text, duration);
}

Snackbar* Snackbar::shownOver(const QWidget& window)
{
    for (Snackbar* s : window.findChildren<Snackbar*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (s->isVisible())
            return s;
    }
    return nullptr;
}

bool Snackbar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        place();
    return QLabel::eventFilter(watched, event);
}

void Snackbar::place()
{
    auto* window = parentWidget();
    adjustSize();
    // The window's limit wins over the minimum of 200: a label of 150 becomes 200 in a window of
    // 400, but 168 in a window of 200.
    const int w = std::min(window->width() - 32, std::max(width(), 200));
    resize(w, height());
    move((window->width() - w) / 2, window->height() - height() - 24);
}

}  // namespace kv::core
