/*
 * Checks, without server or widgets, how JSON values become ids, numbers, records and display
 * texts, and how ids and search words become query strings. obj() and val() parse literal JSON, so
 * the code under test receives what Qt's parser really yields. The tables run one case per entry,
 * with a null text standing for no result.
 */
#include "lobby/LobbyQueries.h"
#include "lobby/CountryRecord.h"
#include "lobby/FavoriteRoom.h"
#include "lobby/LobbyJson.h"
#include "lobby/RatingSubtitle.h"
#include "lobby/RoomRecord.h"
#include "lobby/LobbyStyle.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace kv::lobby;

// Text that is not a JSON object yields an empty object without any error, so a typo in a literal
// shows up as missing keys.
QJsonObject obj(const char* json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }
// A bare value is wrapped in an object because QJsonDocument holds an object or array: 12.7 is
// parsed as {"v":12.7} and read back from "v".
QJsonValue val(const char* json) { return obj((std::string("{\"v\":") + json + "}").c_str()).value("v"); }

struct IdCase {
    const char* json;
    const char* text;  // nullptr: none
};
// GoogleTest finds this by name and prints the JSON of a failing case instead of the struct's raw
// bytes.
void PrintTo(const IdCase& c, std::ostream* os) { *os << c.json; }

class IdTextTable : public ::testing::TestWithParam<IdCase> {};
TEST_P(IdTextTable, NumbersBecomeIntegerTextAndNonValuesNone)
{
    const auto got = idText(val(GetParam().json));
    if (!GetParam().text)
        EXPECT_FALSE(got.has_value());
    else
        EXPECT_EQ(got.value_or("<none>"), QString::fromUtf8(GetParam().text));
}
// 12345678901 does not fit 32 bits and 12.5 is not whole, so neither may pass through an int.
// Null, objects and arrays have no id at all, which is different from an empty text.
INSTANTIATE_TEST_SUITE_P(Values, IdTextTable,
                         ::testing::Values(IdCase{"7", "7"}, IdCase{"12345678901", "12345678901"},
                                           IdCase{"-3", "-3"}, IdCase{"12.5", "12.5"}, IdCase{"\"eg\"", "eg"},
                                           IdCase{"true", "true"}, IdCase{"null", nullptr}, IdCase{"{}", nullptr},
                                           IdCase{"[1]", nullptr}));

TEST(LobbyJson, TruncatedIntReadsNumbersOnlyAndStaysInRange)
{
    EXPECT_EQ(truncatedInt(val("12.7")), 12);
    // Cut toward zero; rounding down would give -3.
    EXPECT_EQ(truncatedInt(val("-2.9")), -2);
    // Held at the int limit, because casting a double that is out of range is undefined behaviour
    // in C++.
    EXPECT_EQ(truncatedInt(val("1e12")), INT_MAX);
    EXPECT_FALSE(truncatedInt(val("\"12\"")).has_value());
    EXPECT_FALSE(truncatedInt(QJsonValue()).has_value());
}

TEST(LobbyJson, ShortestDecimalAlwaysHasAFraction)
{
    EXPECT_EQ(shortestDecimal(4), "4.0");
    EXPECT_EQ(shortestDecimal(4.5), "4.5");
    // The sum is not the same double as 0.3, and the shortest text that reads back to it needs all
    // 17 digits.
    EXPECT_EQ(shortestDecimal(0.1 + 0.2), "0.30000000000000004");
}

struct EntryCase {
    const char* json;
    bool enterable;
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.json; }
class RoomEntryTable : public ::testing::TestWithParam<EntryCase> {};
TEST_P(RoomEntryTable, OnlyTheJsonTrueOpensARoom)
{
    const auto r = RoomRecord::fromJson(obj(GetParam().json));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->enterable(false), GetParam().enterable);
    EXPECT_TRUE(r->enterable(true));  // favourites are always enterable
}
// The text "true" and the number 1 do not open a room. A missing is_suspended counts as not
// suspended, but a missing is_open counts as closed.
INSTANTIATE_TEST_SUITE_P(
    Values, RoomEntryTable,
    ::testing::Values(EntryCase{R"({"id":1,"is_open":true,"is_suspended":false})", true},
                      EntryCase{R"({"id":1,"is_open":true})", true},
                      EntryCase{R"({"id":1,"is_open":"true"})", false}, EntryCase{R"({"id":1,"is_open":1})", false},
                      EntryCase{R"({"id":1,"is_open":true,"is_suspended":true})", false},
                      EntryCase{R"({"id":1})", false}));

TEST(RoomRecord, MissingKeysAndUnknownTypeAndFractionalCount)
{
    const auto r = RoomRecord::fromJson(obj(R"({"id": 12345678901, "room_type": "gold", "active_count": 12.7})"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->id, "12345678901");
    EXPECT_EQ(r->name, "");
    // "gold" is no known type and falls back to bronze, so the record is still usable.
    EXPECT_EQ(r->type(), RoomType::bronze);
    EXPECT_EQ(r->activeCount, 12);
    EXPECT_FALSE(r->boosted);
    const auto royal = RoomRecord::fromJson(obj(R"({"id":"r","name":"قصر","room_type":"royal","boosted":true})"));
    // The rocket comes from the boosted flag and is added to the title; it is not part of the name
    // sent.
    EXPECT_EQ(royal->title(), "🚀 قصر");
    EXPECT_EQ(royal->type(), RoomType::royal);
    EXPECT_EQ(RoomRecord::fromJson(obj(R"({"id":"r"})"))->activeCount, 0);
}

TEST(Records, RecordsWithoutIdAreDropped)
{
    EXPECT_FALSE(RoomRecord::fromJson(obj(R"({"name":"x"})")));
    EXPECT_FALSE(RoomRecord::fromJson(obj(R"({"id":null})")));
    EXPECT_FALSE(CountryRecord::fromJson(obj(R"({"name":"x"})")));
    // For a country an empty id counts as no id, just like a missing one.
    EXPECT_FALSE(CountryRecord::fromJson(obj(R"({"id":""})")));
    EXPECT_FALSE(FavoriteRoom::fromJson(obj(R"({"name":"x"})")));
}

TEST(CountryRecord, MissingKeysShowTheWhiteFlagAndNoFigures)
{
    const auto c = CountryRecord::fromJson(obj(R"({"id": 7, "users_count": 12.9})"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, "7");
    EXPECT_EQ(c->flag, CountryRecord::kWhiteFlag);
    EXPECT_EQ(c->usersCount, 12);
    // A missing figure stays absent here, unlike a room's activeCount, which becomes 0.
    EXPECT_FALSE(c->roomsCount.has_value());
    EXPECT_FALSE(c->flagIsPicture());
}

TEST(FavoriteRoom, StoredFormKeepsKeyOrderAndDefaultsTheType)
{
    // The text is compared exactly, so key order and the lack of spaces both matter.
    EXPECT_EQ(FavoriteRoom({"5", "سهرة", "royal"}).toJsonText(), R"({"id":"5","name":"سهرة","type":"royal"})");
    const auto f = FavoriteRoom::fromJson(obj(R"({"id": 9})"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->name, "");
    EXPECT_EQ(f->type, "bronze");
}

TEST(AccentPalette, WrapsEveryEightAndForNegativeIndexes)
{
    EXPECT_EQ(LobbyStyle::accentPalette(8), LobbyStyle::accentPalette(0));
    // 11 wraps to 3, and -1 below wraps to 7. C++'s own % would leave -1 negative, so the sign
    // needs handling.
    EXPECT_EQ(LobbyStyle::accentPalette(11), QColor(0xD9, 0x77, 0x06));
    EXPECT_EQ(LobbyStyle::accentPalette(-1), QColor(0x05, 0x96, 0x69));
}

struct SubtitleCase {
    const char* summary;  // nullptr: no summary
    const char* kind;
    const char* text;  // nullptr: no subtitle
};
void PrintTo(const SubtitleCase& c, std::ostream* os) { *os << (c.summary ? c.summary : "none") << " " << c.kind; }
class SubtitleTable : public ::testing::TestWithParam<SubtitleCase> {};
TEST_P(SubtitleTable, CountAndAverage)
{
    std::optional<QJsonObject> summary;
    if (GetParam().summary)
        summary = obj(GetParam().summary);
    const auto got = ratingSubtitle(summary, QString::fromLatin1(GetParam().kind));
    if (!GetParam().text)
        EXPECT_FALSE(got.has_value()) << got->toStdString();
    else
        EXPECT_EQ(got.value_or("<none>"), QString::fromUtf8(GetParam().text));
}
// The count is cut to a whole number, so 2.9 shows as 2. A missing average reads as 0.0, while a
// count of zero or less, a missing kind or an entry that is not an object gives no subtitle.
INSTANTIATE_TEST_SUITE_P(
    Values, SubtitleTable,
    ::testing::Values(SubtitleCase{R"({"app":{"count":3,"avg":4}})", "app", "⭐ 4.0 · 3"},
                      SubtitleCase{R"({"app":{"count":3,"avg":4}})", "support", nullptr},
                      SubtitleCase{R"({"app":{"count":2.9,"avg":5}})", "app", "⭐ 5.0 · 2"},
                      SubtitleCase{R"({"app":{"count":1,"avg":4.25}})", "app", "⭐ 4.25 · 1"},
                      SubtitleCase{R"({"app":{"count":1}})", "app", "⭐ 0.0 · 1"},
                      SubtitleCase{R"({"app":{"count":0,"avg":5}})", "app", nullptr},
                      SubtitleCase{R"({"app":{"count":-4,"avg":5}})", "app", nullptr},
                      SubtitleCase{R"({"app":"great"})", "app", nullptr}, SubtitleCase{nullptr, "app", nullptr}));

using kv::lobby::LobbyQueries::roomCounts;
using kv::lobby::LobbyQueries::roomsByCountry;
using kv::lobby::LobbyQueries::searchRooms;

// Gives the query in its fully encoded form. The address only lets QUrl carry the query; nothing
// is sent to it.
QString encodedQuery(const QUrlQuery& q)
{
    QUrl u(QStringLiteral("http://127.0.0.1:1/x"));
    u.setQuery(q);
    return u.query(QUrl::FullyEncoded);
}

TEST(LobbyQueries, AnIdCannotAddAParameter)
{
    const QUrlQuery q = roomsByCountry(QStringLiteral("5&admin=1#x"));
    // The characters &, = and # are escaped, so the whole id stays the value of one parameter.
    EXPECT_EQ(encodedQuery(q), "countryId=5%26admin%3D1%23x");
    EXPECT_EQ(q.queryItems().size(), 1);
}

TEST(LobbyQueries, SearchQueryIsAFormComponent)
{
    // In form encoding a space is written as +, so a real plus has to become %2B or it would be
    // read as a space.
    EXPECT_EQ(encodedQuery(searchRooms("a b+c")), "q=a+b%2Bc");
    EXPECT_EQ(encodedQuery(searchRooms(QStringLiteral("غرفة"))), "q=%D8%BA%D8%B1%D9%81%D8%A9");
}

TEST(LobbyQueries, CountsAreSplitIntoBoundedRequestsInOrder)
{
    const auto one = roomCounts({"5", "9"});
    ASSERT_EQ(one.size(), 1u);
    // The comma between ids stays plain while one inside an id becomes %2C, which keeps the two
    // apart.
    EXPECT_EQ(encodedQuery(one[0]), "ids=5,9");
    EXPECT_EQ(encodedQuery(roomCounts({"a,b"})[0]), "ids=a%2Cb");
    EXPECT_TRUE(roomCounts({}).empty());

    QStringList ids;
    for (int i = 0; i < 500; ++i)
        ids << QStringLiteral("room-%1").arg(100000 + i);
    // The limit covers the encoded query. Each id has 11 characters, so 16 of them take 4 + 176 +
    // 15 = 195 and a 17th would reach 207; 500 ids therefore need at least 32 queries.
    const auto queries = roomCounts(ids, 200);
    ASSERT_GT(queries.size(), 1u);
    QStringList back;
    for (const QUrlQuery& q : queries) {
        EXPECT_LE(encodedQuery(q).size(), 200);
        back << q.queryItemValue("ids").split(',');
    }
    // Joined again, the parts must equal the input, so no id is lost, repeated or moved.
    EXPECT_EQ(back, ids);
}

}  // namespace
