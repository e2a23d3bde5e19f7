#pragma once

#include <QWidget>

class QPainter;

namespace kv::core {

// The support staff chip, reading "دعم فنّي" (fixed, not translated).
class SupportBadge final : public QWidget {
    Q_OBJECT
public:
    explicit SupportBadge(QWidget* parent = nullptr);
    [[nodiscard]] static QString text();
    [[nodiscard]] QSize sizeHint() const override;
    // The chip painted into a box (painted rows use it); chipSize gives the box for a base font.
    static void paintChip(QPainter& p, const QRectF& box, const QFont& base);
    [[nodiscard]] static QSizeF chipSize(const QFont& base);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] static QFont chipFont(const QFont& base);
};

}  // namespace kv::core
