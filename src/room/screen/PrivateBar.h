#pragma once

#include "room/screen/PrivateChatLook.h"

#include <QWidget>

namespace kv::room {

// A bar of the private pages, painted from the room's bar colours ("top" or "bottom").
class PrivateBar final : public QWidget {
    Q_OBJECT
public:
    PrivateBar(PrivateChatLook look, QString bar, QWidget* parent = nullptr);

    [[nodiscard]] QColor textColor() const { return m_look.barText(m_bar); }
    [[nodiscard]] const PrivateChatLook& look() const { return m_look; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PrivateChatLook m_look;
    QString m_bar;
};

}  // namespace kv::room
