#pragma once

#include "admin/RolePinState.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace kv::core {
class Translator;
}

namespace kv::admin {

// The role PIN's state and its set/change button: green while a PIN is set, red otherwise.
class RolePinCard final : public QWidget {
    Q_OBJECT
public:
    RolePinCard(const RolePinState& state, const core::Translator& t, std::function<void()> change,
                QWidget* parent = nullptr);

    [[nodiscard]] QLabel* stateLabel() const { return m_state; }
    [[nodiscard]] QPushButton* button() const { return m_button; }
    [[nodiscard]] QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    QLabel* m_state = nullptr;
    QPushButton* m_button = nullptr;
};

}  // namespace kv::admin
