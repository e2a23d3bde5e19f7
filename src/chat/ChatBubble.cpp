/*
 * Measures and paints one chat line as a row of avatar and bubble. The constructor settles what
 * depends on the inputs alone: name parameters, avatar radius, text blocks, thumbnail and body.
 * layout() then turns a width into rectangles in row coordinates; paint(), hitAt() and
 * movingRect() only read them, so layout() must run first, and again when the width changes. The
 * sender's look picks the box's fill, shadow and border. The inputs stay fixed after construction,
 * which lets the blurred shadow be cached by box and pixel ratio alone.
 */
#include "chat/ChatBubble.h"

#include "chat/ChatFormat.h"
#include "chat/ChatLook.h"
#include "core/feeds/ColorText.h"
#include "core/pictures/PictureSet.h"
#include "core/ui/SoftShadow.h"
#include "core/ui/SupportBadge.h"
#include "cosmetics/AvatarCircle.h"
#include "cosmetics/FramedAvatarSizes.h"
#include "cosmetics/RoyalPatternPainter.h"
#include "cosmetics/StyledMemberName.h"
#include "cosmetics/SupportShimmerName.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kv::chat {

namespace {

QColor withAlpha(QColor c, double a)
{
    c.setAlphaF(float(std::clamp(a, 0.0, 1.0) * c.alphaF()));
    return c;
}

// Rounds to whole pixels, so 14 at a scale of 1.25 is 17.5 and becomes 18. The floor of 1 is there
// because Qt rejects a pixel size of zero or less.
QFont sized(const QFont& base, double px, QFont::Weight weight)
{
    QFont f = base;
    f.setPixelSize(std::max(1, int(std::lround(px))));
    f.setWeight(weight);
    return f;
}

}  // namespace

ChatBubble::ChatBubble(Inputs inputs) : m_in(std::move(inputs))
{
    const core::ChatMessage& m = m_in.message;
    // Frame and card style belong to royal senders. Dropping them here lets the code below test
    // only whether a frame is present, without asking for royal again.
    if (!m_in.royal) {
        m_in.frame.reset();
        m_in.royalCardStyle.reset();
    }
    const bool support = isSupportSender();
    m_name.name = m.senderName;
    m_name.isRoyal = m_in.royal;
    m_name.nameColor = m_in.roleColor.value_or(QColor(Qt::black));
    // This is the raw flag, so a royal support sender has both flags set. The badge and the
    // support look go by isSupportSender() instead, which is false for royal senders.
    m_name.isSupport = m.senderIsSupport;
    // The key "royal" doesn't count as a role colour; neither does a missing or empty key.
    m_name.hasRoleColor = m.senderColorKey && !m.senderColorKey->isEmpty() && *m.senderColorKey != QLatin1String("royal");
    m_name.appearance = m_in.supportLook;
    m_name.fontSize = ChatLook::kNameText;
    m_nameFont = m_in.baseFont;

    m_r = cosmetics::bubbleAvatarRadius(m_in.frame ? &*m_in.frame : nullptr);
    m_gap = chatNameGap(m_in.frame ? &*m_in.frame : nullptr);
    m_plan = cosmetics::FramedAvatarGeometry::of(m_r, m_in.frame ? &*m_in.frame : nullptr, true, true);

    m_time = PlainTextBlock(formatChatTime(m.ts), sized(m_in.baseFont, ChatLook::kTimeText, QFont::Normal));
    // For other senders the size stays empty, and layout() takes that to mean no badge.
    if (support)
        m_badgeSize = core::SupportBadge::chipSize(m_in.baseFont);
    // The quote depends on its text: a reply name without text shows nothing, while text without a
    // name shows alone.
    if (m.replyToText && !m.replyToText->isEmpty()) {
        if (m.replyToName && !m.replyToName->isEmpty())
            m_quoteName = PlainTextBlock(*m.replyToName, sized(m_in.baseFont, ChatLook::kQuoteName, QFont::Bold),
                                         ChatLook::kQuoteNameLines);
        m_quoteText = PlainTextBlock(core::truncateChatText(*m.replyToText), sized(m_in.baseFont, ChatLook::kQuoteText, QFont::Normal),
                                     ChatLook::kQuoteTextLines);
    }
    if (m.image)
        m_thumb.emplace(m.image, m_in.expiredText);
    // Only a picture without text goes without a body. An empty message with no picture still gets
    // one, so the bubble keeps its text area.
    if (!m.image || !m.text.isEmpty())
        // Senders cut their lines at 500 units; a longer one from a peer shows its first 500.
        m_body = makeChatBubbleBody(core::truncateChatText(m.text), sized(m_in.baseFont, ChatLook::kBodyText * m_in.fontScale, QFont::Bold),
                                    textColour());
}

// A royal sender without a card style gets plain, even when flagged as support, because
// isSupportSender() excludes royal. That is why the painting code tests m_in.royal beside the look
// when it picks light colours.
ChatBubble::Look ChatBubble::look() const
{
    if (m_in.royal && m_in.royalCardStyle)
        return Look::royalCard;
    if (isSupportSender())
        return Look::support;
    return Look::plain;
}

// The support look has a fixed text colour and ignores the message's own. For others, a colour
// that can't be parsed falls back to black. The constructor calls this while building the body, so
// it may depend only on m_in.
QColor ChatBubble::textColour() const
{
    if (isSupportSender())
        return QColor::fromRgba(ChatLook::kSupportText);
    return core::parseHexColor(m_in.message.textColor).value_or(QColor(Qt::black));
}

// Works in three passes: natural widths decide the inner width, the parts are stacked from the
// box's own corner, and the results are moved to row coordinates once the box's height, and so its
// vertical place, is known. Returns the row height, rounded up.
double ChatBubble::layout(double width)
{
    const core::BubbleStyleConfig& st = m_in.bubbleStyle;
    // Lines that mention me move inwards on all sides to make room for the frame.
    const double mx = m_in.mentionsMe ? ChatLook::kMentionPadH + ChatLook::kMentionBorder : 0;
    const double my = m_in.mentionsMe ? ChatLook::kMentionPadV + ChatLook::kMentionBorder : 0;
    const double left = ChatLook::kRowPadH + mx;
    const double top = ChatLook::kRowPadV + my;
    const double side = 2 * m_r;
    const double boxX = left + side + m_gap;
    // The box takes its percentage of the row, but no more than what is left beside the avatar.
    // The lower bound keeps at least 1 unit between the paddings on very narrow rows: with
    // paddingH = 10 the box is never under 21.
    const double maxBox = std::max(2 * st.paddingH + 1,
                                   std::min(width * st.maxWidthPct / 100, width - boxX - ChatLook::kRowPadH - mx));
    const double innerMax = maxBox - 2 * st.paddingH;
    // Royal senders get the inner panel with or without a card style.
    const bool royal = look() == Look::royalCard || m_in.royal;
    const double panelH = royal ? ChatLook::kRoyalPanelLeft + ChatLook::kRoyalPanelRight : 0;

    const QSizeF nameNat = cosmetics::StyledMemberName::naturalSize(m_nameFont, m_name);
    const double badgeW = m_badgeSize.isEmpty() ? 0 : ChatLook::kBadgeGap + m_badgeSize.width();
    const double timeW = ChatLook::kTimeGap + m_time.naturalWidth();
    const double nameRowNat = nameNat.width() + badgeW + timeW;
    double bodyNat = 0;
    if (!m_quoteText.isEmpty())
        bodyNat = std::max(m_quoteName.naturalWidth(), m_quoteText.naturalWidth()) + 2 * ChatLook::kQuotePadH +
                  ChatLook::kQuoteEdge;
    if (m_thumb)
        bodyNat = std::max(bodyNat, m_thumb->box().width());
    if (m_body)
        bodyNat = std::max(bodyNat, m_body->naturalWidth());
    // Only the body sits inside the panel, so its margins widen the body's need and not the name
    // row's.
    bodyNat += panelH;
    // The bubble shrinks to its widest part: a name row of 120.3 and a body of 90 give 121, unless
    // innerMax is smaller. Rounding up avoids a box a fraction narrower than its text.
    const double inner = std::max(1.0, std::min(innerMax, std::ceil(std::max(nameRowNat, bodyNat))));

    // Inside the box, from its top-left corner.
    const double cx = st.paddingH;
    double y = st.paddingV;
    // One unit more than the natural width, so the time isn't wrapped by a rounding difference.
    const QSizeF timeSize = m_time.layout(m_time.naturalWidth() + 1);
    // When space is short the name gives way first; badge and time keep their widths. With inner =
    // 200, a badge part of 30 and a time part of 40, the name gets at most 130.
    const double nameW = std::max(0.0, std::min(nameNat.width(), inner - badgeW - timeW));
    const double rowH = std::max({nameNat.height(), timeSize.height(), m_badgeSize.height()});
    QRectF nameRect(cx, y, nameW, rowH);
    QRectF badgeRect;
    double nx = cx + nameW;
    if (!m_badgeSize.isEmpty()) {
        badgeRect = QRectF(nx + ChatLook::kBadgeGap, y + (rowH - m_badgeSize.height()) / 2, m_badgeSize.width(),
                           m_badgeSize.height());
        nx = badgeRect.right();
    }
    QRectF timeRect(nx + ChatLook::kTimeGap, y + (rowH - timeSize.height()) / 2, timeSize.width(), timeSize.height());
    y += rowH;
    QRectF divider(cx, y, inner, ChatLook::kDividerHeight);
    y += ChatLook::kDividerHeight;
    double bx = cx, bodyW = inner;
    QRectF panel;
    const double panelTop = royal ? y + ChatLook::kRoyalPanelAbove : y;
    if (royal) {
        // From here the content is stacked inside the panel, narrower by its left and right
        // margins. The panel's rectangle can be closed only after the body, when y is known.
        y = panelTop + ChatLook::kRoyalPanelTop;
        bx += ChatLook::kRoyalPanelLeft;
        bodyW = std::max(1.0, inner - panelH);
    }
    QRectF quoteRect;
    QPointF quoteNameAt, quoteTextAt;
    if (!m_quoteText.isEmpty()) {
        // The text width is what remains after the coloured edge and the padding on both sides.
        // The same sum was added to the quote's natural width above, so the two must change
        // together.
        const double qInner = std::max(1.0, bodyW - 2 * ChatLook::kQuotePadH - ChatLook::kQuoteEdge);
        const QSizeF qn = m_quoteName.isEmpty() ? QSizeF() : m_quoteName.layout(qInner);
        const QSizeF qt = m_quoteText.layout(qInner);
        const double qh = 2 * ChatLook::kQuotePadV + qn.height() + qt.height();
        quoteRect = QRectF(bx, y, bodyW, qh);
        quoteNameAt = QPointF(bx + ChatLook::kQuoteEdge + ChatLook::kQuotePadH, y + ChatLook::kQuotePadV);
        quoteTextAt = quoteNameAt + QPointF(0, qn.height());
        y += qh + ChatLook::kQuoteBelow;
    }
    QRectF thumbRect;
    if (m_thumb) {
        y += ChatLook::kThumbAbove;
        thumbRect = QRectF(QPointF(bx, y), m_thumb->box());
        y += thumbRect.height() + ChatLook::kThumbBelow;
    }
    QRectF textRect;
    if (m_body) {
        const QSizeF s = m_body->layout(bodyW);
        // A width of at least 1 keeps the rectangle from being null for an empty text, since null
        // stands for "no body" below and in hitAt().
        textRect = QRectF(bx, y, std::max(s.width(), 1.0), s.height());
        y += s.height();
    }
    if (royal) {
        y += ChatLook::kRoyalPanelBottom;
        panel = QRectF(cx, panelTop, inner, y - panelTop);
    }
    y += st.paddingV;
    const double boxW = inner + 2 * st.paddingH;
    const double boxH = y;

    // The avatar and the box are centred on each other.
    const double avatarH = side + ChatLook::kAvatarTopInset;
    // The taller of the two sets the row's content height and the other is centred in it: an
    // avatar part of 60 beside a box of 40 moves the box down by 10.
    const double contentH = std::max(avatarH, boxH);
    const double boxTop = top + (contentH - boxH) / 2;
    const QPointF o(boxX, boxTop);
    m_avatarRect = QRectF(left, top + (contentH - avatarH) / 2 + ChatLook::kAvatarTopInset, side, side);
    m_box = QRectF(o, QSizeF(boxW, boxH));
    m_nameRect = nameRect.translated(o);
    // Absent parts must stay null: moving a null rectangle keeps its zero size, but the explicit
    // test also drops any offset.
    m_badgeRect = badgeRect.isNull() ? QRectF() : badgeRect.translated(o);
    m_timeRect = timeRect.translated(o);
    m_divider = divider.translated(o);
    m_panel = panel.isNull() ? QRectF() : panel.translated(o);
    m_quoteRect = quoteRect.isNull() ? QRectF() : quoteRect.translated(o);
    // The two quote points need no such test, because paintQuote() returns before reading them
    // when the quote rectangle is null.
    m_quoteNameAt = quoteNameAt + o;
    m_quoteTextAt = quoteTextAt + o;
    m_thumbRect = thumbRect.isNull() ? QRectF() : thumbRect.translated(o);
    m_textRect = textRect.isNull() ? QRectF() : textRect.translated(o);
    const double height = std::ceil(top + contentH + ChatLook::kRowPadV + my);
    // A stroke is centred on its path, so the frame is pulled in to keep its outer half from being
    // cut at the row's edge.
    m_mention = m_in.mentionsMe ? QRectF(0, 0, width, height).adjusted(0.7, 0.7, -0.7, -0.7) : QRectF();
    return height;
}

// Blurring is costly, so the result is kept as an image and redrawn until the box or the device's
// pixel ratio changes. Colour, blur and corner radius aren't part of the key because they follow
// from the fixed inputs; if those become changeable, the key must grow with them.
void ChatBubble::paintShadow(QPainter& p, const QPainterPath& path, const QColor& colour, double blur) const
{
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    if (m_shadow.isNull() || m_shadowFor != m_box || m_shadowDpr != dpr) {
        const double sigma = core::sigmaOfBlur(blur);
        // Leaves room for the blur to fade out on each side: a sigma of 4 gives a margin of 14.
        const double margin = 3 * sigma + 2;
        const QRectF area = path.boundingRect().adjusted(-margin, -margin, margin, margin);
        // Allocated in device pixels, then tagged with the ratio, so that drawing goes on in row
        // units and stays sharp on dense screens.
        QImage img((area.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(dpr);
        img.fill(Qt::transparent);
        QPainter ip(&img);
        ip.setRenderHint(QPainter::Antialiasing);
        ip.translate(-area.topLeft());
        core::blurredFill(ip, path, colour, sigma);
        // The painter must let go of the image before it is moved into the cache.
        ip.end();
        m_shadow = std::move(img);
        m_shadowAt = area.topLeft();
        m_shadowFor = m_box;
        m_shadowDpr = dpr;
    }
    p.drawImage(m_shadowAt, m_shadow);
}

void ChatBubble::paintBox(QPainter& p) const
{
    const core::BubbleStyleConfig& st = m_in.bubbleStyle;
    QPainterPath path;
    path.addRoundedRect(m_box, st.radius, st.radius);
    const Look lk = look();
    if (lk == Look::royalCard) {
        const cosmetics::RoyalStyle& rs = *m_in.royalCardStyle;
        // The last accent colour serves both shadow and border; white stands in when the style has
        // none.
        const QColor edge = rs.accent.isEmpty() ? QColor(Qt::white) : rs.accent.last();
        paintShadow(p, path.translated(0, ChatLook::kShadowDy), withAlpha(edge, ChatLook::kRoyalShadowAlpha),
                    ChatLook::kLookShadowBlur);
        QLinearGradient g(m_box.topLeft(), m_box.bottomRight());
        // Spreads the colours evenly, three of them at 0, 0.5 and 1. A single colour goes at 0,
        // which avoids dividing by zero.
        for (int i = 0; i < rs.background.size(); ++i)
            g.setColorAt(rs.background.size() == 1 ? 0 : double(i) / (rs.background.size() - 1), rs.background.at(i));
        p.fillPath(path, g);
        p.save();
        // The clip holds the pattern inside the rounded corners. It is undone before the border is
        // stroked, or the border's outer half would be cut off.
        p.setClipPath(path);
        cosmetics::RoyalPatternPainter{rs.pattern, rs.patternColors, cosmetics::RoyalPatternPainter::kRoyalBubble}.paint(
            p, m_box);
        p.restore();
        p.strokePath(path, QPen(withAlpha(edge, ChatLook::kRoyalBorderAlpha), ChatLook::kRoyalBorder));
    } else if (lk == Look::support) {
        const core::SupportAppearance& s = m_in.supportLook;
        paintShadow(p, path.translated(0, ChatLook::kShadowDy), withAlpha(s.edgeColor, ChatLook::kSupportShadowAlpha),
                    ChatLook::kLookShadowBlur);
        QLinearGradient g(m_box.topLeft(), m_box.bottomRight());
        for (int i = 0; i < s.cardGradient.size(); ++i)
            g.setColorAt(s.cardGradient.size() == 1 ? 0 : double(i) / (s.cardGradient.size() - 1), s.cardGradient.at(i));
        p.fillPath(path, g);
        p.strokePath(path, QPen(withAlpha(s.edgeColor, ChatLook::kSupportBorderAlpha), ChatLook::kSupportBorder));
    } else {
        if (st.shadow)
            paintShadow(p, path.translated(0, ChatLook::kShadowDy), QColor(0, 0, 0, int(ChatLook::kPlainShadowAlpha * 255)),
                        ChatLook::kPlainShadowBlur);
        p.fillPath(path, st.color);
        // borderColor is read only behind drawsBorder(), so that check has to imply that a colour
        // is set.
        if (st.drawsBorder())
            p.strokePath(path, QPen(*st.borderColor, st.borderWidth));
    }
}

void ChatBubble::paintQuote(QPainter& p) const
{
    if (m_quoteRect.isNull())
        return;
    // Light tints suit the royal and support looks; a royal sender without a card counts as light
    // too.
    const bool light = look() != Look::plain || m_in.royal;
    const bool support = isSupportSender();
    QPainterPath path;
    path.addRoundedRect(m_quoteRect, ChatLook::kQuoteRadius, ChatLook::kQuoteRadius);
    p.fillPath(path, light ? QColor(255, 255, 255, 26) : QColor(0, 0, 0, 26));
    const QColor accent = support ? m_in.supportLook.edgeColor : m_in.roleColor.value_or(QColor(Qt::black));
    p.save();
    // Clipping to the rounded path gives the straight accent bar the quote's corners on its left
    // side.
    p.setClipPath(path);
    p.fillRect(QRectF(m_quoteRect.left(), m_quoteRect.top(), ChatLook::kQuoteEdge, m_quoteRect.height()), accent);
    p.restore();
    const QColor nameColour = support ? m_in.supportLook.nameColor : m_in.roleColor.value_or(QColor(Qt::black));
    if (!m_quoteName.isEmpty())
        m_quoteName.paint(p, m_quoteNameAt, nameColour);
    m_quoteText.paint(p, m_quoteTextAt, withAlpha(textColour(), 0.75));
}

// Draws from back to front: mention frame, avatar, box, name row, divider, panel, quote, picture,
// text. The box has to precede its contents, and the panel the quote and text that lie on it.
void ChatBubble::paint(QPainter& p, const PaintContext& context) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (!m_mention.isNull()) {
        const QColor teal = QColor::fromRgba(ChatLook::kMentionTeal);
        QPainterPath frame;
        frame.addRoundedRect(m_mention, ChatLook::kMentionRadius, ChatLook::kMentionRadius);
        p.fillPath(frame, withAlpha(teal, ChatLook::kMentionFill));
        p.strokePath(frame, QPen(withAlpha(teal, ChatLook::kMentionEdge), ChatLook::kMentionBorder));
    }
    // Avatar.
    p.save();
    // The avatar painters draw from the origin, so the painter is moved there and restored
    // afterwards.
    p.translate(m_avatarRect.topLeft());
    // Without a picture set, a plain circle with no image and no frame is drawn in the same
    // rectangle, so the layout holds either way.
    if (context.pictures)
        cosmetics::FramedAvatar::paint(p, m_plan, m_r, m_in.frame ? &*m_in.frame : nullptr, m_in.avatar, std::nullopt,
                                       *context.pictures);
    else
        cosmetics::AvatarCircle::paint(p, QRectF(QPointF(), m_avatarRect.size()), QImage(), !m_in.avatar.isEmpty(),
                                       std::nullopt);
    p.restore();

    paintBox(p);
    const Look lk = look();
    const bool light = lk != Look::plain || m_in.royal;
    // Name row.
    p.save();
    p.setFont(m_nameFont);
    p.setLayoutDirection(Qt::LeftToRight);
    cosmetics::StyledMemberName::paint(p, m_nameRect, m_name, shimmerAt(context.nowMs));
    p.restore();
    if (!m_badgeRect.isNull())
        core::SupportBadge::paintChip(p, m_badgeRect, m_in.baseFont);
    m_time.paint(p, m_timeRect.topLeft(), light ? QColor(255, 255, 255, 179) : QColor(0, 0, 0, 138));
    // Divider.
    const QColor divider = isSupportSender() ? withAlpha(m_in.supportLook.edgeColor, 0.30) : QColor(Qt::black);
    // The line is thinner than the band layout() reserved for it and runs along the band's middle.
    p.fillRect(QRectF(m_divider.left(), m_divider.center().y() - ChatLook::kDividerThickness / 2, m_divider.width(),
                      ChatLook::kDividerThickness),
               divider);
    // Body.
    if (!m_panel.isNull()) {
        QPainterPath panel;
        panel.addRoundedRect(m_panel, ChatLook::kRoyalPanelRadius, ChatLook::kRoyalPanelRadius);
        p.fillPath(panel, QColor(255, 255, 255, int(ChatLook::kRoyalPanelAlpha * 255)));
    }
    paintQuote(p);
    if (m_thumb)
        m_thumb->paint(p, m_thumbRect, context.rightToLeft, m_in.baseFont);
    if (m_body)
        m_body->paint(p, m_textRect.topLeft());
    p.restore();
}

// Gives the part that changes with time, or nothing when the name doesn't shimmer. It is the
// name's rectangle from the last layout().
std::optional<QRectF> ChatBubble::movingRect() const
{
    if (m_name.look() != cosmetics::StyledNameParams::Look::supportShimmer)
        return std::nullopt;
    return m_nameRect;
}

// A triangle wave from 0 to 1 and back over two periods. With a period of 2000, time 3000 gives
// phase 1.5 and returns 0.5. Adding 2 * period before the second remainder keeps negative times in
// range: -500 becomes 3500, phase 1.75, and returns 0.25.
double ChatBubble::shimmerAt(qint64 nowMs) const
{
    const qint64 period = std::clamp(m_in.supportLook.shimmerMs, core::SupportAppearance::kMinShimmerMs,
                                     core::SupportAppearance::kMaxShimmerMs);
    const qint64 at = ((nowMs % (2 * period)) + 2 * period) % (2 * period);
    const double phase = double(at) / double(period);
    return phase <= 1 ? phase : 2 - phase;
}

// Takes a point in row coordinates. A name that isn't tappable falls through to the row, as do
// avatar, badge, time and quote.
ChatRow::Hit ChatBubble::hitAt(QPointF point) const
{
    if (m_in.nameTappable && m_nameRect.contains(point))
        return Hit::name;
    if (!m_thumbRect.isNull() && m_thumbRect.contains(point))
        return Hit::image;
    if (!m_textRect.isNull() && m_textRect.contains(point))
        return Hit::text;
    return Hit::row;
}

QStringList ChatBubble::pictureUrls() const
{
    QStringList urls;
    if (!m_in.avatar.isEmpty())
        urls << m_in.avatar;
    // Frames of non-royal senders were dropped in the constructor, so their layers aren't listed
    // here.
    if (m_in.frame)
        for (const core::FrameLayer& layer : m_in.frame->layers())
            urls << layer.imageUrl;
    return urls;
}

// A picture without text yields the sender's name, a colon and a space, with nothing after them.
QString ChatBubble::shownText() const
{
    return m_in.message.senderName + QStringLiteral(": ") + (m_body ? m_body->shownText() : QString());
}

}  // namespace kv::chat
