#pragma once

#include "games/war_drums/WarDrumsOverlay.h"

#include <QColor>
#include <QString>

namespace kv::games {

// "🥁 دور" over the player's name in the team colour, 1.6 s: rises in 22 %, holds, leaves from 72 %.
class WarDrumsTurnBadge final : public WarDrumsOverlay {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDuration{1600};

    WarDrumsTurnBadge(const QString& team, const QString& name, QWidget* parent);
    [[nodiscard]] const QString& name() const { return m_name; }
    [[nodiscard]] const QString& team() const { return m_team; }

protected:
    void paintAt(QPainter& p, qreal t) override;

private:
    QString m_team;
    QString m_name;
};

}  // namespace kv::games
