/*
 * Paints one participant row from the tile stored in the model and turns clicks and hovers on it
 * into actions and tooltips. Painting goes from the card to the avatar with its badges, then to
 * the trailing items from the right edge inwards, and last to the name, which gets the space left
 * between them. The self-mute button is not a widget: painting, clicking and the tooltip share one
 * rectangle function, so its picture and its active area stay together.
 */
#include "room/screen/ParticipantTileDelegate.h"

#include "core/ui/DecorativePainters.h"
#include "core/feeds/RoyalFrameMap.h"
#include "core/pictures/PictureSet.h"
#include "cosmetics/AvatarCircle.h"
#include "cosmetics/FramedAvatar.h"
#include "cosmetics/FramedAvatarSizes.h"
#include "cosmetics/RoyalStyle.h"
#include "cosmetics/StyledMemberName.h"
#include "cosmetics/SupportShimmerName.h"
#include "room/screen/ParticipantTile.h"
#include "room/screen/ParticipantsModel.h"
#include "room/screen/RoomChecks.h"
#include "room/screen/RoomIcons.h"
#include "room/screen/RoyalParticipantCard.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace kv::room {

namespace {
QColor alpha(QColor c, double a)
{
    c.setAlphaF(a);
    return c;
}
// The row less its margins, 8 at each side and 3 above and below; the drawing and the self-mute
// rectangle start from it.
QRectF cardRect(const QRect& row) { return QRectF(row).adjusted(8, 3, -8, -3); }
}  // namespace

ParticipantTileDelegate::ParticipantTileDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void ParticipantTileDelegate::setTexts(QString bannedBadge, QString muteSelf, QString unmuteSelf)
{
    m_bannedBadge = std::move(bannedBadge);
    m_muteSelf = std::move(muteSelf);
    m_unmuteSelf = std::move(unmuteSelf);
}

// Null means no frame: the member is not royal, has no frame key, or there is no frame map to
// search.
const core::FrameDesign* ParticipantTileDelegate::frameOf(const ParticipantTile& tile) const
{
    if (!tile.royal || tile.frameSlug.isEmpty() || !m_frames)
        return nullptr;
    return m_frames->find(tile.frameSlug);
}

QSize ParticipantTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // An option without a width yet gets 360; the height is the same for each row.
    return {option.rect.width() > 0 ? option.rect.width() : 360, kRowHeight};
}

// In a row of width 400 starting at 0 the card ends at 392, so the 28 px button spans 348 to 376.
// Change its place here only, or clicks would miss the picture.
QRectF ParticipantTileDelegate::selfMuteRect(const QRect& row)
{
    const QRectF card = cardRect(row);
    return QRectF(card.right() - 16 - 28, card.center().y() - 14, 28, 28);
}

void ParticipantTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    const auto t = index.data(ParticipantsModel::TileRole).value<ParticipantTile>();
    QPainter& p = *painter;
    // The view shares the painter between rows, so each save needs its restore before the function
    // ends.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect(option.rect);

    // Card.
    if (t.royal) {
        // Royal is tested before support, so a tile with both flags gets the royal card.
        RoyalParticipantCard::paint(p, card, cosmetics::royalStyleFor(t.cardDesign), m_pulse, t.shimmerPhase);
    } else if (t.support) {
        const QList<QColor>& g = m_appearance.cardGradient;
        QLinearGradient bg(card.topLeft(), card.bottomRight());
        // Even spacing needs at least two colours; one colour is put at 0 so that nothing is
        // divided by zero.
        for (int i = 0; i < g.size(); ++i)
            bg.setColorAt(g.size() == 1 ? 0 : double(i) / (g.size() - 1), g.at(i));
        p.setPen(QPen(alpha(m_appearance.edgeColor, 0.5), 1.1));
        p.setBrush(bg);
        p.drawRoundedRect(card, 10, 10);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(Qt::white, 0.72));
        p.drawRoundedRect(card, 10, 10);
    }

    // Avatar with its speaking ring, 10 px in from the row's left.
    const core::FrameDesign* frame = frameOf(t);
    // A frame brings its own avatar radius; the box, the badges and the start of the name all
    // follow from this value.
    const double r = frame ? cosmetics::tileAvatarRadius(frame) : t.avatarRadius;
    const QRectF box(card.left() + 10, card.center().y() - r, 2 * r, 2 * r);
    QColor ring(0xE0, 0xE0, 0xE0);
    // Green while a speaker talks, blue while silent; the grey stays for everyone without a
    // microphone place.
    if (t.isSpeaker())
        ring = t.speaking ? QColor(0x4C, 0xAF, 0x50) : QColor(0x21, 0x96, 0xF3);
    const QString url = t.avatar.value_or(QString());
    if (m_pictures) {
        // The framed form: fit into the avatar box, the frame's overhang drawn over the card.
        const auto plan = cosmetics::FramedAvatarGeometry::of(r, frame, true, true);
        p.save();
        // Puts the footprint's top left corner on the box's, since the plan has its own
        // coordinates.
        p.translate(box.topLeft() - plan.footprint.topLeft());
        cosmetics::FramedAvatar::paint(p, plan, r, frame, url, ring, *m_pictures);
        p.restore();
    } else {
        // Without a picture source the circle gets an empty image and is told whether a url
        // exists.
        cosmetics::AvatarCircle::paint(p, box, QImage(), !url.isEmpty(), ring);
    }

    // Blocked badges along the bottom of the avatar box, scaled into it when too wide.
    if (!t.blocked.isEmpty()) {
        const double side = 13, step = side + 1;
        const double width = step * t.blocked.size();
        // Badges only shrink, never grow: with a radius of 20 the box is 40 wide, so three badges
        // of 14 (42) are scaled by about 0.95 and two keep their size.
        const double scale = std::min(1.0, box.width() / width);
        p.save();
        // Moves the origin so that the scaled row is centred and ends at the bottom of the box;
        // the loop then works in unscaled units.
        p.translate(box.center().x() - width * scale / 2, box.bottom() - side * scale);
        p.scale(scale, scale);
        for (int i = 0; i < t.blocked.size(); ++i) {
            // The half pixel centres a 13 px circle in its 14 px step.
            const QRectF b(0.5 + i * step, 0, side, side);
            p.setPen(QPen(QColor(0xE5, 0x39, 0x35), 0.5));
            p.setBrush(Qt::white);
            p.drawEllipse(b);
            const QString f = t.blocked.at(i);
            const QString icon = f == QLatin1String("mic") ? QStringLiteral("mic")
                                 : f == QLatin1String("chat") ? QStringLiteral("chat") : QStringLiteral("camera");
            QPixmap pm = roomIcon(icon, QColor(0x42, 0x42, 0x42), 8);
            // The chat icon has a direction, so it is mirrored in right-to-left layouts.
            if (f == QLatin1String("chat") && option.direction == Qt::RightToLeft)
                pm = pm.transformed(QTransform::fromScale(-1, 1));
            p.drawPixmap(QRectF(b.center().x() - 4, b.center().y() - 4, 8, 8), pm, QRectF(pm.rect()));
            paintSlashOverlay(p, b);
        }
        p.restore();
    }

    // Trailing row, laid out from the right edge leftwards so it keeps its order left to right.
    struct Item {
        QPixmap pm;
        double w;
        QString chip;
        bool supportBadge = false;
    };
    QList<Item> trailing;
    // Prefers the bundled picture and falls back to a drawn icon when it cannot be had.
    auto picture = [](const QString& path, const QString& icon, QColor c, int fallback) {
        QPixmap pm = stripPicture(path, 20);
        return pm.isNull() ? roomIcon(icon, c, fallback) : pm;
    };
    if (t.support)
        trailing.append({QPixmap(), 20, {}, true});
    if (t.banned)
        trailing.append({QPixmap(), 0, m_bannedBadge});
    if (t.status)
        trailing.append({QPixmap(), -1, *t.status});
    // The speaker picture is for others only; a local speaker falls through and shows the queue
    // picture if a queue position is set.
    if (t.isSpeaker() && !t.isLocal)
        trailing.append({picture(QStringLiteral("assets/mic/speaker_mic.webp"), QStringLiteral("mic"),
                                 QColor(0x4C, 0xAF, 0x50), 18), 24, {}});
    else if (t.queuePosition)
        trailing.append({picture(QStringLiteral("assets/mic/speaker_queue.webp"), QStringLiteral("queue"),
                                 QColor(0xFB, 0x8C, 0x00), 18), 24, {}});
    if (t.ignored)
        trailing.append({roomIcon(QStringLiteral("eye_off"), QColor(0x9E, 0x9E, 0x9E), 16), 16, {}});
    // From here on x is the right edge of the free space; whatever is drawn moves it left.
    double x = card.right() - 16;
    if (t.showSelfMute) {
        const QRectF b = selfMuteRect(option.rect);
        const QPixmap pm = t.selfMuted ? roomIcon(QStringLiteral("mic_off"), QColor(0xE5, 0x39, 0x35), 22)
                                       : roomIcon(QStringLiteral("mic"), QColor(0x43, 0xA0, 0x47), 22);
        p.drawPixmap(QRectF(b.center().x() - 11, b.center().y() - 11, 22, 22), pm, QRectF(pm.rect()));
        // Leaves 4 px between the button and the trailing items.
        x = b.left() - 4;
    }
    QFont small = option.font;
    // Runs backwards because drawing starts at the right; the first item appended ends up furthest
    // left.
    for (qsizetype i = trailing.size() - 1; i >= 0; --i) {
        const Item& it = trailing.at(i);
        if (it.supportBadge) {
            core::paintSupportBadge(p, QRectF(x - 16, card.center().y() - 8, 16, 16));
            // The badge is 16 wide and the step 20, which leaves a gap of 4.
            x -= it.w;
        } else if (!it.chip.isEmpty() && it.w == 0) {
            small.setPixelSize(11);
            small.setWeight(QFont::DemiBold);
            // The added 12 leaves 6 px on either side of the centred text.
            const double w = QFontMetricsF(small).horizontalAdvance(it.chip) + 12;
            const QRectF chip(x - w, card.center().y() - 10, w, 20);
            p.setPen(QPen(QColor(0xE5, 0x39, 0x35), 1));
            p.setBrush(QColor(0xFF, 0xEB, 0xEE));
            p.drawRoundedRect(chip, 6, 6);
            p.setFont(small);
            p.setPen(QColor(0xB7, 0x1C, 0x1C));
            p.drawText(chip, Qt::AlignCenter, it.chip);
            x = chip.left() - 4;
        } else if (!it.chip.isEmpty()) {
            QFont emoji = option.font;
            emoji.setPixelSize(18);
            const double w = QFontMetricsF(emoji).horizontalAdvance(it.chip);
            p.setFont(emoji);
            p.setPen(Qt::black);
            p.drawText(QRectF(x - w, card.top(), w, card.height()), Qt::AlignVCenter, it.chip);
            x -= w + 4;
        } else {
            // The logical size: a 40 px wide pixmap with a pixel ratio of 2 takes up 20. Without
            // the division it would be drawn too large on dense screens.
            const double side = it.pm.width() / it.pm.devicePixelRatio();
            p.drawPixmap(QRectF(x - side, card.center().y() - side / 2, side, side), it.pm, QRectF(it.pm.rect()));
            x -= it.w > 0 ? it.w : side + 4;
        }
    }

    // Name line with its state icons behind it.
    const double nameLeft = box.right() + 8;
    double nameRight = x - 4;
    // Reserved before the name is measured; 21 is a gap of 6 plus an icon of 15.
    double iconsWidth = (t.mutingLocal ? 21 : 0) + (t.broadcasting ? 21 : 0);
    cosmetics::StyledNameParams params;
    params.name = t.name;
    params.isRoyal = t.royal;
    params.nameColor = t.roleColor.value_or(QColor(Qt::black));
    params.isSupport = t.support;
    params.hasRoleColor = isRoleColorKey(t.colorKey);
    params.appearance = m_appearance;
    params.fontSize = 18;
    QFont nameFont = option.font;
    p.setFont(nameFont);
    const QSizeF natural = cosmetics::StyledMemberName::naturalSize(nameFont, params);
    // The icons keep their room and the name gives way. In a row of width 400 with radius 20,
    // nothing trailing and both icons, the name starts at 66 and may use 372 - 66 - 42 = 264. The
    // lower bound of 0 prevents a negative width when the trailing items fill the row.
    const double nameWidth = std::max(0.0, std::min(natural.width(), nameRight - nameLeft - iconsWidth));
    cosmetics::StyledMemberName::paint(p, QRectF(nameLeft, card.top(), nameWidth, card.height()), params, m_pulse);
    // The icons follow the name's real width, so they sit next to a short name instead of at the
    // far edge.
    double ix = nameLeft + nameWidth;
    if (t.mutingLocal) {
        const QPixmap pm = roomIcon(QStringLiteral("volume_off"), QColor(0xF5, 0x7C, 0x00), 15);
        p.drawPixmap(QRectF(ix + 6, card.center().y() - 7.5, 15, 15), pm, QRectF(pm.rect()));
        ix += 21;
    }
    if (t.broadcasting) {
        const QPixmap pm = roomIcon(QStringLiteral("camera"), QColor(0x1E, 0x88, 0xE5), 15);
        p.drawPixmap(QRectF(ix + 6, card.center().y() - 7.5, 15, 15), pm, QRectF(pm.rect()));
    }
    p.restore();
}

bool ParticipantTileDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                          const QModelIndex& index)
{
    // Must come before the cast, which is valid for mouse events only. Acting on release gives one
    // action per click.
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* me = static_cast<QMouseEvent*>(event);
    if (me->button() != Qt::LeftButton)
        return false;
    const auto t = index.data(ParticipantsModel::TileRole).value<ParticipantTile>();
    // Tested before opening, so a click on the button does not also open the member. It counts as
    // handled even when no callback is set.
    if (t.showSelfMute && selfMuteRect(option.rect).contains(me->position())) {
        if (onToggleSelfMute)
            onToggleSelfMute();
        return true;
    }
    if (onOpen)
        onOpen(t);
    return true;
}

bool ParticipantTileDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                        const QModelIndex& index)
{
    const auto t = index.data(ParticipantsModel::TileRole).value<ParticipantTile>();
    // Same rectangle and condition as for the click, so the tip appears just where the button
    // works; elsewhere the base class answers.
    if (t.showSelfMute && selfMuteRect(option.rect).contains(event->pos())) {
        // The tip names the action a click would take, not the present state.
        QToolTip::showText(event->globalPos(), t.selfMuted ? m_unmuteSelf : m_muteSelf, view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace kv::room
