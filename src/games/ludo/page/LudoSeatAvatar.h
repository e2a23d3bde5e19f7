#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace kv::games {

// A seat's round avatar (46 px): the first letter of the name, or the bot's face, with the
// turn's progress ring around it while the seat is in turn.
class LudoSeatAvatar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 46;

    explicit LudoSeatAvatar(QWidget* parent = nullptr);

    void setSeat(const QString& fallback, const QColor& colour);
    // None hides the ring.
    void setRing(std::optional<double> fraction);

    [[nodiscard]] QString fallback() const { return m_fallback; }
    [[nodiscard]] std::optional<double> ring() const { return m_ring; }
    [[nodiscard]] QColor ringColour() const;

    // "🤖" for a bot, else the first character of the name, else "؟".
    [[nodiscard]] static QString fallbackFor(const QString& name, bool isBot);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_fallback;
    QColor m_colour;
    std::optional<double> m_ring;
};

}  // namespace kv::games
