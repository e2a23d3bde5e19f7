/*
 * Drives the room entry sheet with synthetic clicks and key strokes and checks what the user sees:
 * field states, dialogs, and the page on top of the router. Answers come from the fixture's entry
 * API, which records requests through entry() and can also hold or fail its answers. Such a switch
 * has to be set before the click that triggers the request. Results arrive through the event loop,
 * so the tests poll with waitUntil and look widgets up by type and visibility instead of expecting
 * them right after a click.
 */
#include "lobby/entry/EntryFixture.h"

#include "room/screen/RoomScreen.h"
#include "core/ui/MessageDialog.h"
#include "core/ui/OverlaySheet.h"
#include "lobby/entry/AvatarSheet.h"
#include "lobby/CountryRoomsScreen.h"
#include "lobby/entry/EntryNotice.h"
#include "lobby/LobbyStatusView.h"
#include "lobby/entry/MemberPasswordDialog.h"
#include "lobby/entry/RoomCodePrompt.h"
#include "lobby/RoomListView.h"
#include "lobby/RoomsModel.h"
#include "lobby/entry/SavedAccountsSheet.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kv::test {

namespace {

using lobby::RoomEntryDialog;

class RoomEntryDialogTest : public EntryFixture {
protected:
    // Goes back to /home first, so a second call within one test starts from the same route as the
    // first. The returned pointer is only good while the sheet exists.
    RoomEntryDialog* openSheet(const char* roomId, const char* roomName = "Test Room")
    {
        router->go(QStringLiteral("/home"));
        auto* d = RoomEntryDialog::open(lobby::RoomEntryDeps::fromScope(*scope, router.get()),
                                        QString::fromUtf8(roomId), QString::fromUtf8(roomName));
        // The predicate is never true, so the full 30 ms are spent waiting and the result is
        // ignored.
        waitUntil([] { return false; }, std::chrono::milliseconds(30));  // the saved list arrives
        return d;
    }
    // Sends a press and release to the button's centre instead of calling click(), so the button
    // reacts as it would to a user.
    static void tap(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); }
    // Adds to whatever the field already holds, because nothing is cleared first. Keys arrive one
    // at a time, so length limits and validators apply as they do for a user.
    static void type(QLineEdit* f, const QString& text)
    {
        f->setFocus();
        QTest::keyClicks(f, text);
    }
    // Returns the first match that is really on screen. isVisible() is also false when a parent is
    // hidden, so a closed dialog that has not been deleted yet is skipped. The result is nullptr
    // when there is none, which tests also use to wait for a dialog to go away.
    template <class W>
    W* visible()
    {
        for (W* w : stack->findChildren<W*>()) {
            if (w->isVisible())
                return w;
        }
        return nullptr;
    }
    core::MessageDialog* message()
    {
        core::MessageDialog* d = nullptr;
        // The assignment inside the predicate keeps the pointer found by the last poll. On a
        // timeout d stays null, so callers assert on it before use.
        waitUntil([&] { return (d = visible<core::MessageDialog>()) != nullptr; });
        return d;
    }
    room::RoomScreen* roomPage()
    {
        // The router reports the route pattern, not the path with the id filled in, so one
        // comparison serves every room.
        waitUntil([&] { return router->topName() == "/room/:roomId"; });
        return topAs<room::RoomScreen>();
    }
    // Flattens the join record into strings so that one comparison covers it. URL and token are
    // reduced to yes or no because only their presence matters here. The order counts: the saved
    // account test reads the role at index 2.
    static QStringList details(room::RoomScreen* r)
    {
        const core::RoomJoinInfo& j = r->joinInfo();
        return {"room: " + j.roomName(), "me: " + j.myName().value_or(QString()), "role: " + r->role(),
                QStringLiteral("SFU URL: ") + (j.url() ? "yes" : "no"),
                QStringLiteral("SFU token: ") + (j.token().isEmpty() ? "no" : "yes")};
    }
};

TEST_F(RoomEntryDialogTest, ARoomCardOpensTheSheetAndAGuestLandsOnTheRoomPage)
{
    router->go(QStringLiteral("/home"));
    router->push(QStringLiteral("/rooms/1"));
    auto* page = topAs<lobby::CountryRoomsScreen>();
    ASSERT_NE(page, nullptr);
    // Both conditions are needed: the list can be empty while it is still fetching, and a finished
    // fetch may have brought no rows.
    ASSERT_TRUE(waitUntil([&] { return !page->fetching() && page->list().rooms().rowCount() > 0; }));
    // The card is found by id, so the order of the list does not matter. If the id is absent, row
    // stays -1 and the assertion below stops the test.
    int row = -1;
    for (int i = 0; i < page->list().rooms().rowCount(); ++i) {
        if (page->list().rooms().at(i).id == "1001")
            row = i;
    }
    ASSERT_GE(row, 0);
    // Scrolling has to come before cardRect(), because the click uses viewport coordinates and a
    // card further down would lie outside them.
    page->list().scrollTo(page->list().rooms().index(row));
    QTest::mouseClick(page->list().viewport(), Qt::LeftButton, {}, page->list().cardRect(row).center());

    ASSERT_EQ(router->topName(), "sheet:roomEntry");
    auto* d = visible<RoomEntryDialog>();
    ASSERT_NE(d, nullptr);
    const QString roomName = page->list().rooms().at(row).name;
    EXPECT_EQ(d->titleLabel()->text(), roomName);
    // With plain text, markup in a room name is displayed as typed instead of being rendered.
    EXPECT_EQ(d->titleLabel()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(d->portButton(RoomEntryDialog::guest)->isChecked());
    EXPECT_FALSE(d->passwordField()->isVisible());
    EXPECT_FALSE(d->codeField()->isVisible());
    EXPECT_EQ(d->enterButton()->text(), translator().tr("enter"));
    EXPECT_EQ(d->nameField()->placeholderText(), translator().tr("your_name"));

    // The spaces around the name are typed on purpose: the join record below must hold "Layla", so
    // the name is trimmed on the way.
    type(d->nameField(), QStringLiteral(" Layla "));
    QTest::keyClick(d->nameField(), Qt::Key_Return);  // Enter in the guest form's only field enters
    auto* room = roomPage();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(details(room), (QStringList{"room: " + roomName, "me: Layla", "role: guest", "SFU URL: yes",
                                            "SFU token: yes"}));
    EXPECT_EQ(router->depth(), 3);  // home, rooms, room: the sheet went
    EXPECT_EQ(entry().paths(), QStringList{"/livekit/token"});
}

TEST_F(RoomEntryDialogTest, AWrongPasswordShowsItsTranslatedDialogAndTheSheetIsReadyAgain)
{
    auto* d = openSheet("1001");
    tap(d->portButton(RoomEntryDialog::moderator));
    EXPECT_TRUE(d->passwordField()->isVisible());
    EXPECT_FALSE(d->codeField()->isVisible());
    EXPECT_EQ(d->passwordField()->echoMode(), QLineEdit::Password);
    type(d->nameField(), QStringLiteral("Mod Mazen"));
    QTest::keyClick(d->nameField(), Qt::Key_Return);  // moves on, sends nothing
    EXPECT_TRUE(d->passwordField()->hasFocus());
    EXPECT_TRUE(entry().requests().isEmpty());
    type(d->passwordField(), QStringLiteral("not it"));
    tap(d->showPasswordBox());
    EXPECT_EQ(d->passwordField()->echoMode(), QLineEdit::Normal);
    tap(d->enterButton());
    auto* m = message();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->message(), translator().tr("err_wrong_password"));
    EXPECT_TRUE(m->isErrorLook());
    EXPECT_FALSE(d->busy());
    EXPECT_TRUE(d->enterButton()->isEnabled());
    EXPECT_EQ(d->enterButton()->text(), translator().tr("enter"));
    // The message is still open at this point, yet the router's top is the entry sheet: the dialog
    // lies over the sheet without replacing it.
    EXPECT_EQ(router->topName(), "sheet:roomEntry");
}

TEST_F(RoomEntryDialogTest, WhileALoginRunsNothingElseCanStart)
{
    auto* d = openSheet("1001");
    tap(d->portButton(RoomEntryDialog::registered));
    type(d->nameField(), QStringLiteral("Orange Omar"));
    type(d->passwordField(), QStringLiteral("orange pass"));
    type(d->codeField(), QStringLiteral("ORANGE7"));
    // Holding starts before the tap, so the login stays unanswered and the busy state can be
    // inspected for as long as needed.
    entry().setHeld(true);
    tap(d->enterButton());
    ASSERT_TRUE(waitUntil([&] { return entry().requests().size() == 1; }));
    EXPECT_TRUE(d->busy());
    EXPECT_EQ(d->enterButton()->text(), translator().tr("entering"));
    for (QWidget* w : std::initializer_list<QWidget*>{d->enterButton(), d->cancelButton(), d->saveButton(),
                                                      d->changePasswordButton(), d->savedAccountsButton(),
                                                      d->avatarButton()})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    // Return in a field is another way to submit, separate from the disabled button, so it is
    // tried as well. The short wait gives a second request time to show up before the count is
    // checked.
    QTest::keyClick(d->codeField(), Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_EQ(entry().requests().size(), 1);
    EXPECT_EQ(router->topName(), "sheet:roomEntry");
    entry().setHeld(false);  // the royal login answers not_found; the member code takes over
    ASSERT_NE(roomPage(), nullptr);
    // Two requests in total: the royal login that was held, then the member code login. The Return
    // key added none.
    EXPECT_EQ(entry().paths().size(), 2);
}

TEST_F(RoomEntryDialogTest, TheRoomCodePromptTakesFourDigitsOnly)
{
    auto* d = openSheet("1003");
    type(d->nameField(), QStringLiteral("Layla"));
    tap(d->enterButton());
    lobby::RoomCodePrompt* prompt = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (prompt = visible<lobby::RoomCodePrompt>()) != nullptr; }));
    EXPECT_EQ(prompt->wrongLine(), nullptr);
    EXPECT_EQ(prompt->field()->placeholderText(), QStringLiteral("••••"));
    EXPECT_FALSE(d->busy());
    // The letters are dropped and the digits stop at four: from 1, 2, a, b, 3, 4, 5 the field
    // keeps 1234, and the 5 no longer fits.
    QTest::keyClicks(prompt->field(), QStringLiteral("12ab345"));
    EXPECT_EQ(prompt->field()->text(), "1234");
    prompt->field()->clear();
    QTest::keyClicks(prompt->field(), QStringLiteral("123"));
    tap(prompt->enterButton());
    ASSERT_TRUE(waitUntil([&] { return visible<lobby::RoomCodePrompt>() == nullptr; }));
    QTest::qWait(50);
    EXPECT_EQ(entry().requests().size(), 1);  // three digits send nothing
    EXPECT_FALSE(d->busy());

    tap(d->enterButton());
    ASSERT_TRUE(waitUntil([&] { return (prompt = visible<lobby::RoomCodePrompt>()) != nullptr; }));
    QTest::keyClicks(prompt->field(), QStringLiteral("1111"));
    tap(prompt->enterButton());
    // The prompt is looked up afresh on each poll, since the one that took the wrong code need not
    // be the one that shows the refusal. The old pointer must not be relied on here.
    ASSERT_TRUE(waitUntil([&] {
        prompt = visible<lobby::RoomCodePrompt>();
        return prompt && prompt->wrongLine();
    }));
    EXPECT_EQ(prompt->wrongLine()->text(), translator().tr("room_wrong_code"));
    EXPECT_TRUE(prompt->field()->text().isEmpty());
    QTest::keyClicks(prompt->field(), QStringLiteral("2468"));
    QTest::keyClick(prompt->field(), Qt::Key_Return);
    ASSERT_NE(roomPage(), nullptr);
    // The code travels as a JSON string, not a number, so a leading zero would survive.
    EXPECT_EQ(entry().requests().last().body.value("code"), QJsonValue("2468"));
}

TEST_F(RoomEntryDialogTest, ALockedRoomShowsItsReasonAsPlainText)
{
    auto* d = openSheet("1004");
    type(d->nameField(), QStringLiteral("Layla"));
    tap(d->enterButton());
    lobby::EntryNotice* notice = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (notice = visible<lobby::EntryNotice>()) != nullptr; }));
    // The order is fixed: the translated line first, then the room's own reason.
    EXPECT_EQ(notice->texts(), (QStringList{translator().tr("room_locked_msg"), QStringLiteral("صيانة الغرفة")}));
    for (QLabel* l : notice->findChildren<QLabel*>())
        EXPECT_EQ(l->textFormat(), Qt::PlainText);
    tap(notice->okButton());
    ASSERT_TRUE(waitUntil([&] { return visible<lobby::EntryNotice>() == nullptr; }));
    EXPECT_EQ(router->topName(), "sheet:roomEntry");
    EXPECT_FALSE(d->busy());
}

TEST_F(RoomEntryDialogTest, ASavedAccountEntersAgainAfterARestartWithoutRetyping)
{
    auto* d = openSheet("1001");
    tap(d->savedAccountsButton());
    auto* none = message();
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->message(), translator().tr("no_saved_accounts"));
    EXPECT_FALSE(none->isErrorLook());
    // Closed before going on, because message() takes the first visible dialog and could otherwise
    // pick this one up again after the save.
    none->okButton()->click();

    tap(d->portButton(RoomEntryDialog::registered));
    type(d->nameField(), QStringLiteral("Orange Omar"));
    type(d->passwordField(), QStringLiteral("orange pass"));
    type(d->codeField(), QStringLiteral("ORANGE7"));
    tap(d->saveButton());
    ASSERT_TRUE(waitUntil([&] { return d->savedAccounts().size() == 1; }));
    auto* saved = message();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->message(), translator().tr("saved_name_password"));
    EXPECT_EQ(saved->autoCloseMs(), 2000);
    saved->okButton()->click();

    // The preferences file holds the name, never the secrets.
    QFile prefs(prefsPath);
    scope->read(core::preferencesProvider).setString(QStringLiteral("flush"), QStringLiteral("1"));
    ASSERT_TRUE(prefs.open(QIODevice::ReadOnly));
    const QByteArray text = prefs.readAll();
    EXPECT_TRUE(text.contains("Orange Omar"));
    EXPECT_FALSE(text.contains("orange pass"));
    EXPECT_FALSE(text.contains("ORANGE7"));

    // A new sheet, as after a restart: pick the account and enter.
    tap(d->cancelButton());
    // Waits for the old sheet to disappear, so that later lookups by type cannot find it instead
    // of the new one.
    ASSERT_TRUE(waitUntil([&] { return visible<RoomEntryDialog>() == nullptr; }));
    auto* again = openSheet("1001");
    ASSERT_TRUE(waitUntil([&] { return again->savedAccounts().size() == 1; }));
    // A new sheet starts empty even though an account is stored; the fields are filled only once a
    // row is picked.
    EXPECT_EQ(again->nameField()->text(), "");
    tap(again->savedAccountsButton());
    lobby::SavedAccountsSheet* list = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (list = visible<lobby::SavedAccountsSheet>()) != nullptr; }));
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_TRUE(list->row(0)->findChildren<QLabel*>().at(1)->text() == translator().tr("port_registered"));
    tap(list->row(0));
    // Picking a row restores the mode along with the three fields. The password is filled in but
    // stays masked, as the unticked box below shows.
    EXPECT_EQ(again->port(), RoomEntryDialog::registered);
    EXPECT_EQ(again->nameField()->text(), "Orange Omar");
    EXPECT_EQ(again->passwordField()->text(), "orange pass");
    EXPECT_EQ(again->codeField()->text(), "ORANGE7");
    EXPECT_FALSE(again->showPasswordBox()->isChecked());
    tap(again->enterButton());
    auto* room = roomPage();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(details(room).at(2), "role: orange");
}

TEST_F(RoomEntryDialogTest, AFailedAvatarListOffersARetry)
{
    await(scope->read(core::authServiceProvider).ensureGuestSession());  // as the start screens do
    entry().setAvatarsFailStatus(503);
    auto* d = openSheet("1001");
    tap(d->avatarButton());
    lobby::AvatarSheet* sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        sheet = visible<lobby::AvatarSheet>();
        return sheet && sheet->status().mode() == lobby::LobbyStatusView::Mode::error;
    }));
    EXPECT_TRUE(sheet->status().retryButton()->isVisible());
    // Zero turns the forced failure off, so the retry gets the real list.
    entry().setAvatarsFailStatus(0);
    tap(sheet->status().retryButton());
    ASSERT_TRUE(waitUntil([&] { return sheet->status().mode() == lobby::LobbyStatusView::Mode::content; }));
    ASSERT_EQ(sheet->cellCount(), 5);
    // The address is read before the tap, because the tap closes the sheet and the cell goes with
    // it.
    const QString url = sheet->cell(1)->property("avatarUrl").toString();
    tap(sheet->cell(1));
    EXPECT_EQ(d->avatar(), url);
    ASSERT_TRUE(waitUntil([&] { return visible<lobby::AvatarSheet>() == nullptr; }));
    // No login is sent in this test, so the last recorded request belongs to the avatar list and
    // must carry the session's token.
    EXPECT_TRUE(entry().requests().last().hadBearer);
}

TEST_F(RoomEntryDialogTest, ThePasswordChangeTriesRoyalThenTheMemberCode)
{
    auto* d = openSheet("1001");
    tap(d->portButton(RoomEntryDialog::registered));
    type(d->nameField(), QStringLiteral("Royal Rana "));
    tap(d->changePasswordButton());
    lobby::MemberPasswordDialog* pw = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (pw = visible<lobby::MemberPasswordDialog>()) != nullptr; }));
    EXPECT_EQ(pw->nameField()->text(), "Royal Rana");
    // The password is still empty, so the dialog refuses by itself and sends nothing.
    tap(pw->saveButton());
    EXPECT_EQ(pw->errorText(), translator().tr("name_password_required"));
    EXPECT_TRUE(entry().requests().isEmpty());

    type(pw->codeField(), QStringLiteral("WRONG"));
    type(pw->passwordField(), QStringLiteral("new crown"));
    tap(pw->saveButton());
    ASSERT_TRUE(waitUntil([&] { return !pw->busy() && !pw->errorText().isEmpty(); }));
    EXPECT_EQ(pw->errorText(), translator().tr("orange_bad_code"));
    // A wrong code for a known royal name ends the attempt; the member endpoint is not tried.
    EXPECT_EQ(entry().paths(), QStringList{"/royal/change-password"});

    pw->nameField()->setText(QStringLiteral("Nobody"));
    tap(pw->saveButton());
    // One request came from the first attempt. "Nobody" adds two, royal and then member code,
    // which makes three.
    ASSERT_TRUE(waitUntil([&] { return entry().requests().size() == 3 && !pw->busy(); }));
    EXPECT_EQ(pw->errorText(), translator().tr("orange_not_found"));
    EXPECT_EQ(entry().paths().last(), "/orange/change-password");

    // setText() replaces the old value, where type() would append to it. The new password is still
    // in its field from the first attempt.
    pw->nameField()->setText(QStringLiteral("Royal Rana"));
    pw->codeField()->setText(QStringLiteral("ROYAL1"));
    tap(pw->saveButton());
    auto* done = message();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->message(), translator().tr("orange_pw_changed"));
    EXPECT_EQ(visible<lobby::MemberPasswordDialog>(), nullptr);
    EXPECT_EQ(entry().royalPassword("Royal Rana"), QStringLiteral("new crown"));
}

TEST_F(RoomEntryDialogTest, FieldsKeepTheirTextAcrossModesAndNamesStopAtAHundred)
{
    auto* d = openSheet("1001");
    type(d->nameField(), QString(120, QLatin1Char('n')));
    EXPECT_EQ(d->nameField()->text().size(), 100);
    tap(d->portButton(RoomEntryDialog::registered));
    type(d->passwordField(), QStringLiteral("pw"));
    type(d->codeField(), QStringLiteral("C1"));
    tap(d->portButton(RoomEntryDialog::guest));
    // Switching to guest hides the password field but does not clear it, so switching back loses
    // nothing.
    EXPECT_EQ(d->passwordField()->text(), "pw");
    tap(d->saveButton());  // as guest: neither password nor code is kept
    ASSERT_TRUE(waitUntil([&] { return d->savedAccounts().size() == 1; }));
    EXPECT_FALSE(d->savedAccounts().front().password.has_value());
    EXPECT_FALSE(d->savedAccounts().front().code.has_value());
    auto* m = message();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->message(), translator().tr("saved_name_only"));
    EXPECT_TRUE(secrets->entries.isEmpty());
}

TEST_F(RoomEntryDialogTest, DismissingTheSheetDuringALoginShowsNothingAfterwards)
{
    auto* d = openSheet("1001");
    type(d->nameField(), QStringLiteral("Taken"));  // would be refused with "name in use"
    entry().setHeld(true);
    tap(d->enterButton());
    ASSERT_TRUE(waitUntil([&] { return entry().requests().size() == 1; }));
    auto* sheet = visible<core::OverlaySheet>();
    ASSERT_NE(sheet, nullptr);
    // Clicks halfway across and 5 pixels below the top edge, above the panel itself.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(sheet->width() / 2, 5));  // the dimmed area
    ASSERT_TRUE(waitUntil([&] { return router->topName() == "/home"; }));
    entry().setHeld(false);
    // The late refusal gets 150 ms to arrive. A login still tied to the sheet would open its
    // message in that time.
    QTest::qWait(150);
    EXPECT_EQ(router->topName(), "/home");
    EXPECT_EQ(visible<core::MessageDialog>(), nullptr);
}

TEST_F(RoomEntryDialogTest, AFailedSaveSaysSoAndKeepsTheList)
{
    auto* d = openSheet("1001");
    tap(d->portButton(RoomEntryDialog::moderator));
    type(d->nameField(), QStringLiteral("Mod Mazen"));
    type(d->passwordField(), QStringLiteral("mod pass"));
    secrets->failWrites = true;
    tap(d->saveButton());
    auto* m = message();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->message(), translator().tr("action_failed"));
    EXPECT_TRUE(m->isErrorLook());
    // The secret could not be written, so the account is not listed either, and the preferences do
    // not even gain the key. Nothing is left half saved.
    EXPECT_TRUE(d->savedAccounts().isEmpty());
    EXPECT_FALSE(scope->read(core::preferencesProvider).contains(QString::fromLatin1(lobby::SavedAccountStore::kKey)));
}

}  // namespace

}  // namespace kv::test
