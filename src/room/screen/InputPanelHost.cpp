/*
 * Switches the area between collapsed (keyboard) and a panel made by the builder, moving the focus
 * and then reporting the type.
 */
#include "room/screen/InputPanelHost.h"

#include <QVBoxLayout>

namespace kv::room {

InputPanelHost::InputPanelHost(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("inputPanelHost"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    hide();
}

void InputPanelHost::showKeyboard(QWidget* focusTarget)
{
    // deleteLater lets a panel that is still handling an event finish; clearing the pointer makes
    // the next showCustom build a new one.
    if (m_panel)
        m_panel->deleteLater();
    m_panel = nullptr;
    hide();
    if (focusTarget)
        focusTarget->setFocus(Qt::OtherFocusReason);
    m_type = PanelType::keyboard;
    Q_EMIT panelChanged(m_type);
}

void InputPanelHost::showCustom(QWidget* focusTarget)
{
    // A second call while the panel is up reuses it.
    if (!m_panel && m_builder) {
        m_panel = m_builder(this);
        layout()->addWidget(m_panel);
    }
    show();
    if (focusTarget)
        focusTarget->setFocus(Qt::OtherFocusReason);
    m_type = PanelType::custom;
    Q_EMIT panelChanged(m_type);
}

}  // namespace kv::room
