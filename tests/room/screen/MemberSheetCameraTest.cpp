// The member sheet's camera row, over two real sessions on in-memory rooms: offered for a camera
// I do not watch, it asks to watch, shows the wait while the request is open and goes once I watch.
#include "room/session/CamFixture.h"

#include "admin/MemberActionHost.h"
#include "admin/UserActionSheet.h"
#include "core/api/ApiClient.h"
#include "core/async/Spawn.h"
#include "core/i18n/Translator.h"
#include "core/records/RoomAccess.h"
#include "room/CameraBroadcast.h"
#include "room/screen/MemberSheetInputsOf.h"
#include "room/screen/ParticipantTile.h"
#include "room/sfu/Track.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using kv::admin::MemberItem;
using kv::admin::UserActionSheet;
using kv::core::AppLang;
using kv::core::Translator;
using kv::room::CamAccessMode;
using kv::room::CamOpenResult;
using kv::room::ParticipantTile;
using kv::room::RoomSessionController;
using kv::room::WatchReqState;
using kv::test::waitUntil;

// The sheet's side of a room member's client, over its own session; no server calls here.
class SessionSheetHost final : public kv::admin::MemberActionHost {
public:
    // Keeps references, so the window and the session must outlive the host.
    SessionSheetHost(QWidget& window, RoomSessionController& session) : m_window(window), m_session(session) {}
    // The session serves as the QObject behind the host, so the host itself needs no QObject base.
    QObject* hostObject() override { return &m_session; }
    QWidget* hostWindow() const override { return &m_window; }
    bool hostShown() const override { return true; }
    Translator hostTranslator() const override { return Translator(AppLang::en); }
    AppLang hostLanguage() const override { return AppLang::en; }
    kv::core::ApiClient& hostApi() override { return m_api; }
    QString hostRoomId() const override { return QStringLiteral("room-1"); }
    const kv::core::RoomAccess& hostAccess() const override { return m_access; }
    QCoro::Task<> runAction(Action) override { co_return; }
    void openMemberProfile(const QString&, bool) override {}
    // Recorded as uid and name joined by a colon, for example a:Amal, so one string list shows who
    // was mentioned and how often.
    void mentionMember(const QString& uid, const QString& name) override { mentioned << uid + ":" + name; }
    void openPrivateChatWith(const QString&, const QString&) override {}
    // requestWatch gives a coroutine task while this override returns nothing, so the task is
    // spawned to run by itself; the tests then wait for the request state.
    void watchCamera(const QString& uid) override { kv::core::spawn(m_session.camera().requestWatch(uid)); }
    // Goes straight to the session, which lets the test read the result back with isIgnored().
    void setMemberIgnored(const QString& uid, bool ignored) override { m_session.setIgnored(uid, ignored); }
    bool featureBlocked(const QString& uid, const QString& f) const override { return m_session.isFeatureBlocked(uid, f); }
    void redrawRoom() override {}

    QStringList mentioned;

private:
    QWidget& m_window;
    RoomSessionController& m_session;
    kv::core::ApiClient m_api;
    kv::core::RoomAccess m_access;
};

// The fixture's own session is A's side, the one who broadcasts; the second session is B's. Sheets
// open on B's side through a SessionSheetHost and take their inputs from B's session, so a change
// in that session is checked by opening a new sheet.
class MemberSheetCamera : public kv::test::CamFixture {
protected:
    void SetUp() override
    {
        CamFixture::SetUp();
        window.resize(800, 600);
        window.show();
    }
    // B's sheet of A, as B's page opens it.
    UserActionSheet* openOnA(SessionSheetHost& host, RoomSessionController& b)
    {
        ParticipantTile tile;
        tile.identity = QStringLiteral("a");
        tile.name = QStringLiteral("Amal");
        return UserActionSheet::open(host, kv::room::memberSheetInputsOf(b, tile));
    }
    QWidget window;
    // The bare title. A row's text() may carry a second line, so the tests compare either
    // rowTitles() with this or the full text().
    const QString watch = Translator(AppLang::en).tr("cam_watch");
};

TEST_F(MemberSheetCamera, AMemberWhoseCameraIsOffHasNoWatchRow)
{
    connectAs("a", "Amal");
    auto& b = otherSession("b", "Badr");
    // B must know A first, or the missing row would prove nothing about the camera.
    ASSERT_TRUE(waitUntil([&] { return b.room()->remoteParticipant("a") != nullptr; }));
    SessionSheetHost host(window, b);
    UserActionSheet* sheet = openOnA(host, b);
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->rowTitles().contains(watch));
    EXPECT_TRUE(sheet->rowTitles().contains(Translator(AppLang::en).tr("mention_user")));
}

TEST_F(MemberSheetCamera, WatchAsksForARequestModeCameraAndShowsTheWait)
{
    connectAs("a", "Amal");
    auto& b = otherSession("b", "Badr");
    ASSERT_EQ(start(*session, true, 0, false, CamAccessMode::request), CamOpenResult::ok);
    ASSERT_TRUE(waitUntil([&] { return b.camera().isBroadcasting("a"); }));
    SessionSheetHost host(window, b);

    UserActionSheet* sheet = openOnA(host, b);
    ASSERT_NE(sheet->row(MemberItem::camWatch), nullptr);
    EXPECT_EQ(sheet->row(MemberItem::camWatch)->text(), watch) << "no wait yet";
    QTest::mouseClick(sheet->row(MemberItem::camWatch), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return b.camera().requestStateOf("a") == WatchReqState::pending; }));
    ASSERT_TRUE(waitUntil([&] { return session->camera().pendingRequestsCopy().size() == 1; }));
    EXPECT_EQ(session->camera().pendingRequestsCopy().first().uid, "b");
    // Runs the pending deleteLater calls, which would otherwise wait for an event loop, so a sheet
    // that closed that way is gone before the next one opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Opened again while A has not answered: the row stays, with the wait under it.
    UserActionSheet* again = openOnA(host, b);
    ASSERT_NE(again, nullptr);
    // Title, newline, hint: the wait is a second line of the same button, so the row keeps its
    // title.
    EXPECT_EQ(again->row(MemberItem::camWatch)->text(), watch + "\n" + Translator(AppLang::en).tr("cam_req_pending"));
    again->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Approved: watching, and the row is gone.
    kv::test::await(session->camera().approveWatch("b"));
    // A's approval and B's state are separate, so the sheet is opened only when B's session says
    // it is watching.
    ASSERT_TRUE(waitUntil([&] { return b.camera().isWatching("a"); }));
    UserActionSheet* last = openOnA(host, b);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->row(MemberItem::camWatch), nullptr);
}

TEST_F(MemberSheetCamera, MentionTwiceAndIgnoreGoThroughThePage)
{
    connectAs("a", "Amal");
    auto& b = otherSession("b", "Badr");
    ASSERT_TRUE(waitUntil([&] { return b.room()->remoteParticipant("a") != nullptr; }));
    SessionSheetHost host(window, b);
    // activate() triggers the row by its item id, with no mouse event.
    openOnA(host, b)->activate(MemberItem::mention);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Comparing the whole list also rules out a second mention from the one activation.
    EXPECT_EQ(host.mentioned, QStringList{"a:Amal"});
    openOnA(host, b)->activate(MemberItem::ignore);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(b.isIgnored("a"));
    // The new sheet reflects the ignored state: unignore takes the place of ignore, and the two do
    // not appear together.
    UserActionSheet* sheet = openOnA(host, b);
    EXPECT_NE(sheet->row(MemberItem::unignore), nullptr);
    EXPECT_EQ(sheet->row(MemberItem::ignore), nullptr);
}

}  // namespace
