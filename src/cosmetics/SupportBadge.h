#pragma once

#include <QWidget>

namespace kv::cosmetics {

// The shield before a support member's name: b wide, 1.16 b high. (The "دعم فنّي" chip of the
// shared widgets is core::SupportBadge, another thing.)
class SupportBadge final : public QWidget {
    Q_OBJECT
public:
    explicit SupportBadge(double b, QWidget* parent = nullptr);
    [[nodiscard]] static QSizeF boxOf(double b) { return {b, 1.16 * b}; }
    [[nodiscard]] double badgeWidth() const { return m_b; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_b;
};

}  // namespace kv::cosmetics
