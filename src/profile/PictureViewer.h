#pragma once

#include <QWidget>

#include <functional>

namespace kv::core {
class DiskImageCache;
}

namespace kv::profile {

// One picture full screen on black, fitted inside; a tap or the close button ends it.
class PictureViewer final : public QWidget {
    Q_OBJECT
public:
    PictureViewer(core::DiskImageCache* pictures, QString url, std::function<void(QWidget*)> onClose,
                  QWidget* parent = nullptr);

    [[nodiscard]] const QString& url() const { return m_url; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_url;
    QImage m_image;
    std::function<void(QWidget*)> m_onClose;
};

}  // namespace kv::profile
