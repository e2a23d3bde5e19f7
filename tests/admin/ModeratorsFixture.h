#pragma once

#include "support/TestWait.h"
#include "MediaSettingsFixture.h"

#include "RoleEndpoints.h"
#include "admin/ModeratorsScreen.h"
#include "admin/RoleApi.h"
#include "admin/RoleCard.h"

#include <QLabel>
#include <QPointer>

namespace kv::test {

// The stand-in's role endpoints, me entered into 1001 in some role, and the moderators page.
class ModeratorsFixture : public MediaSettingsFixture {
protected:
    void TearDown() override
    {
        delete page.data();
        MediaSettingsFixture::TearDown();
    }

    standin::RoleEndpoints& roles() { return standin::RoleEndpoints::of(standIn()); }
    admin::RoleApi roleApi() { return admin::RoleApi(client()); }
    template <typename T>
    T run(QCoro::Task<T> task)
    {
        return await(std::move(task));
    }

    void enterWith(const QString& role, const QStringList& permissions, const std::optional<QString>& colorKey)
    {
        standin::RoomGrant g;
        g.member.identity = me;
        g.member.name = QStringLiteral("Me");
        g.member.room = QStringLiteral("1001");
        g.member.role = role;
        g.member.colorKey = colorKey;
        g.permissions = QJsonArray::fromStringList(permissions);
        admin().recordMember(QStringLiteral("1001"), g);
    }
    void asMaster() { enterWith(QStringLiteral("master"), {}, QStringLiteral("master")); }
    void asSupport() { enterWith(QStringLiteral("support"), {}, QStringLiteral("support")); }
    // Not staff, holding only the right to manage moderators, in the blue colour.
    void asManager() { enterWith(QStringLiteral("manager"), {QStringLiteral("room.manage_mods")}, QStringLiteral("blue")); }
    void asGuest() { enterWith(QStringLiteral("guest"), {}, std::nullopt); }

    // Opens the page and waits for its first load.
    admin::ModeratorsScreen& openPage()
    {
        page = admin::ModeratorsScreen::open(*window, client(), QStringLiteral("1001"), core::AppLang::en);
        EXPECT_TRUE(waitLoaded());
        return *page;
    }
    bool waitLoaded()
    {
        return waitUntil([&] { return page && !page->state().loading; });
    }
    // Waits for the load started after the count seen now to end.
    bool waitReload(int before)
    {
        return waitUntil([&] { return page && page->loadsStarted() > before && !page->state().loading; });
    }
    [[nodiscard]] QList<admin::RoleCard*> cards() const
    {
        return page ? page->findChildren<admin::RoleCard*>() : QList<admin::RoleCard*>{};
    }
    [[nodiscard]] admin::RoleCard* card(const QString& name) const
    {
        for (admin::RoleCard* c : cards())
            if (c->titleLabel()->text() == name)
                return c;
        return nullptr;
    }
    [[nodiscard]] bool hasRole(const QString& name) { return roles().role(QStringLiteral("1001"), name).has_value(); }
    template <typename W>
    W* waitFor()
    {
        W* found = nullptr;
        // A closed one may linger until its deferred delete: only a shown one counts.
        waitUntil([&] {
            for (W* w : window->findChildren<W*>())
                if (w->isVisibleTo(window.get()))
                    found = w;
            return found != nullptr;
        });
        return found;
    }

    QPointer<admin::ModeratorsScreen> page;
};

}  // namespace kv::test
