#include "support/MemorySessionStorage.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include "AuthEndpoints.h"
#include "BuildConfig.h"
#include "app/AppRoutes.h"
#include "app/GateStatusView.h"
#include "app/GuestAuthScreen.h"
#include "app/StartGateScreen.h"
#include "legal/WelcomePage.h"
#include "support/OfflineScope.h"
#include "core/settings/Preferences.h"
#include "core/nav/Router.h"
#include "core/async/Scope.h"
#include "core/api/ServiceProviders.h"
#include "core/settings/SettingsProviders.h"
#include "core/ui/Spinner.h"
#include "core/i18n/Translator.h"
#include "core/backend/AuthClient.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::chrono_literals;
using kv::core::Translator;

enum class Stored { none, valid, expiredRefused, unreachable, serverError, otherProject };

class StartFlowTest : public kv::test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        prefsPath = dir.filePath("prefs.ini");
    }
    void TearDown() override
    {
        window.reset();
        router.reset();
        scope.reset();
        client.reset();
        StandInFixture::TearDown();
    }

    // Signs in against the stand-in and keeps the stored text, as an earlier run would have.
    void storePreviousSession()
    {
        auto c = std::make_unique<kv::core::backend::AuthClient>(kv::core::backend::BackendOptions{
            baseUrl(), QString::fromUtf8(kv::build::kDevAnonKey), kv::core::backend::AuthFlow::pkce, storage});
        (void)kv::test::await(c->signInAnonymously());
    }
    void acceptWelcome() { kv::core::Preferences(prefsPath).setBoolean(QStringLiteral("welcome_accepted"), true); }

    // The app's routes over a fresh client restored from the storage, starting at "/".
    void start()
    {
        client = std::make_unique<kv::core::backend::AuthClient>(kv::core::backend::BackendOptions{
            baseUrl(), QString::fromUtf8(kv::build::kDevAnonKey), kv::core::backend::AuthFlow::pkce, storage, 1s});
        kv::test::await(client->restore());
        scope = std::make_unique<kv::core::Scope>();
        scope->overrideValue(kv::core::preferencesProvider, std::make_unique<kv::core::Preferences>(prefsPath));
        kv::test::makeOffline(*scope);
        scope->overrideWith<kv::core::AuthService>(kv::core::authServiceProvider, [this](kv::core::Scope&) {
            return std::make_unique<kv::core::AuthService>(*client);
        });
        window = std::make_unique<QStackedWidget>();
        window->resize(420, 760);
        router = std::make_unique<kv::core::Router>(*window);
        QObject::connect(router.get(), &kv::core::Router::changed, [this] { visited << router->topName(); });
        kv::app::registerAppRoutes(*router, *scope);
        window->show();
        router->go(QStringLiteral("/"));
    }
    bool reaches(const QString& route) { return kv::test::waitUntil([&] { return router->topName() == route; }); }
    template <class Screen>
    Screen* top() { return qobject_cast<Screen*>(router->topPage()); }
    Translator tr() const { return Translator(kv::core::AppLang::ar); }

    QTemporaryDir dir;
    QString prefsPath;
    std::shared_ptr<kv::test::MemorySessionStorage> storage = std::make_shared<kv::test::MemorySessionStorage>();
    std::unique_ptr<kv::core::backend::AuthClient> client;
    std::unique_ptr<kv::core::Scope> scope;
    std::unique_ptr<QStackedWidget> window;
    std::unique_ptr<kv::core::Router> router;
    QStringList visited;
};

struct GateCase {
    const char* name;
    Stored stored;
    bool welcomeAccepted;
    const char* destination;
};

class StartGateDecision : public StartFlowTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(StartGateDecision, LeadsToTheFirstRealPage)
{
    const GateCase& p = GetParam();
    if (p.stored == Stored::expiredRefused)
        standIn().auth().setTokenLifetime(20);
    if (p.stored != Stored::none && p.stored != Stored::otherProject)
        storePreviousSession();
    if (p.stored == Stored::otherProject) {
        const QByteArray payload = QByteArray(R"({"iss":"https://other.supabase.co/auth/v1"})")
                                       .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        storage->text = QStringLiteral(R"({"access_token":"h.%1.s","refresh_token":"r","expires_at":%2,"user":{"id":"u1"}})")
                            .arg(QString::fromLatin1(payload))
                            .arg(QDateTime::currentSecsSinceEpoch() + 3600);
    }
    if (p.welcomeAccepted)
        acceptWelcome();
    const QString before = storage->text.value_or(QString());
    switch (p.stored) {
    case Stored::expiredRefused: standIn().auth().setRejectRefresh(true); break;
    case Stored::unreachable: standIn().setSilent(true); break;
    case Stored::serverError: standIn().auth().setDown(true); break;
    default: break;
    }
    start();
    ASSERT_TRUE(kv::test::waitUntil([&] { return visited.size() >= 2; })) << visited.join(',').toStdString();
    EXPECT_EQ(visited[0], QStringLiteral("/"));
    EXPECT_EQ(visited[1], QString::fromLatin1(p.destination));
    if (p.stored == Stored::unreachable || p.stored == Stored::serverError) {
        // The old session stays for later.
        EXPECT_TRUE(storage->text.value_or(QString()) == before);
        EXPECT_TRUE(client->currentSession().has_value());
    }
    if (p.stored == Stored::expiredRefused) {
        EXPECT_FALSE(storage->text.has_value() && *storage->text == before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Branches, StartGateDecision,
    ::testing::Values(GateCase{"FirstStart", Stored::none, false, "/welcome"},
                      GateCase{"WelcomedWithoutSession", Stored::none, true, "/auth"},
                      GateCase{"ValidSession", Stored::valid, false, "/home"},
                      GateCase{"ExpiredAndRefusedWelcomed", Stored::expiredRefused, true, "/auth"},
                      GateCase{"ExpiredAndRefusedNotWelcomed", Stored::expiredRefused, false, "/welcome"},
                      GateCase{"AuthServerUnreachable", Stored::unreachable, false, "/home"},
                      GateCase{"AuthServerError", Stored::serverError, true, "/home"},
                      GateCase{"OtherProject", Stored::otherProject, true, "/auth"}),
    [](const auto& info) { return std::string(info.param.name); });

// Calls back for every paint of a widget, app-wide.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(std::function<void(QWidget*)> seen) : m_seen(std::move(seen)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            m_seen(static_cast<QWidget*>(watched));
        return false;
    }

private:
    std::function<void(QWidget*)> m_seen;
};

// The gate decides only once its first frame is on screen, even when the answer is at hand at
// once (a first start): the user sees the start page, then the welcome page.
TEST_F(StartFlowTest, TheGateIsOnScreenBeforeItsDecision)
{
    bool gatePainted = false;
    PaintWatch watch([&](QWidget* w) {
        if (qobject_cast<kv::app::StartGateScreen*>(w) && router && router->topName() == QLatin1String("/"))
            gatePainted = true;
    });
    qApp->installEventFilter(&watch);
    start();
    const bool welcomed = reaches(QStringLiteral("/welcome"));
    qApp->removeEventFilter(&watch);
    ASSERT_TRUE(welcomed);
    EXPECT_TRUE(gatePainted);
    EXPECT_EQ(visited, (QStringList{"/", "/welcome"}));
}

TEST_F(StartFlowTest, FirstStartWelcomesThenSignsInAndGoesHome)
{
    start();
    ASSERT_TRUE(reaches(QStringLiteral("/welcome")));
    auto* welcome = top<kv::legal::WelcomePage>();
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->agreeButton()->text(), tr().tr("welcome_agree"));
    QTest::mouseClick(welcome->agreeButton(), Qt::LeftButton);
    ASSERT_TRUE(reaches(QStringLiteral("/home")));
    EXPECT_EQ(visited, (QStringList{"/", "/welcome", "/auth", "/home"}));
    EXPECT_EQ(kv::core::Preferences(prefsPath).boolean(QStringLiteral("welcome_accepted")), std::optional<bool>(true));
    EXPECT_EQ(standIn().auth().signUps(), 1);
    EXPECT_TRUE(storage->text.has_value());
    EXPECT_EQ(router->depth(), 1);  // the start pages are not kept below
}

TEST_F(StartFlowTest, ExpiredRefusedSessionIsReplacedByANewAnonymousOne)
{
    standIn().auth().setTokenLifetime(20);
    storePreviousSession();
    const QString oldUser = QJsonDocument::fromJson(storage->text->toUtf8()).object().value("user").toObject().value("id").toString();
    acceptWelcome();
    standIn().auth().setRejectRefresh(true);
    start();
    ASSERT_TRUE(reaches(QStringLiteral("/home")));
    EXPECT_EQ(visited, (QStringList{"/", "/auth", "/home"}));
    EXPECT_EQ(standIn().auth().signUps(), 2);
    ASSERT_TRUE(client->currentSession().has_value());
    EXPECT_NE(client->currentSession()->user.id, oldUser);
}

TEST_F(StartFlowTest, FailedSignInShowsTheErrorAndRetryTriesAgain)
{
    acceptWelcome();
    standIn().auth().setDown(true);
    start();
    ASSERT_TRUE(reaches(QStringLiteral("/auth")));
    auto* screen = top<kv::app::GuestAuthScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(kv::test::waitUntil([&] { return screen->error().has_value(); }));
    QLabel* message = screen->statusView()->errorLabel();
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    EXPECT_TRUE(message->text().startsWith(tr().tr("start_failed") + QStringLiteral(":\n")));
    // What to do, in the user's language; the server's words stay in the log.
    EXPECT_EQ(message->text(), tr().tr("start_failed") + QStringLiteral(":\n") + tr().tr("err_server"));
    QPushButton* retry = screen->statusView()->retryButton();
    EXPECT_EQ(retry->text(), tr().tr("retry"));

    standIn().auth().setDown(false);
    standIn().auth().setDelay(200ms);
    QTest::mouseClick(retry, Qt::LeftButton);
    // The entry clears the error at once: the spinner shows while it runs.
    EXPECT_FALSE(screen->error().has_value());
    EXPECT_TRUE(screen->statusView()->spinner()->isVisible());
    ASSERT_TRUE(reaches(QStringLiteral("/home")));
}

TEST_F(StartFlowTest, StartGateRetryKeepsTheOldErrorUntilTheNewDecisionEnds)
{
    // The preferences cannot be opened: the decision fails after finding no session.
    QDir().mkpath(prefsPath);
    start();
    auto* gate = top<kv::app::StartGateScreen>();
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(kv::test::waitUntil([&] { return gate->error().has_value(); }));
    const QString shown = gate->statusView()->errorLabel()->text();
    EXPECT_EQ(shown, tr().tr("start_failed") + QStringLiteral(":\n") + tr().tr("action_failed"));
    EXPECT_TRUE(gate->statusView()->retryButton()->isEnabled());

    // Now a session exists and the server answers slowly.
    (void)kv::test::await(client->signInAnonymously());
    standIn().auth().setDelay(300ms);
    QTest::mouseClick(gate->statusView()->retryButton(), Qt::LeftButton);
    EXPECT_TRUE(gate->isDeciding());
    EXPECT_EQ(gate->statusView()->errorLabel()->text(), shown);
    EXPECT_TRUE(gate->statusView()->errorLabel()->isVisible());
    EXPECT_FALSE(gate->statusView()->retryButton()->isEnabled());
    ASSERT_TRUE(reaches(QStringLiteral("/home")));
}

TEST_F(StartFlowTest, LeavingBeforeTheDecisionEndsIsHarmless)
{
    storePreviousSession();
    standIn().auth().setDelay(300ms);
    start();
    ASSERT_TRUE(kv::test::waitUntil([&] { return top<kv::app::StartGateScreen>() && top<kv::app::StartGateScreen>()->isDeciding(); }));
    router->go(QStringLiteral("/settings"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(top<kv::app::StartGateScreen>(), nullptr);
    QSignalSpy moves(router.get(), &kv::core::Router::changed);
    ASSERT_TRUE(kv::test::waitUntil([&] { return standIn().auth().userFetches() == 1; }));
    // The late answer navigates nowhere.
    EXPECT_FALSE(moves.wait(500));
    EXPECT_EQ(router->topName(), QStringLiteral("/settings"));
}

}  // namespace
