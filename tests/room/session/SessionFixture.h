/*
 * Gives session tests one controller on an in-memory hub with a fake scheduler, plus helpers to
 * add members, send packets and wait for lines. The session and the other members meet in one room
 * of the shared hub. Since deliveries are queued, a test waits for a state, or calls settle()
 * before checking that nothing came.
 */
#pragma once

#include "core/host/NativeHost.h"
#include "core/records/PendingLeave.h"
#include "room/RoomSessionController.h"
#include "cosmetics/sound/SoundEffects.h"
#include "room/sfu/LocalParticipant.h"
#include "room/sfu/RemoteParticipant.h"
#include "room/sfu/Room.h"
#include "room/sfu/memory/MemoryHub.h"
#include "support/FakeScheduler.h"
#include "support/TestWait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace kv::test {

using namespace std::chrono_literals;

// One session on in-memory rooms with a fake clock; other members are plain rooms on the hub.
class SessionFixture : public ::testing::Test {
protected:
    static constexpr const char* kRoom = "1001";

    void SetUp() override { session = makeSession(); }
    void TearDown() override
    {
        // The session goes before the other rooms, so it does not see them leave during teardown.
        session.reset();
        others.clear();
        flush();
    }
    static void flush()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            // processEvents() alone does not run deferred deletes when no event loop is active, so
            // they are sent explicitly. The rounds repeat because a delete can queue further
            // events.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    std::unique_ptr<room::RoomSessionController> makeSession()
    {
        room::RoomSessionController::Services services{hub, scheduler, host, pendingLeave};
        services.reportError = [this](QString text) { reports << text; };
        services.lifecycle = [] { return QStringLiteral("AppLifecycleState.resumed"); };
        auto s = std::make_unique<room::RoomSessionController>(std::move(services));
        s->setInFront(true);
        return s;
    }

    QString token(const QString& identity, const QString& name, const QJsonObject& meta = {})
    {
        // Metadata travels in the token as compact JSON text; without any it is "{}".
        return hub.tokenFor(QString::fromLatin1(kRoom), identity, name,
                            QString::fromUtf8(QJsonDocument(meta).toJson(QJsonDocument::Compact)));
    }
    void connectAs(const QString& identity, const QString& name, const QJsonObject& meta = {},
                   room::RoomSessionController* s = nullptr)
    {
        // Without an explicit session the fixture's own one connects. Success is not checked here,
        // so a test that depends on it looks at connState().
        s = s ? s : session.get();
        await(s->connect(QStringLiteral("Room One"), token(identity, name, meta), room::sfu::MemoryHub::url().toString()));
    }
    // Another member joining the room.
    room::sfu::Room& member(const QString& identity, const QString& name, const QJsonObject& meta = {})
    {
        // The deque holds pointers, so the returned reference stays valid when more members join.
        others.push_back(hub.createRoom());
        auto& r = *others.back();
        await(r.connect(room::sfu::MemoryHub::url(), token(identity, name, meta)));
        return r;
    }
    bool waitForLine(const QString& kind, const QString& text)
    {
        return waitUntil([&] {
            for (const auto& m : session->publicMessages())
                if (m.senderName == kind && m.text == text)
                    return true;
            return false;
        });
    }
    void serverSend(const QJsonObject& o)
    {
        hub.sendServerData(QString::fromLatin1(kRoom), QJsonDocument(o).toJson(QJsonDocument::Compact));
    }
    void memberSend(room::sfu::Room& from, const QJsonObject& o)
    {
        await(from.localParticipant()->publishData(QJsonDocument(o).toJson(QJsonDocument::Compact), true));
    }
    // Lets queued hub deliveries run.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // Members are destroyed in reverse order, so the hub, scheduler and host declared here outlive
    // the session and rooms that use them.
    room::sfu::MemoryHub hub;
    FakeScheduler scheduler;
    core::NativeHost host;
    core::PendingLeave pendingLeave;
    QStringList reports;
    std::unique_ptr<room::RoomSessionController> session;
    std::deque<std::unique_ptr<room::sfu::Room>> others;
};

}  // namespace kv::test
