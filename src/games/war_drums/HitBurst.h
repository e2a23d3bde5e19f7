#pragma once

#include "games/war_drums/WarDrumsOverlay.h"

#include <QPoint>

namespace kv::games {

// 14 particles thrown from the tapped cell and falling, over 1.1 s.
class HitBurst final : public WarDrumsOverlay {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDuration{1100};
    static constexpr int kParticles = 14;

    HitBurst(QPoint at, QWidget* parent);
    [[nodiscard]] QPoint origin() const { return m_at; }

protected:
    void paintAt(QPainter& p, qreal t) override;

private:
    QPoint m_at;
};

}  // namespace kv::games
