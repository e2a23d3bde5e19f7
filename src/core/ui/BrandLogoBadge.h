#pragma once

#include <QPixmap>
#include <QWidget>

namespace kv::core {

// The round app logo with a gold ring and a violet glow; a plain purple disc when the picture
// cannot be loaded.
class BrandLogoBadge final : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kLogoPath = ":/brand/logo.png";

    explicit BrandLogoBadge(QWidget* parent = nullptr);
    // Another picture than the shipped logo (a missing one shows the disc).
    explicit BrandLogoBadge(const QString& picturePath, QWidget* parent = nullptr);
    [[nodiscard]] bool hasPicture() const { return !m_logo.isNull(); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_logo;
};

}  // namespace kv::core
