/*
 * Checks that submitting a rating succeeds on status 200, turns 201 and 500 into an exception
 * naming the status, and refuses star counts outside 1 to 5 before any request. thrown() gives the
 * exception's text, which is empty when nothing was thrown.
 */
#include "support/ApiFixture.h"

#include "RatingEndpoint.h"
#include "lobby/RatingApi.h"

#include <gtest/gtest.h>

namespace {

using ApiClientTest = kv::test::ApiFixture;
using kv::lobby::RatingApi;

struct RatingStatusCase {
    const char* name;
    int status;  // 0: the stand-in's own 200
    QString thrown;
};
class RatingStatuses : public ApiClientTest, public ::testing::WithParamInterface<RatingStatusCase> {};

TEST_P(RatingStatuses, OnlyTwoHundredIsSuccess)
{
    signIn();
    auto& endpoint = kv::standin::RatingEndpoint::of(standIn());
    endpoint.setFailStatus(GetParam().status);
    EXPECT_EQ(thrown(RatingApi(client()).submitRating(QStringLiteral("app"), 5, QStringLiteral(" ok "))), GetParam().thrown);
    ASSERT_EQ(endpoint.ratings().size(), 1);
    EXPECT_EQ(endpoint.ratings().first().value(QStringLiteral("comment")).toString(), QStringLiteral("ok"));
}

INSTANTIATE_TEST_SUITE_P(Table, RatingStatuses,
                         ::testing::Values(RatingStatusCase{"ok", 0, QString()},
                                           RatingStatusCase{"created", 201, QStringLiteral("Exception: rating 201")},
                                           RatingStatusCase{"serverError", 500, QStringLiteral("Exception: rating 500")}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApiClientTest, RatingOutsideOneToFiveStarsIsNotSent)
{
    // Signed in, so a missing session cannot be the reason that nothing is sent.
    signIn();
    auto& endpoint = kv::standin::RatingEndpoint::of(standIn());
    // 0 and 6 are the nearest values outside the range.
    EXPECT_FALSE(thrown(RatingApi(client()).submitRating(QStringLiteral("app"), 0, QString())).isEmpty());
    EXPECT_FALSE(thrown(RatingApi(client()).submitRating(QStringLiteral("app"), 6, QString())).isEmpty());
    EXPECT_EQ(endpoint.requests(), 0);
}

}  // namespace
