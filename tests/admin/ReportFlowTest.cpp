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
        ApiFixture::SetUp();
        signIn();
        me = auth->currentSession()->user.id;
        window.resize(800, 600);
        window.show();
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
    d->field()->setPlainText(QString(320, QLatin1Char('x')));
    EXPECT_EQ(d->field()->toPlainText().size(), ReportRoomDialog::kMaxReason);
    QTest::mouseClick(d->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->size(), 300);
}

}  // namespace
