#pragma once

#include "chat/ChatBubbleBody.h"
#include "chat/ChatImageThumb.h"
#include "chat/ChatRow.h"
#include "chat/PlainTextBlock.h"
#include "core/feeds/BubbleStyleConfig.h"
#include "core/feeds/FrameDesign.h"
#include "core/feeds/NameStyleConfig.h"
#include "core/feeds/SupportAppearance.h"
#include "core/records/ChatMessage.h"
#include "cosmetics/RoyalStyle.h"
#include "cosmetics/StyledNameParams.h"
#include "cosmetics/FramedAvatar.h"

#include <QFont>
#include <QImage>

class QPainterPath;

#include <memory>
#include <optional>

namespace kv::chat {

// One public line as a painted row, left to right in every language: the sender's avatar
// (framed for royal members), then the bubble in the sender's look (royal card, support or
// the room's bubble style) holding the styled name with badge and time, the reply quote, the
// picture and the text. Lines that mention me sit in a teal frame. Built from Inputs alone,
// so any list (the room's, a private thread's) can show it.
class ChatBubble final : public ChatRow {
public:
    struct Inputs {
        core::ChatMessage message;
        // The colour of the sender's colour key; none: black name and accent.
        std::optional<QColor> roleColor;
        core::BubbleStyleConfig bubbleStyle;
        double fontScale = 1;
        QString avatar;
        bool royal = false;
        core::NameStyleConfig royalNameStyle;
        core::SupportAppearance supportLook;
        std::optional<core::FrameDesign> frame;             // royal senders only
        std::optional<cosmetics::RoyalStyle> royalCardStyle;  // royal senders only
        bool canReply = false;
        bool nameTappable = false;
        bool mentionsMe = false;
        QString expiredText = QStringLiteral("انتهت الصورة");
        QFont baseFont;
    };

    explicit ChatBubble(Inputs inputs);

    double layout(double width) override;
    void paint(QPainter& p, const PaintContext& context) const override;
    [[nodiscard]] Hit hitAt(QPointF point) const override;
    [[nodiscard]] bool canReply() const override { return m_in.canReply; }
    [[nodiscard]] QStringList pictureUrls() const override;
    [[nodiscard]] QString shownText() const override;
    [[nodiscard]] std::optional<QStringList> bigEmoji() const override
    {
        return m_body ? m_body->bigEmoji() : std::nullopt;
    }
    [[nodiscard]] QRectF bigEmojiRect() const override { return m_textRect; }
    // A support name shimmers.
    [[nodiscard]] std::optional<QRectF> movingRect() const override;
    // The shimmer's sweep at a time: across in the look's period, then back.
    [[nodiscard]] double shimmerAt(qint64 nowMs) const;

    enum class Look { royalCard, support, plain };
    [[nodiscard]] Look look() const;
    [[nodiscard]] bool showsSupportBadge() const { return look() == Look::support; }
    [[nodiscard]] const Inputs& inputs() const { return m_in; }
    [[nodiscard]] const cosmetics::StyledNameParams& nameParams() const { return m_name; }
    [[nodiscard]] QString timeText() const { return m_time.text(); }
    [[nodiscard]] QColor textColour() const;
    [[nodiscard]] const ChatImageThumb* thumb() const { return m_thumb ? &*m_thumb : nullptr; }
    [[nodiscard]] bool hasText() const { return m_body != nullptr; }
    // Where things went at the last layout (row coordinates).
    [[nodiscard]] QRectF avatarRect() const { return m_avatarRect; }
    [[nodiscard]] QRectF boxRect() const { return m_box; }
    [[nodiscard]] QRectF nameRect() const { return m_nameRect; }
    [[nodiscard]] QRectF thumbRect() const { return m_thumbRect; }
    [[nodiscard]] QRectF textRect() const { return m_textRect; }
    [[nodiscard]] double nameGap() const { return m_gap; }
    [[nodiscard]] double avatarRadius() const { return m_r; }

private:
    [[nodiscard]] bool isSupportSender() const { return m_in.message.senderIsSupport && !m_in.royal; }
    void paintBox(QPainter& p) const;
    // The box's soft shadow, blurred once per layout and kept.
    void paintShadow(QPainter& p, const QPainterPath& path, const QColor& colour, double blur) const;
    void paintQuote(QPainter& p) const;

    Inputs m_in;
    cosmetics::StyledNameParams m_name;
    double m_r = 18;
    double m_gap = 6;
    cosmetics::FramedAvatarGeometry m_plan;
    QFont m_nameFont;
    PlainTextBlock m_time;
    PlainTextBlock m_quoteName, m_quoteText;
    std::optional<ChatImageThumb> m_thumb;
    std::unique_ptr<ChatBubbleBody> m_body;
    QSizeF m_badgeSize;
    // Layout results.
    QRectF m_mention, m_avatarRect, m_box, m_nameRect, m_badgeRect, m_timeRect, m_divider, m_panel, m_quoteRect,
        m_thumbRect, m_textRect;
    QPointF m_quoteNameAt, m_quoteTextAt;
    mutable QImage m_shadow;
    mutable QPointF m_shadowAt;
    mutable QRectF m_shadowFor;
    mutable double m_shadowDpr = 0;
};

}  // namespace kv::chat
