// The moderators page's rules that need no server: PIN form and checks, the failure text, the
// swatch colour, what each role row shows and the edit sheet's body.
#include "admin/ModerationAnswer.h"
#include "admin/PermissionSet.h"
#include "admin/RoleCardModel.h"
#include "admin/RoleColorChoices.h"
#include "admin/RolePinRules.h"
#include "admin/RolePinState.h"
#include "admin/RoleUpdateBody.h"
#include "core/api/ApiClient.h"
#include "core/i18n/Translator.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

using kv::admin::ModerationAnswer;
using kv::admin::PermissionSet;
using kv::admin::RoleCardModel;
using kv::admin::RoleColorChoices;
using kv::admin::RolePinRules;
using kv::admin::RolePinState;
using kv::admin::RoleUpdateBody;
using kv::admin::RoomRole;
using kv::core::AppLang;
using kv::core::Translator;

// Text that isn't a JSON object gives an empty object and no error, so a mistyped literal in a
// table acts like a row without fields.
QJsonObject obj(const char* json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

// ---------------------------------------------------------------- the PIN's form

struct PinCase {
    const char* text;
    bool valid;
};
// The text reaches the rule as it stands, with no trimming on the way, so blanks are for the rule
// itself to refuse.
class RolePinForm : public ::testing::TestWithParam<PinCase> {};
TEST_P(RolePinForm, FourToEightDigitsOfTheWholeText)
{
    EXPECT_EQ(RolePinRules::isValidRolePin(QString::fromUtf8(GetParam().text)), GetParam().valid);
}
// Lengths 3 and 9 lie just outside the range, 4 and 8 on its edges. A blank before or after the
// digits isn't trimmed away but makes the PIN invalid. The Arabic-Indic digits are there because
// QChar::isDigit() accepts them, while the rule takes 0 to 9 only.
INSTANTIATE_TEST_SUITE_P(Table, RolePinForm,
                         ::testing::Values(PinCase{"123", false}, PinCase{"1234", true}, PinCase{"12345678", true},
                                           PinCase{"123456789", false}, PinCase{"", false}, PinCase{" 1234", false},
                                           PinCase{"1234 ", false}, PinCase{"12a4", false},
                                           PinCase{"١٢٣٤", false}, PinCase{"0000", true}));

struct ChangeCase {
    const char* name;
    // When false, the old PIN isn't looked at: even "x" passes.
    bool needsOld;
    const char* oldPin;
    const char* newPin;
    const char* again;
    const char* error;  // null: passes
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
class RolePinChecks : public ::testing::TestWithParam<ChangeCase> {};
// The order is old PIN, form of the new one, then the repeat. Each error hides the later ones, so
// swapping two checks changes which message the user sees.
TEST_P(RolePinChecks, TheFirstFailingCheckWins)
{
    const ChangeCase& c = GetParam();
    const auto error = RolePinRules::changeError(c.needsOld, QString::fromUtf8(c.oldPin), QString::fromUtf8(c.newPin),
                                                 QString::fromUtf8(c.again));
    if (!c.error)
        EXPECT_FALSE(error.has_value());
    else
        EXPECT_STREQ(error.value_or("<none>"), c.error);
}
// In badNewBeforeMismatch the old "1111" passes, then "12" is both too short and different from
// "34"; the form is checked first, so "role_pin_invalid" wins. An old PIN of "12" is reported as
// required, just like an empty one. The new PIN may differ in length from the old.
INSTANTIATE_TEST_SUITE_P(
    Table, RolePinChecks,
    ::testing::Values(ChangeCase{"setFirstTime", false, "", "1234", "1234", nullptr},
                      ChangeCase{"emptyOldThoughNewMatch", true, "", "1234", "1234", "role_pin_old_required"},
                      ChangeCase{"shortOld", true, "12", "1234", "1234", "role_pin_old_required"},
                      ChangeCase{"oldIgnoredWhenNotAsked", false, "x", "1234", "1234", nullptr},
                      ChangeCase{"badNewBeforeMismatch", true, "1111", "12", "34", "role_pin_invalid"},
                      ChangeCase{"oneDigitDiffers", false, "", "123456", "123457", "role_pin_mismatch"},
                      ChangeCase{"change", true, "1111", "22223333", "22223333", nullptr}));

// ---------------------------------------------------------------- the failure text

struct ReasonCase {
    const char* name;
    // Reaches the text when the body gives neither a reason nor an error: 500 with {} reads
    // "Action failed: 500", while 401 with "expired" names the error instead.
    int status;
    const char* body;
    const char* expected;  // English
};
void PrintTo(const ReasonCase& c, std::ostream* os) { *os << c.name; }
class ReasonWithAttempts : public ::testing::TestWithParam<ReasonCase> {};
// The count is added under two conditions: the reason is "pin_wrong", and attemptsLeft is a JSON
// number.
TEST_P(ReasonWithAttempts, NamesTheTriesLeftAfterAWrongPin)
{
    const ReasonCase& c = GetParam();
    const ModerationAnswer a{c.status, obj(c.body), false};
    EXPECT_EQ(RolePinRules::reasonWithAttempts(a, Translator(AppLang::en)), QString::fromUtf8(c.expected));
}
// With attemptsLeft 2 the text ends in "(Attempts left: 2)"; with "2" as a string the count is
// dropped and the plain message stays. The locked row and the "pin_required" row carry numeric
// counts, 0 and 3, which must not show up.
INSTANTIATE_TEST_SUITE_P(
    Table, ReasonWithAttempts,
    ::testing::Values(
        ReasonCase{"wrongWithTwoLeft", 403, R"({"ok":false,"reason":"pin_wrong","attemptsLeft":2})",
                   "Wrong PIN (Attempts left: 2)"},
        ReasonCase{"wrongWithoutCount", 403, R"({"ok":false,"reason":"pin_wrong"})", "Wrong PIN"},
        ReasonCase{"wrongWithTextCount", 403, R"({"ok":false,"reason":"pin_wrong","attemptsLeft":"2"})", "Wrong PIN"},
        ReasonCase{"locked", 423, R"({"ok":false,"reason":"pin_locked","attemptsLeft":0})",
                   "Too many wrong attempts — PIN entry is temporarily locked. Try again later."},
        ReasonCase{"countOnlyForWrong", 403, R"({"ok":false,"reason":"pin_required","attemptsLeft":3})",
                   "This action requires the PIN."},
        ReasonCase{"serverErrorWithoutOk", 500, R"({})", "Action failed: 500"},
        ReasonCase{"unauthorizedWithError", 401, R"({"error":"expired"})", "Action failed: expired"}));

// ---------------------------------------------------------------- colours

const QList<kv::room::RoleColorRow> kRows{
    obj(R"({"key":"master","color_hex":"#6A1B9A","display_name":"Master"})"),
    obj(R"({"key":"blue","color_hex":"#1E88E5","display_name":"Blue","permissions":["mic.kick","user.view_ip","room.lock"]})"),
    obj(R"({"key":"green","color_hex":null,"display_name":"Green","default_permissions":["user.warn","room.logs"]})"),
    obj(R"({"key":"plain","color_hex":"#12345G","display_name":"Plain"})"),
    obj(R"({"key":"blue","color_hex":"#000000","display_name":"Second blue"})"),
    obj(R"({"key":"royal","color_hex":"#C9A227","display_name":"Royal"})"),
};

struct SwatchCase {
    const char* hex;  // null: none
    // Written without an alpha byte, so 0x1E88E5 has alpha 0 as it stands. 0x9E9E9E is the grey
    // given for a missing or malformed value.
    QRgb rgb;
};
class SwatchColor : public ::testing::TestWithParam<SwatchCase> {};
TEST_P(SwatchColor, SixHexDigitsElseGrey)
{
    const auto hex = GetParam().hex ? std::optional<QString>(QString::fromUtf8(GetParam().hex)) : std::nullopt;
    const QColor c = RoleColorChoices::swatchColor(hex);
    // Rebuilds the expected colour with alpha 255, since rgba() includes the alpha: the swatch has
    // to be opaque, the grey one too.
    EXPECT_EQ(c.rgba(), qRgba(qRed(GetParam().rgb), qGreen(GetParam().rgb), qBlue(GetParam().rgb), 255));
}
// The last two rows have the right length, but hold a sign or a blank where a digit belongs.
// QString::toInt() accepts both, so checking the length and parsing the rest isn't enough. Eight
// digits are refused as well, though QColor itself would read them as a colour with alpha.
INSTANTIATE_TEST_SUITE_P(Table, SwatchColor,
                         ::testing::Values(SwatchCase{nullptr, 0x9E9E9E}, SwatchCase{"#1E88E5", 0x1E88E5},
                                           SwatchCase{"#abcdef", 0xABCDEF}, SwatchCase{"1E88E5", 0x9E9E9E},
                                           SwatchCase{"#1E88E", 0x9E9E9E}, SwatchCase{"#1E88E5FF", 0x9E9E9E},
                                           SwatchCase{"#12345G", 0x9E9E9E}, SwatchCase{"#+12345", 0x9E9E9E},
                                           SwatchCase{"# 12345", 0x9E9E9E}));

// Two rows share the key "blue". Lookups by key answer from the first, so the name is "Blue" and
// never "Second blue". An unknown key is its own display name, but has no hex.
TEST(RoleColorChoices, TheFirstRowOfAKeyAnswersAndTheReservedOnesAreNotOffered)
{
    const RoleColorChoices c(kRows);
    EXPECT_EQ(c.displayName(QStringLiteral("blue")), QStringLiteral("Blue"));
    EXPECT_EQ(c.displayName(QStringLiteral("mystery")), QStringLiteral("mystery"));
    EXPECT_EQ(c.hexOf(QStringLiteral("blue")), QStringLiteral("#1E88E5"));
    // A row whose hex is null gives the same answer as a key without a row.
    EXPECT_EQ(c.hexOf(QStringLiteral("green")), std::nullopt);
    EXPECT_EQ(c.hexOf(QStringLiteral("mystery")), std::nullopt);
    QStringList keys;
    for (const auto& r : c.assignable())
        keys << r.value(QLatin1String("key")).toString();
    // Six rows less "master" and "royal" leave four. The second "blue" stays in: the list filters
    // rows but doesn't merge duplicates.
    EXPECT_EQ(keys, (QStringList{"blue", "green", "plain", "blue"}));
    // The shared rule: "permissions", else "default_permissions", without the unassignable keys.
    EXPECT_EQ(c.defaultPermissions(QStringLiteral("blue")), (QStringList{"mic.kick", "room.lock"}));
    // "room.logs" drops out here as "user.view_ip" does from blue above, so the filter applies to
    // both lists.
    EXPECT_EQ(c.defaultPermissions(QStringLiteral("green")), (QStringList{"user.warn"}));
    // A row with neither list and a key with no row both give an empty list.
    EXPECT_TRUE(c.defaultPermissions(QStringLiteral("plain")).isEmpty());
    EXPECT_TRUE(c.defaultPermissions(QStringLiteral("mystery")).isEmpty());
}

// ---------------------------------------------------------------- the role rows

struct RowCase {
    const char* name;
    const char* row;
    // Whether the viewer may set the PIN. In this table it matters only for member-code rows,
    // where it decides between a remove control and none.
    bool canSet;
    const char* subtitle;
    QRgb badge;
    bool crown;
    RoleCardModel::Trailing trailing;
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }
class RoleRows : public ::testing::TestWithParam<RowCase> {};
TEST_P(RoleRows, BadgeSubtitleAndControlByKind)
{
    const RowCase& c = GetParam();
    // The false case isn't an absent flag but the string "true", so these rows also prove that
    // canSet needs a real boolean.
    const RolePinState pin{c.canSet ? obj(R"({"canSet":true})") : obj(R"({"canSet":"true"})")};
    const RoleCardModel m = RoleCardModel::of(RoomRole{obj(c.row)}, RoleColorChoices(kRows), pin, Translator(AppLang::en));
    EXPECT_EQ(m.subtitle, QString::fromUtf8(c.subtitle));
    // rgb() carries an alpha byte that the table's values lack; the mask drops it.
    EXPECT_EQ(m.badge.rgb() & 0xFFFFFF, c.badge);
    EXPECT_EQ(m.crown, c.crown);
    EXPECT_EQ(m.trailing, c.trailing);
}
using T = RoleCardModel::Trailing;
// No row of kRows has the key "orange", so "Orange member" and 0xFF9800 come from the card's own
// rule. memberCodeAndRoyal shows how the kinds mix: the subtitle takes the royal form with the
// bare key, "👑 orange", while badge and control stay those of a member code. Lock and royal flags
// count only as an exact true, but claimed_by_uid counts with any value, even 0.
INSTANTIATE_TEST_SUITE_P(
    Table, RoleRows,
    ::testing::Values(
        RowCase{"plain", R"({"name":"P","color_key":"blue"})", true, "Blue", 0x1E88E5, false, T::menu},
        RowCase{"plainHeldAndLocked",
                R"({"name":"P","color_key":"blue","claimed_by_uid":"u1","device_lock_enabled":true})", false,
                "Blue · In use · 🔒", 0x1E88E5, false, T::menu},
        RowCase{"lockOnlyWhenExactlyTrue", R"({"name":"P","color_key":"blue","device_lock_enabled":"true"})", true,
                "Blue", 0x1E88E5, false, T::menu},
        RowCase{"claimedByAnyValue", R"({"name":"P","color_key":"blue","claimed_by_uid":0})", true, "Blue · In use",
                0x1E88E5, false, T::menu},
        RowCase{"unknownColour", R"({"name":"P","color_key":"mystery"})", true, "mystery", 0x9E9E9E, false, T::menu},
        RowCase{"nullHexIsGrey", R"({"name":"P","color_key":"green"})", true, "Green", 0x9E9E9E, false, T::menu},
        RowCase{"royal", R"({"name":"R","color_key":"blue","is_royal_mod":true})", false, "👑 Blue", 0x1E88E5, true,
                T::removeRoyal},
        RowCase{"royalOnlyWhenExactlyTrue", R"({"name":"R","color_key":"blue","is_royal_mod":1})", false, "Blue",
                0x1E88E5, false, T::menu},
        RowCase{"memberCodeWithCanSet", R"({"name":"O","color_key":"orange"})", true, "Orange member", 0xFF9800, true,
                T::removeMemberCode},
        RowCase{"memberCodeWithoutCanSet", R"({"name":"O","color_key":"orange"})", false, "Orange member", 0xFF9800,
                true, T::none},
        RowCase{"memberCodeAndRoyal", R"({"name":"O","color_key":"orange","is_royal_mod":true,"claimed_by_uid":"u"})",
                true, "👑 orange · In use", 0xFF9800, true, T::removeMemberCode}));

// ---------------------------------------------------------------- the edit sheet's body

struct BodyCase {
    const char* name;
    // Filled by position: name, colour and lock as they were, then name, password, colour,
    // permissions and lock as edited. Swapping the two names or the two colours would still
    // compile.
    RoleUpdateBody draft;
    const char* body;
};
void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }
class RoleUpdateBodies : public ::testing::TestWithParam<BodyCase> {};
// Compares the serialized bytes, so the order counts too: permissions, newName, colorKey,
// password, deviceLockEnabled.
TEST_P(RoleUpdateBodies, OnlyWhatChangedInKeyOrder)
{
    EXPECT_EQ(kv::core::ApiClient::jsonBody(GetParam().draft.build()), QByteArray(GetParam().body));
}
// Deliberately not alphabetical, so a body that sorted its permissions would fail.
const PermissionSet kKeys(QStringList{"room.logs", "mic.kick"});
// Permissions are sent in each row, unchanged or empty; the other fields appear only when they
// differ. A name is trimmed first, so "  Pat " is no change and " Pam " is sent as "Pam", while a
// blank field means no rename. A password is never trimmed: two blanks are sent as typed, and only
// the empty text leaves it out.
INSTANTIATE_TEST_SUITE_P(
    Table, RoleUpdateBodies,
    ::testing::Values(
        BodyCase{"nothingChanged", {"Pat", "blue", false, "Pat", "", "blue", kKeys, false},
                 R"({"permissions":["room.logs","mic.kick"]})"},
        BodyCase{"sameNameWithBlanks", {"Pat", "blue", false, "  Pat ", "", "blue", kKeys, false},
                 R"({"permissions":["room.logs","mic.kick"]})"},
        BodyCase{"blankNameField", {"Pat", "blue", false, "   ", "", "blue", kKeys, false},
                 R"({"permissions":["room.logs","mic.kick"]})"},
        BodyCase{"passwordOfBlanksAsTyped", {"Pat", "blue", false, "Pat", "  ", "blue", kKeys, false},
                 R"({"permissions":["room.logs","mic.kick"],"password":"  "})"},
        BodyCase{"everything", {"Pat", "blue", false, " Pam ", "p w", "green", PermissionSet{}, true},
                 R"({"permissions":[],"newName":"Pam","colorKey":"green","password":"p w","deviceLockEnabled":true})"},
        BodyCase{"lockTurnedOff", {"a/b#c%", "green", true, "a/b#c%", "", "green", kKeys, false},
                 R"({"permissions":["room.logs","mic.kick"],"deviceLockEnabled":false})"}));

// The list starts as b, a, since the second "b" is dropped. Adding "c" appends it, adding "a"
// again leaves it where it is, and "b", once removed, comes back at the end: a, c, b.
TEST(PermissionSet, KeepsTheOrderKeysCameInAndEachKeyOnce)
{
    PermissionSet s(QStringList{"b", "a", "b"});
    s.add(QStringLiteral("c"));
    s.add(QStringLiteral("a"));
    s.remove(QStringLiteral("b"));
    s.add(QStringLiteral("b"));
    EXPECT_EQ(s.keys(), (QStringList{"a", "c", "b"}));
}

// RoleEndpointsTest.cpp has a different struct of the same name. The unnamed namespaces keep the
// two types apart when both files are linked into one program.
struct GuardCase {
    const char* state;
    RolePinState::Guard guard;
    // Follows canSet alone, so it has a value even where the guard lets the action run.
    const char* refusal;
};
class RolePinGuard : public ::testing::TestWithParam<GuardCase> {};
// An exemption outranks a PIN that is set: the first row has both and runs without asking.
TEST_P(RolePinGuard, ExemptThenSetThenRefused)
{
    const RolePinState s{obj(GetParam().state)};
    EXPECT_EQ(s.guard(), GetParam().guard);
    EXPECT_STREQ(s.refusalKey(), GetParam().refusal);
}
using G = RolePinState::Guard;
// A flag that is absent or not a real boolean counts as false. In the last row "yes" and 1
// therefore give neither a PIN nor an exemption, and the action is refused just as it is for {}.
INSTANTIATE_TEST_SUITE_P(
    Table, RolePinGuard,
    ::testing::Values(GuardCase{R"({"exempt":true,"isSet":true,"canSet":true})", G::runWithoutPin, "role_pin_not_set_master"},
                      GuardCase{R"({"exempt":true})", G::runWithoutPin, "role_pin_not_set"},
                      GuardCase{R"({"isSet":true,"canSet":true})", G::askPin, "role_pin_not_set_master"},
                      GuardCase{R"({"isSet":true})", G::askPin, "role_pin_not_set"},
                      GuardCase{R"({"canSet":true})", G::refuse, "role_pin_not_set_master"},
                      GuardCase{R"({})", G::refuse, "role_pin_not_set"},
                      GuardCase{R"({"isSet":"yes","exempt":1})", G::refuse, "role_pin_not_set"}));

}  // namespace
