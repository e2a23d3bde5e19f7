/*
 * Checks how a video view places a frame inside its widget and how it follows a track. The
 * parameterised cases compare the computed rectangle and then the painted pixels, so both the
 * geometry and the drawing must agree. The remaining tests cover a null frame and the life of the
 * track that feeds the view.
 */
#include "room/sfu/media/VideoView.h"

#include "room/sfu/Track.h"

#include <QImage>

#include <memory>

#include <gtest/gtest.h>

using kv::room::sfu::media::VideoView;

namespace {

struct FitCase {
    QSize widget;
    QSize frame;
    QRect expected;
};

class VideoViewFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(VideoViewFitTest, FrameIsFittedWithoutCrop)
{
    // In the first case the scale is 360/640 = 0.5625, so the height is 202.5, cut to 202, and the
    // top is (640 - 202) / 2 = 219.
    const FitCase c = GetParam();
    VideoView view;
    view.resize(c.widget);
    QImage frame(c.frame, QImage::Format_RGB32);
    frame.fill(Qt::white);
    view.setFrame(frame);
    EXPECT_EQ(view.frameRect(), c.expected);

    // What the user sees: the frame inside, black bars outside it.
    const QImage shot = view.grab().toImage();
    const QPoint inside = c.expected.center();
    EXPECT_EQ(QColor(shot.pixel(inside)), QColor(Qt::white));
    // Bars are sampled only where the expected rectangle leaves room for them; the same-shape case
    // has neither.
    if (c.expected.left() > 0) {
        EXPECT_EQ(QColor(shot.pixel(0, inside.y())), QColor(Qt::black));
    }
    if (c.expected.top() > 0) {
        EXPECT_EQ(QColor(shot.pixel(inside.x(), 0)), QColor(Qt::black));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, VideoViewFitTest,
                         ::testing::Values(
                             // A wide frame in a tall widget: bars above and below.
                             FitCase{{360, 640}, {640, 360}, QRect(0, 219, 360, 202)},
                             // The same shape: the whole widget.
                             FitCase{{320, 180}, {640, 360}, QRect(0, 0, 320, 180)},
                             // A wide widget: bars left and right.
                             FitCase{{800, 200}, {640, 360}, QRect(222, 0, 355, 200)}));

TEST(VideoViewTest, EmptyViewDrawsNoFrameAndCountsNothing)
{
    VideoView view;
    view.resize(100, 100);
    // A null image must not raise the counter, and the rectangle stays null although the widget
    // has a size.
    view.setFrame(QImage());
    EXPECT_EQ(view.framesShown(), 0u);
    EXPECT_TRUE(view.frameRect().isNull());
}

}  // namespace

TEST(VideoViewTest, ShowsTheFramesOfItsTrackAndEmptiesWhenTheTrackGoes)
{
    VideoView view;
    auto track = std::make_unique<kv::room::sfu::Track>(QStringLiteral("TR_V"), kv::room::sfu::TrackKind::video,
                                                        kv::room::sfu::TrackSource::camera, true);
    // Its frame below has another size, 320 by 180, so a frame shown by mistake would change the
    // size that is checked.
    kv::room::sfu::Track other(QStringLiteral("TR_W"), kv::room::sfu::TrackKind::video,
                               kv::room::sfu::TrackSource::camera, true);
    view.setTrack(track.get());
    QImage frame(640, 360, QImage::Format_RGB32);
    frame.fill(Qt::green);
    Q_EMIT track->videoFrame(frame);
    EXPECT_EQ(view.frame().size(), QSize(640, 360));
    EXPECT_EQ(view.framesShown(), 1u);

    // Another track's frames are not this view's.
    Q_EMIT other.videoFrame(QImage(320, 180, QImage::Format_RGB32));
    EXPECT_EQ(view.frame().size(), QSize(640, 360));

    // Destroying the track, with no call to setTrack, must clear both the frame and the pointer.
    track.reset();
    EXPECT_TRUE(view.frame().isNull());
    EXPECT_EQ(view.track(), nullptr);
}
