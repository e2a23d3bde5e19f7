// A role update reaching the room page through the stand-in: the notice, the gated controls and
// the session's copies of my rights, and the options menu's room settings entry.
#include "lobby/entry/EntryFixture.h"

#include "RoomAdmin.h"
#include "admin/RoomOptionsMenu.h"
#include "admin/RoomSettingsApi.h"
#include "core/ui/MessageDialog.h"
#include "lobby/entry/RoomEntryDialog.h"
#include "room/screen/RoomScreen.h"
#include "room/screen/StripButton.h"

#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kv::test {

namespace {

using lobby::RoomEntryDialog;

class RoomRoleUpdateTest : public EntryFixture {
protected:
    // Enters room 1001 as a guest and waits until the page's session is in the room.
    room::RoomScreen* enterAsGuest()
    {
        router->go(QStringLiteral("/home"));
        auto* d = RoomEntryDialog::open(lobby::RoomEntryDeps::fromScope(*scope, router.get()), QStringLiteral("1001"),
                                        QStringLiteral("Test Room"));
        waitUntil([] { return false; }, std::chrono::milliseconds(30));
        d->nameField()->setFocus();
        QTest::keyClicks(d->nameField(), QStringLiteral("Layla"));
        QTest::keyClick(d->nameField(), Qt::Key_Return);
        if (!waitUntil([&] { return router->topName() == "/room/:roomId"; }))
            return nullptr;
        auto* page = topAs<room::RoomScreen>();
        if (!page || !waitUntil([&] { return page->session().connState() == room::RoomConnState::connected; }))
            return nullptr;
        return page;
    }
    QString me() { return *page->session().localIdentity(); }
    standin::RoomAdmin& admin() { return standin::RoomAdmin::of(standIn()); }
    void setRole(const QString& role, const QStringList& permissions, const std::optional<QString>& colorKey)
    {
        admin().setMemberRole(QStringLiteral("1001"), me(), role, QJsonArray::fromStringList(permissions), colorKey);
    }
    // Waits for the page's notice with this key's text, then closes it.
    bool noticeShown(const char* key)
    {
        const QString want = translator().tr(QString::fromLatin1(key));
        core::MessageDialog* found = nullptr;
        waitUntil([&] {
            for (auto* m : stack->findChildren<core::MessageDialog*>())
                if (m->isVisible() && m->message() == want)
                    found = m;
            return found != nullptr;
        });
        if (found)
            found->close();
        return found != nullptr;
    }
    // The options menu's item texts, as the user sees them; the menu is closed again.
    QStringList optionsItems()
    {
        admin::RoomOptionsMenu* menu = page->optionsMenu();
        menu->dropDown()->popup(menu->mapToGlobal(QPoint(0, menu->height())));
        if (!waitUntil([&] { return menu->dropDown()->isVisible(); }))
            return {"no menu"};
        QStringList out;
        for (QLabel* l : menu->dropDown()->findChildren<QLabel*>(QStringLiteral("optionLabel")))
            out << l->text();
        menu->dropDown()->close();
        QCoreApplication::processEvents();
        return out;
    }
    bool clearChatShown() const { return page->clearChatButton()->isVisibleTo(page); }

    room::RoomScreen* page = nullptr;
};

TEST_F(RoomRoleUpdateTest, TheRoleUpdateReachesTheNoticeTheControlsAndTheSessionsCopies)
{
    page = enterAsGuest();
    ASSERT_NE(page, nullptr);
    const QString entry = translator().tr("room_settings");
    EXPECT_EQ(page->role(), "guest");
    EXPECT_FALSE(clearChatShown());
    EXPECT_FALSE(optionsItems().contains(entry));
    EXPECT_FALSE(page->session().profile().iAmStaffOrPermitted);

    // Made support: a staff role, every gate open.
    setRole("support", {}, QStringLiteral("support"));
    ASSERT_TRUE(noticeShown("role_updated_notice"));
    EXPECT_EQ(page->role(), "support");
    EXPECT_EQ(page->colorKey(), "support");
    EXPECT_TRUE(clearChatShown());
    EXPECT_TRUE(optionsItems().contains(entry));
    EXPECT_TRUE(page->session().profile().iAmStaffOrPermitted);
    EXPECT_TRUE(page->session().profile().iAmSupport);
    EXPECT_EQ(page->session().profile().myColorKey, "support");

    // A helper with keys: no longer support, whatever the session had before.
    setRole("helper", {"chat.clear", "room.access_control"}, QStringLiteral("helper"));
    ASSERT_TRUE(noticeShown("role_updated_notice"));
    EXPECT_EQ(page->role(), "helper");
    EXPECT_EQ(page->permissions(), (QSet<QString>{"chat.clear", "room.access_control"}));
    EXPECT_TRUE(clearChatShown());
    EXPECT_TRUE(optionsItems().contains(entry));
    EXPECT_TRUE(page->session().profile().iAmStaffOrPermitted);
    EXPECT_FALSE(page->session().profile().iAmSupport);
    EXPECT_EQ(page->session().profile().myColorKey, "helper");

    // Only "room.backup": no room settings entry.
    setRole("archivist", {"room.backup"}, QStringLiteral("helper"));
    ASSERT_TRUE(noticeShown("role_updated_notice"));
    EXPECT_FALSE(clearChatShown());
    EXPECT_FALSE(optionsItems().contains(entry));

    // Back to guest: the removal notice, every copy reset, and the stand-in refuses the next save.
    setRole("guest", {}, std::nullopt);
    ASSERT_TRUE(noticeShown("role_removed_notice"));
    EXPECT_EQ(page->role(), "guest");
    EXPECT_FALSE(page->colorKey().has_value());
    EXPECT_FALSE(clearChatShown());
    EXPECT_FALSE(optionsItems().contains(entry));
    EXPECT_FALSE(page->session().profile().iAmStaffOrPermitted);
    EXPECT_FALSE(page->session().profile().iAmSupport);
    EXPECT_FALSE(page->session().profile().myColorKey.has_value());
    core::ApiClient& api = scope->read(core::apiClientProvider);
    EXPECT_EQ(await(admin::RoomSettingsApi(api).setCameraAccess("1001", "none")).value("reason"), "no_permission");
    EXPECT_NE(admin().settings("1001").value("accessCamera"), "none");
}

}  // namespace

}  // namespace kv::test
