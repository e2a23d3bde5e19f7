/*
 * Checks that switching tabs or closing a dialog leaves no stale pixels behind. It compares window
 * images of one shared scope: the main window after a tab switch, and a second window opened
 * directly on the same tab as the reference. The switched window must equal the reference exactly,
 * and so must the window after a dialog has been shown and cancelled. Two further checks demand a
 * clear difference first, so that equality can't pass on blank or identical images.
 */
#include "LobbyFixture.h"

#include "core/nav/HomeTabs.h"
#include "lobby/CountriesStore.h"
#include "lobby/HomeScreen.h"
#include "lobby/MoreTab.h"
#include "lobby/RatingDialog.h"

#include <QDir>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace kv::test {

namespace {

// What the window really holds: the offscreen platform's backing store, stale pixels and all
// (QWidget::grab would paint everything afresh and hide them).
QImage onScreen(QWidget& window)
{
    // Delivers pending paint events first, so the image shows the state after them.
    QCoreApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Reading the rows as QRgb needs 32-bit pixels, which onScreen ensures through its
        // conversion to Format_RGB32.
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            n += ra[x] != rb[x] ? 1 : 0;
    }
    return n;
}

class RepaintTest : public LobbyFixture {
protected:
    lobby::MoreTab* moreOf(core::Router& r) const
    {
        auto* home = qobject_cast<lobby::HomeScreen*>(r.topPage());
        return home ? qobject_cast<lobby::MoreTab*>(home->tabBody()) : nullptr;
    }
    // A second window of the same size, opened straight on the More tab.
    QImage freshMoreWindow()
    {
        QStackedWidget fresh;
        fresh.resize(stack->size());
        core::Router freshRouter(fresh);
        // The second router shares the fixture's scope, so it sees the same tab choice and data as
        // the first.
        app::registerAppRoutes(freshRouter, *scope);
        fresh.show();
        freshRouter.go(QStringLiteral("/home"));
        lobby::MoreTab* more = moreOf(freshRouter);
        EXPECT_NE(more, nullptr);
        // The wait's result is ignored: a summary that came before this spy existed just costs the
        // five-second timeout.
        if (more)
            QSignalSpy(more, &lobby::MoreTab::summaryFetched).wait(5000);
        QTest::qWait(50);
        const QImage shot = onScreen(fresh);
        return shot;
    }
    void save(const QImage& image, const char* name)
    {
        QDir().mkpath(QStringLiteral(KV_TEST_BIN_DIR "/screenshots"));
        image.save(QStringLiteral(KV_TEST_BIN_DIR "/screenshots/") + QString::fromLatin1(name) + QStringLiteral(".png"));
    }
};

}  // namespace

TEST_F(RepaintTest, NoPixelOfTheCountriesTabStaysAfterSwitchingToMore)
{
    router->go(QStringLiteral("/home"));
    auto* home = qobject_cast<lobby::HomeScreen*>(router->topPage());
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !scope->read(lobby::countriesProvider).fetching(); }));
    QTest::qWait(50);
    const QImage countries = onScreen(*stack);

    tapTab(home->bottomBar(), 3);
    lobby::MoreTab* more = moreOf(*router);
    ASSERT_NE(more, nullptr);
    QSignalSpy(more, &lobby::MoreTab::summaryFetched).wait(5000);
    QTest::qWait(50);
    const QImage switched = onScreen(*stack);
    save(switched, "more-after-tab-switch");

    const QImage fresh = freshMoreWindow();
    save(fresh, "more-fresh");
    // Without this check, two equally blank images would satisfy the zero below.
    EXPECT_GT(differingPixels(countries, fresh), 1000);  // the two tabs do look different
    EXPECT_EQ(differingPixels(switched, fresh), 0);

    // A closed dialog leaves nothing behind either.
    QPointer<lobby::RatingDialog> rating =
        lobby::showRatingDialog(stack.get(), scope->read(core::apiClientProvider), QStringLiteral("app"), core::AppLang::ar);
    ASSERT_TRUE(rating);
    QTest::qWait(50);
    EXPECT_GT(differingPixels(onScreen(*stack), fresh), 1000);
    // Cancelling must bring back the exact pixels of the reference, not just hide most of the
    // card.
    rating->cancelButton()->click();
    QTest::qWait(50);
    EXPECT_EQ(differingPixels(onScreen(*stack), fresh), 0);
}

}  // namespace kv::test
