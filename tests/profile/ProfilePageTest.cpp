#include "support/ApiFixture.h"

#include "ProfileContent.h"
#include "ProfileEndpoints.h"
#include "StandIn.h"
#include "core/async/Spawn.h"
#include "core/ui/MessageDialog.h"
#include "core/ui/Snackbar.h"
#include "profile/AlbumScreen.h"
#include "profile/AlbumStrip.h"
#include "profile/CommentsPanel.h"
#include "profile/PostCard.h"
#include "profile/PostComposer.h"
#include "profile/PostsFeed.h"
#include "profile/ProfileHeader.h"
#include "profile/ProfileScreen.h"
#include "profile/VisitorsScreen.h"
#include "profile/stories/AddStoryDialog.h"
#include "profile/stories/StoryViewer.h"
#include "room/RoomSessionController.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

using kv::profile::ProfileScreen;
using kv::standin::ProfileEndpoints;
using kv::test::await;
using kv::test::waitUntil;

class ProfilePageTest : public kv::test::ApiFixture {
protected:
    // The order matters: signing in creates the session that gives me, and the seeding needs that
    // id. The window must be shown, since a child of a hidden window reports isVisible() as false
    // and shown() would then find nothing.
    void SetUp() override
    {
        ApiFixture::SetUp();
        signIn();
        me = auth->currentSession()->user.id;
        profiles().setProfile(me, {{"name", "Royal Rana"}, {"isRoyal", true}, {"hasEntryEffect", true}});
        profiles().seedRoyalRana(me);
        window.resize(480, 900);
        window.show();
        // A small but genuine PNG, so that tests of the picker go through real decoding.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkMagenta);
        picturePath = dir.filePath("pick.png");
        picture.save(picturePath);
    }
    void TearDown() override
    {
        // Ends the page before the base fixture is torn down, so no page is left running while the
        // services behind it go away.
        screen.reset();
        ApiFixture::TearDown();
    }
    ProfileEndpoints& profiles() { return ProfileEndpoints::of(standIn()); }
    kv::standin::ProfileTraffic& traffic() { return profiles().traffic(); }

    // Builds a page, waits for its load and leaves it in screen, replacing an earlier one. The own
    // flag is separate from uid, so a test can view the same seeded profile once as a visitor and
    // once as its owner. Passing api swaps the signed-in client for another one.
    ProfileScreen& open(const QString& uid, bool own, kv::core::ApiClient* api = nullptr)
    {
        ProfileScreen::Services services{api ? *api : client(), kv::core::Translator(kv::core::AppLang::en)};
        // Finishes at once with no file, so the page gets no entry effect to play.
        services.entryFiles = [](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
        // Reads chosenFile when the picker is called, not when the page is built, so a test can
        // set the path after open().
        services.chooseImage = [this](QWidget*) { return chosenFile; };
        services.storyFiles = [](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
        // The name "Rana" passed here is what later appears as viewerName in a story request,
        // while me identifies the viewer.
        screen = std::make_unique<ProfileScreen>(std::move(services),
                                                 ProfileScreen::Params{uid, own, "Rana", nullptr, me}, &window);
        screen->resize(window.size());
        screen->show();
        await(screen->load());
        // The posts finish loading apart from the page itself, so wait for them too before a test
        // reads the cards.
        waitUntil([&] { return !screen->posts()->loading(); });
        return *screen;
    }
    // Gives an empty string while no snackbar is up, so a comparison inside waitUntil just stays
    // false until the message appears.
    QString snackText() const
    {
        auto* snack = kv::core::Snackbar::shownOver(window);
        return snack ? snack->text() : QString();
    }
    // Returns the first visible match under the window, or null. Hidden widgets are skipped, so a
    // sheet that has closed but still exists does not count as shown. Leaving out the name
    // searches by type alone.
    template <class T>
    T* shown(const char* name = nullptr) const
    {
        for (T* w : window.findChildren<T*>(name ? QString::fromUtf8(name) : QString()))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    // Clicks a button of the confirmation card: "confirm" or "cancel".
    bool answerConfirm(const char* button)
    {
        // The card comes up through the event loop after the click that asks for it, hence the
        // wait. The result is false if no card appears within three seconds, so callers wrap this
        // in ASSERT_TRUE.
        if (!waitUntil([&] { return shown<QWidget>("confirmDelete") != nullptr; }, std::chrono::seconds(3)))
            return false;
        auto* b = shown<QWidget>("confirmDelete")->findChild<QPushButton*>(button);
        QTest::mouseClick(b, Qt::LeftButton);
        return true;
    }
    // Counts logged requests by verb and path prefix, so "/posts/" matches whatever id follows.
    // The log also holds what open() sent, unless the test has cleared it.
    int requestsOf(const QString& verb, const QString& pathStart) const
    {
        int n = 0;
        // The cast is needed because traffic() is not const; the log is just read here. Each
        // comparison adds 0 or 1 to the count.
        for (const auto& r : const_cast<ProfilePageTest*>(this)->traffic().requests())
            n += r.verb == verb && r.path.startsWith(pathStart);
        return n;
    }
    // Finds a card by its exact text and returns null if there is none, so tests do not depend on
    // the order of the feed.
    kv::profile::PostCard* card(const QString& text)
    {
        for (auto* c : screen->posts()->cards())
            if (c->post().text == text)
                return c;
        return nullptr;
    }

    QWidget window;
    // Id of the signed-in user. It serves as profile id, as viewer id and as the visitor the
    // server is expected to record.
    QString me;
    QTemporaryDir dir;
    QString picturePath;
    // What the picker returns: an empty path until a test sets it.
    QString chosenFile;
    // Declared after window so that it is destroyed first. A QWidget deletes its children, so a
    // page still held here when its parent window went would be deleted twice.
    std::unique_ptr<ProfileScreen> screen;
};

// ---- the page ----

TEST_F(ProfilePageTest, MyOwnProfileShowsEverything)
{
    open(me, true);
    EXPECT_EQ(screen->shownFace(), screen->contentFace());
    EXPECT_EQ(screen->nameLabel()->text(), "Royal Rana");
    EXPECT_EQ(screen->membershipLabel()->text(), "Expires in 12 days");
    EXPECT_TRUE(screen->header()->hasCover());
    EXPECT_TRUE(screen->hasActiveStory());
    EXPECT_TRUE(screen->header()->storyBadge()->isVisible());
    EXPECT_TRUE(screen->header()->ringTurning());
    // Hiding the page must stop the ring's animation. The page stays hidden from here on, so the
    // checks below read texts, counts and existence, not visibility.
    screen->hide();
    EXPECT_FALSE(screen->header()->ringTurning());
    // The number and its caption share one label, split by a line break. The 3 agrees with the
    // three cards expected below.
    EXPECT_EQ(screen->findChild<QLabel*>("stat_posts")->text(), "3\nPosts");
    EXPECT_EQ(screen->bioLabel()->text(), "Queen of the evening rooms 👑");
    // The strip fills after the page has loaded, hence the wait. It shows 10 tiles while the full
    // album screen lists 12 for the same member, so the two counts must not be expected to agree.
    ASSERT_TRUE(waitUntil([&] { return screen->albumStrip()->tileCount() == 10; }));
    ASSERT_EQ(screen->posts()->cards().size(), 3);
    EXPECT_NE(screen->findChild<QPushButton*>("choose_frame"), nullptr);
    EXPECT_NE(screen->findChild<QPushButton*>("add_post"), nullptr);
    EXPECT_NE(screen->findChild<QToolButton*>("deletePost"), nullptr);
    ASSERT_NE(screen->menuButton(), nullptr);
    EXPECT_EQ(screen->menuAction("entry_toggle")->text(), "Royal entry effect (On)");
    // The value is streamed into the failure message, since the line number alone would not tell
    // which menu entry is missing.
    for (const char* value : {"photo", "cover", "card", "story", "visitors"})
        EXPECT_NE(screen->menuAction(value), nullptr) << value;
}

// findChild also returns hidden widgets, so nullptr proves that an owner control was not created
// at all. The bio and membership labels differ: they exist for a visitor but are hidden when
// empty.
TEST_F(ProfilePageTest, AnotherProfileWithoutBioHasNoOwnerControls)
{
    open(ProfileEndpoints::kNoBio, false);
    EXPECT_EQ(screen->nameLabel()->text(), "Quiet Qais");
    EXPECT_FALSE(screen->bioLabel()->isVisible());
    EXPECT_EQ(screen->menuButton(), nullptr);
    EXPECT_EQ(screen->findChild<QPushButton*>("choose_frame"), nullptr);
    EXPECT_EQ(screen->findChild<QPushButton*>("royal_entry_effect"), nullptr);
    EXPECT_EQ(screen->findChild<QPushButton*>("add_post"), nullptr);
    EXPECT_EQ(screen->findChild<QPushButton*>("edit_bio"), nullptr);
    EXPECT_EQ(screen->findChild<QPushButton*>("change_cover"), nullptr);
    // One post must be there, otherwise the missing delete button below would prove nothing.
    ASSERT_EQ(screen->posts()->cards().size(), 1);
    EXPECT_EQ(screen->findChild<QToolButton*>("deletePost"), nullptr);
    EXPECT_FALSE(screen->membershipLabel()->isVisible());
    // The visit is recorded under me, not under the name sent.
    EXPECT_EQ(profiles().content().visits().first().visitor, me);
}

// The same profile as in the visitor test, now opened as its owner: instead of hiding the empty
// bio, the page shows a translated placeholder in italics.
TEST_F(ProfilePageTest, MyProfileWithoutBioSaysSoInItalics)
{
    open(ProfileEndpoints::kNoBio, true);
    EXPECT_TRUE(screen->bioLabel()->isVisible());
    EXPECT_EQ(screen->bioLabel()->text(), kv::core::Translator(kv::core::AppLang::en).tr("no_bio"));
    EXPECT_TRUE(screen->bioLabel()->font().italic());
}

// The client points at a local port where no server is expected to answer. open() awaits load(),
// so load() has to return normally on a connection failure and leave the error text behind, not
// the spinner.
TEST_F(ProfilePageTest, ANetworkFailureEndsTheSpinner)
{
    kv::core::ApiClient dead(auth.get(), nullptr, {QUrl("http://127.0.0.1:1"), std::chrono::seconds(5)});
    open(me, true, &dead);
    EXPECT_FALSE(screen->loading());
    EXPECT_NE(screen->shownFace(), screen->loadingFace());
    // No server answered, so no reason follows the text; compare "Action failed: switched" where a
    // status is forced.
    EXPECT_EQ(screen->errorLabel()->text(), "Action failed");
}

// The server's reason is a code and must reach the user translated. The second check matters
// because a translator that handed back the code itself would still pass the first.
TEST_F(ProfilePageTest, AnUnknownMemberShowsNotFoundAsText)
{
    open("nobody-here", false);
    EXPECT_EQ(screen->errorLabel()->text(), kv::core::Translator(kv::core::AppLang::en).serverError(QString("not_found")));
    EXPECT_NE(screen->errorLabel()->text(), "not_found");
}

struct Membership {
    const char* name;
    const char* uid;
    // The expected line, empty for a profile without an expiry date.
    const char* shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const Membership& m, std::ostream* os) { *os << m.name; }

// Uses WithParamInterface because ProfilePageTest is already a test class; TestWithParam would
// bring in a second testing::Test base.
class MembershipOnThePage : public ProfilePageTest, public ::testing::WithParamInterface<Membership> {};

TEST_P(MembershipOnThePage, ShowsTheDaysLine)
{
    // These ids are not me, yet the page is opened as the owner's, which is the view where the
    // days line is checked.
    open(GetParam().uid, true);
    EXPECT_EQ(screen->membershipLabel()->text(), GetParam().shown);
}

// The case that ended 12 hours ago guards the rounding: cut to whole days the difference is 0,
// which must read as expired and not as "Expires in 0 days". The lambda supplies test names, which
// have to be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Fixed, MembershipOnThePage,
                         ::testing::Values(Membership{"Ended12HoursAgo", "profile-ended-12h",
                                                      "Your royal membership has expired"},
                                           Membership{"Ended2DaysAgo", "profile-ended-2d",
                                                      "Your royal membership has expired"},
                                           Membership{"NoDate", "profile-no-bio", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- bio ----

TEST_F(ProfilePageTest, TheBioIsSavedTrimmed)
{
    open(me, true);
    QTest::mouseClick(screen->findChild<QPushButton*>("edit_bio"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return shown<QWidget>("bioEditor") != nullptr; }));
    auto* field = shown<QWidget>("bioEditor")->findChild<QPlainTextEdit*>("bioField");
    // The outer spaces must be gone from both the label and the request.
    field->setPlainText("  New words  ");
    QTest::mouseClick(shown<QWidget>("bioEditor")->findChild<QPushButton*>("save"), Qt::LeftButton);
    // Waits for loading to end as well, so that the update is settled before the log is read.
    ASSERT_TRUE(waitUntil([&] { return screen->bioLabel()->text() == "New words" && !screen->loading(); }));
    // Compares the raw body, which pins that the bio is the sole field sent. That it is the last
    // request also shows that saving did not fetch the profile again by then.
    EXPECT_EQ(QString::fromUtf8(traffic().requests().last().body), R"({"bio":"New words"})");
    EXPECT_EQ(screen->shownFace(), screen->contentFace());
}

TEST_F(ProfilePageTest, ARefusedBioSaysWhyAndKeepsTheOldOne)
{
    open(me, true);
    traffic().setStatus("updateProfile", 500);
    // Spawned, not awaited: editBio() waits for the editor, and awaiting it here would keep the
    // test from ever reaching the click on save.
    kv::core::spawn(screen->editBio());
    ASSERT_TRUE(waitUntil([&] { return shown<QWidget>("bioEditor") != nullptr; }));
    shown<QWidget>("bioEditor")->findChild<QPlainTextEdit*>("bioField")->setPlainText("x");
    QTest::mouseClick(shown<QWidget>("bioEditor")->findChild<QPushButton*>("save"), Qt::LeftButton);
    // The part after the colon is the reason that comes with a forced status.
    ASSERT_TRUE(waitUntil([&] { return snackText() == "Action failed: switched"; }));
    EXPECT_EQ(screen->bioLabel()->text(), "Queen of the evening rooms 👑");
    EXPECT_FALSE(screen->loading());
}

// ---- posts, likes, comments ----

TEST_F(ProfilePageTest, ALikeFillsTheHeartAndCounts)
{
    open(ProfileEndpoints::kNoBio, false);
    auto* c = screen->posts()->cards().first();
    // The starting 0 makes sure that the 1 below comes from this click.
    EXPECT_EQ(c->likeCount()->text(), "0");
    QTest::mouseClick(c->heart(), Qt::LeftButton);
    // The same card pointer is read again, so a like must update the card in place.
    ASSERT_TRUE(waitUntil([&] { return c->likeCount()->text() == "1"; }));
    EXPECT_TRUE(c->likedByMe());
    EXPECT_EQ(c->heart()->text(), "♥");
}

// Closed comments still open for reading: the panel is created, but a label with the reason stands
// where the input field would be.
TEST_F(ProfilePageTest, WhereCommentsAreClosedTheHeartIsGreyAndTheFieldIsGone)
{
    open(ProfileEndpoints::kNoComments, false);
    auto* c = screen->posts()->cards().first();
    EXPECT_FALSE(c->heart()->isEnabled());
    c->toggleComments();
    ASSERT_NE(c->comments(), nullptr);
    EXPECT_EQ(c->comments()->field(), nullptr);
    EXPECT_EQ(c->comments()->findChild<QLabel*>("comment_guests_blocked")->text(),
              kv::core::Translator(kv::core::AppLang::en).tr("comment_guests_blocked"));
}

// Threads are one level deep. The seeded post has a comment, a reply to it, a reply to that reply
// and a reply whose parent is gone; the first two are shown and the others dropped.
TEST_F(ProfilePageTest, CommentsAreThreadedAndARepliedReplyIsLeftOut)
{
    open(me, true);
    auto* c = card("Thank you all for tonight!");
    ASSERT_NE(c, nullptr);
    c->toggleComments();
    // Not loading would also be true of an empty panel, so the wait asks for content too.
    ASSERT_TRUE(waitUntil([&] { return c->comments() && !c->comments()->loading() && !c->comments()->shown().isEmpty(); }));
    QStringList texts;
    for (auto* l : c->comments()->findChildren<QLabel*>("commentText"))
        texts.append(l->text());
    EXPECT_EQ(texts, (QStringList{"What a night", "Thanks Qais!"}));
    // Two comments are shown but there is one reply button, because a reply cannot itself be
    // answered.
    EXPECT_EQ(c->comments()->findChildren<QToolButton*>("reply").size(), 1);
    // Comment widgets are named "comment_" plus the id, so a null result proves that this one was
    // left out of the panel.
    EXPECT_EQ(c->findChild<QWidget*>(QString("comment_") + ProfileEndpoints::kReplyToReply), nullptr);
    EXPECT_EQ(c->findChild<QWidget*>(QString("comment_") + ProfileEndpoints::kOrphanComment), nullptr);
}

TEST_F(ProfilePageTest, AReplyGoesUnderItsComment)
{
    open(ProfileEndpoints::kNoBio, false);
    auto* c = screen->posts()->cards().first();
    c->toggleComments();
    ASSERT_TRUE(waitUntil([&] { return !c->comments()->loading(); }));
    c->comments()->field()->setText("  first  ");
    QTest::mouseClick(c->comments()->findChild<QPushButton*>("sendComment"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return c->comments()->shown().size() == 1; }));
    // Another request follows the send before the list shows the new comment, so the send stands
    // second from the end. Its body has no parent field, as this is a top-level comment.
    EXPECT_EQ(QString::fromUtf8(traffic().requests()[traffic().requests().size() - 2].body), R"({"text":"first"})");
    QTest::mouseClick(c->comments()->findChild<QToolButton*>("reply"), Qt::LeftButton);
    EXPECT_EQ(c->comments()->field()->placeholderText(), kv::core::Translator(kv::core::AppLang::en).tr("write_reply"));
    c->comments()->field()->setText("second");
    // Return must send just as the button does.
    QTest::keyClick(c->comments()->field(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return c->comments()->shown().size() == 2; }));
    // After a sent reply the field is empty and the reply target is cleared; otherwise the next
    // comment would land under the same parent.
    EXPECT_TRUE(c->comments()->shown().last().reply);
    EXPECT_EQ(c->comments()->field()->text(), "");
    EXPECT_FALSE(c->comments()->replyingTo().has_value());
}

// A 403 gets its own message instead of the general "Action failed". The typed text stays in the
// field, so the user does not lose it.
TEST_F(ProfilePageTest, ARefusedCommentSaysItIsNotAllowed)
{
    open(ProfileEndpoints::kNoBio, false);
    auto* c = screen->posts()->cards().first();
    c->toggleComments();
    ASSERT_TRUE(waitUntil([&] { return !c->comments()->loading(); }));
    traffic().setStatus("addComment", 403);
    c->comments()->field()->setText("hello");
    // No dialog is involved, so send() can be awaited directly and the snackbar read straight
    // after.
    await(c->comments()->send());
    EXPECT_EQ(snackText(), kv::core::Translator(kv::core::AppLang::en).tr("comment_not_allowed"));
    EXPECT_EQ(c->comments()->field()->text(), "hello");
}

TEST_F(ProfilePageTest, DeletingAPostAsksFirst)
{
    open(me, true);
    auto* c = card("Sunset over the old city");
    ASSERT_NE(c, nullptr);
    QTest::mouseClick(c->findChild<QToolButton*>("deletePost"), Qt::LeftButton);
    ASSERT_TRUE(answerConfirm("cancel"));
    // Gives a request sent in spite of the cancel the chance to go out; without it the count of 0
    // could pass too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(requestsOf("DELETE", "/posts/"), 0);
    QTest::mouseClick(c->findChild<QToolButton*>("deletePost"), Qt::LeftButton);
    ASSERT_TRUE(answerConfirm("confirm"));
    // The feed goes from three cards to two after the confirmed delete.
    ASSERT_TRUE(waitUntil([&] { return screen->posts()->cards().size() == 2 && !screen->posts()->loading(); }));
    EXPECT_EQ(requestsOf("DELETE", "/posts/"), 1);
}

TEST_F(ProfilePageTest, DeletingACommentAsksFirstAndAFailureSaysSo)
{
    open(me, true);
    auto* c = card("Sunset over the old city");
    c->toggleComments();
    ASSERT_TRUE(waitUntil([&] { return !c->comments()->loading() && c->comments()->shown().size() == 1; }));
    traffic().setStatus("deleteComment", 500);
    QTest::mouseClick(c->comments()->findChild<QToolButton*>("delete"), Qt::LeftButton);
    ASSERT_TRUE(answerConfirm("confirm"));
    ASSERT_TRUE(waitUntil([&] { return snackText() == "Action failed: switched"; }));
    // The comment is still listed, because a refused delete must not remove it from the panel.
    EXPECT_EQ(c->comments()->shown().size(), 1);
}

TEST_F(ProfilePageTest, ABlankPostSendsNothingAndAFailureKeepsTheSheet)
{
    open(me, true);
    kv::core::spawn(screen->addPost());
    // No wait is needed: spawn() runs addPost() up to its first suspension, and by then the sheet
    // is up.
    auto* composer = shown<kv::profile::PostComposer>();
    ASSERT_NE(composer, nullptr);
    composer->textField()->setPlainText("   ");
    QTest::mouseClick(composer->publishButton(), Qt::LeftButton);
    // Lets a wrongly sent post reach the log before it is counted. The sheet stays open and is
    // used again below.
    QCoreApplication::processEvents();
    EXPECT_EQ(requestsOf("POST", "/profiles/me/posts"), 0);
    chosenFile = picturePath;
    QTest::mouseClick(composer->pictureButton(), Qt::LeftButton);
    EXPECT_TRUE(composer->attachedLabel()->isVisible());
    traffic().setStatus("createPost", 500);
    QTest::mouseClick(composer->publishButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return snackText() == "Action failed: switched"; }));
    // The same pointer means the same sheet, with its picture still attached, not a fresh one
    // opened after the failure.
    EXPECT_EQ(shown<kv::profile::PostComposer>(), composer);
    EXPECT_TRUE(composer->hasPicture());
    EXPECT_TRUE(composer->publishButton()->isEnabled());
    // Zero lifts the forced status, so the second try succeeds and the feed grows from three cards
    // to four.
    traffic().setStatus("createPost", 0);
    QTest::mouseClick(composer->publishButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return screen->posts()->cards().size() == 4 && !screen->posts()->loading(); }));
    EXPECT_EQ(shown<kv::profile::PostComposer>(), nullptr);
    // Two more requests follow the post by the time the feed has settled, so the post is third
    // from the end.
    EXPECT_TRUE(traffic().requests()[traffic().requests().size() - 3].body.contains("data:image/png;base64,"));
}

// The name ends in .png but the content is text, so the check has to come from decoding and not
// from the extension.
TEST_F(ProfilePageTest, APictureThatDoesNotDecodeSendsNothing)
{
    open(me, true);
    QFile f(dir.filePath("notes.png"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    chosenFile = f.fileName();
    // Drops the requests made while the page opened, so that an empty log below speaks for the
    // picture alone.
    traffic().clearRequests();
    await(screen->changePicture(false));
    EXPECT_TRUE(traffic().requests().isEmpty());
    // The dialog is still up after the await, so changePicture() does not wait for it to be
    // dismissed.
    EXPECT_NE(shown<kv::core::MessageDialog>(), nullptr);
}

TEST_F(ProfilePageTest, ANewAvatarIsUploadedAndShown)
{
    open(me, true);
    chosenFile = picturePath;
    await(screen->changePicture(false));
    // The profile must hold the address of the uploaded file, not the local path or the encoded
    // data that was sent.
    EXPECT_TRUE(screen->profile().value("avatarUrl").toString().contains("/uploads/"));
    EXPECT_EQ(screen->shownFace(), screen->contentFace());
}

// ---- album and visitors ----

TEST_F(ProfilePageTest, TheAlbumAddsAndDeletesAfterAsking)
{
    open(me, true);
    auto* album = qobject_cast<kv::profile::AlbumScreen*>(screen->openAlbum());
    ASSERT_NE(album, nullptr);
    // The counts run 12, then 13 after adding, then 12 again after the delete.
    ASSERT_TRUE(waitUntil([&] { return !album->loading() && album->tiles().size() == 12; }));
    chosenFile = picturePath;
    QTest::mouseClick(album->addButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !album->loading() && album->tiles().size() == 13; }));
    // Deleting starts from a tile's context menu, so the event is delivered by hand. sendEvent()
    // handles it before returning and takes no ownership, which is why it may live on the stack.
    QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    QCoreApplication::sendEvent(album->tiles().first(), &press);
    ASSERT_TRUE(answerConfirm("confirm"));
    ASSERT_TRUE(waitUntil([&] { return !album->loading() && album->tiles().size() == 12; }));
    EXPECT_EQ(requestsOf("DELETE", "/album/"), 1);
}

// An empty album of another member: no add button exists, the screen shows its empty text and the
// strip shows a placeholder tile.
TEST_F(ProfilePageTest, AnotherMembersAlbumHasNoAddOrDelete)
{
    open(ProfileEndpoints::kNoBio, false);
    auto* album = qobject_cast<kv::profile::AlbumScreen*>(screen->openAlbum());
    ASSERT_TRUE(waitUntil([&] { return !album->loading(); }));
    EXPECT_EQ(album->addButton(), nullptr);
    EXPECT_TRUE(album->findChild<QLabel*>("no_posts")->isVisible());
    EXPECT_TRUE(waitUntil([&] { return screen->albumStrip()->findChild<QToolButton*>("albumEmptyTile") != nullptr; }));
}

TEST_F(ProfilePageTest, VisitorsAreListedWithTheirDate)
{
    open(me, true);
    auto* page = qobject_cast<kv::profile::VisitorsScreen*>(screen->openVisitors());
    ASSERT_TRUE(waitUntil([&] { return !page->visitors().isEmpty(); }));
    QStringList names;
    for (auto* l : page->findChildren<QLabel*>("visitorName"))
        names.append(l->text());
    EXPECT_EQ(names, (QStringList{"Quiet Qais", "Lapsed Layla"}));
    // An ISO 8601 timestamp has a 'T' between date and time, so this fails if the raw value is
    // shown. A format with a capital T in it, such as a weekday name, would fail as well.
    EXPECT_FALSE(page->findChildren<QLabel*>("visitedAt").first()->text().contains('T'));
}

// ---- stories ----

TEST_F(ProfilePageTest, TheViewerShowsBarsAndTextAndCloses)
{
    open(me, true);
    kv::profile::StoryViewer* viewer = screen->openStories();
    ASSERT_TRUE(waitUntil([&] { return !viewer->loading(); }));
    ASSERT_EQ(viewer->stories().size(), 3);
    // The first of three bars is filled as soon as the first story is up.
    EXPECT_EQ(viewer->bars(), std::make_pair(1, 3));
    EXPECT_EQ(viewer->caption()->text(), "Tonight at nine");
    EXPECT_NE(viewer->ownerBar(), nullptr);
    // A tap in the left half goes back; on the first story it must stay at index 0, neither
    // closing the viewer nor going below zero.
    QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(10, viewer->height() / 2));
    EXPECT_EQ(viewer->index(), 0);
    QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(viewer->width() - 10, viewer->height() / 2));
    EXPECT_EQ(viewer->index(), 1);
    EXPECT_EQ(viewer->storyText()->text(), "Thank you for 1000 visits!");
    // The third story is the video one, so a player exists once the index has moved on to it.
    QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(viewer->width() - 10, viewer->height() / 2));
    ASSERT_NE(viewer->video(), nullptr);
    // The clip cannot be had here: its error shows and the viewer stays.
    EXPECT_TRUE(waitUntil([&] { return !viewer->video()->errorText().isEmpty(); }));
    // Going on from the last story closes the viewer.
    QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(viewer->width() - 10, viewer->height() / 2));
    EXPECT_TRUE(viewer->closed());
}

TEST_F(ProfilePageTest, TheRightHalfIsNextInRightToLeftToo)
{
    // Built by hand because open() fixes the language to English. Arabic mirrors the layout, yet
    // the right half must still mean next; the layoutDirection check shows that the viewer really
    // is mirrored.
    ProfileScreen::Services services{client(), kv::core::Translator(kv::core::AppLang::ar)};
    screen = std::make_unique<ProfileScreen>(std::move(services), ProfileScreen::Params{me, true, "Rana", nullptr, me},
                                             &window);
    screen->resize(window.size());
    screen->show();
    await(screen->load());
    kv::profile::StoryViewer* viewer = screen->openStories();
    ASSERT_TRUE(waitUntil([&] { return !viewer->loading(); }));
    EXPECT_EQ(viewer->layoutDirection(), Qt::RightToLeft);
    QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(viewer->width() - 10, viewer->height() / 2));
    EXPECT_EQ(viewer->index(), 1);
}

TEST_F(ProfilePageTest, NoStoriesAndAFailedLoadShowNoStories)
{
    open(ProfileEndpoints::kNoBio, false);
    kv::profile::StoryViewer* viewer = screen->openStories();
    ASSERT_TRUE(waitUntil([&] { return !viewer->loading(); }));
    EXPECT_TRUE(viewer->findChild<QLabel*>("no_stories")->isVisible());
    EXPECT_EQ(viewer->findChild<QLabel*>("no_stories")->text(), kv::core::Translator(kv::core::AppLang::en).tr("no_stories"));
    EXPECT_EQ(viewer->ownerBar(), nullptr);
    // With stories, a tap past the last one closes the viewer. With none, the same tap must leave
    // it open so the empty text can be read.
    QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(viewer->width() - 10, viewer->height() / 2));
    EXPECT_FALSE(viewer->closed());
}

TEST_F(ProfilePageTest, AnotherMembersStoryViewIsMine)
{
    // Added before the page opens, because the page learns during its load whether a story is
    // active.
    const QString story = profiles().content().addStory(ProfileEndpoints::kNoBio, {}, {}, "hi");
    open(ProfileEndpoints::kNoBio, false);
    EXPECT_TRUE(screen->hasActiveStory());
    kv::profile::StoryViewer* viewer = screen->openStories();
    ASSERT_TRUE(waitUntil([&] { return !viewer->loading(); }));
    EXPECT_EQ(viewer->ownerBar(), nullptr);
    EXPECT_EQ(traffic().requests().last().path, "/stories/profile-no-bio?viewerName=Rana");
    for (const auto& s : profiles().content().stories())
        if (s.id == story) {
            // The request carries the name Rana, but the server must record the signed-in user's
            // id, once.
            EXPECT_EQ(s.viewers, QStringList{me});
        }
}

TEST_F(ProfilePageTest, TheOwnerSeesViewersAndDeletesAfterAsking)
{
    open(me, true);
    kv::profile::StoryViewer* viewer = screen->openStories();
    ASSERT_TRUE(waitUntil([&] { return !viewer->loading(); }));
    await(viewer->showViewers());
    auto* sheet = shown<QWidget>("storyViewersSheet");
    ASSERT_NE(sheet, nullptr);
    // The number in the title must agree with the lines listed below it.
    EXPECT_EQ(sheet->findChild<QLabel*>("viewersTitle")->text(), "👁️ Viewers (2)");
    QStringList lines;
    for (auto* l : sheet->findChildren<QLabel*>("viewerLine"))
        lines.append(l->text());
    EXPECT_EQ(lines, (QStringList{"👤 Quiet Qais", "👤 Lapsed Layla"}));
    // The viewer may already be deleted when the wait looks at it. QPointer turns null in that
    // case, so both outcomes count as closed.
    QPointer<kv::profile::StoryViewer> alive(viewer);
    kv::core::spawn(viewer->deleteCurrent());
    ASSERT_TRUE(answerConfirm("confirm"));
    ASSERT_TRUE(waitUntil([&] { return !alive || alive->closed(); }));
    // One of three stories is gone. The viewer closes after a delete even though two are left.
    EXPECT_EQ(profiles().content().stories().size(), 2);
}

// The viewer has to stay open on a refused delete, since the story still exists.
TEST_F(ProfilePageTest, AFailedStoryDeleteSaysSoAndStays)
{
    open(me, true);
    kv::profile::StoryViewer* viewer = screen->openStories();
    ASSERT_TRUE(waitUntil([&] { return !viewer->loading(); }));
    traffic().setStatus("deleteStory", 500);
    kv::core::spawn(viewer->deleteCurrent());
    ASSERT_TRUE(answerConfirm("confirm"));
    ASSERT_TRUE(waitUntil([&] { return snackText() == "Action failed: switched"; }));
    EXPECT_FALSE(viewer->closed());
}

struct Publish {
    const char* name;
    int status;  // 0: the stand-in's own answer
    // Body sent with a forced status, unparsed, so it can be something the client does not expect.
    // Unused when status is 0.
    const char* raw;
    const char* key;     // the note's text; "" : the sheet closes
    const char* reason;  // added after ": " when set
};

void PrintTo(const Publish& p, std::ostream* os) { *os << p.name; }

class StoryPublishTable : public ProfilePageTest, public ::testing::WithParamInterface<Publish> {};

// Publishes the same text against different answers. On success the dialog's coroutine ends with
// true; on a failure it keeps running, and the sheet keeps its text and can be used again.
TEST_P(StoryPublishTable, ClosesOnlyOnSuccess)
{
    open(me, true);
    if (GetParam().status)
        traffic().setRawAnswer("createStory", GetParam().status, GetParam().raw);
    // The answer outlives the test body: the sheet may end with the window, after it.
    auto answered = std::make_shared<bool>(false);
    auto result = std::make_shared<bool>(false);
    // The lambda has parameters and no captures on purpose: parameters are copied into the
    // coroutine's frame, while captures live in the lambda object, which is gone after this
    // statement though the coroutine goes on.
    kv::core::spawn([](std::shared_ptr<bool> answered, std::shared_ptr<bool> result,
                       kv::profile::ProfileContext context, QWidget* w) -> QCoro::Task<> {
        *result = co_await kv::profile::showAddStoryDialog(w, context, [](QWidget*) { return QString(); });
        *answered = true;
    }(answered, result, screen->context(), &window));
    auto* dialog = shown<kv::profile::AddStoryDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->textField()->setPlainText("  Tonight at nine  ");
    QTest::mouseClick(dialog->publishButton(), Qt::LeftButton);
    const kv::core::Translator t(kv::core::AppLang::en);
    // The reason is appended if it is not empty: "too_large" gives the translated text, then ":
    // too_large", while the "Exists" row gives the translated text alone.
    const QString note = t.tr(GetParam().key) + (*GetParam().reason ? QString(": ") + GetParam().reason : QString());
    // An empty key marks the row that succeeds, where there is no note to wait for.
    if (!*GetParam().key) {
        ASSERT_TRUE(waitUntil([&] { return *answered; }));
        EXPECT_TRUE(*result);
        return;
    }
    ASSERT_TRUE(waitUntil([&] { return snackText() == note; })) << snackText().toStdString();
    // Still false, because the dialog's coroutine finishes when the sheet closes.
    EXPECT_FALSE(*answered);
    EXPECT_EQ(shown<kv::profile::AddStoryDialog>(), dialog);
    // Trimming belongs to the request; the field keeps the text just as it was typed.
    EXPECT_EQ(dialog->textField()->toPlainText(), "  Tonight at nine  ");
    EXPECT_FALSE(dialog->busy());
    EXPECT_TRUE(dialog->publishButton()->isEnabled());
}

// A 200 with an array still fails, because success needs an object in the body. A 404 whose body
// is a bare JSON string gives no reason to read, so the note is built from the status as
// "http_404".
INSTANTIATE_TEST_SUITE_P(
    Answers, StoryPublishTable,
    ::testing::Values(Publish{"Published", 0, "", "", ""},
                      Publish{"Exists", 409, R"({"ok":false,"reason":"story_exists"})", "story_exists_msg", ""},
                      Publish{"TooLarge", 413, "{}", "story_publish_failed", "too_large"},
                      Publish{"ServerError", 502, "{}", "story_publish_failed", "server_error"},
                      Publish{"BadResponse", 200, "[]", "story_publish_failed", "bad_response"},
                      Publish{"NotFoundNotAnObject", 404, "\"x\"", "story_publish_failed", "http_404"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfilePageTest, BlankStoriesSendNothingAndAPictureGoesAsPng)
{
    open(me, true);
    kv::core::spawn(screen->addStory());
    auto* dialog = shown<kv::profile::AddStoryDialog>();
    ASSERT_NE(dialog, nullptr);
    // Clears what the page load sent, so that first() further down is the publish request itself.
    traffic().clearRequests();
    dialog->textField()->setPlainText("   ");
    QTest::mouseClick(dialog->publishButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(traffic().requests().isEmpty());
    // An upper-case extension must still be sent as PNG. On a file system that ignores case both
    // names mean the same file, and the test works there too.
    chosenFile = dir.filePath("PICK.PNG");
    QFile::copy(picturePath, chosenFile);
    QTest::mouseClick(dialog->imageButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog->preview()->isVisible());
    QTest::mouseClick(dialog->publishButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return shown<kv::profile::AddStoryDialog>() == nullptr; }));
    EXPECT_TRUE(traffic().requests().first().body.startsWith(R"({"media":"data:image/png;base64,)"));
    // The three blanks typed earlier are still in the field and are trimmed to an empty text,
    // which is allowed once a picture is attached.
    EXPECT_TRUE(traffic().requests().first().body.endsWith(R"(","text":""})"));
    // The page loads again after a publish.
    ASSERT_TRUE(waitUntil([&] { return requestsOf("GET", "/profiles/") >= 1; }));
}

}  // namespace
