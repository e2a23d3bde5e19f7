#pragma once

#include "core/ui/ModalOverlay.h"

#include <QByteArray>
#include <QImage>

class QGraphicsView;
class QGraphicsPixmapItem;
class QToolButton;

namespace kv::chat {

// A chat picture over the whole window: black, a back control, the picture fitted in the
// middle; it pans, and zooms between 1x and 5x (wheel, or the keys + and -). Pictures are
// decoded at most 4096 px on a side; an unreadable one shows nothing.
class ImageViewer final : public core::ModalOverlay {
    Q_OBJECT
public:
    // Opens over the window and returns at once; it deletes itself when closed. A picture that
    // cannot be read opens nothing (null).
    static ImageViewer* open(QWidget& window, const QByteArray& bytes);

    [[nodiscard]] double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    [[nodiscard]] QSize pictureSize() const { return m_picture.size(); }
    [[nodiscard]] QToolButton* backButton() const { return m_back; }
    [[nodiscard]] QGraphicsView* view() const { return m_view; }

    [[nodiscard]] static QImage decodeForViewer(const QByteArray& bytes);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void onCancel() override { close(); }

private:
    ImageViewer(QWidget& window, const QByteArray& bytes);
    void fit();

    QImage m_picture;
    QGraphicsView* m_view = nullptr;
    QGraphicsPixmapItem* m_item = nullptr;
    QToolButton* m_back = nullptr;
    double m_zoom = 1;
};

}  // namespace kv::chat
