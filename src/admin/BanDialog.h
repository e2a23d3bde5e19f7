#pragma once

#include "core/ui/OverlaySheet.h"
#include "core/i18n/Translator.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace kv::admin {

// The ban choice over the still open member sheet: "ban_plain" answers false, "ban_with_ip"
// true; "cancel" or a tap beside the card answers none. The answer comes once.
class BanDialog final : public QWidget {
    Q_OBJECT
public:
    using OnChoice = std::function<void(std::optional<bool> withIp)>;

    static BanDialog* open(QWidget* window, const QString& title, const QString& name, const core::Translator& t,
                           OnChoice onChoice);

    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QPushButton* plainButton() const { return m_plain; }
    [[nodiscard]] QPushButton* withIpButton() const { return m_withIp; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }
    void choose(std::optional<bool> withIp);

private:
    BanDialog(const QString& title, const QString& name, const core::Translator& t);

    QPointer<core::OverlaySheet> m_sheet;
    OnChoice m_onChoice;
    QLabel* m_title = nullptr;
    QPushButton* m_plain = nullptr;
    QPushButton* m_withIp = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace kv::admin
