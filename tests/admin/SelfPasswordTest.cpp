// The own password: the dialog's checks, the reason keys, and a change through the stand-in
// that the next login needs.
#include "support/ApiFixture.h"
#include "support/TestWait.h"

#include "SelfPasswordEndpoint.h"
#include "admin/SelfPasswordApi.h"
#include "admin/SelfPasswordChange.h"
#include "admin/SelfPasswordDialog.h"
#include "admin/SelfPasswordFlow.h"
#include "core/async/Spawn.h"
#include "core/i18n/Translator.h"
#include "core/ui/MessageDialog.h"
#include "lobby/entry/EntryApi.h"

#include "../room/QStringPrinter.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using kv::admin::SelfPasswordDialog;
using kv::admin::SelfPasswordFlow;
using kv::core::AppLang;
using kv::core::MessageDialog;
using kv::core::Translator;
using kv::standin::SelfPasswordEndpoint;
using kv::test::await;
using kv::test::waitUntil;

// Expected texts are looked up through the same keys, so the tests check which message is chosen
// and not its wording.
const Translator kEn(AppLang::en);

// The three typed texts and the key of the check that must stop them. No key means all checks
// pass.
struct CheckCase {
    const char* name;
    QString oldText, newText, again;
    std::optional<QString> key;
};
class PasswordChecks : public ::testing::TestWithParam<CheckCase> {};

// Several checks can fail at once, but only the first is reported, so their order is part of the
// behaviour.
TEST_P(PasswordChecks, TheFirstFailingCheckDecides)
{
    const CheckCase& c = GetParam();
    EXPECT_EQ(SelfPasswordDialog::firstFailure(c.oldText, c.newText, c.again), c.key);
}

// The order is old missing, new too short, new same as old, repeat different. "abc" typed three
// times is both short and the same, and short wins; with "abcd" the length passes and sameness is
// reported. Spaces count: "  ab" has four characters and passes, while trimmed to two it would be
// too short.
INSTANTIATE_TEST_SUITE_P(
    Checks, PasswordChecks,
    ::testing::Values(CheckCase{"EmptyOld", "", "abcd", "abcd", "self_pw_old_required"},
                      CheckCase{"ThreeCharsEqualToOldIsWeakFirst", "abc", "abc", "abc", "self_pw_weak"},
                      CheckCase{"FourCharsEqualToOldIsSame", "abcd", "abcd", "abcd", "self_pw_same"},
                      CheckCase{"RepeatWithOneMore", "old", "abcd", "abcde", "self_pw_mismatch"},
                      CheckCase{"SpaceIsNotEmpty", " ", "abcd", "abcd", std::nullopt},
                      CheckCase{"NotTrimmed", "old", "  ab", "  ab", std::nullopt},
                      CheckCase{"AllPass", "old pass", "new pass", "new pass", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A reason as the server gives it, or none, and the message key it must lead to.
struct ReasonCase {
    const char* name;
    std::optional<QString> reason;
    QString key;
};
class ReasonKeys : public ::testing::TestWithParam<ReasonCase> {};
TEST_P(ReasonKeys, MapToTheirMessage)
{
    EXPECT_EQ(kv::admin::selfPasswordReasonKey(GetParam().reason), GetParam().key);
}
// The match is exact, including upper and lower case. Unknown reasons, a missing one and "network"
// share the general self_pw_failed. A weak password has its own server key, separate from the
// dialog's self_pw_weak, because the server can refuse one that the dialog accepts.
INSTANTIATE_TEST_SUITE_P(
    Reasons, ReasonKeys,
    ::testing::Values(ReasonCase{"WrongOld", "wrong_old_password", "self_pw_wrong_old"},
                      ReasonCase{"Locked", "locked", "self_pw_locked"},
                      ReasonCase{"Weak", "weak_password", "self_pw_weak_server"},
                      ReasonCase{"Same", "same_password", "self_pw_same"},
                      ReasonCase{"NotSupported", "not_supported", "self_pw_not_supported"},
                      ReasonCase{"Network", "network", "self_pw_failed"},
                      ReasonCase{"None", std::nullopt, "self_pw_failed"},
                      ReasonCase{"Unknown", "WRONG_OLD_PASSWORD", "self_pw_failed"}),
    [](const auto& info) { return std::string(info.param.name); });

// Walks one dialog through a refused and then an accepted attempt. A failed check must not call
// the callback, or the caller would take the dialog as finished.
TEST(SelfPasswordDialogTest, HiddenFieldsOfAtMost64AndTheErrorKeepsItOpen)
{
    QWidget window;
    window.resize(700, 500);
    window.show();
    // The outer optional says that the callback ran, the inner one that it brought a change and
    // not a cancel.
    std::optional<std::optional<kv::admin::SelfPasswordChange>> answer;
    auto* d = new SelfPasswordDialog(window, kEn, [&](auto a) { answer = a; });
    // The dialog may be deleted once it has answered, so it is looked at afterwards only through
    // this pointer.
    QPointer<SelfPasswordDialog> guard(d);
    EXPECT_TRUE(waitUntil([&] { return d->oldField()->hasFocus(); }));
    for (QLineEdit* f : {d->oldField(), d->newField(), d->againField()}) {
        EXPECT_EQ(f->echoMode(), QLineEdit::Password);
        EXPECT_EQ(f->maxLength(), 64);
    }
    EXPECT_EQ(d->oldField()->accessibleName(), kEn.tr("self_pw_old"));
    // One click shows the texts and the next hides them again. The checks look at different
    // fields, since the switch has to reach more than one.
    d->showPasswords()->click();
    EXPECT_EQ(d->newField()->echoMode(), QLineEdit::Normal);
    d->showPasswords()->click();
    EXPECT_EQ(d->againField()->echoMode(), QLineEdit::Password);

    QTest::keyClicks(d->oldField(), "old");
    QTest::keyClicks(d->newField(), "abc");
    QTest::keyClicks(d->againField(), "abc");
    // Return in the last field submits just as the save button does.
    QTest::keyClick(d->againField(), Qt::Key_Return);
    EXPECT_FALSE(answer.has_value());
    EXPECT_TRUE(d->errorLabel()->isVisible());
    EXPECT_EQ(d->errorLabel()->text(), kEn.tr("self_pw_weak"));

    // The keys are added to what is already there, so "abc" becomes "abcd". This works only if the
    // failed attempt left the texts in place.
    QTest::keyClicks(d->newField(), "d");
    QTest::keyClicks(d->againField(), "d");
    QTest::mouseClick(d->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(answer.has_value() && answer->has_value());
    EXPECT_EQ((*answer)->oldPassword, "old");
    EXPECT_EQ((*answer)->newPassword, "abcd");
    // The typed texts do not stay behind in the closed dialog.
    if (guard) {
        EXPECT_TRUE(d->newField()->text().isEmpty());
    }
}

// Cancelling still calls the callback, with an empty value, so a caller waiting for the answer is
// not left hanging. The text already typed is not passed on.
TEST(SelfPasswordDialogTest, CancelGivesNothing)
{
    QWidget window;
    window.resize(700, 500);
    window.show();
    std::optional<std::optional<kv::admin::SelfPasswordChange>> answer;
    auto* d = new SelfPasswordDialog(window, kEn, [&](auto a) { answer = a; });
    QTest::keyClicks(d->oldField(), "old");
    QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->has_value());
}

// Runs the whole way from typed text to server answer. The logins give the signed-in user a role
// in room 1001, and change then operates the dialog that the flow opens.
class SelfPasswordFlowTest : public kv::test::ApiFixture {
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        signIn();
        window.resize(800, 600);
        window.show();
    }
    // Room, device and fingerprint are the same for every login, so the logins differ only in
    // name, password and the call used.
    kv::lobby::EntryRequest request(const QString& name, const QString& password)
    {
        kv::lobby::EntryRequest r;
        r.roomId = "1001";
        r.name = name;
        r.password = password;
        r.deviceId = "install-1";
        r.fingerprint.put("machineId", "m1");
        return r;
    }
    QJsonObject master(const QString& password)
    {
        return await(kv::lobby::EntryApi(client()).masterLogin(request("Master Mona", password)));
    }
    QJsonObject moderator(const QString& name, const QString& password)
    {
        return await(kv::lobby::EntryApi(client()).moderatorLogin(request(name, password)));
    }
    // Skips dialogs that are closed but not yet deleted, which can still be children of the window
    // after an earlier run.
    SelfPasswordDialog* dialog() const
    {
        for (auto* d : window.findChildren<SelfPasswordDialog*>())
            if (d->isVisible())
                return d;
        return nullptr;
    }
    // Runs the flow with the three texts typed; gives the message shown and whether it is an error.
    std::pair<QString, bool> change(const QString& oldText, const QString& newText, const QString& again)
    {
        // Removes messages left from an earlier run. The result is read from the first one found,
        // which could otherwise be the old one.
        for (auto* m : window.findChildren<MessageDialog*>())
            delete m;
        bool finished = false;
        // The captures live in the lambda object, so it is kept in a named variable. As a
        // temporary it would be gone at the first suspension, while the coroutine still needs
        // them.
        auto flow = [&]() -> QCoro::Task<> {
            co_await SelfPasswordFlow::run(&window, client(), "1001", kEn, [] { return true; });
            finished = true;
        };
        kv::core::spawn(flow());
        // The dialog opens inside the spawned flow, so it has to be waited for. If it does not
        // appear, the empty result returned below matches none of the expected messages.
        EXPECT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
        if (!dialog())
            return {};
        QTest::keyClicks(dialog()->oldField(), oldText);
        QTest::keyClicks(dialog()->newField(), newText);
        QTest::keyClicks(dialog()->againField(), again);
        QTest::mouseClick(dialog()->saveButton(), Qt::LeftButton);
        // The flow ends only after the server's answer has been handled, so the message is looked
        // for after that.
        EXPECT_TRUE(waitUntil([&] { return finished; }));
        const auto shown = window.findChildren<MessageDialog*>();
        if (shown.isEmpty())
            return {};
        return {shown.first()->message(), shown.first()->isErrorLook()};
    }
    QWidget window;
};

// A success message alone would not prove the change. The old password must now fail at login and
// the new one must work.
TEST_F(SelfPasswordFlowTest, AMasterChangesItAndTheNextLoginNeedsTheNewOne)
{
    ASSERT_EQ(master("master pass").value("ok"), QJsonValue(true));
    EXPECT_EQ(change("master pass", "fresh master", "fresh master"), std::make_pair(kEn.tr("self_pw_done"), false));
    EXPECT_TRUE(thrown(kv::lobby::EntryApi(client()).masterLogin(request("Master Mona", "master pass")))
                    .contains("wrong_password"));
    EXPECT_EQ(master("fresh master").value("ok"), QJsonValue(true));
}

// One refused change: who logs in and how, what is typed, and the message that must appear.
struct RefusalCase {
    const char* name;
    const char* login;  // "guest", "master" or a moderator's name
    const char* password;
    const char* oldText;
    const char* newText;
    const char* key;
};
class SelfPasswordRefusals : public SelfPasswordFlowTest, public ::testing::WithParamInterface<RefusalCase> {};

// The new password is typed the same way twice, so the dialog's repeat check cannot be what stops
// the change.
TEST_P(SelfPasswordRefusals, ShowTheServersReason)
{
    const RefusalCase& c = GetParam();
    // Compares the characters. Using == on two C strings would compare their addresses.
    if (qstrcmp(c.login, "guest") == 0) {
        kv::lobby::EntryRequest r = request("Guest Gigi", {});
        ASSERT_EQ(await(kv::lobby::EntryApi(client()).joinToken(r)).value("ok"), QJsonValue(true));
    } else if (qstrcmp(c.login, "master") == 0) {
        ASSERT_EQ(master(c.password).value("ok"), QJsonValue(true));
    } else {
        ASSERT_EQ(moderator(c.login, c.password).value("ok"), QJsonValue(true));
    }
    // The true asks for the error look as well as the right text.
    EXPECT_EQ(change(c.oldText, c.newText, c.newText), std::make_pair(kEn.tr(c.key), true));
}

// Each row passes the dialog's own checks, so the refusal has to come from the server. "abcde"
// shows the gap between the two: its five characters are enough for the dialog but weak for the
// server. Game Gala is refused although the old password is right, while Mod Mazen gets as far as
// the check of the old password.
INSTANTIATE_TEST_SUITE_P(
    Refusals, SelfPasswordRefusals,
    ::testing::Values(RefusalCase{"Guest", "guest", "", "anything", "new pass 1", "self_pw_not_supported"},
                      RefusalCase{"NoColourKey", "Game Gala", "game pass", "game pass", "new pass 1", "self_pw_not_supported"},
                      RefusalCase{"WrongOld", "master", "master pass", "not it", "new pass 1", "self_pw_wrong_old"},
                      RefusalCase{"WeakOnTheServer", "master", "master pass", "master pass", "abcde", "self_pw_weak_server"},
                      RefusalCase{"ColourKeyRoleWrongOld", "Mod Mazen", "mod pass", "nope", "new pass 1", "self_pw_wrong_old"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelfPasswordFlowTest, FiveWrongOldPasswordsThenLocked)
{
    ASSERT_EQ(moderator("Mod Mazen", "mod pass").value("ok"), QJsonValue(true));
    // Goes straight to the API, without a dialog for each try. The count comes from the endpoint,
    // so the loop always uses up exactly the tries allowed before the lock.
    for (int i = 0; i < SelfPasswordEndpoint::kWrongTriesBeforeLock; ++i) {
        const QJsonObject a = await(kv::admin::SelfPasswordApi(client()).changeSelfPassword("1001", "new pass 1", "nope"));
        EXPECT_EQ(a.value("reason"), "wrong_old_password") << i;
    }
    // Locked now, even with the right one.
    EXPECT_EQ(change("mod pass", "new pass 1", "new pass 1"), std::make_pair(kEn.tr("self_pw_locked"), true));
    // The lock covers only changing the password. Login still works with the old one, which also
    // shows that none of the refused tries changed it.
    EXPECT_EQ(moderator("Mod Mazen", "mod pass").value("ok"), QJsonValue(true));
}

// A raw answer with its status and content type, and the message the flow must make of it.
struct RawCase {
    const char* name;
    int status;
    QByteArray body;
    QByteArray type;
    const char* key;
    bool error;
};
class SelfPasswordAnswers : public SelfPasswordFlowTest, public ::testing::WithParamInterface<RawCase> {};

// The body decides and not the status, unlike the room settings calls, where a status other than
// 200 raises an exception.
TEST_P(SelfPasswordAnswers, OnlyOkTrueIsSuccessWhateverTheStatus)
{
    const RawCase& c = GetParam();
    // The login comes first and must succeed, so a failure further down is about the raw answer
    // and not about the user.
    ASSERT_EQ(master("master pass").value("ok"), QJsonValue(true));
    SelfPasswordEndpoint::of(standIn()).setRawAnswer(c.status, c.body, c.type);
    EXPECT_EQ(change("master pass", "fresh one", "fresh one"), std::make_pair(kEn.tr(c.key), c.error));
}

// A JSON true in ok is success even with status 500, while the text "true" with status 200 is not.
// A known reason keeps its own message. An answer without a reason and an HTML page both end in
// the general failure message.
INSTANTIATE_TEST_SUITE_P(
    Answers, SelfPasswordAnswers,
    ::testing::Values(RawCase{"OkTrueOn500", 500, R"({"ok":true})", "application/json", "self_pw_done", false},
                      RawCase{"OkAsText", 200, R"({"ok":"true"})", "application/json", "self_pw_failed", true},
                      RawCase{"SameOn200", 200, R"({"ok":false,"reason":"same_password"})", "application/json",
                              "self_pw_same", true},
                      RawCase{"NoReason", 200, R"({"ok":false})", "application/json", "self_pw_failed", true},
                      RawCase{"AnErrorPage", 502, "<html>bad gateway</html>", "text/html", "self_pw_failed", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
