#pragma once

#include "core/records/ReceivedChatImage.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <memory>

class QPainter;

namespace kv::chat {

// A chat picture as a rounded thumbnail (110 wide, at most 130 high) with a badge in its end
// corner. The picture is decoded once at the box size; when its bytes are gone or cannot be
// decoded it shows the expired placeholder and opens nothing.
class ChatImageThumb final {
public:
    ChatImageThumb(std::shared_ptr<core::ReceivedChatImage> image, QString expiredText);

    [[nodiscard]] QSizeF box() const { return m_box; }
    // Bytes there and readable: a tap opens the viewer.
    [[nodiscard]] bool opensViewer() const;
    [[nodiscard]] const std::shared_ptr<core::ReceivedChatImage>& image() const { return m_image; }
    void paint(QPainter& p, const QRectF& box, bool rightToLeft, const QFont& base) const;
    // The decoded picture for a device pixel ratio (null when none): the box covered, centred.
    [[nodiscard]] QImage decoded(double dpr) const;

    // Decodes bytes to cover a box of that many device pixels, read at (about) that size.
    [[nodiscard]] static QImage decodeCovering(const QByteArray& bytes, QSize target);

private:
    std::shared_ptr<core::ReceivedChatImage> m_image;
    QString m_expiredText;
    QSizeF m_box;
    mutable QImage m_decoded;
    mutable double m_decodedDpr = 0;
    mutable bool m_failed = false;
};

}  // namespace kv::chat
