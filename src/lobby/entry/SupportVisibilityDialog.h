#pragma once

#include "core/i18n/Translator.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QPushButton;

namespace kv::lobby {

// Asks a support member whether to enter hidden or visible. A tap outside does not close it.
class SupportVisibilityDialog final : public QWidget {
    Q_OBJECT
public:
    explicit SupportVisibilityDialog(const core::Translator& t, QWidget* parent = nullptr);

    // Opens the dialog over the context's window and gives the choice: hidden (true), visible
    // (false), or none for "cancel" or when the dialog went away.
    static QCoro::Task<std::optional<bool>> ask(QWidget* context, core::Translator t);

    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] QPushButton* visibleButton() const { return m_visible; }
    [[nodiscard]] QPushButton* hiddenButton() const { return m_hidden; }

Q_SIGNALS:
    void chosen(std::optional<bool> hidden);

private:
    QPushButton* m_cancel;
    QPushButton* m_visible;
    QPushButton* m_hidden;
};

}  // namespace kv::lobby
