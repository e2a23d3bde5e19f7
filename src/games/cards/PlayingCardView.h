#pragma once

#include <QPixmap>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace kv::games {

// One card of the hand game drawn from its code: face, joker face or back, with the selection
// (gold border, deeper shadow) and mark (green border and corner badge) decorations. Border and
// shadow changes ease over 120 ms. The card is width x 1.4 width, drawn with a margin around it
// for its shadow; cardRect() is where it lies. Faces are painted once per code and size and
// then blitted.
class PlayingCardView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShadowMargin = 10;
    static constexpr int kDecorationMs = 120;

    explicit PlayingCardView(const QString& code, int width, QWidget* parent = nullptr);

    void setCode(const QString& code);
    void setCardWidth(int width);
    void setSelected(bool selected);
    void setFaceDown(bool faceDown);
    void setMarked(bool marked);
    void setPipScale(qreal pipScale);
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }

    [[nodiscard]] QString code() const { return m_code; }
    [[nodiscard]] int cardWidth() const { return m_width; }
    [[nodiscard]] int cardHeight() const { return qRound(1.4 * m_width); }
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] bool isFaceDown() const { return m_faceDown; }
    [[nodiscard]] bool isMarked() const { return m_marked; }
    [[nodiscard]] QRect cardRect() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QVariantAnimation* decorationAnimation() { return &m_decoration; }

    // The card's content (face, joker face or back) without border and shadow, cached.
    [[nodiscard]] static QPixmap content(const QString& code, int width, bool faceDown, qreal pipScale,
                                         qreal devicePixelRatio = 1.0);
    // The content painted with no cache, for the benchmark.
    static void paintContent(QPainter& p, const QRectF& r, const QString& code, bool faceDown, qreal pipScale);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void decorationChanged();

    QString m_code;
    int m_width;
    bool m_selected = false;
    bool m_faceDown = false;
    bool m_marked = false;
    qreal m_pipScale = 0.4;
    qreal m_selection = 0;  // 0 plain .. 1 selected, eased
    std::function<void()> m_onTap;
    QVariantAnimation m_decoration;
};

}  // namespace kv::games
