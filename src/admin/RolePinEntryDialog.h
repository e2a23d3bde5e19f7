#pragma once

#include "core/i18n/CoreEnums.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv::admin {

// Asks the role PIN for one guarded removal. Submit closes with the PIN only when it has the
// PIN's form; otherwise nothing happens. The PIN is handed to the one action and dropped.
class RolePinEntryDialog final : public QWidget {
    Q_OBJECT
public:
    RolePinEntryDialog(const QString& label, core::AppLang language, std::function<void(std::optional<QString>)> done);
    ~RolePinEntryDialog() override;

    static QCoro::Task<std::optional<QString>> ask(QWidget* context, QString label, core::AppLang language);

    [[nodiscard]] QLabel* title() const { return m_title; }
    [[nodiscard]] QLineEdit* field() const { return m_field; }
    [[nodiscard]] QPushButton* submitButton() const { return m_submit; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }

    void submit();
    void cancel();

private:
    void finish(std::optional<QString> pin);

    std::function<void(std::optional<QString>)> m_done;
    QLabel* m_title = nullptr;
    QLineEdit* m_field = nullptr;
    QPushButton* m_submit = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace kv::admin
