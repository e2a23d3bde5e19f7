/*
 * Places and paints the top of a profile by hand, without a layout. show() takes in new data,
 * rebuilds the avatar and then runs syncRing() and place(). While the ring animation runs, m_turn
 * drives both the painted ring and the ornament. Taps on the avatar are told apart by position in
 * the header's own mouse handlers, because the avatar widget lets the mouse through.
 */
#include "profile/ProfileHeader.h"

#include "core/feeds/Feed.h"
#include "core/feeds/RoyalFrameMap.h"
#include "core/i18n/Translator.h"
#include "core/pictures/PictureView.h"
#include "core/ui/ProfileDecorationPainter.h"
#include "core/ui/StarfieldPainter.h"
#include "cosmetics/FramedAvatar.h"
#include "profile/ProfileLook.h"

#include <QConicalGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace kv::profile {

using L = ProfileLook;

namespace {
// The gold arcs over the header's upper corners, above the cover; the sparkle follows the ring.
class HeaderOrnament final : public QWidget {
public:
    explicit HeaderOrnament(QWidget* parent) : QWidget(parent)
    {
        // This widget lies over the whole cover area, so the mouse has to pass through it to what
        // is beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("profileOrnament"));
    }
    void setPhase(qreal phase)
    {
        const core::ProfileDecorationPainter next{phase, 1, 0};
        // Phases that the painter sees as no change cost no repaint.
        if (next.shouldRepaint(m_painter)) {
            m_painter = next;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        m_painter.paint(p, rect());
    }

private:
    core::ProfileDecorationPainter m_painter;
};
}  // namespace

ProfileHeader::ProfileHeader(core::DiskImageCache* pictures, core::Feed<core::RoyalFrameMap>* frames,
                             const core::Translator& t, bool own, QWidget* parent)
    : QWidget(parent), m_pictures(pictures), m_frames(frames)
{
    setObjectName(QStringLiteral("profileHeader"));
    // The avatar's centre lies kAvatarBelowCover under the cover, so adding the radius reaches its
    // lower edge, and 12 pixels stay free below.
    setFixedHeight(L::kHeaderHeight + L::kAvatarBelowCover + int(L::kAvatarRadius) + 12);
    // Without a picture cache there is neither cover nor avatar widget; both pointers stay null
    // and are tested before use.
    if (m_pictures) {
        m_cover = new core::PictureView(*m_pictures, this);
        m_cover->setObjectName(QStringLiteral("profileCover"));
        m_cover->hide();
    }
    if (own) {
        m_changeCover = new QPushButton(t.tr("change_cover"), this);
        m_changeCover->setObjectName(QStringLiteral("change_cover"));
        connect(m_changeCover, &QPushButton::clicked, this, &ProfileHeader::changeCoverClicked);
    }
    m_ornament = new HeaderOrnament(this);
    m_story = new QPushButton(t.tr("view_story"), this);
    m_story->setObjectName(QStringLiteral("view_story"));
    m_story->hide();
    connect(m_story, &QPushButton::clicked, this, &ProfileHeader::storyTapped);
    m_ring.setStartValue(0.0);
    m_ring.setEndValue(1.0);
    m_ring.setDuration(L::kStoryRingMs);
    // A count of -1 repeats until stop() is called.
    m_ring.setLoopCount(-1);
    connect(&m_ring, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_turn = v.toReal();
        // The cast holds because m_ornament is only ever set to a HeaderOrnament.
        static_cast<HeaderOrnament*>(m_ornament)->setPhase(m_turn);
        // The ring is drawn 5 pixels outside the avatar with a pen 4 wide, so it reaches 7 pixels
        // out; a margin of 8 covers it.
        update(avatarRect().adjusted(-8, -8, 8, 8));
    });
}

// This name hides QWidget::show() for calls on a ProfileHeader; use setVisible(true) to show the
// widget itself.
void ProfileHeader::show(const QString& coverUrl, const QString& avatarUrl, const QString& frameSlug, bool hasStory)
{
    m_coverUrl = coverUrl;
    if (m_cover) {
        m_cover->setUrl(coverUrl);
        m_cover->setVisible(!coverUrl.isEmpty());
    }
    // The avatar gets its picture and frame through its constructor, so it is rebuilt on each
    // call.
    delete m_avatar;
    m_avatar = nullptr;
    if (m_pictures) {
        if (m_frames)
            m_avatar = new cosmetics::FramedAvatar(*m_pictures, avatarUrl, std::nullopt, L::kAvatarRadius, *m_frames,
                                                   frameSlug, true, false, this);
        else
            m_avatar = new cosmetics::FramedAvatar(*m_pictures, avatarUrl, std::nullopt, L::kAvatarRadius,
                                                   std::nullopt, true, false, this);
        m_avatar->setObjectName(QStringLiteral("profileAvatar"));
        m_avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A child created under an already visible parent stays hidden until it is shown.
        m_avatar->show();
    }
    m_hasStory = hasStory;
    m_story->setVisible(hasStory);
    syncRing();
    place();
    update();
}

void ProfileHeader::syncRing()
{
    // The ring turns only while there is a story to open and the header is on screen.
    if (m_hasStory && isVisible()) {
        if (m_ring.state() != QAbstractAnimation::Running)
            m_ring.start();
    } else {
        m_ring.stop();
    }
}

void ProfileHeader::showEvent(QShowEvent*)
{
    // Qt sets the visible flag before it sends this event, so isVisible() in syncRing() is already
    // true.
    syncRing();
}

void ProfileHeader::hideEvent(QHideEvent*)
{
    syncRing();
}

QRect ProfileHeader::coverRect() const
{
    return {0, 0, width(), L::kHeaderHeight};
}

QRect ProfileHeader::avatarRect() const
{
    const int d = int(2 * L::kAvatarRadius);
    // With a width of 400 and a radius of 40, d is 80 and the left edge is 200 - 40 = 160.
    return {width() / 2 - d / 2, L::kHeaderHeight + L::kAvatarBelowCover - d / 2, d, d};
}

void ProfileHeader::place()
{
    if (m_cover)
        m_cover->setGeometry(coverRect());
    m_ornament->setGeometry(coverRect());
    // The order of the raise() calls sets the stacking: ornament, avatar, cover button, then story
    // badge on top.
    m_ornament->raise();
    if (m_avatar) {
        const QRect a = avatarRect();
        // Centred on avatarRect() by its own size, which may differ from that square.
        m_avatar->move(a.center().x() - m_avatar->width() / 2, a.center().y() - m_avatar->height() / 2);
        m_avatar->raise();
    }
    if (m_changeCover) {
        m_changeCover->adjustSize();
        m_changeCover->move(width() - m_changeCover->width() - 12, L::kHeaderHeight - m_changeCover->height() - 12);
        m_changeCover->raise();
    }
    m_story->adjustSize();
    const QRect a = avatarRect();
    m_story->move(a.right() + 16, a.center().y() - m_story->height() / 2 + 12);
    m_story->raise();
}

void ProfileHeader::resizeEvent(QResizeEvent*)
{
    place();
}

void ProfileHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_coverUrl.isEmpty())
        core::StarfieldPainter{L::kStarCount}.paint(p, coverRect());
    if (m_hasStory) {
        const QRectF ring = QRectF(avatarRect()).adjusted(-5, -5, 5, 5);
        // Conical gradient angles grow counter-clockwise, so the minus turns the ring clockwise:
        // m_turn 0.25 gives -90 degrees. Gold at both ends hides the seam.
        QConicalGradient g(ring.center(), -360.0 * m_turn);
        g.setColorAt(0, QColor(L::kGold));
        g.setColorAt(0.5, QColor(0xFFE040FB));
        g.setColorAt(1, QColor(L::kGold));
        p.setPen(QPen(QBrush(g), 4));
        p.drawEllipse(ring);
    }
}

void ProfileHeader::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press makes Qt send the matching release here; an ignored press would go on to
    // the parent.
    event->accept();
}

void ProfileHeader::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Tested first, so a point inside both rectangles counts as the avatar. Only the release
    // position matters, not where the press began.
    if (avatarRect().contains(at))
        Q_EMIT avatarTapped();
    else if (coverRect().contains(at) && hasCover())
        Q_EMIT coverTapped();
}

}  // namespace kv::profile
