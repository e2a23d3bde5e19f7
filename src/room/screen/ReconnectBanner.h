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

// The 28 px strip under the top bar: orange while reconnecting, red with the rejoin pill when
// the room was lost; hidden otherwise (also in the error state, which the overlay covers).
class ReconnectBanner final : public QWidget {
    Q_OBJECT
public:
    explicit ReconnectBanner(QWidget* parent = nullptr);

    void setState(ConnectionDisplay display, bool rejoining, const core::Translator& t);
    [[nodiscard]] QColor background() const { return m_bg; }
    [[nodiscard]] QLabel* message() const { return m_text; }
    [[nodiscard]] QPushButton* rejoinPill() const { return m_pill; }

Q_SIGNALS:
    void rejoinRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    core::Spinner* m_ring;
    QLabel* m_icon;
    QLabel* m_text;
    QPushButton* m_pill;
    QColor m_bg;
    bool m_rejoining = false;
};

}  // namespace kv::room
