#pragma once

#include <QObject>
#include <QVariantAnimation>

namespace kv::music {

// The music scene's clock: one 60 s animation repeated for ever, t running 0 to 60 s and
// starting again. It runs only while its icon is on screen.
class MusicSceneIconState final : public QObject {
    Q_OBJECT
public:
    static constexpr int kCycleMs = 60'000;

    explicit MusicSceneIconState(QObject* parent = nullptr);

    // Seconds into the current cycle.
    [[nodiscard]] double t() const;
    [[nodiscard]] bool isRunning() const { return m_clock.state() == QAbstractAnimation::Running; }
    [[nodiscard]] QVariantAnimation& clock() { return m_clock; }
    void run();
    void pause();

Q_SIGNALS:
    void ticked();

private:
    QVariantAnimation m_clock;
};

}  // namespace kv::music
