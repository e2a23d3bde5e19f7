#pragma once

#include "games/animations/TurnTimerRing.h"
#include "games/hand/HandSeat.h"

#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace kv::core {
class DiskImageCache;
}

namespace kv::games {

class HandSeatAvatar;

// The card backs an opponent holds, fanned in a 96 x 80 box: where card j lies and its turn (rad).
struct FanCard {
    QRectF rect;
    qreal rotation = 0;
};
[[nodiscard]] QList<FanCard> opponentCardFan(int n);

// An opponent at the table: the fan of backs, the picture inside the turn ring, the name with a
// red badge at 1 to 3 cards, and the count (with the melded points once the seat has melded).
class HandSeatPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 112;
    static constexpr int kHeight = 196;

    HandSeatPanel(const HandSeat& seat, const TurnTimerRing::Timing& timing, std::optional<QString> pictureUrl,
                  core::DiskImageCache* images, QWidget* parent = nullptr);

    [[nodiscard]] const HandSeat& seat() const { return m_seat; }
    [[nodiscard]] QWidget* avatar() const;
    [[nodiscard]] TurnTimerRing* ring() const { return m_ring; }
    [[nodiscard]] QString nameText() const;
    [[nodiscard]] std::optional<QString> badgeText() const;
    [[nodiscard]] QString countText() const;
    [[nodiscard]] int fanCards() const { return int(m_fan.size()); }
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }

    [[nodiscard]] static QString countTextFor(const HandSeat& seat);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    HandSeat m_seat;
    QList<FanCard> m_fan;
    TurnTimerRing* m_ring;
    HandSeatAvatar* m_avatar;
    QLabel* m_name;
    QLabel* m_badge;
    QLabel* m_count;
    std::function<void()> m_onTap;
};

}  // namespace kv::games
