#pragma once

#include "AuthEndpoints.h"
#include "BuildConfig.h"
#include "GameEndpoints.h"
#include "GameServer.h"
#include "SignalServer.h"
#include "StandIn.h"
#include "core/api/ApiClient.h"
#include "core/backend/AuthClient.h"
#include "core/nav/Router.h"
#include "games/GameClient.h"
#include "games/GamePages.h"
#include "games/GameRoomHost.h"
#include "games/GameSession.h"
#include "games/RoomGames.h"
#include "support/FakeScheduler.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWebSocket>

#include <memory>
#include <vector>

namespace kv::test {

// A room page as the games see it: the host interface, with what it showed.
class TestRoomHost final : public games::GameRoomHost {
public:
    explicit TestRoomHost(QString roomId, bool canStart) : m_roomId(std::move(roomId)), m_canStart(canStart) {}
    [[nodiscard]] QString gameRoomId() const override { return m_roomId; }
    [[nodiscard]] bool canStartGames() const override { return m_canStart; }
    [[nodiscard]] std::optional<QString> avatarOf(const QString& uid) const override
    {
        return QStringLiteral("http://127.0.0.1/avatars/") + uid;
    }
    void showGameSnack(const QString& text, std::chrono::milliseconds duration) override
    {
        snacks.append(text);
        durations.push_back(duration);
    }
    QStringList snacks;
    // Grows together with snacks: the duration at an index belongs to the text at the same index.
    std::vector<std::chrono::milliseconds> durations;

private:
    QString m_roomId;
    bool m_canStart;
};

// One member of a room: their own backend session and API client, their entry, and their
// signal connection that puts them in the room.
struct RoomMember {
    std::unique_ptr<core::backend::AuthClient> auth;
    // Built on a raw pointer to auth. Fields are destroyed in reverse order, so the client goes
    // before the session it uses.
    std::unique_ptr<core::ApiClient> api;
    // Stays null when enter() is called with inRoom false.
    std::unique_ptr<QWebSocket> signal;
    QString uid;
};

// The stand-in, the app's router over a window, one game session, and room members.
class GameRoomFixture : public StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        window = std::make_unique<QWidget>();
        // The window owns the layout and the stack as their Qt parent, so stack is a plain pointer
        // that is good until window.reset().
        auto* layout = new QVBoxLayout(window.get());
        stack = new QStackedWidget(window.get());
        layout->addWidget(stack);
        router = std::make_unique<core::Router>(*stack);
        // A bare widget is enough: it is the page that roomGames() and the tests fetch with
        // topPage() and put their own widgets on.
        router->addRoute(QStringLiteral("/room"), [](const core::RouteMatch&) { return new QWidget(); });
        router->go(QStringLiteral("/room"));
        window->resize(400, 700);
        // A Qt child counts as visible when its ancestors are shown too, so visibility checks on a
        // bubble or banner depend on this call.
        window->show();
        session = std::make_unique<games::GameSession>(sessionScheduler);
    }
    void TearDown() override
    {
        // Rooms go first, since they were given references to hosts, the session, the router and
        // members' API clients. The router works on the stack, so it goes before the window that
        // owns it. Members leave before the base fixture is torn down.
        rooms.clear();
        hosts.clear();
        session.reset();
        router.reset();
        window.reset();
        members.clear();
        StandInFixture::TearDown();
    }

    standin::GameServer& gameServer() { return standIn().gameServer(); }
    standin::GameEndpoints& door() { return standin::GameEndpoints::of(standIn()); }

    // Signs a member in and enters the room: a master or moderator login when a password is
    // given, else as a guest; with inRoom, joins the signal server too.
    RoomMember& enter(const QString& name, const QString& password = {}, const char* login = "master",
                      const QString& roomId = QStringLiteral("1001"), bool inRoom = true)
    {
        auto m = std::make_unique<RoomMember>();
        m->auth = std::make_unique<core::backend::AuthClient>(core::backend::BackendOptions{
            baseUrl(), QString::fromUtf8(build::kDevAnonKey), core::backend::AuthFlow::pkce, nullptr});
        m->api = std::make_unique<core::ApiClient>(m->auth.get(), nullptr, core::ApiClient::Options{baseUrl()});
        (void)await(m->auth->signInAnonymously());
        // The uid comes from the session, so the sign-in above has to finish first.
        m->uid = m->auth->currentSession()->user.id;
        nlohmann::ordered_json body{{"name", name.toStdString()},
                                    {"deviceId", "device-1"},
                                    {"fingerprint", {{"machineId", "m1"}}}};
        QUrl url;
        // Without a password the room id travels in the body, to livekit/token. With one it is
        // part of the path: the defaults give the parts rooms, 1001, master, login.
        if (password.isEmpty()) {
            body["roomId"] = roomId.toStdString();
            url = m->api->url({u"livekit", u"token"});
        } else {
            body["password"] = password.toStdString();
            url = m->api->url({u"rooms", roomId, QString::fromLatin1(login), u"login"});
        }
        core::ApiClient::Call call{core::ApiClient::Verb::post, url, true, core::ApiClient::jsonBody(body),
                                   QStringLiteral("entry")};
        // An answer that is no JSON object turns into an empty one, and the token read from it
        // below is then empty.
        const QJsonObject answer = await(m->api->strict(std::move(call))).toObject();
        if (inRoom) {
            m->signal = std::make_unique<QWebSocket>();
            QUrl rtc = standIn().sfuUrl();
            rtc.setPath(QStringLiteral("/rtc"));
            rtc.setQuery(QStringLiteral("access_token=") + answer.value(QLatin1String("token")).toString());
            m->signal->open(rtc);
            const QString uid = m->uid;
            const QString room = roomId;
            EXPECT_TRUE(waitUntil([&] { return standIn().signalServer().participants(room).contains(uid); }));
        }
        members.push_back(std::move(m));
        // The reference points at the heap object, not at the vector's slot, so it survives later
        // enter() calls that make the vector grow.
        return *members.back();
    }

    // The room page's games for a member.
    games::RoomGames& roomGames(RoomMember& m, bool canStart, const QString& roomId = QStringLiteral("1001"))
    {
        // The host has to exist first, because RoomGames receives a reference to it. Hosts are
        // kept in call order, which is the index host() takes.
        hosts.push_back(std::make_unique<TestRoomHost>(roomId, canStart));
        QWidget* screen = router->topPage();
        auto games = std::make_unique<games::RoomGames>(
            *hosts.back(), screen, games::RoomGames::Services{*m.api, *session, pages, *router, clientScheduler});
        rooms.push_back(std::move(games));
        return *rooms.back();
    }
    TestRoomHost& host(std::size_t i = 0) { return *hosts.at(i); }

    std::unique_ptr<QWidget> window;
    QStackedWidget* stack = nullptr;
    std::unique_ptr<core::Router> router;
    // Separate from clientScheduler, so a test can look at and fire the session's own timers
    // without touching those of the clients.
    FakeScheduler sessionScheduler;
    FakeScheduler clientScheduler;
    std::unique_ptr<games::GameSession> session;
    games::GamePages pages;
    std::vector<std::unique_ptr<RoomMember>> members;
    std::vector<std::unique_ptr<TestRoomHost>> hosts;
    std::vector<std::unique_ptr<games::RoomGames>> rooms;
};

}  // namespace kv::test
