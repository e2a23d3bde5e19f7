#pragma once

#include "games/war_drums/WarDrumsOverlay.h"

#include <QPixmap>
#include <QString>

namespace kv::games {

// The revealed weapon over the page for 3 s: grows to 1.15 of the shorter side by 42 %,
// shrinks to 0.34 by 72 %, then shakes among 14 smoke puffs and fades after 92 %.
class WeaponStrike final : public WarDrumsOverlay {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDuration{3000};
    static constexpr int kPuffs = 14;

    WeaponStrike(const QString& weaponId, QWidget* parent);
    [[nodiscard]] const QString& weaponId() const { return m_weaponId; }
    // The weapon's side at progress t, as a share of the shorter side.
    [[nodiscard]] static qreal scaleAt(qreal t);

protected:
    void paintAt(QPainter& p, qreal t) override;

private:
    QString m_weaponId;
    QPixmap m_picture;
};

}  // namespace kv::games
