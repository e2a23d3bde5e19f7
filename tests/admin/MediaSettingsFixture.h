#pragma once

#include "support/ApiFixture.h"
#include "support/TestWait.h"

#include "RoomAdmin.h"
#include "RoomEntryEndpoints.h"
#include "admin/SettingsPage.h"
#include "core/async/Spawn.h"
#include "core/ui/MessageDialog.h"
#include "core/ui/Snackbar.h"
#include "lobby/entry/EntryApi.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QKeyEvent>
#include <QPointer>
#include <QTcpServer>
#include <QTest>
#include <QWidget>

#include <memory>
#include <optional>

namespace kv::test {

// The stand-in, me signed in, a window for the pages, and the helpers the settings pages'
// tests share: my membership with a role and keys, a page's result as it ends, the message
// shown.
class MediaSettingsFixture : public ApiFixture {
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        signIn();
        me = auth->currentSession()->user.id;
        window = std::make_unique<QWidget>();
        window->resize(800, 900);
        window->show();
    }
    void TearDown() override
    {
        window.reset();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        visitorApi.reset();
        visitorAuth.reset();
        ApiFixture::TearDown();
    }

    standin::RoomAdmin& admin() { return standin::RoomAdmin::of(standIn()); }
    void enterAs(const QString& role, const QStringList& permissions, const QString& room = QStringLiteral("1001"))
    {
        standin::RoomGrant g;
        g.member.identity = me;
        g.member.name = QStringLiteral("Me");
        g.member.room = room;
        g.member.role = role;
        g.permissions = QJsonArray::fromStringList(permissions);
        admin().recordMember(room, g);
    }

    // Follows a page to its end: the outer optional fills once it ended.
    void follow(admin::SettingsPage* page)
    {
        result.reset();
        core::spawn([](admin::SettingsPage* p, std::optional<std::optional<QVariant>>& out) -> QCoro::Task<> {
            out = co_await p->result();
        }(page, result));
    }
    bool waitEnded() { return waitUntil([&] { return result.has_value(); }); }

    [[nodiscard]] QList<core::MessageDialog*> dialogs() const { return window->findChildren<core::MessageDialog*>(); }
    // The first message shown, once one is.
    QString shownMessage()
    {
        if (!waitUntil([&] { return !dialogs().isEmpty(); }))
            return QStringLiteral("<no dialog>");
        return dialogs().first()->message();
    }
    void closeDialogs()
    {
        for (core::MessageDialog* d : dialogs())
            delete d;
    }
    [[nodiscard]] QString snack() const
    {
        auto* s = core::Snackbar::shownOver(*window);
        return s ? s->text() : QString();
    }
    // Types a text into the focused field one character at a time, as key presses do (any
    // script: QTest's key clicks take only ASCII).
    static void type(QWidget* field, const QString& text)
    {
        field->setFocus();
        for (QChar ch : text) {
            if (ch == QLatin1Char('\n')) {
                QTest::keyClick(field, Qt::Key_Return);
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(field, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(field, &release);
        }
    }
    // Lets queued work run, so that anything that would wrongly happen has happened.
    static void settle()
    {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }
    // An API client on a port nobody listens on.
    std::unique_ptr<core::ApiClient> closedClient()
    {
        QTcpServer probe;
        (void)probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        probe.close();
        return std::make_unique<core::ApiClient>(
            auth.get(), nullptr, core::ApiClient::Options{QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port))});
    }

    // A second member, a guest of its own session: signed in on first use.
    core::ApiClient& visitor()
    {
        if (!visitorApi) {
            visitorAuth = std::make_unique<core::backend::AuthClient>(core::backend::BackendOptions{
                baseUrl(), QString::fromUtf8(build::kDevAnonKey), core::backend::AuthFlow::pkce, nullptr});
            (void)await(visitorAuth->signInAnonymously());
            visitorApi = std::make_unique<core::ApiClient>(visitorAuth.get(), nullptr, core::ApiClient::Options{baseUrl()});
        }
        return *visitorApi;
    }
    // The visitor's guest entry into 1001.
    QCoro::Task<QJsonObject> visitorEntry(std::optional<QString> lockCode = std::nullopt)
    {
        lobby::EntryRequest r;
        r.roomId = QStringLiteral("1001");
        r.name = QStringLiteral("Visitor Vera");
        r.deviceId = QStringLiteral("install-2");
        r.fingerprint.put(QStringLiteral("machineId"), QStringLiteral("m2"));
        r.lockCode = std::move(lockCode);
        return lobby::EntryApi(visitor()).joinToken(std::move(r));
    }

    QString me;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<core::backend::AuthClient> visitorAuth;
    std::unique_ptr<core::ApiClient> visitorApi;
    std::optional<std::optional<QVariant>> result;
};

}  // namespace kv::test
