#pragma once

#include "games/war_drums/WarDrumsTeam.h"

#include <QVariantAnimation>
#include <QWidget>

namespace kv::games {

// A team's panel in the header: mask and chain marks, the name and the score; a white border
// and glow while the team is in turn; it shakes and flashes red for 420 ms when the score drops.
class WarDrumsTeamPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShakeMs = 420;

    explicit WarDrumsTeamPanel(const QString& key, QWidget* parent = nullptr);

    void setTeam(const WarDrumsTeam& team, bool inTurn);
    [[nodiscard]] QString text() const;
    [[nodiscard]] bool isInTurn() const { return m_inTurn; }
    [[nodiscard]] QVariantAnimation& shake() { return m_shake; }
    [[nodiscard]] QSize sizeHint() const override { return {218, 56}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_key;
    WarDrumsTeam m_team;
    bool m_known = false;
    bool m_inTurn = false;
    QVariantAnimation m_shake;
};

}  // namespace kv::games
