/*
 * Paints one country tile into a list row, back to front: accent surface, ribbon, gem, flag
 * circle, name, figures. The painter holds no state, so the result depends on the arguments alone.
 * Flag, name and figures are placed by their offset from the start side, and fromStart turns that
 * offset into a mirrored x for right-to-left. The figures are measured before the name is drawn,
 * because the name gets the width they leave over. The save and restore pairs keep clips, pens and
 * fonts from reaching the next layer or the caller.
 */
#include "lobby/CountryTilePainter.h"

#include "lobby/CardSurface.h"
#include "lobby/CardText.h"
#include "lobby/CountryOrbPainter.h"
#include "lobby/LobbyStyle.h"
#include "lobby/RibbonPainter.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPath>

namespace kv::lobby {

using namespace LobbyStyle;

namespace {
const QString kPeople = QStringLiteral("👥");
const QString kRooms = QStringLiteral("🚪");

// A rectangle given from the start side of the card, placed for the direction.
QRectF fromStart(const QRectF& card, qreal offset, qreal width, qreal top, qreal height, Qt::LayoutDirection dir)
{
    // On a card from x = 0 to 360, offset 14 and width 56 give x = 14 left-to-right and 360 - 14 -
    // 56 = 290 right-to-left. QRectF::right() is left plus width, so no one-pixel correction is
    // needed.
    const qreal x = dir == Qt::RightToLeft ? card.right() - offset - width : card.left() + offset;
    return {x, top, width, height};
}
}  // namespace

QStringList CountryTilePainter::chipTexts(const CountryRecord& c)
{
    QStringList out;
    // Tests whether a count is present, not its value: a count of 0 still gives a chip.
    if (c.usersCount)
        out << kPeople + QLatin1Char(' ') + QString::number(*c.usersCount);
    if (c.roomsCount)
        out << kRooms + QLatin1Char(' ') + QString::number(*c.roomsCount);
    return out;
}

void CountryTilePainter::paintFlag(QPainter& p, const QRectF& circle, const QString& flagText, const Flag& flag,
                                   const QFont& base)
{
    p.save();
    p.setPen(Qt::NoPen);
    // The shadow's alpha is int(57.375) = 57. Its ellipse reaches 2 px past the circle at each
    // side and 4 px below it.
    p.setBrush(QColor(0, 0, 0, int(0.45 * 255 / 2)));
    p.drawEllipse(circle.adjusted(-2, 0, 2, 4));
    QLinearGradient gold(circle.topLeft(), circle.bottomRight());
    gold.setColorAt(0, kGoldLight);
    gold.setColorAt(0.5, kGold);
    gold.setColorAt(1, kGoldDark);
    p.setBrush(gold);
    p.drawEllipse(circle);
    // Leaves a 2 px gold ring showing: a 56 px circle has a 52 px inside.
    const QRectF inner = circle.adjusted(2, 2, -2, -2);
    QPainterPath clip;
    clip.addEllipse(inner);
    // Intersecting keeps the card outline clip that paint() has set; replacing it would let the
    // flag draw outside the card.
    p.setClipPath(clip, Qt::IntersectClip);
    p.fillRect(inner, kMedallionInside);
    const bool picture = flagText.startsWith(QLatin1String("http"));
    // While an address is still loading, or is ready with a null image, neither branch runs and
    // the plain medallion stays.
    if (picture && flag.state == PictureSource::State::ready && !flag.picture.isNull()) {
        // Cover, enlarged about the centre so the picture's edges fall outside the circle.
        const QRectF target(inner.center() - QPointF(inner.width() * 0.59, inner.height() * 0.59),
                            inner.size() * 1.18);
        const QSizeF img = flag.picture.size();
        // The larger ratio fills both sides. For a 52 px inside the target is 61.36 px; a 120x80
        // picture gives ratios 0.511 and 0.767, so 0.767 is taken and src becomes the middle
        // square (20, 0, 80, 80).
        const qreal scale = std::max(target.width() / img.width(), target.height() / img.height());
        const QSizeF drawn = img * scale;
        const QRectF src((drawn.width() - target.width()) / 2 / scale, (drawn.height() - target.height()) / 2 / scale,
                         target.width() / scale, target.height() / scale);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, flag.picture, src);
    } else if (!picture || flag.state == PictureSource::State::failed) {
        // A failed address must not be drawn as text, so it gets the white flag, as an empty flag
        // does.
        const QString text = picture || flagText.isEmpty() ? CountryRecord::kWhiteFlag : flagText;
        QFont f = base;
        f.setPixelSize(40);
        // Fitted inside the circle.
        const qreal w = QFontMetricsF(f).horizontalAdvance(text);
        // With a 52 px inside the limit is 41.6 px; text 60 px wide at size 40 drops to int(27.7)
        // = 27. The floor of 8 wins over the fit for very long text.
        if (w > inner.width() * 0.8)
            f.setPixelSize(std::max(8, int(40 * inner.width() * 0.8 / w)));
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(inner, Qt::AlignCenter, text);
    }
    p.restore();
}

void CountryTilePainter::paint(QPainter& p, const QRectF& row, const CountryRecord& c, int index,
                               Qt::LayoutDirection dir, const Flag& flag, const QFont& base)
{
    const QColor a = accentPalette(index);
    const QRectF card = CardSurface::cardRect(row);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    CardSurface::paintAccent(p, card, a);
    // Set after the accent surface, which is therefore not cut by it; everything drawn later stays
    // inside the card's outline.
    p.setClipPath(CardSurface::outline(card), Qt::IntersectClip);

    // The ribbon is given only a size, so the origin is moved to the card's corner first and put
    // back afterwards.
    p.save();
    p.translate(card.topLeft());
    RibbonPainter(dir == Qt::RightToLeft).paint(p, card.size());
    p.restore();

    // The gem: a square 8 px from top and bottom, 10 px from the end side.
    const qreal gem = card.height() - 16;
    const qreal gemX = dir == Qt::RightToLeft ? card.left() + 10 : card.right() - 10 - gem;
    p.save();
    p.translate(gemX, card.top() + 8);
    CountryOrbPainter(a).paint(p, QSizeF(gem, gem));
    p.restore();

    const qreal d = 56;
    paintFlag(p, fromStart(card, 14, d, card.center().y() - d / 2, d, dir), c.flag, flag, base);

    // Figures, from the end: 80 px for the gem, then rooms, divider, people.
    QFont chipFont = base;
    chipFont.setPixelSize(16);
    chipFont.setWeight(QFont::Bold);
    QFont iconFont = base;
    iconFont.setPixelSize(19);
    const QFontMetricsF cfm(chipFont);
    const QFontMetricsF ifm(iconFont);
    const QColor iconColour = mix(a, Qt::white, 0.55);
    struct Chip {
        QString icon;
        int value;
    };
    std::vector<Chip> chips;
    if (c.usersCount)
        chips.push_back({kPeople, *c.usersCount});
    if (c.roomsCount)
        chips.push_back({kRooms, *c.roomsCount});
    // This sum must use the same gaps as the drawing loop below, 5 px between icon and number and
    // 25 px between chips, or the figures no longer end at the gem's edge.
    qreal chipsWidth = 0;
    for (const Chip& ch : chips)
        chipsWidth += ifm.horizontalAdvance(ch.icon) + 5 + cfm.horizontalAdvance(QString::number(ch.value));
    // 12 px of space, the 1 px divider and another 12 px.
    if (chips.size() == 2)
        chipsWidth += 25;
    const qreal nameStart = 14 + d + 12;
    // On a 360 px card with 100 px of figures this leaves 360 - 82 - 80 - 100 - 8 = 90 px. It can
    // fall below zero on a narrow card, so both uses clamp it to 0.
    const qreal nameWidth = card.width() - nameStart - 80 - chipsWidth - (chips.empty() ? 0 : 8);
    QFont nameFont = base;
    nameFont.setPixelSize(21);
    nameFont.setWeight(QFont::ExtraBold);
    CardText::paintTitle(p, fromStart(card, nameStart, std::max<qreal>(0, nameWidth), card.top(), card.height(), dir),
                         c.name, nameFont, Qt::white, dir, 0.45);

    // Continuing that example, the figures start at 82 + 90 + 8 = 180 and end at 280, exactly 80
    // px before the card's end.
    qreal at = nameStart + std::max<qreal>(0, nameWidth) + (chips.empty() ? 0 : 8);
    for (std::size_t i = 0; i < chips.size(); ++i) {
        if (i == 1) {
            const QRectF div = fromStart(card, at + 12, 1, card.center().y() - 11, 22, dir);
            p.fillRect(div, alpha(Qt::white, 0.18));
            at += 25;
        }
        const qreal iw = ifm.horizontalAdvance(chips[i].icon);
        const QString num = QString::number(chips[i].value);
        const qreal nw = cfm.horizontalAdvance(num);
        p.setFont(iconFont);
        p.setPen(iconColour);
        p.drawText(fromStart(card, at, iw, card.top(), card.height(), dir), Qt::AlignCenter, chips[i].icon);
        p.setFont(chipFont);
        p.setPen(alpha(Qt::white, 0.92));
        p.drawText(fromStart(card, at + iw + 5, nw, card.top(), card.height(), dir), Qt::AlignCenter, num);
        at += iw + 5 + nw;
    }
    p.restore();
}

}  // namespace kv::lobby
