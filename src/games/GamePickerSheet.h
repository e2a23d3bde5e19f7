#pragma once

#include "games/GamePick.h"
#include "games/GamePickerData.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace kv::games {

// One game of the picker: emoji, title, subtitle and a trailing mark, green for the running
// game. Disabled cards are drawn at 45 % and do not react.
class GameCard final : public QWidget {
    Q_OBJECT
public:
    GameCard(const QJsonObject& entry, bool running, bool enabled, QWidget* parent = nullptr);

    [[nodiscard]] QString emoji() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] bool isRunning() const { return m_running; }
    [[nodiscard]] qreal opacity() const;

Q_SIGNALS:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_running;
    QLabel* m_emoji;
    QLabel* m_title;
    QLabel* m_subtitle;
    QLabel* m_mark;
};

// The games picker: a drag handle, the title "الألعاب", one card per offered game, and for
// members with the start right while a game runs, the red close button.
class GamePickerSheet final : public QWidget {
    Q_OBJECT
public:
    explicit GamePickerSheet(const GamePickerData& data, QWidget* parent = nullptr);

    [[nodiscard]] int cardCount() const { return int(m_cards.size()); }
    [[nodiscard]] GameCard* card(int i) const { return m_cards.at(std::size_t(i)); }
    // Null when not offered.
    [[nodiscard]] QPushButton* closeButton() const { return m_close; }
    // Null when there are games.
    [[nodiscard]] QLabel* emptyLabel() const { return m_empty; }

    // Shows the sheet over the context's window and waits for a pick; none when dismissed.
    static QCoro::Task<std::optional<GamePick>> ask(QWidget* context, GamePickerData data);

Q_SIGNALS:
    void picked(const kv::games::GamePick& pick);

private:
    std::vector<GameCard*> m_cards;
    QPushButton* m_close = nullptr;
    QLabel* m_empty = nullptr;
};

}  // namespace kv::games
