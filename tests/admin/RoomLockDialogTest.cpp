#include "admin/MediaSettingsFixture.h"

#include "admin/RoomLockDialog.h"
#include "admin/RoomSettingsApi.h"
#include "core/i18n/Translator.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QTest>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using kv::admin::RoomLockDialog;
using kv::admin::RoomSettingsApi;
using kv::test::await;
using kv::test::waitUntil;

class RoomLockDialogTest : public kv::test::MediaSettingsFixture {
protected:
    RoomLockDialog* open(const QString& current)
    {
        auto* page = new RoomLockDialog(*window, client(), "1001", current, kv::core::AppLang::en);
        page->show();
        follow(page);
        return page;
    }
    // Looks the expected text up by its key, so a change of wording in the translations does not
    // break these tests.
    static QString en(const char* key) { return kv::core::Translator(kv::core::AppLang::en).tr(key); }
};

// One run through the page: choose a row, type in both fields, perhaps choose another row, then
// save. With sent false, the keys, body and saved members are not looked at.
struct LockCase {
    const char* name;
    const char* current;
    int firstRow;       // the row chosen first (-1: none)
    const char* code;   // put in the code field
    const char* reason; // put in the reason field
    int thenRow;        // a row chosen after typing (-1: none)
    bool sent;
    // Kept apart from body because QJsonObject sorts its keys and so cannot show the order in
    // which they were sent.
    QList<QString> keys;
    QJsonObject body;
    // Expected twice: as the page's result and as the stored lockMode.
    const char* saved;
};

class LockSave : public RoomLockDialogTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockSave, SendsWhatTheSelectionShowsAndNothingWhenTheCodeIsNotFourDigits)
{
    const LockCase& c = GetParam();
    enterAs("master", {});
    RoomLockDialog* page = open(QString::fromUtf8(c.current));
    // Turns null if the page is deleted, so the refusal branch can check that it is still there
    // before using it.
    QPointer<RoomLockDialog> guard(page);
    if (c.firstRow >= 0)
        page->row(c.firstRow)->click();
    page->codeField()->setText(QString::fromUtf8(c.code));
    // Both fields are filled whichever row is chosen, so text left in a field of another mode has
    // to be kept out of the request.
    page->reasonField()->setPlainText(QString::fromUtf8(c.reason));
    if (c.thenRow >= 0)
        page->row(c.thenRow)->click();
    page->saveButton()->click();
    if (!c.sent) {
        EXPECT_EQ(shownMessage(), en("lock_code_hint"));
        // Waits a little before looking for requests, since one sent by mistake would need time to
        // arrive.
        settle();
        EXPECT_TRUE(admin().requests().isEmpty());
        ASSERT_TRUE(guard);
        EXPECT_FALSE(page->busy());
        EXPECT_TRUE(page->saveButton()->isEnabled());
        EXPECT_FALSE(result.has_value());
        return;
    }
    // On a timeout the message on screen is printed, which usually tells why the save did not go
    // through.
    ASSERT_TRUE(waitEnded()) << shownMessage().toStdString();
    ASSERT_EQ(admin().requests().size(), 1);
    const auto& r = admin().requests().first();
    EXPECT_EQ(r.route, "lock");
    EXPECT_EQ(r.bodyKeys, c.keys);
    EXPECT_EQ(r.body, c.body);
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->toString(), c.saved);
    EXPECT_EQ(snack(), en("saved"));
    EXPECT_EQ(admin().settings("1001").value("lockMode"), c.saved);
}

// In codeThenOpenSendsOnlyTheMode, "5678" is typed under row 1, then row 0 is chosen, and the body
// holds nothing but the mode. Arabic-Indic digits are digits to Unicode-aware checks such as
// QChar::isDigit(), so that case needs a stricter test for 0 to 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, LockSave,
    ::testing::Values(
        LockCase{"codeSentTrimmed", "open", 1, " 1234 ", "", -1, true, {"mode", "code"},
                 QJsonObject{{"mode", "code"}, {"code", "1234"}}, "code"},
        LockCase{"threeDigitsRefusedOnThePage", "open", 1, "123", "", -1, false, {}, {}, ""},
        LockCase{"emptyCodeRefusedOnThePage", "code", -1, "", "", -1, false, {}, {}, ""},
        LockCase{"arabicIndicDigitsRefusedOnThePage", "open", 1, "١٢٣٤", "", -1, false, {}, {}, ""},
        LockCase{"openSendsOnlyTheMode", "none", 0, "9999", "closed", -1, true, {"mode"},
                 QJsonObject{{"mode", "open"}}, "open"},
        LockCase{"noneWithAnEmptyReason", "open", 2, "", "   ", -1, true, {"mode", "reason"},
                 QJsonObject{{"mode", "none"}, {"reason", ""}}, "none"},
        LockCase{"noneWithAReasonTrimmed", "open", 2, "", "  صيانة الليلة \n", -1, true, {"mode", "reason"},
                 QJsonObject{{"mode", "none"}, {"reason", "صيانة الليلة"}}, "none"},
        LockCase{"codeThenOpenSendsOnlyTheMode", "open", 1, "5678", "", 0, true, {"mode"},
                 QJsonObject{{"mode", "open"}}, "open"},
        LockCase{"anUnknownModeOpensOnOpen", "sometimes", -1, "", "", -1, true, {"mode"},
                 QJsonObject{{"mode", "open"}}, "open"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomLockDialogTest, OpensOnTheModeHandedInWithEmptyFieldsAndShowsOnlyTheSelectedModesField)
{
    RoomLockDialog* page = open("code");
    EXPECT_TRUE(page->row(1)->isChecked());
    EXPECT_TRUE(page->codeField()->text().isEmpty());
    EXPECT_FALSE(page->codeBlock()->isHidden());
    EXPECT_TRUE(page->reasonBlock()->isHidden());
    page->row(2)->click();
    EXPECT_TRUE(page->codeBlock()->isHidden());
    EXPECT_FALSE(page->reasonBlock()->isHidden());
    EXPECT_EQ(page->codeField()->placeholderText(), "••••");

    // A mode the page does not know selects open, and selected() then reports "open" and not the
    // text handed in.
    RoomLockDialog* other = open("sometimes");
    EXPECT_TRUE(other->row(0)->isChecked());
    EXPECT_EQ(other->selected(), "open");
}

TEST_F(RoomLockDialogTest, TheFieldsTakeOnlyWhatTheServerAccepts)
{
    RoomLockDialog* page = open("code");
    page->codeField()->setFocus();
    // The letter and the Arabic-Indic three are dropped one by one, while the digits around them
    // stay: 1, 2 and 4.
    type(page->codeField(), QStringLiteral("12a٣4"));
    EXPECT_EQ(page->codeField()->text(), "124");  // ASCII digits only
    // One place is left after "124", so the 5 goes in and the 6 and 7 are lost.
    type(page->codeField(), QStringLiteral("567"));
    EXPECT_EQ(page->codeField()->text(), "1245");  // four at most

    // A pasted reason is held to 120 units, never splitting an emoji.
    const QString pasted = QString(119, QLatin1Char('r')) + QStringLiteral("😀 and more");
    page->reasonField()->setPlainText(pasted);
    EXPECT_EQ(page->reasonField()->toPlainText(), QString(119, QLatin1Char('r')));
    page->reasonField()->setPlainText(QString(200, QLatin1Char('x')));
    EXPECT_EQ(page->reasonField()->toPlainText().size(), RoomLockDialog::kMaxReason);
}

// After a refusal the user can correct and retry: the page stays open with its row and code, and
// Save works again.
TEST_F(RoomLockDialogTest, ARefusalKeepsThePageAndItsFields)
{
    enterAs("guest", {});
    RoomLockDialog* page = open("open");
    page->row(1)->click();
    page->codeField()->setText("1234");
    page->saveButton()->click();
    EXPECT_EQ(shownMessage(), "Action failed: no_permission");
    EXPECT_FALSE(result.has_value());
    EXPECT_FALSE(page->saveButton()->icon().isNull());
    // Found by its object name and used without a check, so the spinner has to exist even while it
    // is hidden.
    EXPECT_FALSE(page->findChild<QWidget*>("settingsPageSaveSpinner")->isVisible());
    EXPECT_EQ(page->codeField()->text(), "1234");
    EXPECT_TRUE(page->row(1)->isChecked());
    EXPECT_TRUE(page->saveButton()->isEnabled());
    EXPECT_FALSE(admin().changedSince("1001", "lockMode"));
}

TEST_F(RoomLockDialogTest, ClosingWhileTheSaveRunsChangesNothingOnThePage)
{
    enterAs("master", {});
    RoomLockDialog* page = open("open");
    page->row(2)->click();
    // Held before the click, otherwise the answer could arrive before the saving state is looked
    // at.
    admin().setHeld(true);
    page->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return admin().requests().size() == 1; }));
    // While it runs, Save is off and a spinner stands in for its icon.
    EXPECT_FALSE(page->saveButton()->isEnabled());
    EXPECT_TRUE(page->saveButton()->icon().isNull());
    EXPECT_TRUE(page->findChild<QWidget*>("settingsPageSaveSpinner")->isVisible());
    // Leaves while the request is still open; the answer is released afterwards and so reaches a
    // page that has already ended.
    page->leave();
    admin().setHeld(false);
    ASSERT_TRUE(waitEnded());
    // The page has ended, but with no value, although the request had gone out before it was left.
    EXPECT_FALSE(*result);
    settle();
    // The late answer must show neither the saved notice nor an error.
    EXPECT_TRUE(snack().isEmpty());
    EXPECT_TRUE(dialogs().isEmpty());
}

// ---- the next entry follows the lock ----

class LockedEntryTest : public RoomLockDialogTest {
protected:
    // A guest's entry into 1001; the error text it raised, "" when it was let in.
    QString guestEntry(std::optional<QString> lockCode) { return thrown(visitorEntry(std::move(lockCode))); }
    // Sets the lock of room 1001 without the page. nullopt stands for a part that the chosen mode
    // does not use.
    QJsonObject lock(const char* mode, std::optional<QString> code, std::optional<QString> reason)
    {
        return await(RoomSettingsApi(client()).setRoomLock("1001", QString::fromLatin1(mode), std::move(code),
                                                           std::move(reason)));
    }
};

// The steps build on each other in one room: each lock replaces the one before, so their order
// matters.
TEST_F(LockedEntryTest, ACodeLockAsksForTheCodeAClosedRoomRefusesWithItsReasonAndOpeningLetsEveryoneIn)
{
    enterAs("master", {"room.lock"});
    // An entry before any lock is set shows that later refusals come from the lock.
    EXPECT_EQ(guestEntry(std::nullopt), "");

    EXPECT_EQ(lock("code", QStringLiteral("1234"), std::nullopt).value("ok"), QJsonValue(true));
    EXPECT_TRUE(guestEntry(std::nullopt).contains("reason=code_required"));
    EXPECT_TRUE(guestEntry(QStringLiteral("4321")).contains("reason=wrong_code"));
    EXPECT_EQ(guestEntry(QStringLiteral("1234")), "");

    EXPECT_EQ(lock("none", std::nullopt, QStringLiteral("Closed for tonight")).value("ok"), QJsonValue(true));
    // The code that worked a moment ago is given again, to show that a closed room does not accept
    // it.
    const QString closed = guestEntry(QStringLiteral("1234"));
    EXPECT_TRUE(closed.contains("reason=locked")) << closed.toStdString();
    EXPECT_TRUE(closed.contains("Closed for tonight")) << closed.toStdString();

    EXPECT_EQ(lock("open", std::nullopt, std::nullopt).value("ok"), QJsonValue(true));
    EXPECT_EQ(guestEntry(std::nullopt), "");
}

struct LockRefusal {
    const char* name;
    QJsonObject body;
    const char* reason;
};

class LockRefusals : public LockedEntryTest, public ::testing::WithParamInterface<LockRefusal> {};

TEST_P(LockRefusals, TheStandInChecksTheBodyItselfAndKeepsTheLock)
{
    const LockRefusal& c = GetParam();
    enterAs("master", {});
    const QByteArray body = QJsonDocument(c.body).toJson(QJsonDocument::Compact);
    // Sends the bytes as they are, past the checks made by the page.
    const QJsonObject a = await(RoomSettingsApi(client()).putMediaBody("1001", "lock", body, "lock"));
    EXPECT_EQ(a.value("ok"), QJsonValue(false));
    EXPECT_EQ(a.value("reason"), c.reason);
    EXPECT_FALSE(admin().changedSince("1001", "lockMode"));
    // A guest without a code still gets in, so the refused body left the room open in effect as
    // well as in the stored setting.
    EXPECT_EQ(guestEntry(std::nullopt), "");
}

// Mode faults give invalid_value and code faults invalid_code. The number 1234 is refused because
// a code has to be a string, which also keeps leading zeros possible. The reason of 121 units is
// one more than the page lets through.
INSTANTIATE_TEST_SUITE_P(
    Bodies, LockRefusals,
    ::testing::Values(LockRefusal{"unknownMode", QJsonObject{{"mode", "half"}}, "invalid_value"},
                      LockRefusal{"noMode", QJsonObject{{"code", "1234"}}, "invalid_value"},
                      LockRefusal{"codeMissing", QJsonObject{{"mode", "code"}}, "invalid_code"},
                      LockRefusal{"codeThreeDigits", QJsonObject{{"mode", "code"}, {"code", "123"}}, "invalid_code"},
                      LockRefusal{"codeArabicIndic", QJsonObject{{"mode", "code"}, {"code", "١٢٣٤"}}, "invalid_code"},
                      LockRefusal{"codeAsNumber", QJsonObject{{"mode", "code"}, {"code", 1234}}, "invalid_code"},
                      LockRefusal{"reasonTooLong", QJsonObject{{"mode", "none"}, {"reason", QString(121, 'x')}},
                                  "invalid_value"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
