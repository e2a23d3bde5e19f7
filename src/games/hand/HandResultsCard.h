#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace kv::core {
class DiskImageCache;
}

namespace kv::games {

// The match's end over the whole page: a dim layer that swallows taps and the card that grows
// in from 0.82 with an overshoot: the winner with a crown and their score, then every player's score.
class HandResultsCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCardWidth = 330;
    static constexpr int kScaleInMs = 320;

    struct Entry {
        QString uid;
        QString name;
        int score = 0;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    // "finalScores" sorted by score, lowest first; the winner is "winner" when it names an
    // entry, else the first; the winner's own score.
    struct Results {
        QList<Entry> entries;
        Entry winner;
    };
    [[nodiscard]] static Results read(const QJsonObject& message, const std::function<QString(const QString&)>& nameOf);

    HandResultsCard(const Results& results, bool manager, std::function<void()> playAgain, std::function<void()> back,
                    std::function<std::optional<QString>(const QString&)> pictureOf, core::DiskImageCache* images,
                    QWidget* parent = nullptr);

    [[nodiscard]] QString winnerName() const;
    [[nodiscard]] QString winnerScore() const;
    [[nodiscard]] QStringList rows() const;  // "name score" per entry
    [[nodiscard]] QPushButton* playAgainButton() const { return m_again; }
    [[nodiscard]] QPushButton* backButton() const { return m_back; }
    [[nodiscard]] QWidget* card() const { return m_card; }
    [[nodiscard]] QVariantAnimation* animation() { return &m_scaleIn; }
    [[nodiscard]] qreal scale() const { return m_scale; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void placeCard();

    QWidget* m_card;
    QLabel* m_winnerName;
    QLabel* m_winnerScore;
    QList<QLabel*> m_rows;
    QPushButton* m_again = nullptr;
    QPushButton* m_back;
    qreal m_scale = 0.82;
    bool m_started = false;
    QVariantAnimation m_scaleIn;
};

}  // namespace kv::games
