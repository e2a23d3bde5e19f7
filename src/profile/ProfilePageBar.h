#pragma once

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace kv::profile {

// The title bar of the profile's pages: back, the title, and room for actions at the end.
class ProfilePageBar final : public QWidget {
    Q_OBJECT
public:
    ProfilePageBar(const QString& title, std::function<void()> onBack, QWidget* parent = nullptr);

    void addAction(QWidget* action);
    [[nodiscard]] QToolButton* backButton() const { return m_back; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }

private:
    QToolButton* m_back = nullptr;
    QLabel* m_title = nullptr;
    QHBoxLayout* m_row = nullptr;
};

}  // namespace kv::profile
