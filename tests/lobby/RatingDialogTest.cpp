/*
 * Opens the rating dialog on a real window, fills it in by mouse and keyboard, and checks both
 * what the in-process server receives and what the user sees afterwards. The fixture signs in
 * anonymously, then builds the API client on that session and a narrow window to hold the dialogs.
 * Results arrive asynchronously as message dialogs on the same window, so tests wait on
 * shownMessage() before reading them. Stalling the endpoint holds a request open, which makes the
 * sending state observable.
 */
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include "BuildConfig.h"
#include "RatingEndpoint.h"
#include "core/api/ApiClient.h"
#include "core/ui/MessageDialog.h"
#include "core/ui/Spinner.h"
#include "core/backend/AuthClient.h"
#include "lobby/RatingDialog.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using kv::core::AppLang;
using kv::core::MessageDialog;
using kv::lobby::RatingDialog;
using kv::standin::RatingEndpoint;

class RatingDialogTest : public kv::test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        m_auth = std::make_unique<kv::core::backend::AuthClient>(kv::core::backend::BackendOptions{
            baseUrl(), QString::fromUtf8(kv::build::kDevAnonKey), kv::core::backend::AuthFlow::pkce, nullptr});
        (void)kv::test::await(m_auth->signInAnonymously());
        // The client takes a plain pointer to the signed-in AuthClient, so m_auth has to outlive
        // it.
        m_api = std::make_unique<kv::core::ApiClient>(m_auth.get(), nullptr, kv::core::ApiClient::Options{baseUrl()});
        m_window = std::make_unique<QWidget>();
        m_window->resize(380, 640);
        m_window->setLayoutDirection(Qt::RightToLeft);
        m_window->show();
    }
    void TearDown() override
    {
        // Destroying the window also destroys the dialogs on it, which were given a reference to
        // the API client; the client therefore goes after the window and before the session it
        // points to.
        m_window.reset();
        m_api.reset();
        m_auth.reset();
        StandInFixture::TearDown();
    }
    RatingEndpoint& endpoint() { return RatingEndpoint::of(standIn()); }
    // Returns a QPointer because a dialog can be destroyed once it closes, and the pointer then
    // reads as null instead of dangling.
    QPointer<RatingDialog> open(const QString& kind, AppLang lang = AppLang::ar)
    {
        return kv::lobby::showRatingDialog(m_window.get(), *m_api, kind, lang);
    }
    // The result dialog on the window that is still showing, if any.
    MessageDialog* shownMessage() const
    {
        // A closed dialog can remain a child of the window for a while, so only a visible one
        // counts.
        for (MessageDialog* d : m_window->findChildren<MessageDialog*>()) {
            if (d->isVisible()) return d;
        }
        return nullptr;
    }
    // Stars are numbered from 1, so entry 0 of the result belongs to star 1.
    static std::vector<bool> filled(const RatingDialog& d)
    {
        std::vector<bool> out;
        for (int n = 1; n <= 5; ++n) out.push_back(d.starButton(n)->property("filled").toBool());
        return out;
    }

    std::unique_ptr<kv::core::backend::AuthClient> m_auth;
    std::unique_ptr<kv::core::ApiClient> m_api;
    std::unique_ptr<QWidget> m_window;
};

TEST_F(RatingDialogTest, ShowsTheKindsTitleRightToLeftAndSendWaitsForAStar)
{
    QPointer<RatingDialog> support = open(QStringLiteral("support"));
    EXPECT_EQ(support->title(), QStringLiteral("قيّم الدعم الفنّي"));
    EXPECT_EQ(support->layoutDirection(), Qt::RightToLeft);
    // Lets pending layout work run, so the positions compared below are the final ones.
    QCoreApplication::processEvents();
    // Right to left: the first star stands at the right, and typed text starts at the right.
    EXPECT_GT(support->starButton(1)->mapTo(support.data(), QPoint()).x(),
              support->starButton(5)->mapTo(support.data(), QPoint()).x());
    EXPECT_TRUE(support->commentField()->document()->defaultTextOption().alignment() & Qt::AlignRight);
    support->close();
    QPointer<RatingDialog> app = open(QStringLiteral("app"), AppLang::en);
    EXPECT_EQ(app->title(), QStringLiteral("Rate the app"));
    // The window is right to left, so this shows that the dialog takes its direction from its
    // language and not from its parent.
    EXPECT_EQ(app->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(app->commentField()->placeholderText(), QStringLiteral("Add a comment (optional)"));
    EXPECT_EQ(app->starButton(1)->size(), QSize(38, 38));
    QTest::keyClicks(app->commentField(), QStringLiteral("nice"));
    EXPECT_FALSE(app->sendButton()->isEnabled());  // no star yet, whatever the comment
    EXPECT_EQ(filled(*app), std::vector<bool>(5, false));
    QTest::mouseClick(app->starButton(3), Qt::LeftButton);
    // A tap on star 3 fills stars 1 to 3.
    EXPECT_EQ(filled(*app), (std::vector<bool>{true, true, true, false, false}));
    QTest::mouseClick(app->starButton(3), Qt::LeftButton);  // the same star again keeps it
    EXPECT_EQ(app->stars(), 3);
    EXPECT_TRUE(app->sendButton()->isEnabled());
    QTest::mouseClick(app->sendButton(), Qt::LeftButton);
    // Waits for the sending to end, so the client and server are not torn down under an open
    // request.
    ASSERT_TRUE(kv::test::waitUntil([&] { return app.isNull() || !app->isVisible(); }));
}

struct CommentCase {
    const char* name;
    QString typed;
    std::optional<QString> sent;  // none: no "comment" key
};

// Joins the dialog fixture with table parameters, so each case gets its own server, session and
// window.
class RatingComments : public RatingDialogTest, public testing::WithParamInterface<CommentCase> {};

TEST_P(RatingComments, SuccessSendsTheRatingClosesAndThanksInTheInformationLook)
{
    QPointer<RatingDialog> d = open(QStringLiteral("support"));
    QTest::mouseClick(d->starButton(4), Qt::LeftButton);
    d->commentField()->insertPlainText(GetParam().typed);  // as typed or pasted
    QTest::mouseClick(d->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(kv::test::waitUntil([&] { return shownMessage() != nullptr; }));
    // The null check comes first, as the dialog may already be destroyed by the time the thanks
    // appear.
    EXPECT_TRUE(d.isNull() || !d->isVisible());
    MessageDialog* thanks = shownMessage();
    EXPECT_EQ(thanks->message(), QStringLiteral("شكراً لتقييمك!"));
    EXPECT_FALSE(thanks->isErrorLook());
    EXPECT_EQ(thanks->autoCloseMs(), 4000);
    ASSERT_EQ(endpoint().ratings().size(), 1);
    const QJsonObject sent = endpoint().ratings().first();
    EXPECT_EQ(sent.value(QStringLiteral("kind")).toString(), QStringLiteral("support"));
    EXPECT_EQ(sent.value(QStringLiteral("stars")).toInt(), 4);
    // With nothing to say the key must be left out altogether, not sent as an empty text.
    if (GetParam().sent)
        EXPECT_EQ(sent.value(QStringLiteral("comment")).toString(), *GetParam().sent);
    else
        EXPECT_FALSE(sent.contains(QStringLiteral("comment")));
}

// Three spaces trim down to nothing and so count as no comment, just like an untouched field.
INSTANTIATE_TEST_SUITE_P(Table, RatingComments,
                         testing::Values(CommentCase{"trimmed", QStringLiteral("  تطبيق رائع  "),
                                                     QStringLiteral("تطبيق رائع")},
                                         CommentCase{"blank", QStringLiteral("   "), std::nullopt},
                                         CommentCase{"none", QString(), std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RatingDialogTest, WhileSendingBothButtonsWaitAndAFailureKeepsWhatWasChosen)
{
    endpoint().setFailStatus(500);
    // The failing answer is held back until the stall is lifted, so the waiting state can be
    // checked first.
    endpoint().setStalled(true);
    QPointer<RatingDialog> d = open(QStringLiteral("app"));
    QTest::mouseClick(d->starButton(2), Qt::LeftButton);
    d->commentField()->insertPlainText(QStringLiteral("بطيء"));
    QTest::mouseClick(d->sendButton(), Qt::LeftButton);
    // One held request means the rating has reached the server and its answer is still open.
    ASSERT_TRUE(kv::test::waitUntil([&] { return endpoint().held() == 1; }));
    EXPECT_TRUE(d->isBusy());
    EXPECT_FALSE(d->sendButton()->isEnabled());
    EXPECT_FALSE(d->cancelButton()->isEnabled());
    EXPECT_TRUE(d->sendButton()->text().isEmpty());  // the spinner stands in its place
    EXPECT_TRUE(d->sendButton()->findChild<kv::core::Spinner*>()->isVisible());
    // The button is disabled, so the click has no effect; the request count of 1 further down
    // confirms it.
    QTest::mouseClick(d->sendButton(), Qt::LeftButton);  // a second tap sends nothing
    endpoint().setStalled(false);
    ASSERT_TRUE(kv::test::waitUntil([&] { return shownMessage() != nullptr; }));
    EXPECT_EQ(shownMessage()->message(), QStringLiteral("تعذّر إرسال التقييم — حاول مجدّداً."));
    EXPECT_TRUE(shownMessage()->isErrorLook());
    // Unlike after success, the dialog stays open with its stars and comment, so the user can send
    // again without retyping.
    ASSERT_FALSE(d.isNull());
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->stars(), 2);
    EXPECT_EQ(d->commentField()->toPlainText(), QStringLiteral("بطيء"));
    EXPECT_TRUE(d->sendButton()->isEnabled());
    EXPECT_TRUE(d->cancelButton()->isEnabled());
    EXPECT_EQ(d->sendButton()->text(), QStringLiteral("إرسال"));
    EXPECT_EQ(endpoint().requests(), 1);
    // Trying again once the server is back works from the same dialog.
    shownMessage()->okButton()->click();
    endpoint().setFailStatus(0);
    QTest::mouseClick(d->sendButton(), Qt::LeftButton);
    // Waiting for any message is not enough here: the earlier error could still be showing, so its
    // look is checked too.
    ASSERT_TRUE(kv::test::waitUntil([&] { return shownMessage() != nullptr && !shownMessage()->isErrorLook(); }));
}

TEST_F(RatingDialogTest, ADialogClosedWhileSendingShowsNothingAfterwards)
{
    endpoint().setStalled(true);
    QPointer<RatingDialog> d = open(QStringLiteral("app"));
    QTest::mouseClick(d->starButton(5), Qt::LeftButton);
    QTest::mouseClick(d->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(kv::test::waitUntil([&] { return endpoint().held() == 1; }));
    // The point lies inside the dialog widget but outside its card, and a click there closes the
    // dialog even while the cancel button is disabled.
    QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(4, 4));  // beside the card
    EXPECT_FALSE(d && d->isVisible());
    endpoint().setStalled(false);
    // No event marks that nothing happened, so a fixed time is given for the answer to come in.
    QTest::qWait(300);  // the answer arrives and reaches no one
    EXPECT_EQ(shownMessage(), nullptr);
    // Closing does not withdraw the rating: the server had received it and keeps it.
    EXPECT_EQ(endpoint().ratings().size(), 1);
}

TEST_F(RatingDialogTest, CommentStopsAtFiveHundredCharactersAndHasRoomForThreeLinesFromTheStart)
{
    QPointer<RatingDialog> d = open(QStringLiteral("app"));
    const int empty = d->commentField()->height();
    EXPECT_GE(empty, 3 * QFontMetrics(d->commentField()->font()).lineSpacing());
    // Set in one go and not typed, so the limit must hold for text however it enters the field:
    // 600 characters are cut to 500.
    d->commentField()->setPlainText(QString(600, QLatin1Char('a')));
    EXPECT_EQ(d->commentField()->toPlainText().size(), 500);
    // Five lines are more than the three there is room for, yet the height must stay as it was
    // when empty.
    d->commentField()->setPlainText(QStringLiteral("1\n2\n3\n4\n5"));
    EXPECT_EQ(d->commentField()->height(), empty);  // a longer comment scrolls
}

TEST_F(RatingDialogTest, ScreenshotInArabic)
{
    QPointer<RatingDialog> d = open(QStringLiteral("support"));
    QTest::mouseClick(d->starButton(4), Qt::LeftButton);
    d->commentField()->insertPlainText(QStringLiteral("خدمة سريعة"));
    QCoreApplication::processEvents();
    // Nothing overlaps: the field sits between the stars and the buttons.
    const auto inCard = [&](QWidget* w) { return w->mapTo(d.data(), QPoint(0, 0)).y(); };
    // 38 is the height of a star button, so the sum is the lower edge of the star row.
    EXPECT_LE(inCard(d->starButton(1)) + 38, inCard(d->commentField()));
    EXPECT_LE(inCard(d->commentField()) + d->commentField()->height(), inCard(d->sendButton()));
    // The folder is created first, because saving an image does not create missing directories.
    QDir().mkpath(QStringLiteral(KV_TEST_BIN_DIR "/screenshots"));
    // Only the saving is checked; the picture itself is not compared with anything.
    EXPECT_TRUE(m_window->grab().toImage().save(QStringLiteral(KV_TEST_BIN_DIR "/screenshots/rating-dialog-ar.png")));
}

}  // namespace
