/*
 * Checks how the style records are read from JSON, without a server or a feed. The bubble, support
 * and name styles forgive bad input: a wrong type or a missing member gives a default, and a
 * number out of range is pulled to its limit. A frame is stricter and throws on a wrong type,
 * which RoyalFrameMap turns into one skipped row. The tables pair a JSON text with the values
 * expected from it, and the log is captured where a fallback has to be reported.
 */
#include "support/LogCapture.h"

#include "core/feeds/BubbleStyleConfig.h"
#include "core/feeds/FrameDesign.h"
#include "core/net/JsonDecodeError.h"
#include "core/feeds/NameStyleConfig.h"
#include "core/feeds/RoyalFrameMap.h"
#include "core/feeds/SupportAppearance.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

using namespace kv::core;

// Text that does not parse, or whose root is not an object, gives an empty object without an
// error. A typing mistake in a case would therefore look like missing members, not like a parse
// failure.
QJsonObject obj(const char* json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

TEST(BubbleStyleConfig, MissingMemberGivesTheBuiltInLook)
{
    // A default QJsonValue is null, which stands for a settings object without this member.
    const BubbleStyleConfig c = BubbleStyleConfig::fromJson(QJsonValue());
    EXPECT_EQ(c, BubbleStyleConfig{});
    EXPECT_EQ(c.color, QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(c.paddingH, 10);
    EXPECT_FALSE(c.drawsBorder());
}

// One input text and the numbers it has to give. The five doubles share one declaration, so the
// order in each table row matters: width, vertical padding, horizontal padding, radius, border.
struct BubbleCase {
    const char* name;
    const char* json;
    double maxWidthPct, paddingV, paddingH, radius, borderWidth;
    bool shadow;
};
// GoogleTest finds this by the argument's type and prints the case name in a failure instead of
// raw bytes. It has to stay in the same namespace as the struct.
void PrintTo(const BubbleCase& c, std::ostream* os) { *os << c.name; }
class BubbleNumbers : public ::testing::TestWithParam<BubbleCase> {};

TEST_P(BubbleNumbers, AreReadAndKeptInRange)
{
    const auto& p = GetParam();
    const BubbleStyleConfig c = BubbleStyleConfig::fromJson(obj(p.json));
    EXPECT_DOUBLE_EQ(c.maxWidthPct, p.maxWidthPct);
    EXPECT_DOUBLE_EQ(c.paddingV, p.paddingV);
    EXPECT_DOUBLE_EQ(c.paddingH, p.paddingH);
    EXPECT_DOUBLE_EQ(c.radius, p.radius);
    EXPECT_DOUBLE_EQ(c.borderWidth, p.borderWidth);
    EXPECT_EQ(c.shadow, p.shadow);
}

// The rows show both ends of each range: width 20 to 100, paddings 0 to 32, radius 0 to 40 and
// border 0 to 6. So a width of 900 becomes 100 and one of -5 becomes 20. A wrong type is not
// converted: the text "80" gives the default 100, not 80. The case names become part of the test
// names, so they may hold only letters, digits and underscores and must differ from each other.
INSTANTIATE_TEST_SUITE_P(
    Table, BubbleNumbers,
    ::testing::Values(
        BubbleCase{"read", R"({"maxWidthPct":80,"paddingV":6,"paddingH":12,"radius":14,"borderWidth":1.5,"shadow":true})",
                   80, 6, 12, 14, 1.5, true},
        BubbleCase{"huge_clamped", R"({"maxWidthPct":900,"paddingV":1e9,"paddingH":500,"radius":1e6,"borderWidth":99})",
                   100, 32, 32, 40, 6, false},
        BubbleCase{"negative_clamped", R"({"maxWidthPct":-5,"paddingV":-1,"paddingH":-3,"radius":-8,"borderWidth":-2})",
                   20, 0, 0, 0, 0, false},
        BubbleCase{"wrong_types_default", R"({"maxWidthPct":"80","paddingV":[1],"radius":null,"shadow":"true"})", 100, 4,
                   10, 8, 0, false},
        BubbleCase{"shadow_only_exactly_true", R"({"shadow":1})", 100, 4, 10, 8, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BubbleStyleConfig, ColoursNeedSixHexDigits)
{
    // QColor itself would accept the three-digit "#ABC", so the six-digit rule has to be kept by
    // the record. The refused colour falls back to white, while the valid border colour beside it
    // is still read.
    const BubbleStyleConfig c = BubbleStyleConfig::fromJson(obj(R"({"color":"#ABC","borderColor":"#112233","borderWidth":2})"));
    EXPECT_EQ(c.color, QColor(0xFF, 0xFF, 0xFF));
    ASSERT_TRUE(c.borderColor.has_value());
    EXPECT_EQ(*c.borderColor, QColor(0x11, 0x22, 0x33));
    EXPECT_TRUE(c.drawsBorder());
}

// A null value and an empty object are different inputs: null gives the full built-in look
// including the name gradient, and an empty object, as the next case shows, gives none.
TEST(SupportAppearance, NullGivesTheBuiltInLookWithTheNameGradient)
{
    const SupportAppearance a = SupportAppearance::fromJson(QJsonValue(QJsonValue::Null));
    EXPECT_EQ(a.cardGradient, SupportAppearance::defaultCardGradient());
    ASSERT_TRUE(a.nameGradient.has_value());
    EXPECT_EQ(*a.nameGradient, SupportAppearance::defaultNameGradient());
    EXPECT_EQ(a.shimmerMs, 7000);
}

TEST(SupportAppearance, EmptyObjectHasNoNameGradient)
{
    const SupportAppearance a = SupportAppearance::fromJson(QJsonObject{});
    EXPECT_EQ(a.cardGradient, SupportAppearance::defaultCardGradient());
    EXPECT_EQ(a.nameColor, QColor(0xEA, 0xF1, 0xF6));
    // No gradient means that the plain nameColor applies, so this must stay an empty optional and
    // not turn into the default gradient.
    EXPECT_FALSE(a.nameGradient.has_value());
    EXPECT_EQ(a.shimmerMs, 7000);
}

TEST(SupportAppearance, BadListsFallBackToTheirDefaults)
{
    // One bad entry rejects the whole card list; "#000001" and "#000003" are not kept. A name
    // gradient that is present but has a single colour gives the default gradient, whereas a
    // missing one gives none.
    const SupportAppearance a = SupportAppearance::fromJson(
        obj(R"({"cardGradient":["#000001","red","#000003"],"nameGradient":["#102030"],"edgeColor":"#010203"})"));
    EXPECT_EQ(a.cardGradient, SupportAppearance::defaultCardGradient());
    EXPECT_EQ(*a.nameGradient, SupportAppearance::defaultNameGradient());
    EXPECT_EQ(a.edgeColor, QColor(1, 2, 3));
    const SupportAppearance b =
        SupportAppearance::fromJson(obj(R"({"cardGradient":["#000001","#000002","#000003"],"nameGradient":["#102030","#405060"]})"));
    // The extra parentheses are needed because the preprocessor would split the braced list at its
    // commas into separate macro arguments.
    EXPECT_EQ(b.cardGradient, (QList<QColor>{QColor(0, 0, 1), QColor(0, 0, 2), QColor(0, 0, 3)}));
    EXPECT_EQ(*b.nameGradient, (QList<QColor>{QColor(0x10, 0x20, 0x30), QColor(0x40, 0x50, 0x60)}));
}

// A settings text and the shimmer period in milliseconds that it has to give.
struct ShimmerCase {
    const char* json;
    int ms;
};
void PrintTo(const ShimmerCase& c, std::ostream* os) { *os << c.json; }
class Shimmer : public ::testing::TestWithParam<ShimmerCase> {};

TEST_P(Shimmer, PeriodIsWholeAndInRange)
{
    EXPECT_EQ(SupportAppearance::fromJson(obj(GetParam().json)).shimmerMs, GetParam().ms);
}

// Zero and negative periods count as not set and give 7000, while a positive one that is too small
// is raised to 400. 2500.6 is rounded to 2501, not cut to 2500, and 1e12 is held at 60000.
INSTANTIATE_TEST_SUITE_P(Table, Shimmer,
                         ::testing::Values(ShimmerCase{R"({"shimmerMs":0})", 7000}, ShimmerCase{R"({"shimmerMs":-5})", 7000},
                                           ShimmerCase{R"({"shimmerMs":1})", 400},
                                           ShimmerCase{R"({"shimmerMs":2500.6})", 2501},
                                           ShimmerCase{R"({"shimmerMs":1e12})", 60000},
                                           ShimmerCase{R"({"shimmerMs":"fast"})", 7000}));

TEST(SupportAppearance, NonNumericShimmerKeepsTheRestAndLogsOnce)
{
    kv::test::LogCapture log;
    const SupportAppearance a = SupportAppearance::fromJson(obj(R"({"shimmerMs":"x","nameColor":"#010101"})"));
    EXPECT_EQ(a.nameColor, QColor(1, 1, 1));
    // The bad member is reported once and does not stop the others: nameColor from the same object
    // is still read.
    EXPECT_EQ(log.lines().filter(QStringLiteral("shimmerMs")).size(), 1);
}

TEST(NameStyleConfig, ReadsGradientOnlyAsTwoColours)
{
    EXPECT_EQ(NameStyleConfig::fromJson(QJsonValue()), NameStyleConfig{});
    const NameStyleConfig s =
        NameStyleConfig::fromJson(obj(R"({"color":"#FFD54F","gradient":["#010203","#040506"],"shadow":false})"));
    EXPECT_EQ(s.color, QColor(0xFF, 0xD5, 0x4F));
    ASSERT_TRUE(s.gradient.has_value());
    EXPECT_EQ(s.gradient->second, QColor(4, 5, 6));
    EXPECT_FALSE(s.shadow);
    // One colour is not enough for the pair, so there is no gradient at all rather than one with a
    // made-up second colour.
    EXPECT_FALSE(NameStyleConfig::fromJson(obj(R"({"gradient":["#010203"],"shadow":0})")).gradient.has_value());
    // Only a real false turns this shadow off, so 0 leaves it on. The bubble's shadow works the
    // other way round: only a real true turns it on.
    EXPECT_TRUE(NameStyleConfig::fromJson(obj(R"({"shadow":0})")).shadow);
}

// ---- frames -------------------------------------------------------------------------------

struct ExtentCase {
    // The layers text is a JSON array that the test places into a frame object. Both results are
    // measured in radii.
    const char* name;
    const char* layers;
    double extent, sideExtent;
};
void PrintTo(const ExtentCase& c, std::ostream* os) { *os << c.name; }
class Extent : public ::testing::TestWithParam<ExtentCase> {};

// The tolerance is there because the expected value for the turned layer is rounded to three
// decimals.
TEST_P(Extent, FollowsTheFarthestLayer)
{
    const FrameDesign d = FrameDesign::fromJson(
        obj((std::string(R"({"slug":"s","layers":)") + GetParam().layers + "}").c_str()));
    EXPECT_NEAR(d.extent(), GetParam().extent, 1e-3);
    EXPECT_NEAR(d.sideExtent(), GetParam().sideExtent, 1e-3);
}

// A layer reaches its offset plus its scale: 0.5 + 1.2 = 1.7. Turned by 45 degrees, the scale
// grows by the square root of two: 0.5 + 1.2 * 1.41421 = 2.197. The result is never below 1, so
// reaches of 0.8 and 0.6 give 1, and never above 8. With dx -3 the layer reaches 3 + 1 = 4 to the
// left but only -2 to the right, so the side value stays at 1. Half a degree and two full turns of
// 720 both count as upright.
INSTANTIATE_TEST_SUITE_P(
    Table, Extent,
    ::testing::Values(ExtentCase{"inside_one_radius", R"([{"scale":0.8},{"dx":0.1,"scale":0.5}])", 1, 1},
                      ExtentCase{"offset_layer", R"([{"dx":0.5,"scale":1.2,"scale_x":1,"scale_y":1,"rotation":0}])", 1.7, 1.7},
                      ExtentCase{"rotated_45", R"([{"dx":0.5,"scale":1.2,"rotation":45}])", 2.197, 2.197},
                      ExtentCase{"far_left", R"([{"dx":-3,"scale":1}])", 4, 1},
                      ExtentCase{"half_degree_not_rotated", R"([{"scale":1.2,"rotation":0.5}])", 1.2, 1.2},
                      ExtentCase{"full_turn_not_rotated", R"([{"scale":1.2,"rotation":720}])", 1.2, 1.2},
                      ExtentCase{"absurd_offset_clamped", R"([{"dx":1e9,"scale":1e9}])", 8, 8},
                      ExtentCase{"no_layers", R"([])", 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameDesign, SortsLayersByTruncatedZ)
{
    // 2.7 is cut to 2 and so ties with c; a stays ahead of c because it came first. Without the
    // cut, a would sort behind c. The layer d has no z and lands between -1 and 2.
    const FrameDesign d = FrameDesign::fromJson(obj(
        R"({"slug":"g","layers":[{"image_url":"a","z":2.7},{"image_url":"b","z":-1},{"image_url":"c","z":2},{"image_url":"d"}]})"));
    QStringList order;
    for (const FrameLayer& l : d.layers())
        order << l.imageUrl;
    EXPECT_EQ(order, (QStringList{"b", "d", "a", "c"}));  // stable among equal z
    EXPECT_EQ(d.layers().at(2).z, 2);
}

// A case name and a frame object that must be refused because one member has the wrong type.
struct BadDesignCase {
    const char* name;
    const char* json;
};
void PrintTo(const BadDesignCase& c, std::ostream* os) { *os << c.name; }
class BadDesign : public ::testing::TestWithParam<BadDesignCase> {};

TEST_P(BadDesign, FailsToParse)
{
    // The cast to void only discards the result; the exception is what counts.
    EXPECT_THROW((void)FrameDesign::fromJson(obj(GetParam().json)), JsonDecodeError);
}

// Each row breaks one type: a number given as text, a list given as an object, a layer that is a
// number, and a z that is a list. A missing member is no error, as the frames without layers in
// this file show.
INSTANTIATE_TEST_SUITE_P(Table, BadDesign,
                         ::testing::Values(BadDesignCase{"dx_text", R"({"slug":"a","layers":[{"dx":"0.5"}]})"},
                                           BadDesignCase{"layers_object", R"({"slug":"a","layers":{}})"},
                                           BadDesignCase{"layer_not_object", R"({"slug":"a","layers":[3]})"},
                                           BadDesignCase{"z_list", R"({"slug":"a","layers":[{"z":[1]}]})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoyalFrameMap, KeepsServerOrderLaterSlugWinsBadRowsSkipped)
{
    kv::test::LogCapture log;
    // Six rows of which two survive. The later "gold" replaces the content of the first but keeps
    // its place, so the order is gold, silver.
    const QList<QJsonObject> list{obj(R"({"slug":"gold","name":"first"})"), obj(R"({"slug":"","name":"x"})"),
                                  obj(R"({"name":"noslug"})"), obj(R"({"slug":"silver","name":"s"})"),
                                  obj(R"({"slug":"broken","layers":[{"dx":"1"}]})"),
                                  obj(R"({"slug":"gold","name":"second"})")};
    const RoyalFrameMap map = RoyalFrameMap::fromList(list);
    ASSERT_EQ(map.size(), 2);
    EXPECT_EQ(map.designs().at(0).slug(), QStringLiteral("gold"));
    EXPECT_EQ(map.designs().at(0).name(), QStringLiteral("second"));
    EXPECT_EQ(map.designs().at(1).slug(), QStringLiteral("silver"));
    EXPECT_EQ(map.find(QStringLiteral("broken")), nullptr);
    EXPECT_EQ(map.find(QStringLiteral("nope")), nullptr);
    // Only the row that fails to parse is logged this way. The rows with an empty or missing slug
    // are left out without such a line.
    EXPECT_EQ(log.lines().filter(QStringLiteral("skipped frame")).size(), 1);
}

TEST(FrameDesign, NameInsetGrowsWithTheRightReach)
{
    // 6 is the inset of a frame without layers, which reaches no farther than one radius.
    EXPECT_DOUBLE_EQ(FrameDesign().nameInset(), 6);
    const FrameDesign d = FrameDesign::fromJson(obj(R"({"slug":"w","layers":[{"dx":1.5,"scale":1}]})"));
    // The layer reaches 1.5 + 1 = 2.5 radii to the right, 1.5 more than the minimum of 1, and that
    // excess adds 9.9 to the base inset.
    EXPECT_NEAR(d.nameInset(), 6 + 9.9, 1e-9);
}

}  // namespace
