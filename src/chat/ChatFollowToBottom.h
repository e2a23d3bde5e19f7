#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QScrollBar;

namespace kv::chat {

// Keeps a chat list at its end: isNearEnd (no position yet, or within 8 px of the end),
// follow (for the next 320 ms every layout change and every frame jumps to the end), and
// followIfNearEnd (the panel under the composer switching).
class ChatFollowToBottom final : public QObject {
    Q_OBJECT
public:
    ChatFollowToBottom(QScrollBar& bar, std::function<qint64()> nowMs, QObject* parent = nullptr);

    [[nodiscard]] bool isNearEnd() const;
    void follow();
    void followIfNearEnd();
    // The frame step: jumps to the end and asks again for the next frame until the deadline.
    void onFrame();
    [[nodiscard]] bool following() const;

private:
    void jump();

    QPointer<QScrollBar> m_bar;
    std::function<qint64()> m_now;
    qint64 m_deadline = 0;
    QTimer m_frame;
    QMetaObject::Connection m_range;
};

}  // namespace kv::chat
