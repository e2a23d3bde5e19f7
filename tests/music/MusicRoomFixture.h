#pragma once

#include "lobby/entry/EntryFixture.h"

#include "RoomMusic.h"
#include "music/MusicController.h"
#include "music/MusicNotAllowedDialog.h"
#include "music/MusicSheet.h"
#include "room/screen/RoomScreen.h"
#include "room/screen/StripButton.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kv::test {

// Room 1001 over the stand-in, entered as a guest or as staff, with its music sheet.
class MusicRoomFixture : public EntryFixture {
protected:
    standin::RoomMusic& music() { return standin::RoomMusic::of(standIn()); }

    room::RoomScreen* enter(lobby::RoomEntryDialog::Port port, const QString& name, const QString& password = {})
    {
        router->go(QStringLiteral("/home"));
        auto* d = lobby::RoomEntryDialog::open(lobby::RoomEntryDeps::fromScope(*scope, router.get()),
                                               QStringLiteral("1001"), QStringLiteral("Room One"));
        (void)waitUntil([] { return false; }, std::chrono::milliseconds(30));  // the saved list arrives
        if (port != lobby::RoomEntryDialog::guest)
            QTest::mouseClick(d->portButton(port), Qt::LeftButton);
        d->nameField()->setFocus();
        QTest::keyClicks(d->nameField(), name);
        if (!password.isEmpty()) {
            d->passwordField()->setFocus();
            QTest::keyClicks(d->passwordField(), password);
            QTest::keyClick(d->passwordField(), Qt::Key_Return);
        } else {
            QTest::keyClick(d->nameField(), Qt::Key_Return);
        }
        // EXPECT is used since ASSERT returns without a value and would not compile in a function
        // that returns a pointer.
        EXPECT_TRUE(waitUntil([&] { return router->topName() == "/room/:roomId"; }));
        auto* room = topAs<room::RoomScreen>();
        if (room) {
            room->show();
            EXPECT_TRUE(waitUntil([&] { return room->session().connState() == room::RoomConnState::connected; }));
        }
        return room;
    }
    room::RoomScreen* enterAsMaster() { return enter(lobby::RoomEntryDialog::moderator, "Master Mona", "master pass"); }
    room::RoomScreen* enterAsGuest() { return enter(lobby::RoomEntryDialog::guest, QStringLiteral("Layla")); }

    // Returns the first visible match in no particular order, so it suits types shown once at a
    // time.
    template <class W>
    static W* shown()
    {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* x = qobject_cast<W*>(w); x && x->isVisible())
                return x;
        return nullptr;
    }
    music::MusicSheet* openSheet(room::RoomScreen* r)
    {
        QTest::mouseClick(r->musicButton(), Qt::LeftButton);
        music::MusicSheet* sheet = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (sheet = shown<music::MusicSheet>()) != nullptr; }));
        if (sheet) {
            // Loading ends on a failed request too, so a returned sheet may have no rows.
            EXPECT_TRUE(waitUntil([&] { return !sheet->state().loading; }));
        }
        return sheet;
    }
    static QWidget* row(music::MusicSheet* sheet, const QString& trackId)
    {
        for (QWidget* w : sheet->rows())
            if (w->property("trackId").toString() == trackId)
                return w;
        return nullptr;
    }
    // Passes a null row through, and text() turns a null widget into an empty string, so
    // text(part(row(...))) on a missing track fails a comparison instead of crashing.
    template <class W = QWidget>
    static W* part(QWidget* row, const char* name)
    {
        return row ? row->findChild<W*>(QLatin1String(name)) : nullptr;
    }
    static QString text(QWidget* w)
    {
        // A label may show something other than its whole text, so its fullText property wins when
        // it is set.
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->property("fullText").isValid() ? l->property("fullText").toString() : l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->text();
        return {};
    }
    // Searches from the newest request back; an empty result means the call was not made or had no
    // body.
    QByteArray lastBody(const char* call)
    {
        for (auto it = music().requests().crbegin(); it != music().requests().crend(); ++it)
            if (it->call == QLatin1String(call))
                return it->body;
        return {};
    }
};

}  // namespace kv::test
