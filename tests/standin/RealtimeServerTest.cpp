// The realtime endpoint on a raw WebSocket, as the backend's own client libraries use it.
#include "RealtimeServer.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <QWebSocket>

#include <gtest/gtest.h>

namespace kv::test {

namespace {
// The same value goes into the connection URL and is the token expected for a join that brings
// none.
const QString kKey = QStringLiteral("anon-key-of-the-test");
const QString kTopic = QStringLiteral("realtime:public:royal_frames");

class RealtimeServerTest : public StandInFixture, public ::testing::WithParamInterface<bool> {
protected:
    // Opens one raw socket per test and returns only once it is connected, so a test body can send
    // at once. A failed wait is a fatal failure, and GoogleTest then skips the body.
    void SetUp() override
    {
        StandInFixture::SetUp();
        standIn().realtime().setApiKey(kKey);
        QUrl url = baseUrl();
        url.setScheme(QStringLiteral("ws"));
        url.setPath(QStringLiteral("/realtime/v1/websocket"));
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("apikey"), kKey);
        q.addQueryItem(QStringLiteral("vsn"), v2() ? QStringLiteral("2.0.0") : QStringLiteral("1.0.0"));
        url.setQuery(q);
        // Brings both wire forms to one shape with event, ref and payload, so replyTo needs no
        // version check. A version 2 frame is an array of join ref, ref, topic, event and payload,
        // hence the indexes 1, 3 and 4. The handler is connected before the socket opens, so no
        // early frame is missed.
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            const QJsonDocument d = QJsonDocument::fromJson(text.toUtf8());
            if (v2()) {
                const QJsonArray a = d.array();
                m_received.append(QJsonObject{{"event", a.at(3)}, {"ref", a.at(1)}, {"payload", a.at(4)}});
            } else {
                m_received.append(d.object());
            }
        });
        m_socket.open(url);
        ASSERT_TRUE(waitUntil([&] { return m_socket.state() == QAbstractSocket::ConnectedState; }));
    }
    void TearDown() override
    {
        // The socket goes first, so the client side is already closed when the base fixture tears
        // down.
        m_socket.abort();
        StandInFixture::TearDown();
    }
    static bool v2() { return GetParam(); }

    // Writes the same message as a five-element array or as a keyed object. The join ref is fixed
    // at 1, so a test must join with ref 1 for its later frames to belong to that join.
    void send(const QString& event, const QJsonObject& payload, const QString& ref)
    {
        QJsonDocument d;
        if (v2())
            d = QJsonDocument(QJsonArray{QStringLiteral("1"), ref, kTopic, event, payload});
        else
            d = QJsonDocument(QJsonObject{{"topic", kTopic}, {"event", event}, {"payload", payload}, {"ref", ref},
                                          {"join_ref", QStringLiteral("1")}});
        m_socket.sendTextMessage(QString::fromUtf8(d.toJson(QJsonDocument::Compact)));
    }
    // Searches everything received so far on each poll, so a reply that came before this call is
    // found too. The result is empty if the wait ends without a match.
    std::optional<QJsonObject> replyTo(const QString& ref)
    {
        std::optional<QJsonObject> found;
        waitUntil([&] {
            for (const QJsonObject& f : m_received)
                if (f.value("event") == QStringLiteral("phx_reply") && f.value("ref") == ref)
                    found = f.value("payload").toObject();
            return found.has_value();
        });
        return found;
    }
    static QJsonObject config()
    {
        // The star takes every kind of change on the table, so the INSERT emitted in the first
        // test matches.
        return QJsonObject{{"postgres_changes", QJsonArray{QJsonObject{{"event", "*"}, {"schema", "public"},
                                                                       {"table", "royal_frames"}}}}};
    }

    QWebSocket m_socket;
    QList<QJsonObject> m_received;
};
}  // namespace

TEST_P(RealtimeServerTest, AJoinWithoutATokenRunsAsTheKeysAnonymousRoleUntilATokenFollows)
{
    send(QStringLiteral("phx_join"), QJsonObject{{"config", config()}}, QStringLiteral("1"));
    const auto reply = replyTo(QStringLiteral("1"));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->value("status"), QStringLiteral("ok")) << QJsonDocument(*reply).toJson().toStdString();
    EXPECT_TRUE(standIn().realtime().isJoined(kTopic));
    EXPECT_EQ(standIn().realtime().lastAccessToken(kTopic), kKey);
    // The return value is compared with 1, for the single channel this test has joined.
    EXPECT_EQ(standIn().realtime().emitChange(QStringLiteral("royal_frames"), QStringLiteral("INSERT"),
                                              QJsonObject{{"id", 1}}),
              1);

    send(QStringLiteral("access_token"), QJsonObject{{"access_token", QStringLiteral("user-jwt")}}, QStringLiteral("2"));
    // Polls the server's state, as this test counts on no reply to an access_token message.
    ASSERT_TRUE(waitUntil([&] { return standIn().realtime().lastAccessToken(kTopic) == QStringLiteral("user-jwt"); }));
    // An empty token does not take the channel's away.
    send(QStringLiteral("access_token"), QJsonObject{{"access_token", QString()}}, QStringLiteral("3"));
    // The leave doubles as a barrier. Frames on one socket arrive in order, so its reply shows
    // that the empty token reached the server first; checking straight after sending could pass
    // too early.
    send(QStringLiteral("phx_leave"), QJsonObject{}, QStringLiteral("4"));
    ASSERT_TRUE(replyTo(QStringLiteral("4")).has_value());
    EXPECT_EQ(standIn().realtime().lastAccessToken(kTopic), QStringLiteral("user-jwt"));
}

TEST_P(RealtimeServerTest, AJoinWithATokenRunsUnderThatToken)
{
    send(QStringLiteral("phx_join"), QJsonObject{{"config", config()}, {"access_token", QStringLiteral("user-jwt")}},
         QStringLiteral("1"));
    const auto reply = replyTo(QStringLiteral("1"));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->value("status"), QStringLiteral("ok"));
    EXPECT_EQ(standIn().realtime().lastAccessToken(kTopic), QStringLiteral("user-jwt"));
}

// Runs each test twice: false gives V1 with object frames, true gives V2 with array frames.
INSTANTIATE_TEST_SUITE_P(Versions, RealtimeServerTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "V2" : "V1"; });

}  // namespace kv::test
