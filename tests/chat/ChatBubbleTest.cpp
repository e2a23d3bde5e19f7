#include "chat/ChatBubble.h"
#include "chat/ChatFollowToBottom.h"
#include "chat/ChatFormat.h"
#include "chat/ChatRowView.h"
#include "chat/ImageViewer.h"
#include "chat/PublicChatModel.h"
#include "chat/SwipeToReply.h"

#include "support/TestWait.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

using namespace kv;
using chat::ChatBubble;

core::ChatMessage line(const QString& name, const QString& text)
{
    core::ChatMessage m;
    m.senderId = QStringLiteral("u-") + name;
    m.senderName = name;
    m.text = text;
    m.ts = 1'700'000'000'000;
    return m;
}

ChatBubble::Inputs inputsFor(core::ChatMessage m)
{
    ChatBubble::Inputs in;
    in.royal = m.senderIsRoyal;
    in.message = std::move(m);
    in.canReply = true;
    in.nameTappable = true;
    return in;
}

QByteArray pngOf(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(0x33, 0x99, 0xCC));
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

// ---------------------------------------------------------------- time and sizes

struct TimeCase {
    int hour, minute, second;
    const char* shown;
};
class ChatTimeTable : public ::testing::TestWithParam<TimeCase> {
protected:
    void SetUp() override
    {
        // A fixed zone three hours east of UTC, without daylight time.
        m_old = qgetenv("TZ");
        qputenv("TZ", "AST-3");
        tzset();
    }
    void TearDown() override
    {
        if (m_old.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_old);
        tzset();
    }
    QByteArray m_old;
};

TEST_P(ChatTimeTable, ShowsLocalHoursAndMinutesOnly)
{
    const TimeCase c = GetParam();
    // The local time in the fixed zone is UTC + 3.
    const QDateTime utc(QDate(2026, 12, 31), QTime(c.hour, c.minute, c.second), QTimeZone::utc());
    const qint64 ts = utc.addSecs(-3 * 3600).toMSecsSinceEpoch();
    EXPECT_EQ(chat::formatChatTime(ts), QString::fromLatin1(c.shown));
}

INSTANTIATE_TEST_SUITE_P(Times, ChatTimeTable,
                         ::testing::Values(TimeCase{9, 5, 0, "09:05"}, TimeCase{23, 59, 59, "23:59"},
                                           TimeCase{0, 0, 1, "00:00"}, TimeCase{12, 30, 45, "12:30"}));

struct GapCase {
    std::optional<double> sideExtent;  // none: no frame
    double gap;
};
class NameGapTable : public ::testing::TestWithParam<GapCase> {};

TEST_P(NameGapTable, GrowsWithTheFramesReach)
{
    const GapCase c = GetParam();
    std::optional<core::FrameDesign> frame;
    if (c.sideExtent) {
        core::FrameLayer layer;
        layer.imageUrl = QStringLiteral("http://127.0.0.1:1/l.png");
        layer.scale = *c.sideExtent;
        frame = core::FrameDesign(QStringLiteral("f"), QStringLiteral("F"), {layer});
        ASSERT_DOUBLE_EQ(frame->sideExtent(), *c.sideExtent);
    }
    EXPECT_NEAR(chat::chatNameGap(frame ? &*frame : nullptr), c.gap, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Gaps, NameGapTable,
                         ::testing::Values(GapCase{std::nullopt, 6}, GapCase{1.0, 6}, GapCase{1.75, 10.95},
                                           GapCase{2.5, 15.9}, GapCase{4.0, 15.9}));

struct BoxCase {
    double w, h, boxW, boxH;
};
class ThumbBoxTable : public ::testing::TestWithParam<BoxCase> {};

TEST_P(ThumbBoxTable, IsAtMost110WideAnd130High)
{
    const BoxCase c = GetParam();
    const QSizeF box = chat::chatImageBox(c.w, c.h);
    EXPECT_NEAR(box.width(), c.boxW, 0.01);
    EXPECT_NEAR(box.height(), c.boxH, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Boxes, ThumbBoxTable,
                         ::testing::Values(BoxCase{1000, 500, 110, 55}, BoxCase{500, 1000, 65, 130},
                                           BoxCase{110, 130, 110, 130}, BoxCase{0, 500, 110, 110},
                                           BoxCase{-4, 7, 110, 110}));

TEST(ChatImageThumbTest, TheBubbleLaysThePictureOutAtTheBoxAndDecodesAtThatSize)
{
    core::ChatMessage m = line(QStringLiteral("Ali"), QString());
    m.image = std::make_shared<core::ReceivedChatImage>(pngOf(1000, 500), 1000, 500);
    ChatBubble bubble(inputsFor(m));
    bubble.layout(400);
    EXPECT_EQ(bubble.thumbRect().size(), QSizeF(110, 55));
    // No caption: no text under the picture.
    EXPECT_FALSE(bubble.hasText());
    ASSERT_NE(bubble.thumb(), nullptr);
    EXPECT_TRUE(bubble.thumb()->opensViewer());
    EXPECT_EQ(bubble.thumb()->decoded(2).size(), QSize(220, 110));

    m.text = QStringLiteral("caption");
    ChatBubble captioned(inputsFor(m));
    captioned.layout(400);
    EXPECT_TRUE(captioned.hasText());
    EXPECT_GT(captioned.textRect().top(), captioned.thumbRect().bottom());
}

TEST(ChatImageThumbTest, ReleasedOrUnreadablePicturesOpenNothing)
{
    core::ChatMessage m = line(QStringLiteral("Ali"), QString());
    m.image = std::make_shared<core::ReceivedChatImage>(pngOf(200, 200), 200, 200);
    m.image->release();
    EXPECT_FALSE(ChatBubble(inputsFor(m)).thumb()->opensViewer());
    m.image = std::make_shared<core::ReceivedChatImage>(QByteArray("not a picture at all"), 200, 200);
    EXPECT_FALSE(ChatBubble(inputsFor(m)).thumb()->opensViewer());
}

TEST(ImageViewerTest, OpensFittedAndZoomsBetweenOneAndFive)
{
    QWidget window;
    window.resize(600, 500);
    window.show();
    chat::ImageViewer* v = chat::ImageViewer::open(window, pngOf(800, 400));
    QApplication::processEvents();
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->geometry(), window.rect());
    EXPECT_EQ(v->pictureSize(), QSize(800, 400));
    EXPECT_DOUBLE_EQ(v->zoom(), 1);
    v->setZoom(9);
    EXPECT_DOUBLE_EQ(v->zoom(), 5);
    v->setZoom(0.2);
    EXPECT_DOUBLE_EQ(v->zoom(), 1);
    QPointer<chat::ImageViewer> gone(v);
    QTest::mouseClick(v->backButton(), Qt::LeftButton);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

TEST(ImageViewerTest, CapsHugePicturesAt4096)
{
    EXPECT_EQ(chat::ImageViewer::decodeForViewer(pngOf(6000, 1500)).size(), QSize(4096, 1024));
    EXPECT_TRUE(chat::ImageViewer::decodeForViewer(QByteArray("\x89PNG broken")).isNull());
    QWidget window;
    EXPECT_EQ(chat::ImageViewer::open(window, QByteArray("not a picture")), nullptr);
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("imageViewer")), nullptr);
}

// ---------------------------------------------------------------- looks

TEST(ChatBubbleLookTest, RoyalWinsOverSupportAndShowsNoBadge)
{
    core::ChatMessage m = line(QStringLiteral("Queen"), QStringLiteral("hello"));
    m.senderIsRoyal = true;
    m.senderIsSupport = true;
    ChatBubble::Inputs in = inputsFor(m);
    in.royalCardStyle = cosmetics::royalStyleFor(QStringLiteral("royal-noir"));
    ChatBubble royal(in);
    EXPECT_EQ(royal.look(), ChatBubble::Look::royalCard);
    EXPECT_FALSE(royal.showsSupportBadge());

    m.senderIsRoyal = false;
    ChatBubble support(inputsFor(m));
    EXPECT_EQ(support.look(), ChatBubble::Look::support);
    EXPECT_TRUE(support.showsSupportBadge());
    EXPECT_EQ(support.textColour(), QColor(0xE8, 0xF0, 0xF6));

    m.senderIsSupport = false;
    m.textColor = QStringLiteral("#12AB34");
    ChatBubble plain(inputsFor(m));
    EXPECT_EQ(plain.look(), ChatBubble::Look::plain);
    EXPECT_EQ(plain.textColour(), QColor(0x12, 0xAB, 0x34));
    m.textColor = QStringLiteral("red");
    EXPECT_EQ(ChatBubble(inputsFor(m)).textColour(), QColor(Qt::black));
}

TEST(ChatBubbleLookTest, AFrameOnlyForRoyalSendersWidensTheAvatarAndTheGap)
{
    core::FrameLayer layer;
    layer.imageUrl = QStringLiteral("http://127.0.0.1:1/l.png");
    layer.scale = 2.5;
    core::ChatMessage m = line(QStringLiteral("Queen"), QStringLiteral("hi"));
    ChatBubble::Inputs in = inputsFor(m);
    in.frame = core::FrameDesign(QStringLiteral("f"), QStringLiteral("F"), {layer});
    ChatBubble notRoyal(in);
    EXPECT_DOUBLE_EQ(notRoyal.nameGap(), 6);
    EXPECT_DOUBLE_EQ(notRoyal.avatarRadius(), 18);
    in.royal = true;
    ChatBubble framed(in);
    EXPECT_NEAR(framed.nameGap(), 15.9, 1e-9);
    EXPECT_DOUBLE_EQ(framed.avatarRadius(), 26);  // 18 x 2.6 capped
    framed.layout(500);
    EXPECT_NEAR(framed.boxRect().left() - framed.avatarRect().right(), 15.9, 1e-6);
}

TEST(ChatBubbleLookTest, NamesAndTextsShowLiterally)
{
    core::ChatMessage m = line(QStringLiteral("<b>x</b>"), QStringLiteral("<i>hi</i> &amp;"));
    m.replyToName = QStringLiteral("<u>y</u>");
    m.replyToText = QStringLiteral("<a href=x>z</a>");
    ChatBubble bubble(inputsFor(m));
    bubble.layout(500);
    EXPECT_EQ(bubble.nameParams().name, QStringLiteral("<b>x</b>"));
    EXPECT_EQ(bubble.shownText(), QStringLiteral("<b>x</b>: <i>hi</i> &amp;"));
    // The name box is as wide as the literal text needs.
    EXPECT_GT(bubble.nameRect().width(), QFontMetricsF(QFont()).horizontalAdvance(QStringLiteral("x")) * 3);
}

TEST(ChatBubbleLookTest, AnOverlongPeerLineShowsItsFirstFiveHundredUnits)
{
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("a\n");
    core::ChatMessage m = line(QStringLiteral("Flood"), text);
    m.replyToName = QString(5000, QChar(0x202E));
    m.replyToText = text;
    ChatBubble bubble(inputsFor(m));
    const double h = bubble.layout(400);
    EXPECT_EQ(bubble.shownText(), QStringLiteral("Flood: ") + text.left(500));
    EXPECT_GT(h, 0);
    QImage target(400, int(std::min(h, 30000.0)), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&target);
    bubble.paint(p, {});
}

TEST(ChatBubbleLookTest, TheTimeAndAMentionFrame)
{
    core::ChatMessage m = line(QStringLiteral("Ali"), QStringLiteral("@me hi"));
    ChatBubble::Inputs in = inputsFor(m);
    ChatBubble plain(in);
    const double h = plain.layout(500);
    EXPECT_EQ(plain.timeText(), chat::formatChatTime(m.ts));
    in.mentionsMe = true;
    ChatBubble mention(in);
    // The frame's border and padding around the row.
    EXPECT_GT(mention.layout(500), h);
    EXPECT_GT(mention.avatarRect().left(), plain.avatarRect().left());
}

// ---------------------------------------------------------------- swipe to reply

TEST(SwipeToReplyTest, FiresOnceAtSeventyTwoAndShowsAtMostTheBand)
{
    int replies = 0;
    chat::SwipeToReply swipe([&] { ++replies; });
    double most = 0;
    for (int i = 0; i < 20; ++i) {
        swipe.dragUpdate(10);
        most = std::max(most, swipe.shownOffset());
        if (swipe.dragDistance() < 72) {
            EXPECT_EQ(replies, 0);
        }
    }
    EXPECT_EQ(replies, 1);
    EXPECT_DOUBLE_EQ(swipe.dragDistance(), 115.2);
    EXPECT_LE(most, 37.7);
    EXPECT_GT(most, 37.6);
    EXPECT_TRUE(swipe.iconTeal());
    swipe.dragEnd();
    EXPECT_FALSE(swipe.triggered());
    EXPECT_TRUE(swipe.springing());
    ASSERT_TRUE(test::waitUntil([&] { return !swipe.springing(); }));
    EXPECT_DOUBLE_EQ(swipe.shownOffset(), 0);
    // To the left nothing moves.
    swipe.dragUpdate(-50);
    EXPECT_DOUBLE_EQ(swipe.shownOffset(), 0);
    EXPECT_EQ(replies, 1);
}

void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST(SwipeToReplyTest, DraggingALineTwoHundredPixelsRepliesOnceAndSpringsBack)
{
    chat::PublicChatModel model;
    chat::ChatRowView view(model, [](const core::ChatMessage& m) { return std::make_unique<ChatBubble>(inputsFor(m)); });
    view.resize(420, 600);
    view.show();
    model.append(line(QStringLiteral("Ali"), QStringLiteral("first")), false);
    model.append(line(QStringLiteral("Omar"), QStringLiteral("second")), false);
    QList<int> replied;
    QObject::connect(&view, &chat::ChatRowView::replyRequested, [&](int row) { replied << row; });
    QWidget* vp = view.viewport();
    const QRect r = view.rowRect(1);
    QPoint at(r.left() + r.width() / 2, r.center().y());
    sendMouse(vp, QEvent::MouseButtonPress, at, Qt::LeftButton);
    double most = 0;
    for (int i = 0; i < 20; ++i) {
        at += QPoint(10, 0);
        sendMouse(vp, QEvent::MouseMove, at, Qt::LeftButton);
        ASSERT_NE(view.swipe(), nullptr);
        most = std::max(most, view.swipe()->shownOffset());
    }
    EXPECT_EQ(replied, QList<int>{1});
    EXPECT_LE(most, 37.7);
    EXPECT_EQ(view.swipeRow(), 1);
    sendMouse(vp, QEvent::MouseButtonRelease, at, Qt::NoButton);
    ASSERT_TRUE(test::waitUntil([&] { return !view.swipe()->springing(); }));
    EXPECT_DOUBLE_EQ(view.swipe()->shownOffset(), 0);
    EXPECT_EQ(replied, QList<int>{1});
}

// ---------------------------------------------------------------- the view

TEST(ChatRowViewTest, DroppingTheOldestTouchesOneRowAndKeepsTheReaderOnHisLine)
{
    chat::PublicChatModel model;
    for (int i = 0; i < 200; ++i)
        model.append(line(QStringLiteral("A"), QString::number(i)), false);
    chat::ChatRowView view(model, [](const core::ChatMessage& m) { return std::make_unique<ChatBubble>(inputsFor(m)); });
    view.resize(420, 500);
    view.show();
    QApplication::processEvents();
    // Read line 100 at the top.
    view.verticalScrollBar()->setValue(view.rowRect(100).top() + view.verticalScrollBar()->value());
    ASSERT_EQ(view.rowAt(QPoint(20, 3)), 100);
    const quint64 before = view.layouts();
    model.append(line(QStringLiteral("A"), QStringLiteral("new")), true);
    EXPECT_EQ(view.layouts(), before + 1);
    EXPECT_EQ(view.rowCount(), 200);
    // The same line ("100"), now row 99, is still at the top.
    EXPECT_EQ(view.rowAt(QPoint(20, 3)), 99);
    EXPECT_EQ(view.row(99)->shownText(), QStringLiteral("A: 100"));
}

TEST(ChatRowViewTest, ASupportNameShimmersWhileInSightAndAPlainListStaysStill)
{
    core::ChatMessage support = line(QStringLiteral("Salma"), QStringLiteral("hi"));
    support.senderIsSupport = true;
    ChatBubble::Inputs in = inputsFor(support);
    in.supportLook.shimmerMs = 1000;
    ChatBubble bubble(in);
    bubble.layout(400);
    ASSERT_TRUE(bubble.movingRect().has_value());
    EXPECT_EQ(*bubble.movingRect(), bubble.nameRect());
    // Across in one period, back in the next.
    EXPECT_DOUBLE_EQ(bubble.shimmerAt(0), 0);
    EXPECT_DOUBLE_EQ(bubble.shimmerAt(250), 0.25);
    EXPECT_DOUBLE_EQ(bubble.shimmerAt(1000), 1);
    EXPECT_DOUBLE_EQ(bubble.shimmerAt(1500), 0.5);
    EXPECT_DOUBLE_EQ(bubble.shimmerAt(2000), 0);

    chat::PublicChatModel model;
    chat::ChatRowView view(model, [](const core::ChatMessage& m) { return std::make_unique<ChatBubble>(inputsFor(m)); });
    view.resize(420, 300);
    view.show();
    model.append(line(QStringLiteral("Ali"), QStringLiteral("plain")), false);
    QApplication::processEvents();
    view.grab();
    EXPECT_FALSE(view.animating());
    model.append(support, false);
    view.grab();
    EXPECT_TRUE(view.animating());
    // Scrolled out of sight, the clock stops.
    for (int i = 0; i < 30; ++i)
        model.append(line(QStringLiteral("Ali"), QString::number(i)), false);
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    view.grab();
    ASSERT_TRUE(test::waitUntil([&] { return !view.animating(); }));
}

TEST(ChatFollowToBottomTest, KeepsTheEndForThreeHundredTwentyMillisecondsAfterAFollow)
{
    chat::PublicChatModel model;
    chat::ChatRowView view(model, [](const core::ChatMessage& m) { return std::make_unique<ChatBubble>(inputsFor(m)); });
    view.resize(420, 300);
    view.show();
    for (int i = 0; i < 30; ++i)
        model.append(line(QStringLiteral("A"), QString::number(i)), false);
    QScrollBar* bar = view.verticalScrollBar();
    qint64 now = 1000;
    chat::ChatFollowToBottom follow(*bar, [&] { return now; });
    bar->setValue(bar->maximum());
    EXPECT_TRUE(follow.isNearEnd());
    bar->setValue(bar->maximum() - 8);
    EXPECT_TRUE(follow.isNearEnd());
    bar->setValue(bar->maximum() - 9);
    EXPECT_FALSE(follow.isNearEnd());
    // Not near the end: nothing follows.
    follow.followIfNearEnd();
    EXPECT_FALSE(follow.following());

    bar->setValue(bar->maximum());
    follow.followIfNearEnd();
    EXPECT_TRUE(follow.following());
    // A layout change within the window keeps the end.
    model.append(line(QStringLiteral("A"), QStringLiteral("tall\nline\nhere")), false);
    EXPECT_EQ(bar->value(), bar->maximum());
    now += 319;
    model.append(line(QStringLiteral("A"), QStringLiteral("still")), false);
    EXPECT_EQ(bar->value(), bar->maximum());
    // After 320 ms it lets go.
    now += 2;
    EXPECT_FALSE(follow.following());
    const int before = bar->value();
    model.append(line(QStringLiteral("A"), QStringLiteral("after")), false);
    EXPECT_EQ(bar->value(), before);
    EXPECT_LT(bar->value(), bar->maximum());
}

}  // namespace
