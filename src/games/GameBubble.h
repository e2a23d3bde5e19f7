#pragma once

#include "games/GameSession.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;

namespace kv::games {


// The minimized game over the room page: a dark rounded square that can be dragged and that
// glows green on my turn. Shown only while the session holds a client and is minimized; it
// follows the session's notifications (scores and turn live). A tap reopens the game.
class GameBubble final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 92;
    static constexpr int kRightGap = 10;
    static constexpr int kBottomGap = 20;

    GameBubble(GameSession& session, QWidget* page);

    [[nodiscard]] QString iconText() const;
    [[nodiscard]] QString lineText() const;
    [[nodiscard]] bool isMyTurn() const { return m_myTurn; }
    // Where it stands now (the default until first dragged).
    [[nodiscard]] QPoint place() const;

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void reposition();
    [[nodiscard]] QPoint clamped(QPoint p) const;

    QPointer<GameSession> m_session;  // the app's; may end first when the app closes
    QLabel* m_icon;
    QLabel* m_line;
    bool m_myTurn = false;
    std::optional<QPoint> m_dragged;  // set once moved by hand, kept while the page lives
    std::optional<QPointF> m_pressAt;
    QPoint m_pressPlace;
    bool m_moved = false;
};

}  // namespace kv::games
