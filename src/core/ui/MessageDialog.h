#pragma once

#include "core/i18n/CoreEnums.h"
#include "core/ui/ScrimOverlay.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;

namespace kv::core {

// The result dialog: an icon, the message (always plain text, it may be a raw server text) and
// its buttons, over a scrim on the calling view's window. Its height follows the message; a
// message taller than half the window scrolls inside the card. A tap on the scrim or Escape
// closes it, Return presses "ok", and it closes itself after its delay unless it is gone by then.
class MessageDialog final : public ScrimOverlay {
    Q_OBJECT
public:
    struct Options {
        std::function<void()> onAction;
        bool isError = true;
        std::optional<QString> actionLabel;
        int seconds = 4;
    };

    MessageDialog(QWidget& window, const QString& message, AppLang language, Options options);

    [[nodiscard]] bool isErrorLook() const { return m_isError; }
    [[nodiscard]] QString message() const;
    [[nodiscard]] QPushButton* okButton() const { return m_ok; }
    [[nodiscard]] QPushButton* actionButton() const { return m_action; }
    [[nodiscard]] int autoCloseMs() const { return m_autoCloseMs; }
    [[nodiscard]] QLabel* textLabel() const { return m_text; }
    [[nodiscard]] QScrollArea* textArea() const { return m_textArea; }

    [[nodiscard]] static QString keyFor(const QString& message, bool isError);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitText();

    QWidget* m_card = nullptr;
    QLabel* m_text = nullptr;
    QScrollArea* m_textArea = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_action = nullptr;
    bool m_isError = true;
    int m_autoCloseMs = 0;
};

// Opens the dialog over the context's window and returns at once; nullptr without a context.
// While the same message is shown there, that dialog is returned instead of a second one.
MessageDialog* showMessageDialog(QWidget* context, const QString& message, AppLang language,
                                 std::function<void()> onAction = {}, bool isError = true,
                                 std::optional<QString> actionLabel = std::nullopt, int seconds = 4);

}  // namespace kv::core
