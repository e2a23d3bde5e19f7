#pragma once

#include "games/hand/HandSeat.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace kv::games {

// The running scores in the table's corner: top, left and right opponents and me, each in a
// pill (green when negative, red otherwise) or an empty box where no seat is; the round under them.
class HandScoreBoard final : public QWidget {
    Q_OBJECT
public:
    HandScoreBoard(std::optional<HandSeat> top, std::optional<HandSeat> left, std::optional<HandSeat> right,
                   std::optional<HandSeat> me, int round, QWidget* parent = nullptr);

    // The chip's text of a place ("top", "left", "right", "me"); none for an empty box.
    [[nodiscard]] std::optional<QString> chip(const QString& place) const;
    [[nodiscard]] QString roundText() const;

private:
    QList<QLabel*> m_chips;
    QLabel* m_round;
};

}  // namespace kv::games
