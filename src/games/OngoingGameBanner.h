#pragma once

#include "games/GameSession.h"

#include <QJsonObject>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QPropertyAnimation;

namespace kv::games {


// The invitation into a game that runs in the room: a green pill at the top right edge of the
// chat area that slides in from the right. Hidden (no size) while the session holds a client,
// whatever its kind or room; keyed by the match id, so a new match slides in again.
class OngoingGameBanner final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal slide READ slide WRITE setSlide)
public:
    static constexpr int kTopMargin = 12;

    OngoingGameBanner(GameSession& session, QWidget* chatArea);

    // The active game of the room's poll, none when no game runs.
    void setActiveGame(const std::optional<QJsonObject>& active);
    [[nodiscard]] QString matchId() const { return m_matchId; }
    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString hintText() const;
    [[nodiscard]] bool isShown() const { return isVisible() && width() > 0; }

    [[nodiscard]] qreal slide() const { return m_slide; }
    void setSlide(qreal t);

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void place();

    QPointer<GameSession> m_session;  // the app's; may end first when the app closes
    QString m_matchId;
    QString m_kind;
    bool m_active = false;
    qreal m_slide = 1.0;
    QLabel* m_icon;
    QLabel* m_title;
    QLabel* m_hint;
    QLabel* m_chevron;
    QPropertyAnimation* m_animation;
};

}  // namespace kv::games
