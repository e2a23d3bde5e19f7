#pragma once

#include <QColor>
#include <QWidget>

namespace kv::games {

// One pawn: a shaded disc with a white rim and dot; a highlighted pawn glows and swells with
// the board's pulse. The widget is larger than the pawn so the glow fits; its centre is the pawn's.
class LudoPawn final : public QWidget {
    Q_OBJECT
public:
    explicit LudoPawn(QWidget* parent = nullptr);

    void setColour(const QColor& colour);
    void setHighlighted(bool on);
    void setPulse(double value);
    // The pawn's side in pixels; the widget resizes around it.
    void setPawnSide(double side);

    [[nodiscard]] QColor colour() const { return m_colour; }
    [[nodiscard]] bool isHighlighted() const { return m_highlighted; }
    [[nodiscard]] double pawnSide() const { return m_side; }
    [[nodiscard]] static int widgetSideFor(double pawnSide);

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor m_colour;
    bool m_highlighted = false;
    double m_pulse = 0.0;
    double m_side = 20.0;
};

}  // namespace kv::games
