#pragma once

#include "room/screen/ConnectionDisplay.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace kv::core {
class Spinner;
class Translator;
}

namespace kv::room {

// The full-screen layer while the connection is in trouble: black at 72 %, swallowing every
// click and key; a ring while reconnecting, else the rejoin and leave buttons.
class DisconnectedOverlay final : public QWidget {
    Q_OBJECT
public:
    explicit DisconnectedOverlay(QWidget* parent);

    void setState(ConnectionDisplay display, bool rejoining, const core::Translator& t);
    [[nodiscard]] QPushButton* rejoinButton() const { return m_rejoin; }
    [[nodiscard]] QPushButton* leaveButton() const { return m_leave; }
    [[nodiscard]] QLabel* message() const { return m_text; }

Q_SIGNALS:
    void rejoinRequested();
    void leaveRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    core::Spinner* m_ring;
    QLabel* m_icon;
    QLabel* m_text;
    QPushButton* m_rejoin;
    QPushButton* m_leave;
};

}  // namespace kv::room
