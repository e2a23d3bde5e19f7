// The status sheet: which tile is selected, and a tap that another member's session sees.
#include "support/ApiFixture.h"
#include "support/FakeScheduler.h"
#include "support/TestWait.h"

#include "RoomAdmin.h"
#include "SfuTokens.h"
#include "SignalServer.h"
#include "admin/StatusChooser.h"
#include "admin/StatusPresets.h"
#include "core/host/NativeHost.h"
#include "core/i18n/Translator.h"
#include "core/records/PendingLeave.h"
#include "core/ui/OverlaySheet.h"
#include "room/RoomSessionController.h"
#include "room/screen/ParticipantTile.h"
#include "room/screen/ParticipantsModel.h"
#include "room/screen/RoleColors.h"
#include "room/sfu/net/NetRoomFactory.h"

#include "../room/QStringPrinter.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using kv::admin::StatusChooser;
using kv::admin::StatusPresets;
using kv::core::AppLang;
using kv::core::Translator;
using kv::room::RoomSessionController;
using kv::test::await;
using kv::test::waitUntil;

// Finds a tile by the status it stands for, since labels depend on the language. An empty value
// finds the "no status" tile; a value that no tile has gives nullptr.
QToolButton* tileOf(const StatusChooser& chooser, const QString& value)
{
    for (QToolButton* t : chooser.tiles())
        if (StatusChooser::valueOf(t) == value)
            return t;
    return nullptr;
}

TEST(StatusPresetsTest, NoStatusFirstThenTheEightInOrder)
{
    QStringList glyphs;
    for (const auto& p : StatusPresets::choices())
        glyphs << StatusPresets::glyphOf(p.emoji);
    // The first entry has an empty emoji, yet glyphOf() gives it a visible sign. The list is
    // compared in order, because that is the order of the tiles.
    EXPECT_EQ(glyphs, (QStringList{"🚫", "⏰", "🚶", "🚗", "💤", QString::fromUcs4(U"\U0001F37D\uFE0F"), "💼", "📚", "🟢"}));
    EXPECT_EQ(StatusPresets::choices().first().emoji, QString());
    // Index 4 here is index 5 in choices(): all() does not contain the leading "no status" entry.
    // The size counts UTF-16 units, two for the surrogate pair and one for the variation selector.
    EXPECT_EQ(StatusPresets::all().at(4).emoji.size(), 3);  // two code points, one of them a surrogate pair
}

struct SelectionCase {
    // Used as the suffix of the test name, which gtest limits to letters, digits and underscores;
    // the emoji themselves could not serve.
    const char* name;
    QString current;
    // Differs from the current status in one case: with no status set, the selected tile shows the
    // 🚫 glyph.
    QString selectedGlyph;
};
class StatusSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(StatusSelection, TheCurrentStatusIsTheOneSelectedTile)
{
    const SelectionCase& c = GetParam();
    // No tile is tapped in this test, so the callback has nothing to do.
    StatusChooser chooser(Translator(AppLang::en), c.current, [](const QString&) {});
    // Every selected tile is collected, not just the first, so a second selected tile fails the
    // comparison as well.
    QStringList selected;
    for (QToolButton* t : chooser.tiles())
        if (StatusChooser::isSelected(t))
            selected << t->findChild<QLabel*>("statusGlyph")->text();
    EXPECT_EQ(selected, QStringList{c.selectedGlyph});
    EXPECT_EQ(chooser.tiles().size(), 9);
    EXPECT_EQ(chooser.findChild<QLabel*>("statusTitle")->text(), Translator(AppLang::en).tr("status_choose"));
}

INSTANTIATE_TEST_SUITE_P(Statuses, StatusSelection,
                         ::testing::Values(SelectionCase{"None", "", "🚫"}, SelectionCase{"Available", "🟢", "🟢"},
                                           SelectionCase{"Busy", "⏰", "⏰"},
                                           SelectionCase{"Eating", QString::fromUcs4(U"\U0001F37D\uFE0F"),
                                                         QString::fromUcs4(U"\U0001F37D\uFE0F")}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StatusChooserTest, TheLabelsAreTranslatedAndWidthsFixed)
{
    StatusChooser chooser(Translator(AppLang::ar), "", [](const QString&) {});
    // The tile is looked up by its empty value, as its Arabic label is the very thing under test.
    QToolButton* none = tileOf(chooser, "");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->findChild<QLabel*>("statusLabel")->toolTip(), Translator(AppLang::ar).tr("status_none"));
    for (QToolButton* t : chooser.tiles())
        EXPECT_EQ(t->width(), StatusChooser::kTileWidth);
    // The direction is never set here; the chooser has to derive it from the language of its
    // translator.
    EXPECT_EQ(chooser.layoutDirection(), Qt::RightToLeft);
}

// Two members in room 1001 on the stand-in's signal server.
class StatusBetweenMembers : public kv::test::ApiFixture {
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        a = join("member-a", "Amal");
        b = join("member-b", "Badr");
        // Waits until the server lists both members, so that a status sent by one has the other
        // there to receive it. A failed assertion here makes gtest skip the test body.
        ASSERT_TRUE(waitUntil([&] { return standIn().signalServer().participants("1001").size() == 2; }));
        window.resize(700, 500);
        // The sheet opens on this window, and a child widget counts as visible only while its
        // window is shown; choose() relies on isVisible() to see the sheet close.
        window.show();
    }
    void TearDown() override
    {
        a.reset();
        b.reset();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        ApiFixture::TearDown();
    }
    std::unique_ptr<RoomSessionController> join(const QString& id, const QString& name)
    {
        RoomSessionController::Services services{rooms, scheduler, host, pendingLeave};
        // The session is told that the application is in the foreground throughout.
        services.lifecycle = [] { return QStringLiteral("AppLifecycleState.resumed"); };
        auto s = std::make_unique<RoomSessionController>(std::move(services));
        // The token carries the identity, name, room and role of the member. The room has to be
        // the same "1001" that the set-up polls, and the identity is the key under which the other
        // session files the status.
        const QString token =
            standIn().sfuTokens().issue(kv::standin::SfuGrant{id, name, "1001", QJsonObject{{"role", "guest"}}});
        await(s->connect(QStringLiteral("Room One"), token, standIn().sfuUrl().toString()));
        return s;
    }
    // Opens the sheet for member a and taps the tile with this value.
    void choose(const QString& value)
    {
        RoomSessionController* session = a.get();
        // An absent status is handed over as an empty string, the value of the "no status" tile,
        // so the sheet opens with that tile selected.
        kv::core::OverlaySheet* sheet =
            StatusChooser::open(&window, Translator(AppLang::en), session->myStatus().value_or(QString()),
                                [session](const QString& emoji) { session->setMyStatus(emoji); });
        ASSERT_NE(sheet, nullptr);
        // The sheet may be deleted when it closes. The guard then turns null, so the wait below
        // can accept either a deleted or a hidden sheet without touching a dangling pointer.
        QPointer<kv::core::OverlaySheet> guard(sheet);
        auto* chooser = qobject_cast<StatusChooser*>(sheet->content());
        QTest::mouseClick(tileOf(*chooser, value), Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return !guard || !guard->isVisible(); }));
    }

    std::optional<QString> statusShownByB(const QString& id)
    {
        // A fresh model is filled from b's session on each call, so the answer reflects what b
        // knows now and not an earlier rebuild.
        kv::room::ParticipantsModel model;
        model.rebuild(*b, kv::room::RoleColors(), [](const QString&) { return false; });
        for (const auto& tile : model.tiles())
            if (tile.identity == id)
                return tile.status;
        // Keeps a member who is missing from the list apart from one who is listed without a
        // status, which gives std::nullopt.
        return QStringLiteral("not listed");
    }

    // Members are destroyed in reverse order, so the services declared before the sessions outlive
    // them even if the tear-down does not reach its resets.
    kv::room::sfu::NetRoomFactory rooms;
    kv::test::FakeScheduler scheduler;
    kv::core::NativeHost host;
    kv::core::PendingLeave pendingLeave;
    std::unique_ptr<RoomSessionController> a;
    std::unique_ptr<RoomSessionController> b;
    QWidget window;
};

TEST_F(StatusBetweenMembers, AChosenStatusReachesTheOtherMemberAndNoneClearsIt)
{
    choose("💤");
    // Checked without waiting: the sender's own status has to be set by the time the sheet has
    // closed, while the other member's copy travels through the server and is polled for.
    EXPECT_EQ(a->myStatus(), "💤");
    ASSERT_TRUE(waitUntil([&] { return b->statuses().value("member-a") == "💤"; }));
    // Beside the name in the other member's list.
    EXPECT_EQ(statusShownByB("member-a"), "💤");

    // The tile already selected sends the same status again; the view stays.
    choose("💤");
    EXPECT_EQ(a->myStatus(), "💤");

    choose("");
    // Choosing the empty value clears the status to std::nullopt; it does not store an empty
    // string.
    EXPECT_EQ(a->myStatus(), std::nullopt);
    // The entry itself has to disappear from b's map. An empty string left under the key would
    // keep this wait from ending in success.
    ASSERT_TRUE(waitUntil([&] { return !b->statuses().contains("member-a"); }));
    EXPECT_EQ(statusShownByB("member-a"), std::nullopt);
    // The sender's own map has to drop the entry too, not just the maps of the others.
    EXPECT_FALSE(a->statuses().contains("member-a"));
}

}  // namespace
