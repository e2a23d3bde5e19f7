#pragma once

#include "core/i18n/Translator.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv::core {
class ApiClient;
}

namespace kv::lobby {

// Changes the password that goes with a member code: first as a royal account, then, when
// that account is not found, as the room's member code. Errors stay in its own line.
class MemberPasswordDialog final : public QWidget {
    Q_OBJECT
public:
    MemberPasswordDialog(core::ApiClient& api, const core::Translator& t, QString roomId, const QString& name,
                         QWidget* parent = nullptr);

    [[nodiscard]] QLineEdit* nameField() const { return m_name; }
    [[nodiscard]] QLineEdit* codeField() const { return m_code; }
    [[nodiscard]] QLineEdit* passwordField() const { return m_password; }
    [[nodiscard]] QPushButton* saveButton() const { return m_save; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] bool busy() const { return m_busy; }

Q_SIGNALS:
    void changed();
    void cancelled();

private:
    QCoro::Task<> change();
    void setBusy(bool busy);
    void setError(const QString& key);

    core::ApiClient& m_api;
    core::Translator m_t;
    QString m_roomId;
    QLineEdit* m_name;
    QLineEdit* m_code;
    QLineEdit* m_password;
    QLabel* m_error;
    QPushButton* m_cancel;
    QPushButton* m_save;
    bool m_busy = false;
};

}  // namespace kv::lobby
