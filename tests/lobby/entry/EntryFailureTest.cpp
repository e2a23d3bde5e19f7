/*
 * Checks how a failed room entry is turned into what the user is shown: a ban, an expired or
 * locked room, a code prompt or a message. Most of it is one table, whose rows wrap a server text
 * in an ApiError, map it for one entry path and compare every field of the outcome. Several rows
 * contain two markers at once and so fix which one is tested first. A last test covers errors that
 * don't come from the API and the small text parsers.
 */
#include "core/api/ApiError.h"
#include "core/net/NetworkException.h"
#include "lobby/entry/EntryFailure.h"

#include <gtest/gtest.h>

namespace {

using kv::lobby::EntryFailure;
using kv::lobby::EntryOutcome;
using kv::lobby::EntryPath;
using Kind = EntryOutcome::Kind;

const kv::core::Translator en(kv::core::AppLang::en);

// Goes through an exception_ptr because EntryFailure::from takes a stored exception, as a catch
// block would hand over.
EntryFailure api(const char* message)
{
    return EntryFailure::from(std::make_exception_ptr(kv::core::ApiError(QString::fromUtf8(message))));
}

// A row states just what differs from the defaults, and those are compared too: a row that leaves
// out lockReason or wrongCode demands that they stay unset.
struct MapCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    EntryPath path;
    const char* message;
    Kind kind;
    const char* text = "";  // Kind::message: the shown text (a key, or the text itself)
    bool global = false;
    std::optional<QString> lockReason = std::nullopt;
    bool wrongCode = false;
};

class FailureTable : public ::testing::TestWithParam<MapCase> {};

TEST_P(FailureTable, FirstMatchingRowWins)
{
    const MapCase& c = GetParam();
    const EntryOutcome o = kv::lobby::mapEntryFailure(c.path, api(c.message), en);
    EXPECT_EQ(o.kind, c.kind);
    if (c.kind == Kind::message) {
        const QString key = QString::fromUtf8(c.text);
        // A known key is compared by its translation, and other text as it stands. So
        // "err_pin_locked" is looked up, while "Action failed: odd" must match literally.
        EXPECT_EQ(o.message, kv::core::Translator::hasKey(key) ? en.tr(key) : key);
    }
    EXPECT_EQ(o.globalBan, c.global);
    EXPECT_EQ(o.lockReason, c.lockReason);
    EXPECT_EQ(o.wrongCode, c.wrongCode);
}

// The order of checks matters where one text fits two rows: "name_reserved_paid" also contains
// "name_reserved", and "bad_code not_found" names two reasons. The path matters too: "banned"
// alone is an ordinary message for a role code, and a reason made only of spaces counts as no lock
// reason.
INSTANTIATE_TEST_SUITE_P(
    Texts, FailureTable,
    ::testing::Values(
        MapCase{"GlobalBan", EntryPath::guest, R"(livekitToken: 403 reason=banned {"reason":"banned","ban":"global"})",
                Kind::ban, "", true},
        MapCase{"OtherBanValueIsARoomBan", EntryPath::guest, R"(livekitToken: 403 reason=banned {"ban":"room"})",
                Kind::ban},
        MapCase{"ArabicMarkerIsARoomBan", EntryPath::guest, "livekitToken: 403 reason= محظور من الدخول", Kind::ban},
        MapCase{"ExpiredBeforeAccountInUse", EntryPath::guest, "livekitToken: 403 reason=room_expired account_in_use",
                Kind::expired},
        MapCase{"PaidReservedBeforeReserved", EntryPath::guest, "livekitToken: 403 reason=name_reserved_paid {}",
                Kind::message, "err_name_reserved_paid"},
        MapCase{"LockReasonTrimmed", EntryPath::guest,
                R"(livekitToken: 423 reason=locked {"reason":"locked","lockReason":"  closed tonight "})", Kind::locked,
                "", false, QStringLiteral("closed tonight")},
        MapCase{"LockReasonOfSpaces", EntryPath::guest, R"(livekitToken: 423 reason=locked {"lockReason":"   "})",
                Kind::locked},
        MapCase{"LockWithoutObject", EntryPath::guest, "livekitToken: 423 reason=locked", Kind::locked},
        MapCase{"WrongCode", EntryPath::guest, "livekitToken: 403 reason=wrong_code {}", Kind::codePrompt, "", false,
                std::nullopt, true},
        MapCase{"UnknownReasonTranslated", EntryPath::guest, "livekitToken: 403 reason=pin_locked {}", Kind::message,
                "err_pin_locked"},
        MapCase{"UnknownReasonAsItsCode", EntryPath::guest, R"(livekitToken: 400 reason=odd {"reason":"odd"})",
                Kind::message, "Action failed: odd"},
        MapCase{"NoReasonGivesTheStatus", EntryPath::guest, "livekitToken: 500 reason= <html>oops</html>",
                Kind::message, "Action failed: 500"},
        MapCase{"LoginBanOnlyWithTheMarker", EntryPath::roleCode, "banned", Kind::message, "Action failed: banned"},
        MapCase{"LoginMarkerIsARoomBan", EntryPath::staff, "محظور من الدخول", Kind::ban},
        MapCase{"BadCodeBeforeNotFound", EntryPath::roleCode, "bad_code not_found", Kind::message, "orange_bad_code"},
        MapCase{"RoyalExpired", EntryPath::roleCode, "royal_expired", Kind::message, "royal_expired_msg"},
        MapCase{"StaffDeviceRequired", EntryPath::staff, "device_required", Kind::message, "err_device_required"},
        MapCase{"StaffNotFoundIsTranslated", EntryPath::staff, "not_found", Kind::message, "err_not_found"},
        MapCase{"GuestTableIsNotTheStaffTable", EntryPath::staff, "name_reserved", Kind::message, "err_name_reserved"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EntryFailureText, NetworkAndOtherErrorsShowASentenceNotTheirText)
{
    // The exception's own text, "device: no id", must not reach the user, so just the general
    // sentence is expected.
    const EntryFailure other = EntryFailure::from(std::make_exception_ptr(std::runtime_error("device: no id")));
    EXPECT_EQ(kv::lobby::unmatchedFailureText(other, en), "Action failed");
    const EntryFailure offline = EntryFailure::from(std::make_exception_ptr(kv::core::NetworkException(
        {kv::core::NetworkFailure::Kind::socket, QStringLiteral("Connection refused")})));
    EXPECT_EQ(kv::lobby::unmatchedFailureText(offline, en), "No connection. Check the network and try again.");
    // The quoted word alone is no ban, but an object with a "ban" key is one, even when its value
    // is a number.
    EXPECT_FALSE(kv::lobby::isBanError("\"banned\""));
    EXPECT_TRUE(kv::lobby::isBanError(R"({"ban":1})"));
    EXPECT_FALSE(kv::lobby::isGlobalBan(R"(x {"ban":"global")"));  // not an object
    // The object is found after leading text, and a numeric reason is turned into its digits.
    EXPECT_EQ(kv::lobby::lockReasonFromError(R"(t {"lockReason":5})"), QStringLiteral("5"));
    EXPECT_FALSE(kv::lobby::lockReasonFromError("no brace").has_value());
}

}  // namespace
