/*
 * Checks how the role colour catalogue is read and asked. JSON first becomes a list of rows, which
 * is refused as a whole if its shape is wrong; the rows then become lookups of colour and rank by
 * key, where a bad row costs only itself. Further tables cover the accepted colour notation and
 * the grey that stands in for staff keys without a colour.
 */
#include "room/screen/RoleColors.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using room::parseRoleColors;
using room::RoleColorRow;
using room::RoleColors;

// A refused list and an empty one look the same after value_or, so refusals are tested on
// readRoleColorRows directly.
QList<RoleColorRow> rows(const char* json)
{
    const auto r = room::readRoleColorRows(QJsonValue(QJsonDocument::fromJson(QByteArray(json)).array()));
    return r.value_or(QList<RoleColorRow>{});
}

struct HexCase {
    const char* text;
    bool ok;
};
class HexColor : public ::testing::TestWithParam<HexCase> {};
TEST_P(HexColor, ReadsOnlyHashAndSixDigits)
{
    const auto c = room::parseHexColor(QString::fromLatin1(GetParam().text));
    EXPECT_EQ(c.has_value(), GetParam().ok);
    if (c) {
        // One colour serves the whole table: 1E, 90 and FF are 30, 144 and 255. A new row marked
        // ok must spell this same colour.
        EXPECT_EQ(*c, QColor(30, 144, 255));
    }
}
// Letter case is free, but the hash is required, and three digits, eight digits or a non-hex
// letter are refused.
INSTANTIATE_TEST_SUITE_P(Table, HexColor,
                         ::testing::Values(HexCase{"#1E90FF", true}, HexCase{"#1e90ff", true},
                                           HexCase{"1E90FF", false}, HexCase{"#FFF", false},
                                           HexCase{"#1E90FF80", false}, HexCase{"#GG0000", false}));

TEST(RoleColorsTest, RowsInOrderLaterOverwrites)
{
    // Colour and rank are judged apart in one direction: "blue" is no valid colour, yet its rank 7
    // is kept. The second "royal" replaces both values of the first, and 36.7 is cut to 36. A
    // numeric key turns into text, and a row may lack a rank.
    const RoleColors c = parseRoleColors(rows(R"([
        {"key":"royal","color_hex":"#C9A227","rank_order":35},
        {"color_hex":"#000000","rank_order":1},
        {"key":"","color_hex":"#000000"},
        {"key":"blue","color_hex":"blue","rank_order":7},
        {"key":"royal","color_hex":"#112233","rank_order":36.7},
        {"key":"odd","color_hex":"#445566","rank_order":"high"},
        {"key":5,"color_hex":"#010203"}])"));
    EXPECT_EQ(c.colorOf(QStringLiteral("royal")), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(c.rankOf(QStringLiteral("royal")), 36);
    EXPECT_FALSE(c.colorOf(QStringLiteral("blue")));
    EXPECT_EQ(c.rankOf(QStringLiteral("blue")), 7);
    // A rank that is no number skips the row, colour included.
    EXPECT_FALSE(c.colorOf(QStringLiteral("odd")));
    EXPECT_FALSE(c.rankOf(QStringLiteral("odd")));
    EXPECT_EQ(c.colorOf(QStringLiteral("5")), QColor(1, 2, 3));
    // These are "royal" and "5"; the rows with a missing or empty key have left no colour behind.
    EXPECT_EQ(c.colors().size(), 2);
}

TEST(RoleColorsTest, OnlyAListOfObjectsIsRows)
{
    EXPECT_FALSE(room::readRoleColorRows(QJsonValue(QJsonObject{})));
    // One element that is not an object refuses the whole list, even though the first one is fine.
    EXPECT_FALSE(room::readRoleColorRows(QJsonValue(QJsonArray{QJsonObject{}, 3})));
    EXPECT_EQ(room::readRoleColorRows(QJsonValue(QJsonArray{}))->size(), 0);
}

struct StaffCase {
    const char* name;
    QJsonValue value;
    // Adds a colour for "support" only, whatever key the case asks about.
    bool withEntry;
    // Empty means that no colour is expected, not even the grey.
    std::optional<QColor> want;
};
class ColorOrStaff : public ::testing::TestWithParam<StaffCase> {};
TEST_P(ColorOrStaff, TheKeyThenTheStaffGrey)
{
    QHash<QString, QColor> colors;
    if (GetParam().withEntry)
        colors.insert(QStringLiteral("support"), QColor(1, 1, 1));
    const RoleColors c(colors, {});
    // The catalogue's own colour wins over the grey. Only "support" and "admin" are shown falling
    // back to it; "master" without an entry, null and an empty key give no colour.
    EXPECT_EQ(c.colorOrStaff(GetParam().value), GetParam().want);
}
// The names go to gtest unchanged, so they must be unique and keep to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ColorOrStaff,
    ::testing::Values(StaffCase{"support_no_entry", QJsonValue("support"), false, QColor(0x9F, 0xB4, 0xC4)},
                      StaffCase{"admin_no_entry", QJsonValue("admin"), false, QColor(0x9F, 0xB4, 0xC4)},
                      StaffCase{"support_with_entry", QJsonValue("support"), true, QColor(1, 1, 1)},
                      StaffCase{"master_no_entry", QJsonValue("master"), false, std::nullopt},
                      StaffCase{"null", QJsonValue(QJsonValue::Null), true, std::nullopt},
                      StaffCase{"empty", QJsonValue(""), true, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::test
