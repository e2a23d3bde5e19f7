/*
 * Shows a received picture as a rounded thumbnail, or a placeholder when there is none to show.
 * The constructor fixes the box from the record's width and height; paint and opensViewer both go
 * through decoded, which uses decodeCovering to fill a cache of one picture for one pixel ratio. A
 * failed decode is remembered in m_failed and not tried again. The cache changes inside const
 * methods without a lock, so one object must not be used from two threads at once.
 */
#include "chat/ChatImageThumb.h"

#include "chat/ChatFormat.h"
#include "chat/ChatGlyphs.h"
#include "chat/ChatLook.h"
#include "chat/ChatPictureReader.h"
#include "chat/ExpiredImagePlaceholder.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kv::chat {

ChatImageThumb::ChatImageThumb(std::shared_ptr<core::ReceivedChatImage> image, QString expiredText)
    : m_image(std::move(image)), m_expiredText(std::move(expiredText))
{
    m_box = m_image ? chatImageBox(m_image->width(), m_image->height()) : chatImageBox(0, 0);
}

bool ChatImageThumb::opensViewer() const
{
    if (!m_image || m_image->released() || m_image->bytes().isEmpty())
        return false;
    return !decoded(1).isNull();
}

QImage ChatImageThumb::decodeCovering(const QByteArray& bytes, QSize target)
{
    if (bytes.isEmpty() || target.isEmpty())
        return {};
    // The larger of the two ratios makes both sides reach the target: a 1000 by 500 picture for a
    // 220 by 165 target takes 0.33 and is asked for at 330 by 165.
    QImage img = readChatPicture(bytes, [target](QSize full) {
        // The size that covers the box.
        const double scale = std::max(double(target.width()) / full.width(), double(target.height()) / full.height());
        return QSize(std::max(1, int(std::ceil(full.width() * scale))), std::max(1, int(std::ceil(full.height() * scale))));
    });
    if (img.isNull())
        return {};
    // Whatever size the reader returned, the result ends up exactly the target's. The overhang is
    // cut evenly: 330 wide for a target of 220 starts at column 55.
    if (img.size() != target) {
        img = img.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        img = img.copy((img.width() - target.width()) / 2, (img.height() - target.height()) / 2, target.width(),
                       target.height());
    }
    return img;
}

QImage ChatImageThumb::decoded(double dpr) const
{
    // Release is tested before the cache, so a picture already decoded stops showing once its
    // record is released.
    if (!m_image || m_image->released() || m_failed)
        return {};
    if (m_decoded.isNull() || m_decodedDpr != dpr) {
        const QSize target(int(std::lround(m_box.width() * dpr)), int(std::lround(m_box.height() * dpr)));
        m_decoded = decodeCovering(m_image->bytes(), target);
        m_decodedDpr = dpr;
        if (m_decoded.isNull())
            m_failed = true;
        else
            m_decoded.setDevicePixelRatio(dpr);
    }
    return m_decoded;
}

void ChatImageThumb::paint(QPainter& p, const QRectF& box, bool rightToLeft, const QFont& base) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(box, ChatLook::kThumbRadius, ChatLook::kThumbRadius);
    p.setClipPath(clip);
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QImage img = decoded(dpr);
    if (img.isNull()) {
        ExpiredImagePlaceholder{m_expiredText}.paint(p, box, base);
        p.restore();
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Fills the given box whole, so a box with other proportions than box() would stretch the
    // picture.
    p.drawImage(box, img);
    // 13 + 2 * 3 makes a disc 19 wide; in a box 110 wide its left edge lies at 87, or at 4 for
    // right to left.
    const double side = ChatLook::kThumbBadgeIcon + 2 * ChatLook::kThumbBadgePad;
    const double x = rightToLeft ? box.left() + ChatLook::kThumbBadgeInset
                                 : box.right() - ChatLook::kThumbBadgeInset - side;
    const QRectF badge(x, box.bottom() - ChatLook::kThumbBadgeInset - side, side, side);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, int(0.54 * 255)));
    p.drawEllipse(badge);
    ChatGlyphs::expand(p, badge.adjusted(ChatLook::kThumbBadgePad, ChatLook::kThumbBadgePad, -ChatLook::kThumbBadgePad,
                                         -ChatLook::kThumbBadgePad),
                       Qt::white);
    p.restore();
}

}  // namespace kv::chat
