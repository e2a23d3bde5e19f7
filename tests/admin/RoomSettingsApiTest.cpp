#include "support/ApiFixture.h"
#include "support/TestWait.h"

#include "RoomAdmin.h"
#include "RoomEntryEndpoints.h"
#include "admin/CameraAccessDialog.h"
#include "admin/RoomSettingsApi.h"
#include "core/api/ApiError.h"
#include "core/ui/MessageDialog.h"
#include "core/ui/Snackbar.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

using kv::admin::CameraAccessDialog;
using kv::admin::RoomSettingsApi;
using kv::core::ApiClient;
using kv::standin::RoomAdmin;
using kv::standin::RoomGrant;
using kv::test::await;
using kv::test::waitUntil;

class RoomSettingsApiTest : public kv::test::ApiFixture {
protected:
    // The order matters: the base sets up what signIn uses, and the session whose user id is kept
    // in me exists only after signing in.
    void SetUp() override
    {
        ApiFixture::SetUp();
        signIn();
        me = auth->currentSession()->user.id;
    }
    RoomAdmin& admin() { return RoomAdmin::of(standIn()); }
    // Makes me a member of the room with this role and these keys, as an entry would.
    void enterAs(const QString& role, const QStringList& permissions, const QString& room = QStringLiteral("1001"))
    {
        RoomGrant g;
        g.member.identity = me;
        g.member.name = QStringLiteral("Me");
        g.member.room = room;
        g.member.role = role;
        g.permissions = QJsonArray::fromStringList(permissions);
        admin().recordMember(room, g);
    }
    QString cameraLevel(const QString& room = QStringLiteral("1001"))
    {
        return admin().settings(room).value("accessCamera").toString(QStringLiteral("everyone"));
    }

    QString me;
};

// One row of the rights table: who calls which endpoint, and whether the save must go through. The
// name becomes part of the test name, so it has to be unique and made of letters and digits.
struct EndpointCase {
    const char* name;
    const char* role;
    QStringList permissions;
    const char* call;  // "cam", "pm" or "mic"
    bool allowed;
};

class RoleByEndpoint : public RoomSettingsApiTest, public ::testing::WithParamInterface<EndpointCase> {};

// Saves "none" with the given role and keys, then checks the answer and the store together. A
// refusal is an ordinary answer with ok false and a reason, not an exception.
TEST_P(RoleByEndpoint, TheStandInDecidesFromTheRecordedRights)
{
    const EndpointCase& c = GetParam();
    enterAs(QString::fromLatin1(c.role), c.permissions);
    RoomSettingsApi api(client());
    const QString call = QString::fromLatin1(c.call);
    // Whatever is neither "cam" nor "pm" ends up at the microphone call, so a misspelt call in the
    // table would silently test that one.
    const QJsonObject a = await(call == "cam" ? api.setCameraAccess("1001", "none")
                                : call == "pm" ? api.setPrivateAccess("1001", "none")
                                               : api.setMicAccess("1001", "none"));
    const char* key = call == "cam" ? "accessCamera" : call == "pm" ? "accessPrivate" : "accessMic";
    if (c.allowed) {
        EXPECT_EQ(a.value("ok"), QJsonValue(true));
        EXPECT_EQ(a.value("value"), "none");
        EXPECT_EQ(admin().settings("1001").value(key), "none");
    } else {
        EXPECT_EQ(a.value("ok"), QJsonValue(false));
        EXPECT_EQ(a.value("reason"), "no_permission");
        // A refused save leaves the key absent or at its old level. An absent key reads as an
        // undefined value, which also differs from "none".
        EXPECT_NE(admin().settings("1001").value(key), "none");
    }
}

// The master and orange rows carry no keys, so there the role alone has to be enough. For the
// other roles the key decides: room.access_control opens camera and private but not the
// microphone, room.mic_times opens the microphone but not the camera, and room.backup does not
// open the camera.
INSTANTIATE_TEST_SUITE_P(
    Rights, RoleByEndpoint,
    ::testing::Values(EndpointCase{"guestCam", "guest", {}, "cam", false},
                      EndpointCase{"guestMic", "guest", {}, "mic", false},
                      EndpointCase{"masterCam", "master", {}, "cam", true},
                      EndpointCase{"orangePm", "orange", {}, "pm", true},
                      EndpointCase{"accessControlCam", "gatekeeper", {"room.access_control"}, "cam", true},
                      EndpointCase{"accessControlPm", "gatekeeper", {"room.access_control"}, "pm", true},
                      EndpointCase{"accessControlMic", "gatekeeper", {"room.access_control"}, "mic", false},
                      EndpointCase{"micTimesMic", "timer", {"room.mic_times"}, "mic", true},
                      EndpointCase{"micTimesCam", "timer", {"room.mic_times"}, "cam", false},
                      EndpointCase{"backupOnlyCam", "archivist", {"room.backup"}, "cam", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The two refusals arrive differently. A signed-in user who is not a member gets an answer with a
// reason, while a call without a token raises an exception.
TEST_F(RoomSettingsApiTest, ANonMemberAndACallWithoutTokenAreRefused)
{
    // Not in the room: no rights at all.
    EXPECT_EQ(await(RoomSettingsApi(client()).setCameraAccess("1001", "none")).value("reason"), "no_permission");
    // This client gets no session source as its first argument, so it has no token to send, though
    // it talks to the same server.
    ApiClient anonymous(nullptr, nullptr, ApiClient::Options{baseUrl()});
    EXPECT_EQ(thrown(RoomSettingsApi(anonymous).setCameraAccess("1001", "none")), "Exception: unauthorized");
    EXPECT_EQ(cameraLevel(), "everyone");
}

TEST_F(RoomSettingsApiTest, AnUnknownLevelIsRefused)
{
    // As master the rights check passes, so the refusal can only come from the value itself.
    enterAs("master", {});
    EXPECT_EQ(await(RoomSettingsApi(client()).setCameraAccess("1001", "sometimes")).value("reason"), "invalid_value");
    EXPECT_EQ(cameraLevel(), "everyone");
}

// Room ids may hold characters that mean something in a URL. Unencoded, "?" would start a query,
// "#" would cut off the rest, and "/../" could lead to another path.
TEST_F(RoomSettingsApiTest, TheRequestCarriesTheValueAndTheEncodedRoomId)
{
    // The member has to be recorded under the exact decoded id, or the save would be refused for
    // lack of rights.
    enterAs("master", {}, QStringLiteral("10 01?x=1#frag"));
    enterAs("master", {}, QStringLiteral("1001/../../x"));
    (void)await(RoomSettingsApi(client()).setCameraAccess("10 01?x=1#frag", "none"));
    (void)await(RoomSettingsApi(client()).setPrivateAccess("1001/../../x", "moderators"));
    // Has to stop the test on failure, because the entries at 0 and 1 are read next.
    ASSERT_EQ(admin().requests().size(), 2);
    const auto& first = admin().requests().at(0);
    EXPECT_EQ(first.route, "camera-access");
    // target is the id as it travelled, roomId the id after decoding. The space becomes %20, "?"
    // %3F, "=" %3D and "#" %23, and decoding gives back the id passed in.
    EXPECT_EQ(first.target, "10%2001%3Fx%3D1%23frag");
    EXPECT_EQ(first.roomId, "10 01?x=1#frag");
    // The body holds nothing but the value. The user still comes out as me, so the identity does
    // not travel in the body.
    EXPECT_EQ(first.bodyKeys, QList<QString>{"value"});
    EXPECT_EQ(first.userId, me);
    const auto& second = admin().requests().at(1);
    EXPECT_EQ(second.route, "private-access");
    EXPECT_EQ(second.target, "1001%2F..%2F..%2Fx");
    EXPECT_EQ(second.roomId, "1001/../../x");
    EXPECT_EQ(admin().settings("1001/../../x").value("accessPrivate"), "moderators");
    // The dots must not be resolved on the way: the level belongs to the room with the long id,
    // and room 1001 stays untouched.
    EXPECT_FALSE(admin().settings("1001").contains("accessPrivate"));
}

// Rights are looked up at each save and not remembered from the last one. The first save stores
// "moderators", and after the demotion that level has to survive the refused "none".
TEST_F(RoomSettingsApiTest, ADemotedMemberIsRefusedOnItsNextSave)
{
    enterAs("gatekeeper", {"room.access_control"});
    EXPECT_EQ(await(RoomSettingsApi(client()).setCameraAccess("1001", "moderators")).value("ok"), QJsonValue(true));
    admin().setMemberRole("1001", me, "guest", {}, std::nullopt);
    EXPECT_EQ(await(RoomSettingsApi(client()).setCameraAccess("1001", "none")).value("reason"), "no_permission");
    EXPECT_EQ(cameraLevel(), "moderators");
}

// The text raised is chosen in order: the body's reason, then its error, then a tag with the
// status. So "{}" gives "cam-access 500", a lone error gives "db_down", and a body with both gives
// the reason "nope".
TEST_F(RoomSettingsApiTest, AStatusOtherThan200RaisesTheServersReasonOrTheTag)
{
    // The raw answer takes the place of the rights decision, so no member needs to be entered
    // here.
    admin().setRawAnswer("camera-access", 500, "{}");
    EXPECT_EQ(thrown(RoomSettingsApi(client()).setCameraAccess("1001", "none")), "Exception: cam-access 500");
    admin().setRawAnswer("camera-access", 500, R"({"error":"db_down"})");
    EXPECT_EQ(thrown(RoomSettingsApi(client()).setCameraAccess("1001", "none")), "Exception: db_down");
    admin().setRawAnswer("camera-access", 403, R"({"reason":"nope","error":"x"})");
    EXPECT_EQ(thrown(RoomSettingsApi(client()).setCameraAccess("1001", "none")), "Exception: nope");
}

// ---- the save sequence, driven through the camera page ----

struct SaveCase {
    const char* name;
    int status;        // 0: the stand-in's own answer; -1: a closed port
    const char* body;  // the raw answer
    // Leaves the page after the request has arrived but before its answer is let go.
    bool closeWhileHeld;
    // Whether the page must end with the saved level. It stays false for closedWhileHeld, although
    // the server does store the level there.
    bool saved;
    const char* dialog;  // the message shown, "" for none
};

// Each row takes one of three ways through the test: left while the answer is held, saved, or
// failed with a message.
class SaveSequence : public RoomSettingsApiTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveSequence, ThePageShowsTheOutcomeAndEndsOnlyOnSuccess)
{
    const SaveCase& c = GetParam();
    enterAs("master", {});
    // Declared before the window, so it is destroyed after it. The page is handed the client by
    // reference and must not outlive it.
    std::unique_ptr<ApiClient> closed;
    ApiClient* api = &client();
    if (c.status == -1) {
        // Listening on a port chosen by the system and closing it again gives a port that was free
        // a moment ago, so connecting to it should fail.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        closed = std::make_unique<ApiClient>(auth.get(), nullptr,
                                             ApiClient::Options{QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port))});
        api = closed.get();
    } else if (c.status > 0) {
        admin().setRawAnswer("camera-access", c.status, c.body);
    }
    QWidget window;
    window.resize(800, 600);
    window.show();
    auto* page = new CameraAccessDialog(window, *api, "1001", "moderators", kv::core::AppLang::en);
    page->show();
    // Row 1 stands for "moderators", the level the page was opened with. The save therefore sends
    // that level without a row being clicked.
    EXPECT_TRUE(page->row(1)->isChecked());
    // The outer optional says whether result() has finished, the inner one whether it brought a
    // saved value. Testing only the outer one would take a page that was left for a successful
    // save.
    std::optional<std::optional<QVariant>> result;
    // The page and the target are parameters, not captures. A coroutine keeps its parameters in
    // its own frame, while captures live in the lambda object, a temporary that is gone once this
    // statement ends.
    kv::core::spawn([](CameraAccessDialog* p, std::optional<std::optional<QVariant>>& out) -> QCoro::Task<> {
        out = co_await p->result();
    }(page, result));
    // Becomes null if the page is deleted, so the failure path can check that the page still
    // exists before using it.
    QPointer<CameraAccessDialog> guard(page);
    if (c.closeWhileHeld)
        admin().setHeld(true);
    // Holding has to be switched on before this click, or the answer could arrive before the page
    // is left.
    page->saveButton()->click();
    // The button is disabled as soon as the save starts, which keeps a second click from sending
    // another request.
    EXPECT_FALSE(page->saveButton()->isEnabled());
    if (c.closeWhileHeld) {
        // Waits until the server has the request, so that leaving falls between request and
        // answer.
        ASSERT_TRUE(waitUntil([&] { return admin().requests().size() == 1; }));
        page->leave();
        admin().setHeld(false);
        ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
        EXPECT_FALSE(*result);
        // The server stored it; the page, being gone, changes nothing and says nothing.
        EXPECT_EQ(cameraLevel(), "moderators");
        // Gives the released answer several turns of the event loop to arrive. Checking at once
        // would pass even if a late answer still opened a dialog or a snackbar.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(kv::core::Snackbar::shownOver(window), nullptr);
        EXPECT_TRUE(window.findChildren<kv::core::MessageDialog*>().isEmpty());
        return;
    }
    if (c.saved) {
        // The streamed lambda runs only when the wait fails. It then prints the message of the
        // dialog that appeared instead, which tells why the save did not go through.
        ASSERT_TRUE(waitUntil([&] { return result.has_value(); })) << [&] {
            const auto d = window.findChildren<kv::core::MessageDialog*>();
            return d.isEmpty() ? std::string("no dialog") : d.first()->message().toStdString();
        }();
        ASSERT_TRUE(*result);
        EXPECT_EQ((*result)->toString(), "moderators");
        auto* snack = kv::core::Snackbar::shownOver(window);
        ASSERT_NE(snack, nullptr);
        EXPECT_EQ(snack->text(), "Saved ✓");
        EXPECT_EQ(snack->durationMs(), 4000);
        EXPECT_EQ(cameraLevel(), "moderators");
        return;
    }
    ASSERT_TRUE(waitUntil([&] { return !window.findChildren<kv::core::MessageDialog*>().isEmpty(); }));
    const QString shown = window.findChildren<kv::core::MessageDialog*>().first()->message();
    // An empty text in the table, as for notJson and closedPort, only asks for some message,
    // because its wording is not fixed here.
    if (*c.dialog)
        EXPECT_EQ(shown, QString::fromUtf8(c.dialog));
    else
        EXPECT_FALSE(shown.isEmpty());
    ASSERT_TRUE(guard);
    // After a failure the page stays open with its choice kept and the button enabled again, so
    // the user can retry.
    EXPECT_FALSE(page->ended());
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(page->saveButton()->isEnabled());
    EXPECT_TRUE(page->row(1)->isChecked());
    EXPECT_FALSE(result.has_value());
    // Ends the page so that the waiting coroutine finishes while result, which it writes to by
    // reference, still exists.
    page->leave();
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
}

// Only a JSON true in ok counts as saved: the text "true", a missing ok and false all fail.
// Without a reason the message ends after the colon, as in "Action failed: ".
INSTANTIATE_TEST_SUITE_P(
    Answers, SaveSequence,
    ::testing::Values(SaveCase{"okTrue", 0, "", false, true, ""},
                      SaveCase{"okFalseWithReason", 200, R"({"ok":false,"reason":"no_permission"})", false, false,
                               "Action failed: no_permission"},
                      SaveCase{"okFalseWithoutReason", 200, R"({"ok":false})", false, false, "Action failed: "},
                      SaveCase{"emptyObject", 200, "{}", false, false, "Action failed: "},
                      SaveCase{"okAsText", 200, R"({"ok":"true"})", false, false, "Action failed: "},
                      SaveCase{"status500Empty", 500, "{}", false, false, "Exception: cam-access 500"},
                      SaveCase{"status500Error", 500, R"({"error":"db_down"})", false, false, "Exception: db_down"},
                      SaveCase{"notJson", 200, "<html>", false, false, ""},
                      SaveCase{"closedPort", -1, "", false, false, ""},
                      SaveCase{"closedWhileHeld", 0, "", true, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The page does not replace a level it does not know. With "sometimes" no row is marked, yet the
// value is kept and sent, and the server refuses it as invalid_value.
TEST_F(RoomSettingsApiTest, ALevelOutsideTheThreeMarksNoRowAndIsSentUnchanged)
{
    enterAs("master", {});
    QWidget window;
    window.resize(800, 600);
    auto* page = new CameraAccessDialog(window, client(), "1001", "sometimes", kv::core::AppLang::en);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(page->row(i)->isChecked());
    EXPECT_EQ(page->row(2)->text(), "No one");
    page->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return admin().requests().size() == 1; }));
    EXPECT_EQ(admin().requests().first().body.value("value"), "sometimes");
    ASSERT_TRUE(waitUntil([&] { return !window.findChildren<kv::core::MessageDialog*>().isEmpty(); }));
    EXPECT_EQ(window.findChildren<kv::core::MessageDialog*>().first()->message(), "Action failed: invalid_value");
    // A click replaces the unknown level, so the page can still be used to put it right.
    page->row(2)->click();
    EXPECT_EQ(page->selected(), "none");
}

}  // namespace
