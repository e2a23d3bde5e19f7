#pragma once

#include "core/feeds/SupportAppearance.h"

#include <QLinearGradient>
#include <QString>
#include <QWidget>

class QVariantAnimation;

namespace kv::cosmetics {

// A support member's name: the shield, then the name in white masked by a gradient whose
// bright band sweeps across it and back, one way in appearance.shimmerMs (kept to 400 to
// 60000 by the record). The view owns its controller for its whole life; a tick repaints only
// the name's box, and the controller pauses while the view is hidden.
class SupportShimmerName final : public QWidget {
    Q_OBJECT
public:
    SupportShimmerName(QString name, double fontSize, core::SupportAppearance appearance, QWidget* parent = nullptr);
    ~SupportShimmerName() override;

    void setName(const QString& name);
    [[nodiscard]] const QString& name() const { return m_name; }
    // The controller's value, 0 to 1 and back.
    [[nodiscard]] double t() const { return m_t; }
    // Moves the sweep by hand (tests, screenshots); the controller takes over at its next tick.
    void setT(double t);
    [[nodiscard]] int periodMs() const;
    [[nodiscard]] QVariantAnimation* controller() const { return m_controller; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    // Paints the whole name into the rectangle at sweep position t; shared with list delegates,
    // which hold one clock for all their rows. centred puts the row in the middle, otherwise at
    // the painter's leading side.
    static void paint(QPainter& p, const QRectF& rect, const QString& name, double fontSize,
                      const core::SupportAppearance& appearance, double t, bool centred = false);
    // The masking gradient over a text box at sweep t: first, first, shimmer, shimmer, last,
    // last at 0, 0.28, 0.46, 0.5, 0.62, 1, from (v - 1) to (v + 1) of the box, v = 2t - 1.
    [[nodiscard]] static QLinearGradient sweepGradient(const QRectF& textBox, const core::SupportAppearance& a,
                                                       double t);
    [[nodiscard]] static QFont nameFont(const QFont& base, double fontSize);
    [[nodiscard]] static QSizeF badgeBox(double fontSize);
    [[nodiscard]] static double gap(double fontSize) { return 0.32 * fontSize; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] QRect movingRect() const;

    QString m_name;
    double m_fontSize;
    core::SupportAppearance m_appearance;
    QVariantAnimation* m_controller;
    double m_t = 0;
};

}  // namespace kv::cosmetics
