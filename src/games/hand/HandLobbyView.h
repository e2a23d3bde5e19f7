#pragma once

#include "games/hand/HandSeat.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace kv::core {
class DiskImageCache;
}

namespace kv::games {

// The lobby of the hand game: the seat-count choice for a manager, the seat slots once the
// table is configured, the countdown of a coming start and the manager's start button.
class HandLobbyView final : public QWidget {
    Q_OBJECT
public:
    struct Model {
        bool manager = false;
        bool seated = false;
        bool configured = false;
        bool seatCountChosen = false;
        int seatCount = 4;
        QList<HandSeat> seats;
        QString myUid;
        std::optional<int> countdown;  // whole seconds to the start
    };
    struct Actions {
        std::function<void(int)> chooseSeats;
        std::function<void(int)> sit;
        std::function<void()> start;
    };

    HandLobbyView(const Model& model, Actions actions, std::function<std::optional<QString>(const QString&)> pictureOf,
                  core::DiskImageCache* images, QWidget* parent = nullptr);

    void setCountdown(std::optional<int> seconds);
    [[nodiscard]] std::optional<QString> countdownText() const;
    [[nodiscard]] static std::optional<int> countdownSeconds(std::optional<qint64> autoStartAt, qint64 nowMs);
    // The alignments of the seat slots of a table of n seats.
    [[nodiscard]] static QList<QPointF> slotAlignments(int n);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    Model m_model;
    Actions m_actions;
    QLabel* m_title;
    QLabel* m_waiting = nullptr;
    QLabel* m_countdown;
    QList<QPushButton*> m_choices;
    QList<QWidget*> m_slots;
    QPushButton* m_start = nullptr;
};

}  // namespace kv::games
