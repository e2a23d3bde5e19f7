// The moderators page against the stand-in, as master, as the account holding only
// "room.manage_mods", as support (exempt) and as a guest: what the page shows and what it sends.
#include "ModeratorsFixture.h"

#include "support/LogCapture.h"

#include "admin/AddModeratorSheet.h"
#include "admin/OrangeCodeCard.h"
#include "admin/RoleConfirmDialog.h"
#include "admin/RoleEditSheet.h"
#include "admin/RolePinCard.h"
#include "admin/RolePinDialog.h"
#include "admin/RolePinEntryDialog.h"
#include "core/i18n/Translator.h"
#include "core/ui/MessageDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using kv::admin::ModeratorsScreen;
using kv::admin::RoleCard;
using kv::test::waitUntil;

// The expected paths below spell this id out, as in "/rooms/1001/roles/...", so a new value here
// has to be carried into them too.
const QString kRoom = QStringLiteral("1001");
// Expected texts are looked up by key, not spelled out, so rewording a translation leaves these
// tests passing while showing the wrong key fails them.
const kv::core::Translator kEn(kv::core::AppLang::en);

// Helpers shared by the page tests. A test signs in first, then opens the page, then clears the
// request list, so that what it counts afterwards comes from its own clicks and not from the
// page's first load.
class ModeratorsScreenTest : public kv::test::ModeratorsFixture {
protected:
    // The requests of one method and route since the last clear.
    QList<kv::standin::RoleRequest> sent(const char* method, const char* route)
    {
        QList<kv::standin::RoleRequest> out;
        for (const auto& r : roles().requests())
            if (r.method == QLatin1String(method) && r.route == QLatin1String(route))
                out.append(r);
        return out;
    }
    // The message shown, then closes it.
    QString takeMessage()
    {
        // The text is taken before the dialogs are closed. Closing them here lets the next step of
        // a test start without an old message on top of the page.
        const QString m = shownMessage();
        closeDialogs();
        return m;
    }
    // A card without a control gives an empty string, which equals the "" in the row table, so no
    // case needs a null check of its own.
    QString trailingName(RoleCard* c) { return c->trailingButton() ? c->trailingButton()->objectName() : QString(); }
    // Types a PIN into the entry dialog and submits it.
    void enterPin(const QString& pin)
    {
        // The dialog is waited for because it need not be there when the click returns. ASSERT_NE
        // returns from this helper alone: after a failure here the calling test still runs on.
        auto* d = waitFor<kv::admin::RolePinEntryDialog>();
        ASSERT_NE(d, nullptr);
        d->field()->setText(pin);
        QTest::mouseClick(d->submitButton(), Qt::LeftButton);
    }
    // Writes a picture for people to look at. It is compared with nothing; the checks are that the
    // grab gave pixels and that the file could be written.
    void saveShot(QWidget* w, const QString& name)
    {
        // KV_TEST_BIN_DIR has to be defined as a string literal, since it is joined to the folder
        // name at compile time. mkpath() also succeeds when the folder exists, so repeated runs
        // overwrite the same files.
        const QString dir = QStringLiteral(KV_TEST_BIN_DIR "/screenshots");
        QDir().mkpath(dir);
        const QPixmap shot = w->grab();
        EXPECT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
};

// ---------------------------------------------------------------- rows

struct RowCase {
    const char* as;  // "master" or "manager"
    const char* name;
    // "@orange_role" is looked up as tr("orange_role"), while "mystery" is compared as it stands.
    // The suffix is added after either form.
    const char* subtitleKeyOrText;  // a colour's display name from the seeds, or a translation key after "@"
    const char* suffix;
    const char* trailing;  // the control's object name, "" for none
    bool crown;
};
// gtest finds this by argument lookup and uses it to name a failing case. Without it the struct
// would be printed as raw bytes, mostly pointer values.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.as << "/" << c.name; }
class ModeratorRows : public ModeratorsScreenTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ModeratorRows, BadgeSubtitleAndControlAsTheServerSentThem)
{
    const RowCase& c = GetParam();
    // Anything other than "master" signs in as the manager, so a mistyped account in the table
    // would run as the manager without complaint.
    if (QLatin1String(c.as) == QLatin1String("master"))
        asMaster();
    else
        asManager();
    openPage();
    // Both accounts get all eight seeded roles. They differ in the controls on the cards, not in
    // the rows listed.
    ASSERT_EQ(cards().size(), 8);
    RoleCard* card = this->card(QString::fromUtf8(c.name));
    ASSERT_NE(card, nullptr);
    const QString head = QString::fromUtf8(c.subtitleKeyOrText);
    // mid(1) drops the marker. A text such as "👑 أزرق" has no marker and is used unchanged, crown
    // included.
    const QString start = head.startsWith(QLatin1Char('@')) ? kEn.tr(head.mid(1)) : head;
    EXPECT_EQ(card->subtitleLabel()->text(), start + QString::fromUtf8(c.suffix));
    // Names and colour keys are data from the server. Plain text makes a name holding tags show
    // them as typed, where Qt's automatic format could render them.
    EXPECT_EQ(card->subtitleLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(card->titleLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(trailingName(card), QString::fromUtf8(c.trailing));
    EXPECT_EQ(card->badge()->text(), c.crown ? QStringLiteral("👑") : QString());
    // The cards show only while I may set the PIN.
    const bool canSet = QLatin1String(c.as) == QLatin1String("master");
    // The two cards are hidden in different ways: the PIN card does not exist for the manager,
    // while the orange card exists and is invisible. Hence one check by lookup and one by
    // visibility.
    EXPECT_EQ(page->findChild<kv::admin::RolePinCard*>() != nullptr, canSet);
    EXPECT_EQ(page->orangeCard()->isVisible(), canSet);
    EXPECT_TRUE(page->addButton()->isEnabled());
}

// Orange Royal carries a royal subtitle and still gets "orangeRemove", so orange decides the
// control when a role is both. The manager loses the control on orange rows but keeps it on Royal
// Rana. The badge crown does not depend on a crown in the subtitle: Orange Omar has one without
// the other.
INSTANTIATE_TEST_SUITE_P(
    Table, ModeratorRows,
    ::testing::Values(RowCase{"master", "Plain Pat", "أزرق", "", "roleMenu", false},
                      RowCase{"master", "Held Hadi", "أخضر", " · In use", "roleMenu", false},
                      RowCase{"master", "Locked Lina", "بني", " · 🔒", "roleMenu", false},
                      RowCase{"master", "a/b#c%", "أخضر", "", "roleMenu", false},
                      RowCase{"master", "Ghost Gus", "mystery", "", "roleMenu", false},
                      RowCase{"master", "Royal Rana", "👑 أزرق", "", "royalModRemove", true},
                      RowCase{"master", "Orange Omar", "@orange_role", "", "orangeRemove", true},
                      RowCase{"master", "Orange Royal", "👑 برتقالي", " · In use · 🔒", "orangeRemove", true},
                      RowCase{"manager", "Orange Omar", "@orange_role", "", "", true},
                      RowCase{"manager", "Orange Royal", "👑 برتقالي", " · In use · 🔒", "", true},
                      RowCase{"manager", "Royal Rana", "👑 أزرق", "", "royalModRemove", true}));

TEST_F(ModeratorsScreenTest, AGuestSeesTheServersRefusalAndNoAddButton)
{
    asGuest();
    openPage();
    // The refusal is shown inside the page under this object name, not in a message dialog. Only
    // the end of the text is compared, so the words before the route and status may change.
    auto* error = page->findChild<QLabel*>(QStringLiteral("moderatorsError"));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->text().endsWith(QStringLiteral("roomRoles: 403"))) << error->text().toStdString();
    EXPECT_TRUE(cards().isEmpty());
    EXPECT_FALSE(page->addButton()->isEnabled());
}

TEST_F(ModeratorsScreenTest, NoRolesStillShowsBothCards)
{
    asMaster();
    // The roles go before the page opens, so its first load already receives an empty list. An
    // empty list is a normal state with its own label, and the cards below it must not vanish with
    // the rows.
    for (const QJsonValue& v : roles().roles(kRoom))
        roles().dropRole(kRoom, v.toObject().value(QLatin1String("name")).toString());
    openPage();
    EXPECT_NE(page->findChild<QLabel*>(QStringLiteral("noModerators")), nullptr);
    EXPECT_NE(page->findChild<kv::admin::RolePinCard*>(), nullptr);
    EXPECT_TRUE(page->orangeCard()->isVisible());
}

TEST_F(ModeratorsScreenTest, TheTitleAndGreyBadgeOfAnUnknownColour)
{
    asMaster();
    openPage();
    EXPECT_EQ(page->titleLabel()->text(), kEn.tr("manage_moderators"));
    // A colour key the page does not know falls back twice: the key itself serves as the name, and
    // the badge turns grey. Plain Pat's known colour is checked next to it, so a page that painted
    // every badge grey would fail.
    EXPECT_EQ(page->colorDisplayName(QStringLiteral("mystery")), QStringLiteral("mystery"));
    EXPECT_EQ(card(QStringLiteral("Ghost Gus"))->model().badge, QColor(0x9E, 0x9E, 0x9E));
    EXPECT_EQ(card(QStringLiteral("Plain Pat"))->model().badge, QColor(0x1E, 0x88, 0xE5));
}

// ---------------------------------------------------------------- guarded removals

TEST_F(ModeratorsScreenTest, ADeleteAsksThePinAndAWrongOneShowsTheTriesLeft)
{
    asMaster();
    openPage();
    // Opening the page sends requests of its own. Clearing them here leaves the later count of
    // DELETEs to the three attempts below.
    roles().clearRequests();
    card(QStringLiteral("Plain Pat"))->triggerDelete();
    auto* d = waitFor<kv::admin::RolePinEntryDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->title()->text(), kEn.tr("role_pin_enter") + QStringLiteral(": Plain Pat"));
    EXPECT_EQ(d->title()->textFormat(), Qt::PlainText);
    EXPECT_EQ(d->field()->echoMode(), QLineEdit::Password);
    // The field takes digits only, at most eight.
    type(d->field(), QStringLiteral("12a345678901"));
    EXPECT_EQ(d->field()->text(), QStringLiteral("12345678"));
    // A short PIN does nothing.
    d->field()->setText(QStringLiteral("12"));
    QTest::mouseClick(d->submitButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(sent("DELETE", "role").isEmpty());
    // A refused PIN reloads the list as well, so the load count is taken before the attempt.
    // waitReload(before) and then waitReload(before + 1) tie each wait to its own attempt.
    const int before = page->loadsStarted();
    d->field()->setText(QStringLiteral("0000"));
    QTest::keyClick(d->field(), Qt::Key_Return);
    // The first wrong PIN leaves 4 tries and the second, entered in a new dialog, leaves 3. The
    // number therefore comes from a count that outlives the dialog.
    EXPECT_EQ(takeMessage(), kEn.tr("err_pin_wrong") + QStringLiteral(" (") + kEn.tr("role_pin_attempts_left") +
                                 QStringLiteral(": 4)"));
    ASSERT_TRUE(waitReload(before));
    EXPECT_NE(card(QStringLiteral("Plain Pat")), nullptr);
    card(QStringLiteral("Plain Pat"))->triggerDelete();
    enterPin(QStringLiteral("0000"));
    EXPECT_TRUE(takeMessage().endsWith(QStringLiteral(": 3)")));
    ASSERT_TRUE(waitReload(before + 1));
    card(QStringLiteral("Plain Pat"))->triggerDelete();
    enterPin(QStringLiteral("13579"));
    // The card goes when the reloaded list arrives, so both conditions are awaited: a card missing
    // in the middle of a load would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return !page->state().loading && card(QStringLiteral("Plain Pat")) == nullptr; }));
    const auto deletes = sent("DELETE", "role");
    // Two refused attempts and the accepted one. The two-digit PIN adds none. The body carries the
    // PIN and no other key, since the path already names the role.
    ASSERT_EQ(deletes.size(), 3);
    EXPECT_EQ(deletes.last().bodyKeys, QList<QString>{QStringLiteral("pin")});
}

TEST_F(ModeratorsScreenTest, CancellingThePinSendsNothing)
{
    asMaster();
    openPage();
    roles().clearRequests();
    // Removing a royal role goes through the same PIN dialog as deleting a plain one, although it
    // ends in a different request.
    card(QStringLiteral("Royal Rana"))->triggerDelete();
    auto* d = waitFor<kv::admin::RolePinEntryDialog>();
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    settle();
    // The list is empty altogether: cancelling must not even reload the page.
    EXPECT_TRUE(roles().requests().isEmpty());
}

TEST_F(ModeratorsScreenTest, ExemptRemovalsRunAtOnceWithoutAPin)
{
    asSupport();
    openPage();
    roles().clearRequests();
    // This name holds the characters that would break a path if sent raw: "/" would start a new
    // segment, "#" a fragment and "%" an escape.
    card(QStringLiteral("a/b#c%"))->triggerDelete();
    ASSERT_TRUE(waitUntil([&] { return !page->state().loading && card(QStringLiteral("a/b#c%")) == nullptr; }));
    // Checked after the role is gone, so a PIN dialog opened at any point before and left standing
    // would be found.
    EXPECT_EQ(window->findChild<kv::admin::RolePinEntryDialog*>(), nullptr);
    auto deletes = sent("DELETE", "role");
    ASSERT_EQ(deletes.size(), 1);
    // Escaped one by one, "/" becomes %2F, "#" becomes %23 and "%" becomes %25. Without a PIN to
    // send, the body is still an empty JSON object and not an empty string.
    EXPECT_EQ(deletes.first().path, QStringLiteral("/rooms/1001/roles/a%2Fb%23c%25"));
    EXPECT_EQ(deletes.first().raw, QByteArray("{}"));
    card(QStringLiteral("Royal Rana"))->triggerDelete();
    ASSERT_TRUE(waitUntil([&] { return !page->state().loading && card(QStringLiteral("Royal Rana")) == nullptr; }));
    // A royal role is removed by a POST with the name in the body, so nothing is escaped there. A
    // grant uses the same route name but adds colorKey and permissions.
    const auto royal = sent("POST", "royal-mod");
    ASSERT_EQ(royal.size(), 1);
    EXPECT_EQ(royal.first().raw, QByteArray(R"({"name":"Royal Rana"})"));
}

struct NotSetCase {
    const char* as;
    const char* key;
};
// Runs the same delete for two accounts in a room without a PIN. The outcome is the same and the
// hint differs, because the master's hint has its own key.
class PinNotSet : public ModeratorsScreenTest, public ::testing::WithParamInterface<NotSetCase> {};
TEST_P(PinNotSet, TheGuardRefusesWithItsHintAndSendsNothing)
{
    if (QLatin1String(GetParam().as) == QLatin1String("master"))
        asMaster();
    else
        asManager();
    // Cleared before the page opens, so the page learns from its first load that no PIN is set.
    // That is how it can refuse later without asking the server.
    roles().clearPin(kRoom);
    openPage();
    roles().clearRequests();
    card(QStringLiteral("Plain Pat"))->triggerDelete();
    EXPECT_EQ(takeMessage(), kEn.tr(GetParam().key));
    settle();
    EXPECT_TRUE(roles().requests().isEmpty());
}
INSTANTIATE_TEST_SUITE_P(Table, PinNotSet,
                         ::testing::Values(NotSetCase{"master", "role_pin_not_set_master"},
                                           NotSetCase{"manager", "role_pin_not_set"}));

TEST_F(ModeratorsScreenTest, AnAnswerWithoutItsSuccessMarkIsAFailure)
{
    // The support account needs no PIN, so each delete goes straight to the prepared answer with
    // no dialog in between.
    asSupport();
    openPage();
    // The body gives no reason, so the message falls back to the general failure text with the
    // HTTP status behind it.
    roles().setRawAnswer(QStringLiteral("DELETE role"), 500, "{}");
    const int before = page->loadsStarted();
    card(QStringLiteral("Plain Pat"))->triggerDelete();
    EXPECT_EQ(takeMessage(), kEn.tr("action_failed") + QStringLiteral(": 500"));
    EXPECT_TRUE(waitReload(before));
    // A 200 alone does not count as success. With "ok" false the reason picks the text:
    // "hierarchy" is shown through the key "err_hierarchy".
    roles().setRawAnswer(QStringLiteral("DELETE role"), 200, R"({"ok":false,"reason":"hierarchy"})");
    card(QStringLiteral("Plain Pat"))->triggerDelete();
    EXPECT_EQ(takeMessage(), kEn.tr("err_hierarchy"));
    roles().setRawAnswer(QStringLiteral("DELETE role"), 200, "[]");
    EXPECT_TRUE(waitReload(before + 1));
    // Taken only after the second failure's reload has started. Read earlier, that reload would be
    // counted against the third delete, which must cause none.
    const int third = page->loadsStarted();
    card(QStringLiteral("Plain Pat"))->triggerDelete();
    // Not a JSON object: its error text, and no reload.
    EXPECT_FALSE(takeMessage().isEmpty());
    settle();
    EXPECT_EQ(page->loadsStarted(), third);
}

TEST_F(ModeratorsScreenTest, TheNewestStartedLoadWins)
{
    asMaster();
    roles().setHeld(true);
    page = ModeratorsScreen::open(*window, client(), kRoom, kv::core::AppLang::en);
    ASSERT_TRUE(waitUntil([&] { return roles().heldCount() == 1; }));  // the first list
    roles().releaseNewest();
    // The count is one both before and after this step, so the route is checked too: it shows that
    // the held request is now the PIN state and no longer the list.
    ASSERT_TRUE(waitUntil([&] { return roles().heldCount() == 1 && roles().requests().last().route == "role-pin"; }));
    // The first load has its eight rows and waits for its PIN state; a second load starts.
    roles().dropRole(kRoom, QStringLiteral("Plain Pat"));
    kv::core::spawn(page->load());
    // Held now are the PIN state of the first load and the list of the second. releaseNewest()
    // therefore answers the second load and leaves the first one waiting.
    ASSERT_TRUE(waitUntil([&] { return roles().heldCount() == 2; }));
    roles().releaseNewest();  // the second list, seven rows
    ASSERT_TRUE(waitUntil([&] { return roles().heldCount() == 2; }));
    roles().releaseNewest();  // the second PIN state
    ASSERT_TRUE(waitUntil([&] { return !page->state().loading; }));
    // Seven rows, and loading is over, although the first load has not finished. Its end no longer
    // decides the state of the page.
    EXPECT_EQ(cards().size(), 7);
    // The held answer of the first load goes out now. That load still carries eight rows with
    // Plain Pat among them, so writing them to the page would bring a dropped role back.
    roles().setHeld(false);  // the first load ends last
    settle();
    settle();
    EXPECT_EQ(cards().size(), 7);
    EXPECT_EQ(card(QStringLiteral("Plain Pat")), nullptr);
    EXPECT_FALSE(page->state().loading);
}

// ---------------------------------------------------------------- member codes

struct LookupCase {
    const char* code;
    const char* name;    // null: no answer row
    const char* status;  // the status line, translation key first
    const char* roomSuffix;
    bool adoptShown;
    const char* message;  // a translation key, or null
};
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.code; }
class MemberCodeLookup : public ModeratorsScreenTest, public ::testing::WithParamInterface<LookupCase> {};
TEST_P(MemberCodeLookup, ShowsTheAnswerRowOrTheReason)
{
    const LookupCase& c = GetParam();
    asMaster();
    openPage();
    kv::admin::OrangeCodeCard* oc = page->orangeCard();
    // " FREE1 " must find the same row as "FREE1", so the blanks around a code are dropped before
    // it is looked up.
    oc->field()->setText(QString::fromUtf8(c.code));
    QTest::mouseClick(oc->lookupButton(), Qt::LeftButton);
    if (c.message) {
        EXPECT_EQ(takeMessage(), kEn.tr(c.message));
        EXPECT_FALSE(oc->answerRow()->isVisible());
    } else {
        ASSERT_TRUE(waitUntil([&] { return oc->answerRow()->isVisible(); }));
        EXPECT_EQ(oc->answerName()->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(oc->answerName()->textFormat(), Qt::PlainText);
        EXPECT_EQ(oc->answerStatus()->text(), kEn.tr(c.status) + QString::fromUtf8(c.roomSuffix));
        // Adopting is offered for a free code alone. A code already in a room shows where it is
        // and leaves the button hidden, even when that room is this one, as with ORANGE7.
        EXPECT_EQ(oc->adoptButton()->isVisible(), c.adoptShown);
    }
    // Awaited on both branches, since a lookup that found nothing must also leave a button that
    // can be pressed again.
    EXPECT_TRUE(waitUntil([&] { return oc->lookupButton()->isEnabled(); }));
    // Typing hides the answer at once.
    type(oc->field(), QStringLiteral("X"));
    EXPECT_FALSE(oc->answerRow()->isVisible());
}
INSTANTIATE_TEST_SUITE_P(
    Table, MemberCodeLookup,
    ::testing::Values(LookupCase{"FREE1", "Free Fadi", "orange_free", "", true, nullptr},
                      LookupCase{" FREE1 ", "Free Fadi", "orange_free", "", true, nullptr},
                      LookupCase{"ELSE1", "Elsewhere Eli", "orange_in_room", " · Second Room", false, nullptr},
                      LookupCase{"ELSE2", "Nameless Nour", "orange_in_room", "", false, nullptr},
                      LookupCase{"ORANGE7", "Orange Omar", "orange_in_room", " · Room One", false, nullptr},
                      LookupCase{"NOPE", nullptr, nullptr, "", false, "err_orange_code_not_found"}));

TEST_F(ModeratorsScreenTest, ACodeOfBlanksSendsNothing)
{
    asMaster();
    openPage();
    roles().clearRequests();
    // Blanks count as an empty code: no request is sent and no message appears, unlike an unknown
    // code, which gets its reason.
    page->orangeCard()->field()->setText(QStringLiteral("   "));
    QTest::mouseClick(page->orangeCard()->lookupButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(roles().requests().isEmpty());
    EXPECT_TRUE(dialogs().isEmpty());
}

TEST_F(ModeratorsScreenTest, AFreeCodeIsAdoptedThenRemovedBehindTheConfirmationAndThePin)
{
    asMaster();
    openPage();
    kv::admin::OrangeCodeCard* oc = page->orangeCard();
    // Both the code and the name behind it hold a slash, so the lookup, the adoption and the
    // removal all have to carry one through.
    oc->field()->setText(QStringLiteral("FREE/2"));
    QTest::mouseClick(oc->lookupButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return oc->adoptButton()->isVisible(); }));
    QTest::mouseClick(oc->adoptButton(), Qt::LeftButton);
    EXPECT_EQ(takeMessage(), kEn.tr("orange_added"));
    ASSERT_NE(card(QStringLiteral("Slash/Sami")), nullptr);
    // Success clears the field and hides the answer, so the same code cannot be adopted twice by a
    // second click.
    EXPECT_TRUE(oc->field()->text().isEmpty());
    EXPECT_FALSE(oc->answerRow()->isVisible());
    // Removal: cancelled first, then confirmed with the PIN.
    roles().clearRequests();
    card(QStringLiteral("Slash/Sami"))->triggerDelete();
    auto* confirm = waitFor<kv::admin::RoleConfirmDialog>();
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm->cancelButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(roles().requests().isEmpty());
    // The confirmation comes before the PIN. Cancelling it must end the whole removal and not lead
    // on to the PIN dialog.
    EXPECT_EQ(window->findChild<kv::admin::RolePinEntryDialog*>(), nullptr);
    card(QStringLiteral("Slash/Sami"))->triggerDelete();
    confirm = waitFor<kv::admin::RoleConfirmDialog>();
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
    enterPin(QStringLiteral("13579"));
    ASSERT_TRUE(waitUntil([&] { return !page->state().loading && card(QStringLiteral("Slash/Sami")) == nullptr; }));
    const auto removed = sent("DELETE", "orange");
    // A single DELETE over both attempts shows that the cancelled one sent nothing.
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed.first().path, QStringLiteral("/rooms/1001/orange/Slash%2FSami"));
}

TEST_F(ModeratorsScreenTest, ARefusedAdoptionKeepsTheAnswerRow)
{
    asMaster();
    openPage();
    kv::admin::OrangeCodeCard* oc = page->orangeCard();
    oc->field()->setText(QStringLiteral("PROT1"));
    QTest::mouseClick(oc->lookupButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return oc->adoptButton()->isVisible(); }));
    QTest::mouseClick(oc->adoptButton(), Qt::LeftButton);
    EXPECT_EQ(takeMessage(), kEn.tr("orange_protected"));
    // The load is awaited before the row is checked, because a refresh of the page must not clear
    // it either. After a refusal the code and its answer stay, so the user need not type it again.
    ASSERT_TRUE(waitLoaded());
    EXPECT_TRUE(oc->answerRow()->isVisible());
    EXPECT_EQ(oc->field()->text(), QStringLiteral("PROT1"));
}

// ---------------------------------------------------------------- the sheets

TEST_F(ModeratorsScreenTest, AddingWithTheDeviceLockPostsThenPatchesUnderTheNewName)
{
    asMaster();
    openPage();
    roles().clearRequests();
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    auto* sheet = waitFor<kv::admin::AddModeratorSheet>();
    ASSERT_NE(sheet, nullptr);
    // The first assignable colour is chosen, with its defaults.
    EXPECT_EQ(sheet->chosenColor(), QStringLiteral("admin"));
    // Choosing a colour replaces the permissions with that colour's defaults, here two of them.
    // They are what the POST below lists.
    sheet->chooseColor(QStringLiteral("green"));
    EXPECT_EQ(sheet->chosenPermissions().keys(), (QStringList{"mic.give", "user.warn"}));
    // The name is trimmed, so "  New/Name " is sent as "New/Name". The password keeps its leading
    // blank, because there a blank is part of what was typed.
    sheet->nameField()->setText(QStringLiteral("  New/Name "));
    sheet->passwordField()->setText(QStringLiteral(" new pass"));
    sheet->deviceLockRow()->setChecked(true);
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !page->state().loading && card(QStringLiteral("New/Name")) != nullptr; }));
    const auto posts = sent("POST", "roles");
    const auto patches = sent("PATCH", "role");
    ASSERT_EQ(posts.size(), 1);
    ASSERT_EQ(patches.size(), 1);
    // Compared as raw bytes, so the order of the keys counts too. The device lock is not among
    // them: it travels in a PATCH of its own, addressed to the trimmed and escaped name.
    EXPECT_EQ(posts.first().raw,
              QByteArray(R"({"name":"New/Name","password":" new pass","colorKey":"green","permissions":["mic.give","user.warn"]})"));
    EXPECT_EQ(patches.first().path, QStringLiteral("/rooms/1001/roles/New%2FName"));
    EXPECT_EQ(patches.first().raw, QByteArray(R"({"deviceLockEnabled":true})"));
    EXPECT_TRUE(card(QStringLiteral("New/Name"))->subtitleLabel()->text().endsWith(QStringLiteral(" · 🔒")));
}

TEST_F(ModeratorsScreenTest, AFailedCreateSendsNoDeviceLock)
{
    asMaster();
    openPage();
    roles().clearRequests();
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    auto* sheet = waitFor<kv::admin::AddModeratorSheet>();
    ASSERT_NE(sheet, nullptr);
    // This name is already taken. A PATCH sent in spite of the failed create would lock the
    // existing Plain Pat, a role the user never opened.
    sheet->nameField()->setText(QStringLiteral("Plain Pat"));
    sheet->passwordField()->setText(QStringLiteral("x"));
    sheet->deviceLockRow()->setChecked(true);
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    EXPECT_EQ(takeMessage(), kEn.serverError(QStringLiteral("name_taken")));
    ASSERT_TRUE(waitLoaded());
    // Gives a late PATCH time to appear before the lists are checked; without the pause its
    // absence would prove little.
    settle();
    EXPECT_EQ(sent("POST", "roles").size(), 1);
    EXPECT_TRUE(sent("PATCH", "role").isEmpty());
}

TEST_F(ModeratorsScreenTest, ARoyalGrantSendsNoPasswordAndNoLock)
{
    asMaster();
    openPage();
    roles().clearRequests();
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    auto* sheet = waitFor<kv::admin::AddModeratorSheet>();
    ASSERT_NE(sheet, nullptr);
    // Password and lock are filled in before the royal switch is turned on. The test is that
    // values left in the sheet are not sent once they no longer apply.
    sheet->passwordField()->setText(QStringLiteral("secret"));
    sheet->deviceLockRow()->setChecked(true);
    sheet->royalRow()->setChecked(true);
    EXPECT_FALSE(sheet->passwordField()->isVisible());
    EXPECT_EQ(sheet->nameLabel()->text(), kEn.tr("royal_name_label"));
    EXPECT_EQ(sheet->submitButton()->text(), kEn.tr("royal_mod_grant"));
    // This colour has no permissions to offer. The sheet shows a label in their place, and the
    // request still carries "permissions" as an empty list.
    sheet->chooseColor(QStringLiteral("plain"));
    EXPECT_NE(sheet->noPermissionsLabel(), nullptr);
    sheet->nameField()->setText(QStringLiteral("Old Royal"));
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !page->state().loading && card(QStringLiteral("Old Royal")) != nullptr; }));
    const auto grants = sent("POST", "royal-mod");
    ASSERT_EQ(grants.size(), 1);
    EXPECT_EQ(grants.first().raw, QByteArray(R"({"name":"Old Royal","colorKey":"plain","permissions":[]})"));
    EXPECT_TRUE(sent("PATCH", "role").isEmpty());
}

TEST_F(ModeratorsScreenTest, EditingWithoutAChangeSendsTheRolesOwnKeysUnderItsName)
{
    asMaster();
    openPage();
    roles().clearRequests();
    card(QStringLiteral("Held Hadi"))->triggerEdit();
    auto* sheet = waitFor<kv::admin::RoleEditSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->titleLabel()->text(), kEn.tr("edit") + QStringLiteral(" — Held Hadi"));
    // Its own list holds a key no row offers; it stays and is sent.
    QStringList shown;
    // Collects the ticked rows by key. Held Hadi also has "room.logs", for which there is no row,
    // so it is missing here and has to come back in the PATCH. Building the list from the rows
    // alone would take that permission away.
    for (QCheckBox* row : sheet->permissionRows())
        if (row->isChecked())
            shown << row->property("permissionKey").toString();
    EXPECT_EQ(shown, QStringList{QStringLiteral("mic.give")});
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return sent("PATCH", "role").size() == 1; }));
    EXPECT_EQ(sent("PATCH", "role").first().raw, QByteArray(R"({"permissions":["mic.give","room.logs"]})"));
    ASSERT_TRUE(waitLoaded());
    // A role named with "/", "#" and "%" is edited under its own name.
    card(QStringLiteral("a/b#c%"))->triggerEdit();
    sheet = waitFor<kv::admin::RoleEditSheet>();
    ASSERT_NE(sheet, nullptr);
    sheet->chooseColor(QStringLiteral("green"));  // the chosen one again: its defaults
    // The trailing blank is trimmed, which leaves the old name, so no rename is sent. Choosing
    // green again still resets the permissions to its two defaults.
    sheet->nameField()->setText(QStringLiteral("a/b#c% "));
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    // The requests are not cleared between the two edits, so the second PATCH makes the count two
    // and is read with last().
    ASSERT_TRUE(waitUntil([&] { return sent("PATCH", "role").size() == 2; }));
    EXPECT_EQ(sent("PATCH", "role").last().path, QStringLiteral("/rooms/1001/roles/a%2Fb%23c%25"));
    EXPECT_EQ(sent("PATCH", "role").last().raw, QByteArray(R"({"permissions":["mic.give","user.warn"]})"));
}

TEST_F(ModeratorsScreenTest, ThePinIsChangedWithTheCurrentOne)
{
    asMaster();
    openPage();
    auto* pinCard = page->findChild<kv::admin::RolePinCard*>();
    ASSERT_NE(pinCard, nullptr);
    // The label asks for a change, not for a first PIN, because this room has one. The dialog then
    // also has a field for the current PIN.
    EXPECT_EQ(pinCard->button()->text(), kEn.tr("role_pin_change_short"));
    QTest::mouseClick(pinCard->button(), Qt::LeftButton);
    auto* d = waitFor<kv::admin::RolePinDialog>();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->oldField(), nullptr);
    d->newField()->setText(QStringLiteral("2468"));
    d->againField()->setText(QStringLiteral("2468"));
    // Both new fields agree, so the missing current PIN is the one thing left to report.
    QTest::mouseClick(d->saveButton(), Qt::LeftButton);
    EXPECT_EQ(d->errorLabel()->text(), kEn.tr("role_pin_old_required"));
    d->oldField()->setText(QStringLiteral("13579"));
    d->againField()->setText(QStringLiteral("2469"));
    // Return in the last field saves just as the button does. 2468 against 2469 keeps the dialog
    // open with the mismatch text.
    QTest::keyClick(d->againField(), Qt::Key_Return);
    EXPECT_EQ(d->errorLabel()->text(), kEn.tr("role_pin_mismatch"));
    d->againField()->setText(QStringLiteral("2468"));
    QTest::mouseClick(d->saveButton(), Qt::LeftButton);
    EXPECT_EQ(takeMessage(), kEn.tr("role_pin_saved"));
    const auto puts = roles().requests();
    ASSERT_FALSE(puts.isEmpty());
    bool found = false;
    // The list still holds the page's own loads, so other methods are skipped. Each PUT overwrites
    // the result, so the last one sent decides.
    for (const auto& r : puts)
        if (r.method == QLatin1String("PUT"))
            found = r.raw == QByteArray(R"({"newPin":"2468","oldPin":"13579"})");
    EXPECT_TRUE(found);
    ASSERT_TRUE(waitLoaded());
}

TEST_F(ModeratorsScreenTest, NoPinOrPasswordReachesTheLog)
{
    // Set up before signing in, so that lines written while the page opens are captured as well.
    kv::test::LogCapture log;
    asMaster();
    openPage();
    card(QStringLiteral("Plain Pat"))->triggerDelete();
    enterPin(QStringLiteral("97531"));
    (void)takeMessage();
    ASSERT_TRUE(waitLoaded());
    (void)run(roleApi().setRolePin(kRoom, QStringLiteral("86420"), QStringLiteral("13579")));
    (void)run(roleApi().createRole(kRoom, QStringLiteral("Logged Lulu"), QStringLiteral("lulu secret"),
                                   QStringLiteral("green"), QStringList{}));
    settle();
    // The strings cover each way a secret travels here: a wrong PIN typed into the dialog, a new
    // and a current PIN sent in a change, and the password of a new role.
    for (const QString& line : log.lines())
        for (const char* secret : {"97531", "86420", "13579", "lulu secret"})
            EXPECT_FALSE(line.contains(QLatin1String(secret))) << line.toStdString();
}

TEST_F(ModeratorsScreenTest, RunEndsWhenThePageIsLeftAndOpensOnlyOnePage)
{
    asMaster();
    bool ended = false;
    // The lambda is a temporary, gone at the end of this statement, while its coroutine lives on.
    // It therefore captures nothing and takes references as parameters, which are kept in the
    // coroutine's frame; captures would dangle after the first wait.
    kv::core::spawn([](QWidget& w, kv::core::ApiClient& api, bool& done) -> QCoro::Task<> {
        co_await ModeratorsScreen::run(w, api, QStringLiteral("1001"), kv::core::AppLang::en);
        done = true;
    }(*window, client(), ended));
    // No wait is needed: the spawned task runs up to its first suspension inside the call, and the
    // page exists by then.
    page = window->findChild<ModeratorsScreen*>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitLoaded());
    // A second open() on the same window returns the page already there, so two callers cannot
    // stack two pages.
    EXPECT_EQ(ModeratorsScreen::open(*window, client(), kRoom, kv::core::AppLang::en), page.data());
    EXPECT_FALSE(ended);
    auto* back = page->findChild<QAbstractButton*>(QStringLiteral("moderatorsBack"));
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] {
        // The page goes by a deferred delete, which a nested wait does not run by itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ended;
    }));
    // The pointer clears itself when the widget is destroyed, so null proves that the page was
    // deleted and not merely hidden.
    EXPECT_TRUE(page.isNull());
}

TEST_F(ModeratorsScreenTest, Screenshots)
{
    asMaster();
    openPage();
    // A fixed size keeps pictures from different runs comparable. The pause after it lets the new
    // layout settle before the grab.
    window->resize(480, 900);
    settle();
    saveShot(page, QStringLiteral("moderators-page"));
    saveShot(page->findChild<kv::admin::RolePinCard*>(), QStringLiteral("moderators-pin-card"));
    card(QStringLiteral("Plain Pat"))->triggerEdit();
    auto* sheet = waitFor<kv::admin::RoleEditSheet>();
    ASSERT_NE(sheet, nullptr);
    settle();
    // The whole window is grabbed this time, so that the sheet appears together with the page it
    // lies on.
    saveShot(window.get(), QStringLiteral("moderators-edit-sheet"));
}

}  // namespace

namespace {

// ---------------------------------------------------------------- the PIN dialogs on their own

struct PinDialogCase {
    bool isSet;
    bool needsOld;
    const char* title;
};
class RolePinDialogLook : public ::testing::TestWithParam<PinDialogCase> {};
TEST_P(RolePinDialogLook, TitleAndFieldsFollowTheState)
{
    const PinDialogCase& c = GetParam();
    // The outer optional tells whether the callback ran, the inner one whether it brought a
    // change. A single optional could not tell a dialog still open from one that was cancelled.
    std::optional<std::optional<kv::admin::RolePinChange>> result;
    auto* d = new kv::admin::RolePinDialog(c.isSet, c.needsOld, kv::core::AppLang::en,
                                           [&](std::optional<kv::admin::RolePinChange> r) { result = std::move(r); });
    EXPECT_EQ(d->title()->text(), kEn.tr(c.title));
    EXPECT_EQ(d->oldField() != nullptr, c.needsOld);
    // oldField() is null when the current PIN is not asked for, hence the skip.
    for (QLineEdit* f : {d->oldField(), d->newField(), d->againField()}) {
        if (!f)
            continue;
        EXPECT_EQ(f->echoMode(), QLineEdit::Password);
        EXPECT_EQ(f->maxLength(), 8);
    }
    // Three digits are too few. With a current PIN required, its absence is reported first, so the
    // same input gives two different texts.
    d->newField()->setText(QStringLiteral("123"));
    d->againField()->setText(QStringLiteral("123"));
    d->save();
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(d->errorLabel()->text(), kEn.tr(c.needsOld ? "role_pin_old_required" : "role_pin_invalid"));
    if (c.needsOld)
        d->oldField()->setText(QStringLiteral("1111"));
    // Eight digits, the longest PIN the fields can hold, must still be accepted.
    d->newField()->setText(QStringLiteral("12345678"));
    d->againField()->setText(QStringLiteral("12345678"));
    d->save();
    ASSERT_TRUE(result.has_value() && result->has_value());
    EXPECT_EQ((*result)->newPin, QStringLiteral("12345678"));
    EXPECT_EQ((*result)->oldPin, c.needsOld ? std::optional<QString>(QStringLiteral("1111")) : std::nullopt);
    // No event loop runs in this test, so deletes the dialog has deferred are carried out here by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
INSTANTIATE_TEST_SUITE_P(Table, RolePinDialogLook,
                         ::testing::Values(PinDialogCase{false, false, "role_pin_set"},
                                           PinDialogCase{true, true, "role_pin_change"},
                                           PinDialogCase{true, false, "role_pin_change"}));

TEST(RolePinEntryDialogLook, AnEmptyLabelGivesTheBareTitleAndClosingAnswersNone)
{
    // Declared before the dialog and alive after it, because the callback writes here while the
    // dialog is being destroyed.
    std::optional<std::optional<QString>> result;
    auto* d = new kv::admin::RolePinEntryDialog(QString(), kv::core::AppLang::en,
                                                [&](std::optional<QString> pin) { result = std::move(pin); });
    EXPECT_EQ(d->title()->text(), kEn.tr("role_pin_enter"));
    EXPECT_EQ(d->submitButton()->text(), kEn.tr("delete"));
    // Deleting the dialog unanswered still calls back, with no PIN. Code waiting for the answer is
    // thus released however the dialog goes away.
    delete d;
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->has_value());
}

}  // namespace
