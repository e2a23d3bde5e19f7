/*
 * Shows a centred name label over a window and calls a callback when its time is up or finish() is
 * called first. The timer has the overlay as its context, so destroying the overlay early means
 * the callback does not run. finish() itself neither hides nor deletes the widget.
 */
#include "room/screen/SeamOverlay.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace kv::room {

SeamOverlay::SeamOverlay(QWidget& window, QString name, std::chrono::milliseconds time, std::function<void()> onDone)
    : QWidget(&window), m_name(std::move(name)), m_onDone(std::move(onDone))
{
    setObjectName(QStringLiteral("seam_") + m_name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* label = new QLabel(m_name, this);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("background: rgba(0,0,0,0.6); color: white; padding: 10px 18px; "
                                        "border-radius: 12px; font-size: 16px;"));
    auto* col = new QVBoxLayout(this);
    col->addStretch(1);
    col->addWidget(label, 0, Qt::AlignHCenter);
    col->addStretch(1);
    setGeometry(window.rect());
    show();
    raise();
    QTimer::singleShot(time, this, &SeamOverlay::finish);
}

SeamOverlay::~SeamOverlay() = default;

void SeamOverlay::finish()
{
    if (!m_onDone)
        return;
    // Moved out and cleared first: done() may delete this overlay or call finish() again, and the
    // running function must survive that.
    auto done = std::move(m_onDone);
    m_onDone = nullptr;
    done();
}

}  // namespace kv::room
