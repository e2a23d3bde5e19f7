#pragma once

#include <QString>
#include <QWidget>

namespace kv::cosmetics {

struct RoyalStyle;

// A member's name on a card in their royal design: the rounded box with its gradient, border
// and two soft shadows, the pattern and gloss layers, a light line along the top, and the
// name in the design's glow colours. Takes no pointer input.
class RoyalCard final : public QWidget {
    Q_OBJECT
public:
    // cardDesign empty: "royal-noir".
    RoyalCard(QString name, QString cardDesign, QWidget* parent = nullptr);

    [[nodiscard]] const QString& name() const { return m_name; }
    [[nodiscard]] const QString& cardDesign() const { return m_cardDesign; }
    // The line the card shows: the name, cut with an ellipsis to the box's width.
    [[nodiscard]] QString shownName() const;
    [[nodiscard]] const RoyalStyle& style() const;
    // The rounded box inside the margin the shadows need.
    [[nodiscard]] QRectF boxRect() const;
    [[nodiscard]] QFont nameFont() const;

    static constexpr int kShadowMargin = 36;
    static constexpr int kPadX = 22, kPadY = 17;
    static constexpr qreal kRadius = 30;

    [[nodiscard]] QSize sizeHint() const override;
    // The whole card drawn at this opacity, 0..1.
    void setOpacity(qreal opacity);
    [[nodiscard]] qreal opacity() const { return m_opacity; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    QString m_cardDesign;
    qreal m_opacity = 1;
};

}  // namespace kv::cosmetics
