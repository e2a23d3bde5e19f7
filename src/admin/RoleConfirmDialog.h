#pragma once

#include "core/i18n/CoreEnums.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QPushButton;

namespace kv::admin {

// A yes/no question of the moderators page: "cancel" answers false, the red action true;
// closing it any other way answers false.
class RoleConfirmDialog final : public QWidget {
    Q_OBJECT
public:
    RoleConfirmDialog(const char* titleKey, const char* textKey, const char* actionKey, core::AppLang language,
                      std::function<void(bool)> done);
    ~RoleConfirmDialog() override;

    static QCoro::Task<bool> ask(QWidget* context, const char* titleKey, const char* textKey, const char* actionKey,
                                 core::AppLang language);

    [[nodiscard]] QPushButton* confirmButton() const { return m_confirm; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }

private:
    void finish(bool answer);

    std::function<void(bool)> m_done;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace kv::admin
