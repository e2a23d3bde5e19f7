#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace kv::games {

// The seconds chip beside the player in turn: ceil(durationMs·(1 − progress)/1000) seconds
// left, red when a quarter or less is left; restarted with every new turn.
class WarDrumsTurnBar final : public QWidget {
    Q_OBJECT
public:
    explicit WarDrumsTurnBar(QWidget* parent = nullptr);

    void restart(int durationMs);
    [[nodiscard]] int secondsLeft() const;
    [[nodiscard]] bool isLow() const;
    [[nodiscard]] QString text() const { return QString::number(secondsLeft()); }
    [[nodiscard]] QVariantAnimation& animation() { return m_animation; }
    [[nodiscard]] QSize sizeHint() const override { return {34, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] qreal progress() const;

    int m_durationMs = 0;
    QVariantAnimation m_animation;
};

}  // namespace kv::games
