#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace kv::lobby {

// The lobby's header bar, 66 px: the gold wordmark (or a title) and, when the page has one,
// a refresh button at the end side and a back button at the start side.
class LobbyHeader final : public QWidget {
    Q_OBJECT
public:
    explicit LobbyHeader(QWidget* parent = nullptr);

    // No action hides the button.
    void setRefreshAction(std::function<void()> action);
    void setBackAction(std::function<void()> action);
    // A title in place of the wordmark; white on an accent, else the theme's title colour.
    void setTitle(const QString& title, const QColor& colour);
    // A left-to-right gradient behind the bar, or none.
    void setAccent(std::optional<QColor> accent);

    [[nodiscard]] QToolButton* refreshButton() const { return m_refresh; }
    [[nodiscard]] QToolButton* backButton() const { return m_back; }
    [[nodiscard]] QString titleText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QToolButton* m_refresh;
    QToolButton* m_back;
    QLabel* m_title;
    std::function<void()> m_refreshAction;
    std::function<void()> m_backAction;
    std::optional<QColor> m_accent;
    bool m_hasTitle = false;
};

}  // namespace kv::lobby
