#pragma once

#include <QToolButton>

#include <functional>

class QMenu;

namespace kv::core {
class Translator;
}

namespace kv::room {

// The royal members' strip button: a menu with firing a rocket (and the rockets left) and
// sending a picture to the room. Disabled while disconnected or busy; a ring while busy.
class RoyalMenu final : public QToolButton {
    Q_OBJECT
public:
    struct State {
        bool connected = false;
        bool rocketBusy = false;
        bool imageBusy = false;
        bool chatBlocked = false;
        int rocketsLeft = 0;
    };

    explicit RoyalMenu(QWidget* parent = nullptr);

    void setState(const State& state, const core::Translator& t);
    [[nodiscard]] const State& state() const { return m_state; }
    [[nodiscard]] bool busy() const { return m_state.rocketBusy || m_state.imageBusy; }
    [[nodiscard]] QMenu* itemsMenu() const { return m_menu; }
    // "rocket" or "image".
    std::function<void(QString)> onSelected;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void openMenu();

    State m_state;
    QMenu* m_menu = nullptr;
};

}  // namespace kv::room
