#pragma once

#include <QWidget>

namespace kv::cosmetics {

// The crown before a royal member's name: s wide, 0.78 s high.
class NameEmblem final : public QWidget {
    Q_OBJECT
public:
    explicit NameEmblem(double s, QWidget* parent = nullptr);
    [[nodiscard]] static QSizeF boxOf(double s) { return {s, 0.78 * s}; }
    [[nodiscard]] double emblemSize() const { return m_s; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_s;
};

}  // namespace kv::cosmetics
