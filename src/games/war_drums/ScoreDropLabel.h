#pragma once

#include "games/war_drums/WarDrumsOverlay.h"

#include <QPoint>

namespace kv::games {

// "💥" over "−" and the damage, with 11 confetti strips, at a team's panel for 2.2 s.
class ScoreDropLabel final : public WarDrumsOverlay {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDuration{2200};
    static constexpr int kStrips = 11;

    ScoreDropLabel(int damage, QPoint at, QWidget* parent);
    [[nodiscard]] QString text() const;

protected:
    void paintAt(QPainter& p, qreal t) override;

private:
    int m_damage;
    QPoint m_at;
};

}  // namespace kv::games
