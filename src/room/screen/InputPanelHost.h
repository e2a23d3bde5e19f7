#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace kv::room {

// The area under the control strip: a desktop has no software keyboard, so "keyboard" is the
// collapsed area and the custom panel is built on each show. Reports the type after each switch.
class InputPanelHost final : public QWidget {
    Q_OBJECT
public:
    enum class PanelType { none, keyboard, custom };

    explicit InputPanelHost(QWidget* parent = nullptr);

    void setBuilder(std::function<QWidget*(QWidget* parent)> builder) { m_builder = std::move(builder); }
    // Switches and gives the focus target the input focus.
    void showKeyboard(QWidget* focusTarget);
    void showCustom(QWidget* focusTarget);

    [[nodiscard]] PanelType type() const { return m_type; }
    [[nodiscard]] int lastKeyboardHeight() const { return 0; }
    [[nodiscard]] QWidget* customPanel() const { return m_panel; }

Q_SIGNALS:
    void panelChanged(kv::room::InputPanelHost::PanelType type);

private:
    std::function<QWidget*(QWidget*)> m_builder;
    QPointer<QWidget> m_panel;
    PanelType m_type = PanelType::none;
};

}  // namespace kv::room
