#pragma once

#include "admin/RoleCardModel.h"

#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

namespace kv::admin {

// One role row: a round badge (with a crown for member-code and royal rows), the name, the
// subtitle and the trailing control of its kind. Names come from outside: plain text.
class RoleCard final : public QWidget {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void()> edit;
        std::function<void()> remove;  // delete, royal removal or member-code removal
    };

    RoleCard(RoleCardModel model, const core::Translator& t, Handlers handlers, QWidget* parent = nullptr);

    [[nodiscard]] const RoleCardModel& model() const { return m_model; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* subtitleLabel() const { return m_subtitle; }
    [[nodiscard]] QLabel* badge() const { return m_badge; }
    // The trailing button or menu button; null when the row has none.
    [[nodiscard]] QToolButton* trailingButton() const { return m_trailing; }
    // The menu's items ("edit", "delete"): run them as the menu does.
    void triggerEdit() const;
    void triggerDelete() const;

private:
    RoleCardModel m_model;
    Handlers m_handlers;
    QLabel* m_badge = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QToolButton* m_trailing = nullptr;
};

}  // namespace kv::admin
