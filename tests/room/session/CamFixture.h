/*
 * Builds camera sessions for tests on an in-memory hub, with a scripted permission service and a
 * fake device list. SetUp fills the devices and starts recording the packets the hub publishes
 * before it creates the main session, so that session's packets are on record from the start.
 * Further sessions are kept in extra and share the same devices and permissions. The start helper
 * drives the camera coroutine and the fake clock together, and the counting helper reads the
 * recorded packets.
 */
#pragma once

#include "core/host/PermissionService.h"
#include "room/CameraBroadcast.h"
#include "room/session/SessionFixture.h"
#include "room/sfu/memory/MemoryLocalParticipant.h"
#include "room/sfu/memory/MemoryMediaDevices.h"

#include <QJsonDocument>

namespace kv::test {

// A permission service that answers what the test says and counts the questions.
class ScriptedPermissions final : public core::PermissionService {
public:
    // Answers without suspending, and reads the status at the time of the call, so a test may
    // change it between starts.
    QCoro::Task<core::PermissionStatus> requestCamera() override
    {
        ++asked;
        co_return status;
    }
    core::PermissionStatus status = core::PermissionStatus::granted;
    int asked = 0;
};

// Camera sessions on in-memory rooms: a machine with one camera, the packets the hub relayed.
class CamFixture : public SessionFixture {
protected:
    struct Sent {
        QString sender;
        QJsonObject message;
        QStringList to;
    };

    void SetUp() override
    {
        devices.setDevices({{"cam0", "Front camera", room::sfu::MediaDeviceKind::videoInput},
                            {"out0", "Speakers", room::sfu::MediaDeviceKind::audioOutput}});
        QObject::connect(&hub, &room::sfu::MemoryHub::dataPublished, &hub,
                         [this](const QString&, const QString& sender, const QByteArray& payload,
                                const QStringList& to) {
                             sent.push_back({sender, QJsonDocument::fromJson(payload).object(), to});
                         });
        session = camSession();
    }
    void TearDown() override
    {
        // These sessions point at devices and permissions and work on the hub, so they go before
        // the base class takes its own parts down.
        extra.clear();
        SessionFixture::TearDown();
    }

    std::unique_ptr<room::RoomSessionController> camSession()
    {
        room::RoomSessionController::Services services{hub, scheduler, host, pendingLeave};
        services.lifecycle = [] { return QStringLiteral("AppLifecycleState.resumed"); };
        services.permissions = &permissions;
        services.devices = &devices;
        auto s = std::make_unique<room::RoomSessionController>(std::move(services));
        s->setInFront(true);
        return s;
    }
    // Another session in the same room.
    room::RoomSessionController& otherSession(const QString& identity, const QString& name)
    {
        extra.push_back(camSession());
        connectAs(identity, name, {}, extra.back().get());
        return *extra.back();
    }
    static room::sfu::MemoryLocalParticipant* local(room::RoomSessionController& s)
    {
        // The session must be in a room, since room() is dereferenced here; a participant of
        // another type gives null.
        return qobject_cast<room::sfu::MemoryLocalParticipant*>(s.room()->localParticipant());
    }
    // Runs a start to its end, letting the retry's 400 ms pass on the fake clock.
    room::CamOpenResult start(room::RoomSessionController& s, bool allowed = true, int live = 0, bool blocked = false,
                              room::CamAccessMode mode = room::CamAccessMode::open)
    {
        // Declared before the task because the coroutine writes into it through a reference.
        std::optional<room::CamOpenResult> result;
        auto run = [](room::CameraBroadcast& c, bool a, int l, bool b, room::CamAccessMode m,
                      std::optional<room::CamOpenResult>& out) -> QCoro::Task<> {
            out = co_await c.start(a, l, b, m);
        };
        auto task = run(s.camera(), allowed, live, blocked, mode, result);
        EXPECT_TRUE(waitUntil([&] {
            if (!result)
                scheduler.fireDelay(std::chrono::milliseconds(400));
            return result.has_value();
        }));
        // A start that did not finish has already failed the test at the wait; failed is just a
        // value to return.
        return result.value_or(room::CamOpenResult::failed);
    }
    [[nodiscard]] int countSent(const QString& sender, const QString& sub) const
    {
        int n = 0;
        // Counts packets, not receivers: one broadcast to three members adds 1. A packet counts
        // once it is published, which does not show that a receiver has handled it.
        for (const auto& s : sent)
            n += s.sender == sender && s.message.value("type") == QJsonValue("cam") &&
                         s.message.value("sub") == QJsonValue(sub)
                     ? 1
                     : 0;
        return n;
    }
    void camFrom(room::sfu::Room& from, const QString& sub, const QStringList& to = {})
    {
        // Holds no senderId, so the receiver has to take the sender from the packet itself.
        const QJsonObject o{{"type", "cam"}, {"sub", sub}};
        await(from.localParticipant()->publishData(QJsonDocument(o).toJson(QJsonDocument::Compact), true, to));
    }

    room::sfu::MemoryMediaDevices devices;
    ScriptedPermissions permissions;
    std::vector<Sent> sent;
    std::deque<std::unique_ptr<room::RoomSessionController>> extra;
};

}  // namespace kv::test
