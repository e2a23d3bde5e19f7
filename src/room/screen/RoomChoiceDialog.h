#pragma once

#include "core/ui/ScrimOverlay.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace kv::room {

// The room's dialogs (warning, kick, ban, watch requests, leave): an optional icon, title and
// body as plain text and a row of actions. It opens without a nested event loop; the answer
// arrives in onChoice (the action's index, -1 when dismissed beside the card).
class RoomChoiceDialog final : public core::ScrimOverlay {
    Q_OBJECT
public:
    struct Action {
        QString label;
        QColor color;
        bool filled = false;
    };
    struct Look {
        QString kind;  // names the dialog for tests and logs
        std::optional<QString> icon;
        QColor iconColor;
        QString title;
        QString body;
        QList<Action> actions;
    };

    RoomChoiceDialog(QWidget& window, Look look, std::function<void(int)> onChoice);
    ~RoomChoiceDialog() override;

    [[nodiscard]] const Look& look() const { return m_look; }
    [[nodiscard]] QString bodyText() const;
    [[nodiscard]] QList<QPushButton*> buttons() const { return m_buttons; }
    void choose(int index);

    // Every open room dialog over a window, oldest first.
    [[nodiscard]] static QList<RoomChoiceDialog*> openOn(const QWidget& window);

private:
    Look m_look;
    std::function<void(int)> m_onChoice;
    QLabel* m_body = nullptr;
    QList<QPushButton*> m_buttons;
    bool m_answered = false;
};

}  // namespace kv::room
