#pragma once

#include "cosmetics/StyledNameParams.h"

#include <QPointer>
#include <QWidget>

namespace kv::cosmetics {

class SupportShimmerName;

// A room member's name on tiles and chat lines in one of three looks (StyledNameParams::look):
// support staff shimmer behind the shield, royal members get the crown before the name,
// everybody else a plain name in the role colour. Names are plain text on one line, cut with
// an ellipsis; the crown and the shield keep their size. The row follows the reading direction.
class StyledMemberName final : public QWidget {
    Q_OBJECT
public:
    explicit StyledMemberName(StyledNameParams params, QWidget* parent = nullptr);

    void setParams(const StyledNameParams& params);
    [[nodiscard]] const StyledNameParams& params() const { return m_params; }
    // The shimmering name while the look is the support one, else nullptr.
    [[nodiscard]] SupportShimmerName* shimmer() const { return m_shimmer; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    // Paints the name of any look into the rectangle; t is the shimmer's sweep (0 to 1), read
    // only by the support look. Widget and list delegates share it; the painter's font family
    // and layout direction are used. centred puts the row in the middle of the rectangle.
    static void paint(QPainter& p, const QRectF& rect, const StyledNameParams& params, double t,
                      bool centred = false);
    // What the row takes with room enough, for the painter's font.
    [[nodiscard]] static QSizeF naturalSize(const QFont& base, const StyledNameParams& params);
    // The font of the royal and plain looks.
    [[nodiscard]] static QFont textFont(const QFont& base, const StyledNameParams& params);
    [[nodiscard]] static QSizeF emblemBox(double fontSize);
    [[nodiscard]] static double emblemGap(double fontSize) { return 0.28 * fontSize; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();

    StyledNameParams m_params;
    QPointer<SupportShimmerName> m_shimmer;
};

}  // namespace kv::cosmetics
