#pragma once

#include <QObject>
#include <QVariantAnimation>

#include <functional>

namespace kv::chat {

// The swipe of one line: drag right and the line follows on a rubber band (at most 56 px
// shown); the reply fires once when the drag reaches 72 px (capped at 115.2); letting go
// springs the line back in 180 ms. A drag to the left stays at 0.
class SwipeToReply final : public QObject {
    Q_OBJECT
public:
    explicit SwipeToReply(std::function<void()> onReply, QObject* parent = nullptr);

    // A horizontal move of the drag.
    void dragUpdate(double dx);
    // Drag end or cancel.
    void dragEnd();

    [[nodiscard]] double dragDistance() const { return m_d; }
    [[nodiscard]] bool triggered() const { return m_triggered; }
    // What the line is moved by now (the spring's value while it runs).
    [[nodiscard]] double shownOffset() const;
    [[nodiscard]] bool springing() const { return m_spring.state() == QAbstractAnimation::Running; }
    // The reply icon's opacity (0 to 1) and whether it shows teal.
    [[nodiscard]] double iconOpacity() const;
    [[nodiscard]] bool iconTeal() const { return m_triggered; }
    [[nodiscard]] int fired() const { return m_fired; }

Q_SIGNALS:
    // Something on screen moved.
    void changed();

private:
    std::function<void()> m_onReply;
    double m_d = 0;
    bool m_triggered = false;
    int m_fired = 0;
    QVariantAnimation m_spring;
};

}  // namespace kv::chat
