#include "room/sfu/media/VideoView.h"

#include <QImage>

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
    view.setFrame(QImage());
    EXPECT_EQ(view.framesShown(), 0u);
    EXPECT_TRUE(view.frameRect().isNull());
}

}  // namespace
