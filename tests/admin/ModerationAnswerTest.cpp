// The one rule that tells a moderation or microphone answer's success from its refusal.
#include "admin/ModerationAnswer.h"
#include "admin/ViewIpInfo.h"

#include "core/api/ApiError.h"
#include "core/i18n/Translator.h"
#include "core/net/HttpResponse.h"
#include "core/net/JsonDecodeError.h"
#include "room/RoomBlocks.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <variant>

namespace {

using kv::admin::ModerationAnswer;
using kv::admin::ViewIpInfo;
using kv::core::AppLang;
using kv::core::HttpResponse;
using kv::core::Translator;

// One answer as the server gives it, with the text a user should see. shown also decides whether a
// refusal is expected at all: nullptr means success, while "~" alone means a refusal whose reason
// is empty.
struct AnswerCase {
    const char* name;
    int status;
    const char* body;
    // What the user is shown: nothing (null), a reason's message key, or (after "~") the raw
    // text that follows "action_failed: ".
    const char* shown;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class ModerationAnswerRule : public ::testing::TestWithParam<AnswerCase> {};

// The expected text is built with the same Translator that renders the refusal, so rewording a
// message doesn't break the cases. For "~200" it is the action_failed text followed by ": 200".
TEST_P(ModerationAnswerRule, ShowsWhatTheAnswerDeserves)
{
    const AnswerCase& c = GetParam();
    const ModerationAnswer answer = ModerationAnswer::fromResponse(HttpResponse{c.status, c.body, "application/json"});
    const Translator t(AppLang::en);
    const auto reason = answer.refusal();
    QString expected;
    if (c.shown && c.shown[0] == '~')
        expected = t.tr("action_failed") + QStringLiteral(": ") + QString::fromUtf8(c.shown + 1);
    else if (c.shown)
        expected = t.tr(c.shown);
    // Checked apart from the text, so that a refusal with an empty message can't pass for a
    // success.
    EXPECT_EQ(reason.has_value(), c.shown != nullptr);
    EXPECT_EQ(reason ? t.serverError(*reason) : QString(), expected);
}

// Success takes both ok:true and a good status: {} with 200 is refused, and so is ok:true with
// 500. The reason is taken from the body's reason or error where there is one, otherwise the
// status number stands in, as in "~500". An explicit ok:false without a reason stays empty instead
// and shows no number.
INSTANTIATE_TEST_SUITE_P(
    Answers, ModerationAnswerRule,
    ::testing::Values(
        AnswerCase{"OkTrue", 200, R"({"ok":true})", nullptr},
        AnswerCase{"HierarchyRefusalWith403", 403, R"({"ok":false,"reason":"hierarchy"})",
                   "err_hierarchy"},
        AnswerCase{"ForbiddenReadsAsNoPermission", 403, R"({"ok":false,"reason":"forbidden"})",
                   "err_no_permission"},
        AnswerCase{"AnUnknownReasonStaysAsItCame", 200, R"({"ok":false,"reason":"moon_phase"})",
                   "~moon_phase"},
        AnswerCase{"ARefusalWithoutReason", 200, R"({"ok":false})", "~"},
        AnswerCase{"AnEmptyOkAnswerIsNoSuccess", 200, R"({})", "~200"},
        AnswerCase{"AServerErrorIsNoSuccess", 500, R"({})", "~500"},
        AnswerCase{"AnUnauthorizedErrorShowsItsError", 401, R"({"error":"invalid_token"})",
                   "~invalid_token"},
        AnswerCase{"OkTrueWithAFailingStatusIsNoSuccess", 500, R"({"ok":true,"reason":"busy"})",
                   "err_busy"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same {} with 200 that the general rule refuses counts as success here. A refused status
// raises instead of returning a refusal.
TEST(ModerationAnswerRule, AMicrophoneAnswerSucceedsOnItsStatusAlone)
{
    EXPECT_TRUE(ModerationAnswer::fromMicResponse(HttpResponse{200, "{}", {}}, "give").succeeded());
    // A try block rather than EXPECT_THROW, because the message matters: it is put together from
    // the action and the status, "co/add" and 403 giving "mic/co/add: 403".
    try {
        (void)ModerationAnswer::fromMicResponse(HttpResponse{403, R"({"ok":false,"reason":"no_permission"})", {}},
                                                "co/add");
        FAIL() << "a refused microphone call raises";
    } catch (const kv::core::ApiError& e) {
        EXPECT_EQ(e.message(), "mic/co/add: 403");
    }
}

// A 200 status doesn't excuse the body. An array, a proxy's HTML page and an empty body raise in
// both readers, the microphone one included, even though it goes by the status.
TEST(ModerationAnswerRule, ABodyThatIsNoObjectRaises)
{
    for (const char* body : {"[1,2]", "<html>proxy</html>", ""}) {
        EXPECT_THROW((void)ModerationAnswer::fromResponse(HttpResponse{200, body, {}}), kv::core::JsonDecodeError)
            << body;
        EXPECT_THROW((void)ModerationAnswer::fromMicResponse(HttpResponse{200, body, {}}, "take"),
                     kv::core::JsonDecodeError)
            << body;
    }
}

// read() gives either the info or a refusal text, so the variant is checked before the fields are
// used.
TEST(ViewIpAnswer, ReadsTrimmedTextsAndTellsAMissingAddress)
{
    const ModerationAnswer full = ModerationAnswer::fromResponse(HttpResponse{
        200, R"({"ok":true,"ip":" 10.0.0.7 ","name":"Guest Gigi","country":" Egypt ","flag":" 🇪🇬 "})", {}});
    const auto read = ViewIpInfo::read(full);
    ASSERT_TRUE(std::holds_alternative<ViewIpInfo>(read));
    const ViewIpInfo& info = std::get<ViewIpInfo>(read);
    EXPECT_EQ(info.ip, "10.0.0.7");
    EXPECT_EQ(info.name, "Guest Gigi");
    EXPECT_EQ(info.country, "Egypt");
    EXPECT_EQ(info.flag, "🇪🇬");
    EXPECT_TRUE(info.hasIp());

    // An address of blanks trims to nothing and counts as none, though the answer itself is a
    // success. A name that was not sent reads as empty text.
    const auto empty = ViewIpInfo::read(ModerationAnswer::fromResponse(HttpResponse{200, R"({"ok":true,"ip":"  "})", {}}));
    EXPECT_FALSE(std::get<ViewIpInfo>(empty).hasIp());
    EXPECT_EQ(std::get<ViewIpInfo>(empty).name, "");
    // Values of another type read as absent: the number 7 doesn't become the text "7", and nothing
    // raises.
    const auto wrongTypes = ViewIpInfo::read(ModerationAnswer::fromResponse(
        HttpResponse{200, R"({"ok":true,"ip":7,"country":[],"flag":{}})", {}}));
    EXPECT_FALSE(std::get<ViewIpInfo>(wrongTypes).ip.has_value());
    EXPECT_FALSE(std::get<ViewIpInfo>(wrongTypes).country.has_value());
}

// The reason comes back untranslated. For {} with 500 it is empty here, while refusal() gives
// "500" for the same answer, so a caller has to cope with an empty text.
TEST(ViewIpAnswer, ARefusalGivesItsRawReason)
{
    const auto refused = ViewIpInfo::read(
        ModerationAnswer::fromResponse(HttpResponse{403, R"({"ok":false,"reason":"hierarchy"})", {}}));
    EXPECT_EQ(std::get<QString>(refused), "hierarchy");
    const auto bare = ViewIpInfo::read(ModerationAnswer::fromResponse(HttpResponse{500, R"({})", {}}));
    EXPECT_EQ(std::get<QString>(bare), "");
}

// Absent and null both mean no blocks. An array is an error even when it is empty, and so is an
// answer that is itself an array, so a malformed reply can't be taken for a room without blocks.
TEST(BlocksAnswer, AbsentOrNullBlocksAreNoneAndAnotherFormIsAnError)
{
    using kv::room::RoomBlocks;
    EXPECT_TRUE(RoomBlocks::ofAnswer(QJsonObject{{"ok", true}}).isEmpty());
    EXPECT_TRUE(RoomBlocks::ofAnswer(QJsonObject{{"blocks", QJsonValue::Null}}).isEmpty());
    const QJsonObject blocks{{"u", QJsonArray{"chat"}}};
    EXPECT_EQ(RoomBlocks::ofAnswer(QJsonObject{{"blocks", blocks}}), blocks);
    EXPECT_THROW((void)RoomBlocks::ofAnswer(QJsonObject{{"blocks", QJsonArray{}}}), kv::core::JsonDecodeError);
    EXPECT_THROW((void)RoomBlocks::ofAnswer(QJsonArray{}), kv::core::JsonDecodeError);
}

}  // namespace
