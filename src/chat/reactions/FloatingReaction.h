#pragma once

#include <QObject>
#include <QRectF>
#include <QString>
#include <QVariantAnimation>

namespace kv::chat {

// One floating reaction: the music scene with the sender's name in a chip, rising over the
// chat for 3 s. Its controller runs 0 to 1 over those 3 s; x and y shift it a little.
class FloatingReaction final : public QObject {
    Q_OBJECT
public:
    static constexpr int kLifeMs = 3000;
    static constexpr double kWidth = 96;
    static constexpr double kIconSide = 78;
    static constexpr double kIconGap = 2;

    // Where and how the item shows at its current value, in a box of the given size.
    struct Placement {
        QRectF box;  // the 96 px column, before scaling
        double scale = 1;
        double opacity = 1;
    };

    FloatingReaction(QString label, double x, double y, QObject* parent = nullptr);

    [[nodiscard]] const QString& label() const { return m_label; }
    [[nodiscard]] bool hasChip() const { return !m_label.isEmpty(); }
    [[nodiscard]] double x() const { return m_x; }
    [[nodiscard]] double y() const { return m_y; }
    [[nodiscard]] double value() const;
    [[nodiscard]] QVariantAnimation& controller() { return m_controller; }
    [[nodiscard]] Placement placementIn(QSizeF area, double contentHeight) const;

    // The parts of the placement as plain curves of the value t (0 to 1).
    [[nodiscard]] static double riseAt(double t);
    [[nodiscard]] static double popScaleAt(double t);
    [[nodiscard]] static double opacityAt(double t);

Q_SIGNALS:
    void moved();
    void ended();

private:
    QString m_label;
    double m_x;
    double m_y;
    QVariantAnimation m_controller;
};

}  // namespace kv::chat
