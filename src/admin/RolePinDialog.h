#pragma once

#include "core/i18n/CoreEnums.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv::core {
class OverlaySheet;
}

namespace kv::admin {

// The result of the set/change dialog: the new PIN, and the current one when it was asked.
struct RolePinChange {
    QString newPin;
    std::optional<QString> oldPin;
};

// Sets or changes the room's role PIN. Its checks keep it open with their message; it closes
// with the change, or with none (cancel, or closed any other way). The PINs live only in its
// fields.
class RolePinDialog final : public QWidget {
    Q_OBJECT
public:
    RolePinDialog(bool isSet, bool needsOld, core::AppLang language, std::function<void(std::optional<RolePinChange>)> done);
    ~RolePinDialog() override;

    // Opens over the context's window and waits for its end.
    static QCoro::Task<std::optional<RolePinChange>> ask(QWidget* context, bool isSet, bool needsOld,
                                                        core::AppLang language);

    [[nodiscard]] QLabel* title() const { return m_title; }
    [[nodiscard]] QLineEdit* oldField() const { return m_old; }
    [[nodiscard]] QLineEdit* newField() const { return m_new; }
    [[nodiscard]] QLineEdit* againField() const { return m_again; }
    [[nodiscard]] QLabel* errorLabel() const { return m_error; }
    [[nodiscard]] QPushButton* saveButton() const { return m_save; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }

    void save();
    void cancel();

private:
    void finish(std::optional<RolePinChange> change);

    bool m_needsOld;
    core::AppLang m_language;
    std::function<void(std::optional<RolePinChange>)> m_done;
    QLabel* m_title = nullptr;
    QLineEdit* m_old = nullptr;
    QLineEdit* m_new = nullptr;
    QLineEdit* m_again = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};

// A PIN field: hidden as typed, digits only, at most 8.
[[nodiscard]] QLineEdit* makeRolePinField(QWidget* parent, const QString& objectName);

}  // namespace kv::admin
