/*
 * Checks which items the member dialog offers, using two connected sessions: the fixture's own for
 * A, who may broadcast, and a second one for B, who opens the dialog on A. The items are read back
 * as button texts and compared with the English translations. What is offered depends on the
 * session's state at the moment of opening, hence the waits for participant, camera or request
 * state before a dialog is opened.
 */
#include "room/session/CamFixture.h"

#include "core/i18n/Translator.h"
#include "room/CameraBroadcast.h"
#include "room/screen/MemberActionSheet.h"
#include "room/screen/ParticipantTile.h"
#include "room/screen/RoomChoiceDialog.h"
#include "room/sfu/Track.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using kv::core::AppLang;
using kv::core::Translator;
using kv::room::CamAccessMode;
using kv::room::CamOpenResult;
using kv::room::MemberActionSheet;
using kv::room::ParticipantTile;
using kv::room::RoomChoiceDialog;
using kv::room::WatchReqState;
using kv::test::waitUntil;

class MemberActionSheetTest : public kv::test::CamFixture {
protected:
    void SetUp() override
    {
        CamFixture::SetUp();
        window.resize(800, 600);
        window.show();
    }
    // B's sheet of A, as B's page opens it.
    RoomChoiceDialog* openOnA(kv::room::RoomSessionController& b)
    {
        // isLocal is left at its default, unlike in the test of one's own sheet.
        ParticipantTile tile;
        tile.identity = QStringLiteral("a");
        tile.name = QStringLiteral("Amal");
        return MemberActionSheet::open(window, b, tile, Translator(AppLang::en), {});
    }
    static QStringList labels(const RoomChoiceDialog& d)
    {
        QStringList out;
        for (const QPushButton* b : d.buttons())
            out.append(b->text());
        return out;
    }

    QWidget window;
    // The button text has the camera sign before the translation, and contains() on a string list
    // compares whole texts, so both parts are needed.
    const QString watch = QStringLiteral("📷 ") + Translator(AppLang::en).tr("cam_watch");
};

TEST_F(MemberActionSheetTest, AMemberWhoseCameraIsOffHasNoWatchItem)
{
    connectAs("a", "Amal");
    auto& b = otherSession("b", "Badr");
    // Without this wait the item could be missing simply because B does not know A yet.
    ASSERT_TRUE(waitUntil([&] { return b.room()->remoteParticipant("a") != nullptr; }));
    RoomChoiceDialog* sheet = openOnA(b);
    EXPECT_FALSE(labels(*sheet).contains(watch));
    EXPECT_TRUE(labels(*sheet).contains(Translator(AppLang::en).tr("mention")));
}

TEST_F(MemberActionSheetTest, WatchAsksForARequestModeCameraAndShowsTheWait)
{
    connectAs("a", "Amal");
    auto& b = otherSession("b", "Badr");
    ASSERT_EQ(start(*session, true, 0, false, CamAccessMode::request), CamOpenResult::ok);
    ASSERT_TRUE(waitUntil([&] { return b.camera().isBroadcasting("a"); }));

    RoomChoiceDialog* sheet = openOnA(b);
    const int at = int(labels(*sheet).indexOf(watch));
    // indexOf gives -1 for a missing label, so it must be checked before it is used as an index
    // into buttons().
    ASSERT_GE(at, 0) << labels(*sheet).join(", ").toStdString();
    EXPECT_TRUE(sheet->bodyText().isEmpty());
    QTest::mouseClick(sheet->buttons().at(at), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return b.camera().requestStateOf("a") == WatchReqState::pending; }));
    // The request is checked on both ends: B's own state above, and here the list A answers from.
    ASSERT_TRUE(waitUntil([&] { return session->camera().pendingRequestsCopy().size() == 1; }));
    EXPECT_EQ(session->camera().pendingRequestsCopy().first().uid, "b");

    // Opened again while A has not answered: the item stays, with the wait under it.
    RoomChoiceDialog* again = openOnA(b);
    EXPECT_TRUE(labels(*again).contains(watch));
    EXPECT_EQ(again->bodyText(), Translator(AppLang::en).tr("cam_req_pending"));

    // Approved: watching, and the item is gone.
    again->choose(-1);
    kv::test::await(session->camera().approveWatch("b"));
    ASSERT_TRUE(waitUntil([&] { return b.camera().isWatching("a"); }));
    EXPECT_FALSE(labels(*openOnA(b)).contains(watch));
}

TEST_F(MemberActionSheetTest, MyOwnSheetHasNeitherWatchNorIgnore)
{
    connectAs("a", "Amal");
    // A's camera is on, so the missing watch item comes from the tile being local and not from a
    // camera that is off.
    ASSERT_EQ(start(*session, true, 0, false, CamAccessMode::open), CamOpenResult::ok);
    ParticipantTile me;
    me.identity = QStringLiteral("a");
    me.name = QStringLiteral("Amal");
    me.isLocal = true;
    RoomChoiceDialog* sheet = MemberActionSheet::open(window, *session, me, Translator(AppLang::en), {});
    // The whole list is compared, so an extra item such as ignore fails here too.
    EXPECT_EQ(labels(*sheet), QStringList{Translator(AppLang::en).tr("mention")});
}

}  // namespace
