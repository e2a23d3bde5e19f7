#include "support/ApiFixture.h"
#include "support/TestWait.h"

#include "RoomAdmin.h"
#include "RoomReports.h"
#include "admin/ReportFlow.h"
#include "admin/ReportRoomDialog.h"
#include "core/async/Spawn.h"
#include "core/i18n/Translator.h"
#include "core/ui/MessageDialog.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using kv::admin::ReportFlow;
using kv::admin::ReportRoomDialog;
using kv::core::AppLang;
using kv::core::MessageDialog;
using kv::core::Translator;
using kv::standin::RoomAdmin;
using kv::standin::RoomGrant;
using kv::standin::RoomReports;
using kv::test::waitUntil;

// The name becomes part of the gtest name, so it has to be unique and made of letters and digits.
// An empty recordedReason is not the same as none: a reason of blanks is still reported, with ""
// as its text.
struct ReportCase {
    const char* name;
    bool member;
    std::optional<const char*> typed;  // none: cancelled
    std::optional<const char*> recordedReason;  // none: nothing recorded
    std::optional<const char*> shown;           // the message key shown, none: nothing
};

class ReportFlowTest : public kv::test::ApiFixture, public ::testing::WithParamInterface<ReportCase> {
protected:
    void SetUp() override
    {
        // The base has to be set up first, and the user id can be read only once signIn() has made
        // a session.
        ApiFixture::SetUp();
        signIn();
        me = auth->currentSession()->user.id;
        window.resize(800, 600);
        window.show();
        // Qt gives keyboard focus only inside an active window, and the test below expects the
        // reason field to have it.
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
    }
    void enter(const QString& room)
    {
        RoomGrant g;
        g.member.identity = me;
        g.member.name = QStringLiteral("Me");
        g.member.room = room;
        g.member.role = QStringLiteral("member");
        RoomAdmin::of(standIn()).recordMember(room, g);
    }
    // Looked up afresh on each call, with null before the dialog opens, so it can be polled and no
    // pointer outlives the dialog.
    ReportRoomDialog* dialog() const
    {
        const auto found = window.findChildren<ReportRoomDialog*>();
        return found.isEmpty() ? nullptr : found.first();
    }

    QString me;
    QWidget window;
};

TEST_P(ReportFlowTest, TheReasonDialogSendsTheCameraReportAndSaysHowItWent)
{
    const ReportCase& c = GetParam();
    if (c.member)
        enter(QStringLiteral("1001"));
    bool finished = false;
    // The coroutine reaches its captures through this lambda object, so it is kept in a named
    // variable that lives until the flow has finished.
    auto flow = [&]() -> QCoro::Task<> {
        ReportFlow::Target target{QStringLiteral("1001"), QStringLiteral("camera"), QStringLiteral("owner-1")};
        co_await ReportFlow::run(&window, client(), std::move(target), Translator(AppLang::en), [] { return true; });
        finished = true;
    };
    kv::core::spawn(flow());
    ASSERT_TRUE(waitUntil([&] { return dialog() && dialog()->isVisible(); }));
    EXPECT_TRUE(waitUntil([&] { return dialog()->field()->hasFocus(); }));
    if (c.typed) {
        QTest::keyClicks(dialog()->field(), QString::fromUtf8(*c.typed));
        QTest::mouseClick(dialog()->sendButton(), Qt::LeftButton);
    } else {
        QTest::mouseClick(dialog()->cancelButton(), Qt::LeftButton);
    }
    ASSERT_TRUE(waitUntil([&] { return finished; }));

    // Read after the flow has ended, when a report would have arrived. An empty list therefore
    // means that nothing was sent or that it was refused.
    const auto& reports = RoomReports::of(standIn()).recorded();
    if (c.recordedReason) {
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports.first().roomId, "1001");
        EXPECT_EQ(reports.first().reporter, me);
        EXPECT_EQ(reports.first().kind, "camera");
        EXPECT_EQ(reports.first().targetUserId, "owner-1");
        EXPECT_EQ(reports.first().reason, QString::fromUtf8(*c.recordedReason));
    } else {
        EXPECT_TRUE(reports.isEmpty());
    }
    const auto shown = window.findChildren<MessageDialog*>();
    if (c.shown) {
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first()->message(), Translator(AppLang::en).tr(*c.shown));
        // Only the failure message has the error look; a sent report must not be shown as an
        // error.
        EXPECT_EQ(shown.first()->isErrorLook(), QString::fromUtf8(*c.shown) == "report_failed");
    } else {
        EXPECT_TRUE(shown.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ReportFlowTest,
    ::testing::Values(ReportCase{"Trimmed", true, "  rude  ", "rude", "report_sent"},
                      ReportCase{"EmptyReasonStillReports", true, "   ", "", "report_sent"},
                      ReportCase{"CancelledSendsNothing", true, std::nullopt, std::nullopt, std::nullopt},
                      ReportCase{"OutsiderIsRefused", false, "rude", std::nullopt, "report_failed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportRoomDialogTest, KeepsAtMost300Characters)
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    std::optional<QString> answer;
    auto* d = new ReportRoomDialog(window, Translator(AppLang::en), [&](std::optional<QString> a) { answer = a; });
    // 320 characters go in and 300 stay. Setting the text by code is cut just like typing.
    d->field()->setPlainText(QString(320, QLatin1Char('x')));
    EXPECT_EQ(d->field()->toPlainText().size(), ReportRoomDialog::kMaxReason);
    QTest::mouseClick(d->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(answer.has_value());
    // The plain number pins the limit itself; the comparison with kMaxReason above would still
    // pass if the constant changed.
    EXPECT_EQ(answer->size(), 300);
}

}  // namespace

namespace {

struct StatusCase {
    const char* name;
    int status;
    const char* shown;
};

class RoomReportAnswers : public kv::test::ApiFixture, public ::testing::WithParamInterface<StatusCase> {
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        signIn();
        me = auth->currentSession()->user.id;
        kv::standin::RoomGrant g;
        g.member.identity = me;
        g.member.name = QStringLiteral("Me");
        g.member.room = QStringLiteral("1001");
        // A guest here, where the other fixture uses a member: being in the room is enough to
        // report it.
        g.member.role = QStringLiteral("guest");
        kv::standin::RoomAdmin::of(standIn()).recordMember(QStringLiteral("1001"), g);
        window.resize(800, 600);
        window.show();
    }
    QString me;
    QWidget window;
};

// A stored report is a success whatever 2xx the server answers with.
TEST_P(RoomReportAnswers, AnyTwoHundredIsSentAndAnErrorFailed)
{
    const StatusCase& c = GetParam();
    kv::standin::RoomReports::of(standIn()).setAnswerStatus(c.status);
    bool finished = false;
    auto flow = [&]() -> QCoro::Task<> {
        kv::admin::ReportFlow::Target target{QStringLiteral("1001"), QStringLiteral("room"), std::nullopt};
        co_await kv::admin::ReportFlow::run(&window, client(), std::move(target), kv::core::Translator(kv::core::AppLang::en),
                                            [] { return true; });
        finished = true;
    };
    kv::core::spawn(flow());
    ASSERT_TRUE(kv::test::waitUntil([&] { return !window.findChildren<kv::admin::ReportRoomDialog*>().isEmpty(); }));
    auto* d = window.findChildren<kv::admin::ReportRoomDialog*>().first();
    QTest::keyClicks(d->field(), QStringLiteral(" spam "));
    QTest::mouseClick(d->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(kv::test::waitUntil([&] { return finished; }));
    const auto& reports = kv::standin::RoomReports::of(standIn()).recorded();
    // Holds for the 500 case as well: the prepared status changes the answer, not the recording.
    // The message must therefore follow the status alone.
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.first().kind, "room");
    EXPECT_EQ(reports.first().targetUserId, "");
    EXPECT_EQ(reports.first().reason, "spam");
    EXPECT_EQ(reports.first().reporter, me);
    const auto shown = window.findChildren<kv::core::MessageDialog*>();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first()->message(), kv::core::Translator(kv::core::AppLang::en).tr(c.shown));
}

INSTANTIATE_TEST_SUITE_P(Statuses, RoomReportAnswers,
                         ::testing::Values(StatusCase{"Ok", 200, "report_sent"}, StatusCase{"Created", 201, "report_sent"},
                                           StatusCase{"NoContent", 204, "report_sent"},
                                           StatusCase{"ServerError", 500, "report_failed"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportRoomDialogTest, PastingPastTheLimitKeepsTheCursorWhereItWas)
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    auto* d = new ReportRoomDialog(window, Translator(AppLang::en), [](std::optional<QString>) {});
    d->field()->setPlainText(QString(290, QLatin1Char('a')));
    QTextCursor c = d->field()->textCursor();
    // The cursor stands at 10 in 290 characters. Inserting 20 makes 310, the last 10 are cut, and
    // the cursor has to end at 10 + 20 = 30. Replacing the whole text to shorten it would send the
    // cursor back to the start.
    c.setPosition(10);
    d->field()->setTextCursor(c);
    d->field()->insertPlainText(QString(20, QLatin1Char('b')));
    EXPECT_EQ(d->field()->toPlainText().size(), 300);
    EXPECT_EQ(d->field()->textCursor().position(), 30);
    EXPECT_EQ(d->field()->toPlainText().mid(10, 20), QString(20, QLatin1Char('b')));
}

}  // namespace
