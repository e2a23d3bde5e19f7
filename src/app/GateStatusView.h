#pragma once

#include "core/i18n/Translator.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QStackedLayout;

namespace kv::core {
class Spinner;
}

namespace kv::app {

// The two looks of the start screens: working (a centred spinner) and failed ("start_failed",
// ":", a line break and the error, with a "retry" button 16 px below).
class GateStatusView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRetryGap = 16;

    explicit GateStatusView(int margin, QWidget* parent = nullptr);

    // None: the spinner; a text: the failed look with that error.
    void setError(const std::optional<QString>& error);
    void retranslate(const core::Translator& t);
    void setRetryEnabled(bool enabled);

    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] QLabel* errorLabel() const { return m_message; }
    [[nodiscard]] QPushButton* retryButton() const { return m_retry; }
    [[nodiscard]] core::Spinner* spinner() const { return m_spinner; }

Q_SIGNALS:
    void retryClicked();

private:
    void updateMessage();

    std::optional<QString> m_error;
    core::Translator m_translator;
    QStackedLayout* m_stack;
    QWidget* m_working;
    QWidget* m_failed;
    core::Spinner* m_spinner;
    QLabel* m_message;
    QPushButton* m_retry;
};

}  // namespace kv::app
