#pragma once

#include <QStackedWidget>

class QLabel;
class QPushButton;

namespace kv::lobby {

class GoldSpinner;

// The states of a lobby list: the first fetch's progress, an error with a retry button, a
// placeholder (icon and text), or the list itself.
class LobbyStatusView final : public QStackedWidget {
    Q_OBJECT
public:
    enum class Mode { loading, error, message, content };

    explicit LobbyStatusView(QWidget* parent = nullptr);

    void setContent(QWidget* content);
    void setDark(bool dark);
    void showLoading();
    // "<retry> — <error>" and a retry button.
    void showError(const QString& text, const QString& retryLabel);
    // A centred icon (52 px, none when empty) above a text.
    void showMessage(const QString& icon, const QString& text);
    void showContent();

    [[nodiscard]] Mode mode() const { return m_mode; }
    [[nodiscard]] QString messageText() const;
    [[nodiscard]] QString iconText() const;
    [[nodiscard]] QPushButton* retryButton() const { return m_retry; }

Q_SIGNALS:
    void retryClicked();

private:
    Mode m_mode = Mode::loading;
    QWidget* m_loadingPage;
    QWidget* m_messagePage;
    QLabel* m_icon;
    QLabel* m_text;
    QPushButton* m_retry;
    QWidget* m_content = nullptr;
};

}  // namespace kv::lobby
