/*
 * Plays a room member's private chats end to end and checks what the panel, the inbox and the
 * session then hold. A remote member sends a line through the room, the session files it under
 * that peer's thread, and the widgets show it some event loop turns later, so the tests wait with
 * waitUntil or settle before they compare. Panels and inboxes are children of one window and hold
 * a raw pointer to the session, which sets the teardown order. Time limits are passed by advancing
 * the scheduler by hand. The bar colour tests at the end need neither session nor window.
 */
#include "room/session/SessionFixture.h"

#include "chat/ChatBubble.h"
#include "chat/ChatFormat.h"
#include "chat/ChatRowView.h"
#include "chat/SwipeToReply.h"
#include "room/screen/PrivateBar.h"
#include "room/screen/PrivateChatLook.h"
#include "room/screen/PrivateChatPanel.h"
#include "room/screen/PrivateInboxPanel.h"
#include "room/screen/RoomChatList.h"
#include "room/screen/RoomChoiceDialog.h"

#include <QBuffer>
#include <QImageWriter>
#include <QLabel>
#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace kv::test {
namespace {

using cosmetics::AppSound;
using room::PrivateChatPanel;
using room::PrivateInboxPanel;

// Builds a one-colour picture of w by h pixels, encoded as JPEG, to stand for what a remote member
// uploads. The buffer writes straight into out, so out holds the whole encoding once write
// returns.
QByteArray jpeg(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(0x6A, 0x4C, 0xFF));
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpeg").write(image);
    return out;
}

// The private panel and inbox over a session on in-memory rooms, in English.
class PrivateChatPanelTest : public SessionFixture {
protected:
    void SetUp() override
    {
        // The base goes first because it sets up the session that inputs() later hands to the
        // widgets.
        SessionFixture::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(420, 760);
        // The window must really be shown: isVisible() on a child is true when its ancestors are
        // visible too, and one test asks that of the empty label.
        window->show();
    }
    void TearDown() override
    {
        // Destroying the window deletes the panels and inboxes parented to it. This has to come
        // before the base teardown, since they still point at the session.
        window.reset();
        SessionFixture::TearDown();
    }
    room::PrivateChatInputs inputs()
    {
        room::PrivateChatInputs in;
        in.session = session.get();
        in.translator = t;
        // Stands in for the app's navigation: a tap on an inbox tile is recorded as "peer/name",
        // for example "omar/Omar", for the test to compare.
        in.openThread = [this](const QString& peer, const QString& name) { opened << peer + "/" + name; };
        return in;
    }
    PrivateChatPanel* openPanel(const QString& peer, const QString& name)
    {
        // The window owns the panel through Qt parenting, so a test need not delete it. A test
        // that does delete it early is fine as well, as the child then removes itself from its
        // parent.
        auto* panel = new PrivateChatPanel(inputs(), peer, name, window.get());
        panel->setGeometry(window->rect());
        panel->show();
        settle();
        return panel;
    }
    PrivateInboxPanel* openInbox()
    {
        auto* inbox = new PrivateInboxPanel(inputs(), window.get());
        inbox->setGeometry(window->rect());
        inbox->show();
        settle();
        return inbox;
    }
    // Joins a remote member and returns only after the session has seen them or the wait has run
    // out. Tests that send from the member or disconnect them keep the returned reference.
    room::sfu::Room& peer(const QString& id, const QString& name, const QJsonObject& meta = {})
    {
        auto& r = member(id, name, meta);
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and so
        // cannot be used in a function that returns one.
        EXPECT_TRUE(waitUntil([&] { return session->isPeerInRoom(id); }));
        return r;
    }
    // A private line as it travels, addressed to "me". The senderName is "x" on purpose or not at
    // all relevant to the rows: tests that send it still expect "Omar: ...", so the shown name
    // does not come from this field.
    static QJsonObject privateLine(const QString& text)
    {
        return {{"type", "private"}, {"senderName", "x"}, {"text", text}, {"targetId", "me"}, {"ts", 1}};
    }
    static void type(PrivateChatPanel* panel, const QString& text)
    {
        panel->field()->setFocus();
        QTest::keyClicks(panel->field(), text);
    }
    static const chat::ChatBubble* bubbleAt(PrivateChatPanel* panel, int row)
    {
        // Gives nullptr when the row is not a bubble, so callers check the result before using it.
        return dynamic_cast<const chat::ChatBubble*>(panel->threadView()->view()->row(row));
    }
    static void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        // Qt's convention for a move is no causing button, while buttons still lists the held
        // ones; a press or release names the left button as its cause.
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        // sendEvent delivers before it returns, so an event on the stack is enough and the effect
        // can be checked at once.
        QApplication::sendEvent(w, &e);
    }
    // Drags the row to the right by steps, the way a finger answers a line.
    static void swipeRight(chat::ChatRowView* view, int row)
    {
        QWidget* vp = view->viewport();
        const QRect r = view->rowRect(row);
        // Starts in the middle of the row. Twenty moves of 10 pixels then carry the pointer 200
        // pixels to the right at an unchanged height.
        QPoint at(r.left() + r.width() / 2, r.center().y());
        sendMouse(vp, QEvent::MouseButtonPress, at, Qt::LeftButton);
        for (int i = 0; i < 20; ++i) {
            at += QPoint(10, 0);
            sendMouse(vp, QEvent::MouseMove, at, Qt::LeftButton);
        }
        // The button is already up when a release is reported, hence no held buttons here.
        sendMouse(vp, QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    // Counts over everything played so far, so a test takes the count before and after a step to
    // tell whether the step made a sound.
    int privateSounds() const { return int(session->soundEffects().played().count(AppSound::privateMsg)); }

    core::Translator t{core::AppLang::en};
    std::unique_ptr<QWidget> window;
    QStringList opened;
};

TEST_F(PrivateChatPanelTest, TheOpenPanelNamesItsPeerAndReadsArrivalsSilently)
{
    connectAs("me", "Mona");
    auto& omar = peer("omar", "Omar");
    ASSERT_TRUE(scheduler.fireDelay(1200ms));
    memberSend(omar, privateLine("before"));
    ASSERT_TRUE(waitUntil([&] { return session->unreadThreadCount() == 1; }));
    // One sound for the line that came while no panel was open. This is the baseline for the check
    // after the second line.
    EXPECT_EQ(privateSounds(), 1);

    auto* panel = openPanel("omar", "Omar");
    EXPECT_EQ(session->openThreadPeer(), QStringLiteral("omar"));
    EXPECT_EQ(panel->titleText(), "Omar");
    EXPECT_EQ(panel->subtitleText(), t.tr("private_messages"));
    EXPECT_EQ(panel->hintText(), t.tr("type_here"));
    EXPECT_TRUE(panel->composerEnabled());
    // Read after the first frame.
    ASSERT_TRUE(waitUntil([&] { return session->unreadThreadCount() == 0; }));

    memberSend(omar, privateLine("while open"));
    ASSERT_TRUE(waitUntil([&] { return panel->rows().size() == 2; }));
    EXPECT_EQ(panel->rows(), (QStringList{"Omar: before", "Omar: while open"}));
    // Still 1: the line that arrived in the open thread was shown and marked read without a sound.
    EXPECT_EQ(privateSounds(), 1);
    ASSERT_TRUE(waitUntil([&] { return !session->hasUnreadThread("omar"); }));

    panel->closePanel();
    settle();
    EXPECT_FALSE(session->openThreadPeer().has_value());
}

TEST_F(PrivateChatPanelTest, ClosingKeepsAnotherPanelsPeer)
{
    connectAs("me", "Mona");
    peer("omar", "Omar");
    peer("sara", "Sara");
    auto* first = openPanel("omar", "Omar");
    openPanel("sara", "Sara");
    EXPECT_EQ(session->openThreadPeer(), QStringLiteral("sara"));
    // The second panel has taken over as the open thread. Deleting the older one must not clear
    // that, or Sara's lines would count as arriving in a closed thread.
    delete first;
    EXPECT_EQ(session->openThreadPeer(), QStringLiteral("sara"));
}

TEST_F(PrivateChatPanelTest, APeerWhoLeavesLeavesTheThreadReadableAndTheComposerOff)
{
    connectAs("me", "Mona");
    auto& omar = peer("omar", "Omar");
    memberSend(omar, privateLine("bye soon"));
    ASSERT_TRUE(waitUntil([&] { return session->privateThreadOf("omar").size() == 1; }));
    auto* panel = openPanel("omar", "Omar");
    // Omar leaves with the panel open. The session hears of it later, so the test waits for gone()
    // before it looks at the labels and the composer.
    await(omar.disconnect());
    ASSERT_TRUE(waitUntil([&] { return panel->gone(); }));
    EXPECT_EQ(panel->subtitleText(), t.tr("user_left"));
    EXPECT_EQ(panel->hintText(), t.tr("user_left"));
    EXPECT_FALSE(panel->composerEnabled());
    EXPECT_FALSE(panel->field()->isEnabled());
    EXPECT_FALSE(panel->sendButton()->isEnabled());
    // The thread outlives its peer: the earlier line is still listed.
    EXPECT_EQ(panel->rows(), QStringList{"Omar: bye soon"});
}

TEST_F(PrivateChatPanelTest, AChatBlockedMemberSeesWhoBlockedAndCannotType)
{
    connectAs("me", "Mona");
    peer("omar", "Omar");
    auto* panel = openPanel("omar", "Omar");
    // Blocks the chat feature for the local member herself. The byName value ends up in the hint
    // after a middle dot, which gives the blocked text followed by " · Mod Mazen".
    session->applyModeration(
        QJsonObject{{"action", "block"}, {"targetUid", "me"}, {"feature", "chat"}, {"byName", "Mod Mazen"}});
    ASSERT_TRUE(waitUntil([&] { return !panel->composerEnabled(); }));
    EXPECT_EQ(panel->hintText(), t.tr("you_are_chat_blocked") + QStringLiteral(" · Mod Mazen"));
    EXPECT_EQ(panel->field()->placeholderText(), panel->hintText());
    EXPECT_FALSE(panel->field()->isEnabled());
}

TEST_F(PrivateChatPanelTest, OnlyARoyalMemberHasThePictureButton)
{
    connectAs("me", "Mona");
    peer("omar", "Omar");
    auto* plain = openPanel("omar", "Omar");
    // isHidden() looks at the button's own flag, whatever the state of its parents, so it tells a
    // button that was hidden from one that is just not on screen yet.
    EXPECT_TRUE(plain->imageButton()->isHidden());
    delete plain;
    // The flag changes while no panel exists; the next panel is built with it already set.
    session->profile().myIsRoyal = true;
    auto* royal = openPanel("omar", "Omar");
    EXPECT_FALSE(royal->imageButton()->isHidden());
    EXPECT_TRUE(royal->imageButton()->isEnabled());
    EXPECT_EQ(royal->imageButton()->toolTip(), t.tr("send_image"));
}

TEST_F(PrivateChatPanelTest, EnterSendsAndALineThatDidNotGoStaysInTheField)
{
    connectAs("me", "Mona");
    peer("omar", "Omar");
    auto* panel = openPanel("omar", "Omar");
    type(panel, "hello");
    QTest::keyClick(panel->field(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return panel->rows() == QStringList{"Mona: hello"}; }));
    EXPECT_TRUE(panel->field()->toPlainText().isEmpty());
    // Within 500 ms the second line does not go: it stays where it was typed.
    type(panel, "again");
    QTest::keyClick(panel->field(), Qt::Key_Return);
    settle();
    EXPECT_EQ(panel->field()->toPlainText(), "again");
    EXPECT_EQ(panel->rows(), QStringList{"Mona: hello"});
    // Moves the test clock past the gap. The same text then goes with a second Return, with no
    // need to type it again.
    scheduler.advance(500ms);
    QTest::keyClick(panel->field(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return panel->rows().size() == 2; }));
}

TEST_F(PrivateChatPanelTest, InAModeratorsRoomAGuestsLineStaysInTheField)
{
    // Set before connecting, so the rule is in place when the session joins. Omar's admin colorKey
    // does not open the way either: Mona's own line to him is still held back.
    session->profile().roomPmAccess = "moderators";
    connectAs("me", "Mona");
    peer("omar", "Omar", QJsonObject{{"colorKey", "admin"}});
    auto* panel = openPanel("omar", "Omar");
    type(panel, "may I?");
    QTest::mouseClick(panel->sendButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(panel->field()->toPlainText(), "may I?");
    EXPECT_TRUE(panel->rows().isEmpty());
    EXPECT_TRUE(panel->emptyLabel()->isVisible());
    EXPECT_EQ(panel->emptyLabel()->text(), t.tr("no_private_yet"));
}

TEST_F(PrivateChatPanelTest, AReplyShowsItsPreviewAndGoesWithTheLine)
{
    connectAs("me", "Mona");
    auto& omar = peer("omar", "Omar");
    memberSend(omar, privateLine("question?"));
    ASSERT_TRUE(waitUntil([&] { return session->privateThreadOf("omar").size() == 1; }));
    auto* panel = openPanel("omar", "Omar");
    // Takes the stored line itself as the target, as the answer copies its text and sender name
    // into replyToText and replyToName.
    panel->setReplyTarget(session->privateThreadOf("omar").first());
    EXPECT_FALSE(panel->replyStrip()->isHidden());
    EXPECT_EQ(panel->replyPreview()->text(), "question?");
    type(panel, "answer");
    QTest::keyClick(panel->field(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return session->privateThreadOf("omar").size() == 2; }));
    EXPECT_EQ(session->privateThreadOf("omar").last().replyToText, QStringLiteral("question?"));
    EXPECT_EQ(session->privateThreadOf("omar").last().replyToName, QStringLiteral("Omar"));
    // Sending uses up the reply target, so the next line would not quote the question again.
    EXPECT_TRUE(panel->replyStrip()->isHidden());
}

TEST_F(PrivateChatPanelTest, APrivateLineIsABubbleWithItsTimeAndASwipeRightAnswersIt)
{
    connectAs("me", "Mona");
    auto& omar = peer("omar", "Omar");
    memberSend(omar, privateLine("question?"));
    ASSERT_TRUE(waitUntil([&] { return session->privateThreadOf("omar").size() == 1; }));
    auto* panel = openPanel("omar", "Omar");
    // The bubbles are built by the view, so the test waits for the view's own row count before it
    // asks for row 0.
    ASSERT_TRUE(waitUntil([&] { return panel->threadView()->view()->rowCount() == 1; }));
    const chat::ChatBubble* bubble = bubbleAt(panel, 0);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->shownText(), "Omar: question?");
    // Compared with the time kept in the session's thread, not with the ts of 1 in the sent
    // payload, so the check holds whichever of the two the session stores.
    EXPECT_EQ(bubble->timeText(), chat::formatChatTime(session->privateThreadOf("omar").first().ts));
    EXPECT_FALSE(bubble->timeText().isEmpty());
    EXPECT_TRUE(bubble->canReply());
    EXPECT_TRUE(panel->replyStrip()->isHidden());

    swipeRight(panel->threadView()->view(), 0);
    EXPECT_FALSE(panel->replyStrip()->isHidden());
    EXPECT_EQ(panel->replyPreview()->text(), "question?");
    // ASSERT stops the test here if the target is empty, since the next line reads through the
    // optional.
    ASSERT_TRUE(panel->state().replyTarget.has_value());
    EXPECT_EQ(panel->state().replyTarget->senderName, "Omar");
    EXPECT_TRUE(panel->field()->hasFocus());
}

TEST_F(PrivateChatPanelTest, ARoyalPictureFromAFileGoesAndAnExpiredOneShowsItsPlaceholder)
{
    session->profile().myIsRoyal = true;
    // Royal standing is given twice, in the local profile and in the metadata the room sees. Omar
    // gets it in his metadata too, as he sends pictures below.
    connectAs("me", "Mona", QJsonObject{{"isRoyal", true}});
    auto& omar = peer("omar", "Omar", QJsonObject{{"isRoyal", true}});
    QTemporaryDir dir;
    const QString path = dir.filePath("pic.png");
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(path));
    room::PrivateChatInputs in = inputs();
    // Replaces the file dialog with a coroutine that answers at once with the prepared path, so no
    // window waits for a person.
    in.chooseFile = [path](QWidget*) -> QCoro::Task<std::optional<QString>> { co_return path; };
    auto* panel = new PrivateChatPanel(in, "omar", "Omar", window.get());
    panel->show();
    // Runs the whole pick, read and send to its end, which is why imageBusy must be false again
    // afterwards.
    await(panel->pickAndSendImage());
    ASSERT_TRUE(waitUntil([&] { return panel->rows() == QStringList{"Mona: 📷"}; }));
    EXPECT_FALSE(panel->state().imageBusy);

    // Forty more pictures arrive: the first one expires in its row.
    for (int i = 0; i < 40; ++i) {
        scheduler.advance(1500ms);
        // Made anew on each pass because the send below moves it away. The msg attribute carries
        // the private line as JSON, and w and h travel as text that matches the 8 by 8 picture.
        room::sfu::ByteStreamOptions o;
        o.topic = "chat_img";
        o.attributes.insert("msg", R"({"type":"private","targetId":"me","ts":1})");
        o.attributes.insert("w", "8");
        o.attributes.insert("h", "8");
        await(omar.localParticipant()->sendByteStream(jpeg(8, 8), std::move(o)));
        settle();
    }
    // Mona's picture plus Omar's forty make 41 rows. Row 0 has expired while row 1, Omar's first,
    // is still live, which pins the edge: an expired picture keeps its row and loses just its
    // image.
    ASSERT_TRUE(waitUntil([&] { return panel->rows().size() == 41; }));
    EXPECT_EQ(panel->rows().first(), QStringLiteral("Mona: انتهت الصورة"));
    EXPECT_EQ(panel->rows().at(1), QStringLiteral("Omar: 📷"));
    // The rows are bubbles: the expired one holds the placeholder, a live one its thumbnail.
    ASSERT_TRUE(waitUntil([&] { return panel->threadView()->view()->rowCount() == 41; }));
    const chat::ChatBubble* expired = bubbleAt(panel, 0);
    const chat::ChatBubble* live = bubbleAt(panel, 40);
    // Guards each pointer before the two checks below follow it.
    ASSERT_TRUE(expired && expired->thumb() && live && live->thumb());
    EXPECT_FALSE(expired->thumb()->opensViewer());
    EXPECT_TRUE(live->thumb()->opensViewer());
}

TEST_F(PrivateChatPanelTest, AnUnreadablePictureSaysSoAndClearsTheBusyFlag)
{
    session->profile().myIsRoyal = true;
    connectAs("me", "Mona", QJsonObject{{"isRoyal", true}});
    peer("omar", "Omar");
    QTemporaryDir dir;
    const QString path = dir.filePath("not.png");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Plain text under a .png name, so the file opens well and fails only when it is decoded as a
    // picture.
    f.write("no picture here");
    // Closing flushes the text to disk before the panel reads the same path.
    f.close();
    room::PrivateChatInputs in = inputs();
    in.chooseFile = [path](QWidget*) -> QCoro::Task<std::optional<QString>> { co_return path; };
    auto* panel = new PrivateChatPanel(in, "omar", "Omar", window.get());
    panel->show();
    await(panel->pickAndSendImage());
    EXPECT_FALSE(panel->state().imageBusy);
    EXPECT_TRUE(panel->rows().isEmpty());
    // findChildren searches the whole tree below the window, so the message is found however
    // deeply its dialog nests the label.
    const auto dialogs = window->findChildren<QLabel*>();
    bool shown = false;
    for (const QLabel* l : dialogs)
        shown = shown || l->text() == t.tr("image_unreadable");
    EXPECT_TRUE(shown);
}

// ---- the inbox ----

TEST_F(PrivateChatPanelTest, TheInboxListsThreadsInTheirOrderWithPresenceAndUnread)
{
    connectAs("me", "Mona");
    auto& sara = peer("sara", "Sara");
    auto& omar = peer("omar", "Omar");
    auto* inbox = openInbox();
    EXPECT_TRUE(inbox->listView()->isHidden());
    EXPECT_EQ(inbox->emptyLabel()->text(), t.tr("no_private_yet"));
    EXPECT_EQ(inbox->titleLabel()->text(), t.tr("private_messages"));

    memberSend(sara, privateLine("hi from Sara"));
    // Sara's tile must be there before Omar writes, otherwise the order of the two threads would
    // depend on timing.
    ASSERT_TRUE(waitUntil([&] { return inbox->tiles().size() == 1; }));
    memberSend(omar, privateLine("hi from Omar"));
    ASSERT_TRUE(waitUntil([&] { return inbox->tiles().size() == 2; }));
    // Omar's line is newer, yet Sara stays on top: the tiles keep the order in which the threads
    // began here.
    EXPECT_EQ(inbox->tiles(), (QStringList{"Sara | hi from Sara", "Omar | hi from Omar"}));
    EXPECT_TRUE(inbox->tileUnread(0));
    EXPECT_TRUE(inbox->tilePresent(0));
    session->markThreadRead("sara");
    ASSERT_TRUE(waitUntil([&] { return !inbox->tileUnread(0); }));

    await(sara.disconnect());
    ASSERT_TRUE(waitUntil([&] { return !inbox->tilePresent(0); }));
    // For an absent peer the tile puts the left notice before the last line, and the line itself
    // is kept.
    EXPECT_EQ(inbox->tiles().first(), QStringLiteral("Sara | ") + t.tr("user_left") + QStringLiteral(" · hi from Sara"));

    // Row 1 is Omar. visualRect is in viewport coordinates, so the click has to go to the viewport
    // and not to the list view.
    const QRect tile = inbox->listView()->visualRect(inbox->listView()->model()->index(1, 0));
    QTest::mouseClick(inbox->listView()->viewport(), Qt::LeftButton, {}, tile.center());
    EXPECT_EQ(opened, QStringList{"omar/Omar"});
}

TEST_F(PrivateChatPanelTest, TheInboxsCloseAsksFirstAndCancelKeepsTheThread)
{
    connectAs("me", "Mona");
    auto& omar = peer("omar", "Omar");
    memberSend(omar, privateLine("keep me?"));
    ASSERT_TRUE(waitUntil([&] { return session->privateThreadOf("omar").size() == 1; }));
    auto* inbox = openInbox();
    // The close button is an area of the tile, given as a rectangle for row 0, so it is clicked
    // through the viewport as well.
    QTest::mouseClick(inbox->listView()->viewport(), Qt::LeftButton, {}, inbox->closeButtonRect(0).center());
    auto dialogs = room::RoomChoiceDialog::openOn(*window);
    // Also guards the calls to first() that follow, which need a list that is not empty.
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs.first()->look().title, t.tr("close_chat") + QStringLiteral(" — Omar"));
    EXPECT_EQ(dialogs.first()->bodyText(), t.tr("close_chat_confirm"));
    ASSERT_EQ(dialogs.first()->buttons().size(), 2);
    EXPECT_EQ(dialogs.first()->buttons().at(0)->text(), t.tr("cancel"));
    QTest::mouseClick(dialogs.first()->buttons().at(0), Qt::LeftButton);
    settle();
    // Cancel leaves both the session's thread and the inbox tile in place.
    EXPECT_TRUE(session->privateThreads().contains("omar"));
    EXPECT_EQ(inbox->tiles().size(), 1);

    auto* again = inbox->confirmClose("omar", "Omar");
    // Index 0 was cancel, so 1 confirms. The session then drops the thread and the remembered peer
    // name, and the inbox falls back to its empty label.
    again->choose(1);
    settle();
    EXPECT_FALSE(session->privateThreads().contains("omar"));
    EXPECT_FALSE(session->privatePeerNames().contains("omar"));
    EXPECT_TRUE(inbox->tiles().isEmpty());
    EXPECT_FALSE(inbox->emptyLabel()->isHidden());
    // A closed thread comes back when the peer writes again.
    memberSend(omar, privateLine("me again"));
    ASSERT_TRUE(waitUntil([&] { return inbox->tiles() == QStringList{"Omar | me again"}; }));
}

// ---- the bars' colours ----

struct BarRow {
    // Becomes the suffix of the test's name, so it must be unique among the rows and hold only
    // letters, digits or underscores, as GoogleTest requires.
    const char* name;
    // Keyed by bar, each value being a map of colour strings; an empty map means no bar is styled.
    QVariantMap bars;
    QColor text;
};

class PrivateBarLookTest : public ::testing::TestWithParam<BarRow> {};

TEST_P(PrivateBarLookTest, TheBarsTextFollowsItsColours)
{
    const room::PrivateChatLook look(GetParam().bars, true);
    EXPECT_EQ(look.barText("top"), GetParam().text);
}

// Wraps one bar's colours under the "top" key, the shape PrivateChatLook takes for all its bars.
QVariantMap top(QVariantMap bar) { return QVariantMap{{"top", bar}}; }

// The rows walk the order of choice. A valid fg is used as it is, even gold on white. Without one
// the text is dark 1A1330 on a bright bg, here F0F0F0 with a near-black bg2, and white on a dark
// bg. In badColourIsUnset neither "white" nor "#12" counts as a colour: had "white" been taken,
// the bar would be bright and its text dark, but the expected text is white, the same as with no
// bars.
INSTANTIATE_TEST_SUITE_P(
    Rows, PrivateBarLookTest,
    ::testing::Values(BarRow{"fgWins", top({{"bg", "#FFFFFF"}, {"fg", "#FFD700"}}), QColor(0xFF, 0xD7, 0x00)},
                      BarRow{"brightBarGetsDarkText", top({{"bg", "#F0F0F0"}, {"bg2", "#101010"}}), QColor(0x1A, 0x13, 0x30)},
                      BarRow{"darkBarGetsWhite", top({{"bg", "#4A148C"}}), QColor(Qt::white)},
                      BarRow{"badColourIsUnset", top({{"bg", "white"}, {"fg", "#12"}}), QColor(Qt::white)},
                      BarRow{"noBarsDarkPalette", QVariantMap{}, QColor(Qt::white)}),
    [](const ::testing::TestParamInfo<BarRow>& info) { return std::string(info.param.name); });

TEST(PrivateBarLook, TheBarIsAGradientFromBgToBg2)
{
    const room::PrivateChatLook look(top({{"bg", "#4A148C"}, {"bg2", "#7B1FA2"}}), false);
    const QBrush brush = look.barBrush("top", 200);
    // ASSERT, because gradient() returns null for a brush of another style and the next line reads
    // through it.
    ASSERT_EQ(brush.style(), Qt::LinearGradientPattern);
    const auto stops = brush.gradient()->stops();
    EXPECT_EQ(stops.first().second, QColor(0x4A, 0x14, 0x8C));
    EXPECT_EQ(stops.last().second, QColor(0x7B, 0x1F, 0xA2));
    // With no bars at all the brush is one flat colour, the palette's own bar colour, and not a
    // gradient.
    const room::PrivateChatLook plain(std::nullopt, false);
    EXPECT_EQ(plain.barBrush("bottom", 200).color(), plain.paletteBarColor());
}

}  // namespace
}  // namespace kv::test
