/*
 * Draws a picker tile in layers: the tile paints the base and the fallback icon, a child view
 * shows the picture, and a child overlay paints the caption strip, saving shade, border and badge.
 * Qt paints children over their parent, so a border painted by the tile itself would end up under
 * the picture. The constructor settles the kind and the selection once; setSaving() changes the
 * saving state later. resizeEvent() keeps the children in place and ties the height to the width.
 */
#include "admin/BackgroundTile.h"

#include "core/pictures/PictureView.h"
#include "core/ui/Spinner.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QStyle>
#include <QTextLayout>

namespace kv::admin {

namespace {

constexpr qreal kRadius = 12;

QPainterPath rounded(const QRectF& r)
{
    QPainterPath path;
    path.addRoundedRect(r, kRadius, kRadius);
    return path;
}

// At most two lines of the caption in the rect's width, the second cut with an ellipsis.
QStringList twoLines(const QString& text, const QFont& font, qreal width)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width decides where the line breaks, so it has to be set before textLength() is
        // read.
        line.setLineWidth(width);
        const int start = line.textStart();
        if (lines.size() == 1) {
            // The second line is given the whole rest of the text, not just what fits, so that the
            // ellipsis appears when something is cut off.
            lines.append(QFontMetricsF(font).elidedText(text.mid(start), Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(start, line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

}  // namespace

// Above the picture: the border, the badge, the caption strip and the saving layer.
class BackgroundTile::Overlay final : public QWidget {
public:
    explicit Overlay(BackgroundTile& tile) : QWidget(&tile), m_tile(tile)
    {
        // The overlay covers the whole tile; without this it would take the clicks meant for the
        // button below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect());
        // A 1 px pen is centred on its path, so half a pixel of inset keeps the outline inside the
        // widget.
        const QPainterPath shape = rounded(r.adjusted(0.5, 0.5, -0.5, -0.5));
        if (m_tile.hasCaptionStrip()) {
            QFont f = font();
            f.setPixelSize(12);
            const QStringList lines = twoLines(m_tile.caption(), f, r.width() - 12);
            const QFontMetricsF fm(f);
            // The 8 px are 4 above and 4 below the text: two lines of 15 px give a strip of 38 px.
            const qreal strip = lines.size() * fm.height() + 8;
            p.save();
            p.setClipPath(shape);
            p.fillRect(QRectF(r.left(), r.bottom() - strip, r.width(), strip), QColor(0, 0, 0, 138));
            p.setFont(f);
            p.setPen(Qt::white);
            qreal y = r.bottom() - strip + 4;
            for (const QString& line : lines) {
                p.drawText(QRectF(r.left() + 6, y, r.width() - 12, fm.height()), Qt::AlignCenter, line);
                y += fm.height();
            }
            p.restore();
        }
        // This comes after the caption and before the border and badge, so the shade dims the
        // strip but not the selection marks.
        if (m_tile.isSaving()) {
            p.save();
            p.setClipPath(shape);
            p.fillRect(r, QColor(0, 0, 0, 97));
            p.restore();
        }
        const QColor primary = palette().highlight().color();
        if (m_tile.isSelected()) {
            p.setPen(QPen(primary, 3));
            p.setBrush(Qt::NoBrush);
            // Half of the 3 px pen, so that the thick border is not cut off at the widget's edge.
            p.drawPath(rounded(r.adjusted(1.5, 1.5, -1.5, -1.5)));
            const QRectF badge(r.right() - 30, r.top() + 6, 24, 24);
            p.setPen(Qt::NoPen);
            p.setBrush(primary);
            p.drawEllipse(badge);
            QPainterPath check;
            check.moveTo(badge.center() + QPointF(-6, 0));
            check.lineTo(badge.center() + QPointF(-2, 4));
            check.lineTo(badge.center() + QPointF(6, -4));
            p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(check);
        } else {
            p.setPen(QPen(QColor(0, 0, 0, 66), 1));
            p.setBrush(Qt::NoBrush);
            p.drawPath(shape);
        }
    }

private:
    // The tile is also the overlay's parent; paintEvent() reads its state afresh each time, so a
    // change needs just an update().
    BackgroundTile& m_tile;
};

BackgroundTile::BackgroundTile(QString value, QString caption, const QString& pictureUrl, core::DiskImageCache* cache,
                               bool selected, QWidget* parent)
    : QAbstractButton(parent), m_value(std::move(value)), m_caption(std::move(caption)), m_selected(selected)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(m_caption);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Without a cache to load from, a picture tile shows the failed look and still saves its URL.
    m_kind = pictureUrl.isEmpty() ? Kind::none : (cache ? Kind::picture : Kind::unloaded);
    if (m_kind == Kind::picture) {
        m_picture = new core::PictureView(*cache, this);
        m_picture->setUrl(pictureUrl);
    }
    // Stacking order from the bottom: picture, overlay, spinner. The spinner has to lie above the
    // shade that the overlay paints.
    m_overlay = new Overlay(*this);
    m_spinner = new core::Spinner(28, this);
    m_spinner->setColor(Qt::white);
    m_spinner->hide();
    m_overlay->raise();
    m_spinner->raise();
}

// Width over 0.72: the hinted width of 144 gives a height of 200.
int BackgroundTile::heightForWidth(int width) const { return qRound(width / kWidthPerHeight); }

QSize BackgroundTile::sizeHint() const { return {144, heightForWidth(144)}; }

void BackgroundTile::setSaving(bool saving)
{
    m_saving = saving;
    m_spinner->setVisible(saving);
    m_overlay->update();
}

// Setting the height at the end causes a further resize event, in which the height already matches
// and the chain stops. At width 180 the height becomes 250.
void BackgroundTile::resizeEvent(QResizeEvent*)
{
    const QRect r = rect();
    QPainterPath path = rounded(QRectF(r));
    if (m_picture) {
        m_picture->setGeometry(r);
        // The picture is a separate widget, so the tile's rounded painting does not clip it; the
        // mask cuts its corners.
        m_picture->setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
    m_overlay->setGeometry(r);
    // Half of the spinner's 28 px, to centre it.
    m_spinner->move(r.center() - QPoint(14, 14));
    // The tile keeps its shape at whatever width the grid gives it.
    if (const int h = heightForWidth(width()); h != height())
        setFixedHeight(h);
}

void BackgroundTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(palette().alternateBase());
    p.drawPath(rounded(QRectF(rect())));
    if (m_kind == Kind::picture)
        return;
    // "none", or a picture that cannot load here: an icon in the middle.
    const QStyle::StandardPixmap which =
        m_kind == Kind::none ? QStyle::SP_DialogCancelButton : QStyle::SP_MessageBoxWarning;
    const QPixmap icon = style()->standardIcon(which).pixmap(40, 40);
    // With a caption the icon moves up 12 px to make room for the strip: in a tile 200 px high its
    // top is at 68, not 80.
    const int top = m_caption.isEmpty() ? (height() - 40) / 2 : (height() - 40) / 2 - 12;
    p.drawPixmap((width() - 40) / 2, top, icon);
}

}  // namespace kv::admin
