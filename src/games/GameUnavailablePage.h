#pragma once

#include <QWidget>

class QLabel;

namespace kv::games {

// The plain page of a game kind whose page is not there yet.
class GameUnavailablePage final : public QWidget {
    Q_OBJECT
public:
    explicit GameUnavailablePage(QWidget* parent = nullptr);
    [[nodiscard]] QLabel* label() const { return m_label; }

private:
    QLabel* m_label;
};

}  // namespace kv::games
