#pragma once

#include "lobby/entry/EntryFixture.h"

#include "CompanionMember.h"
#include "room/screen/RoomScreen.h"

#include <QLineEdit>

namespace kv::test {

// A guest of room 1001 through the entry dialog, with the companion already in the room;
// the page on screen once its session is connected.
class RoomGuestFixture : public EntryFixture {
protected:
    room::RoomScreen* enterAsGuest(const QString& name)
    {
        auto* sara = new standin::CompanionMember(standIn());
        bool in = false;
        QObject::connect(sara, &standin::CompanionMember::joined, [&in] { in = true; });
        sara->start();
        EXPECT_TRUE(waitUntil([&] { return in; }));
        router->go(QStringLiteral("/home"));
        auto* d = lobby::RoomEntryDialog::open(lobby::RoomEntryDeps::fromScope(*scope, router.get()),
                                               QStringLiteral("1001"), QStringLiteral("Room One"));
        (void)waitUntil([] { return false; }, std::chrono::milliseconds(30));  // the saved list arrives
        d->nameField()->setFocus();
        QTest::keyClicks(d->nameField(), name);
        QTest::keyClick(d->nameField(), Qt::Key_Return);
        EXPECT_TRUE(waitUntil([&] { return router->topName() == "/room/:roomId"; }));
        auto* room = topAs<room::RoomScreen>();
        if (room) {
            EXPECT_TRUE(waitUntil([&] { return room->session().connState() == room::RoomConnState::connected; }));
            room->window()->show();
            room->show();
        }
        return room;
    }
};

}  // namespace kv::test
