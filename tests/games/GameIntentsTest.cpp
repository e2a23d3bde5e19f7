/*
 * Pins the exact bytes that the GameIntents builders produce for the messages a client sends to
 * the game server. Each table row pairs a builder call with its expected text, and one separate
 * test covers quoting. The comparison is made on bytes and not on parsed JSON, so key order and
 * the absence of spaces count as well.
 */
#include "games/GameIntents.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using kv::games::GameIntents;

struct IntentCase {
    const char* name;
    // Held as a function so that the builder runs inside the test itself, where a failure is
    // reported under the name of its case.
    std::function<QByteArray()> build;
    const char* text;
};
void PrintTo(const IntentCase& c, std::ostream* os) { *os << c.name; }

class IntentTexts : public ::testing::TestWithParam<IntentCase> {};

TEST_P(IntentTexts, AreExact) { EXPECT_EQ(GetParam().build(), QByteArray(GetParam().text)); }

// Lives at namespace scope so that the captureless lambdas in the table can use it.
const QString kUid = QStringLiteral("u-1");

// The expected texts put type first, then the other fields in a fixed order. QJsonObject sorts its
// keys and would write policy, seats, type for the configure row, so a builder based on it would
// fail here. In the layoff rows the meld id keeps its JSON kind: m7 stays quoted, 3 stays a bare
// number, and an empty card list is written as [].
INSTANTIATE_TEST_SUITE_P(
    Intents, IntentTexts,
    ::testing::Values(
        IntentCase{"leave", [] { return GameIntents::leave(); }, R"({"type":"leave"})"},
        IntentCase{"start", [] { return GameIntents::start(); }, R"({"type":"start"})"},
        IntentCase{"startWithSeats", [] { return GameIntents::startWithSeats(3); }, R"({"type":"start","seats":3})"},
        IntentCase{"configureSeats", [] { return GameIntents::configureSeats(2); }, R"({"type":"configure","seats":2})"},
        IntentCase{"configure", [] { return GameIntents::configure(4, QStringLiteral("ranking")); },
                   R"({"type":"configure","seats":4,"policy":"ranking"})"},
        IntentCase{"sit", [] { return GameIntents::sit(1); }, R"({"type":"sit","seat":1})"},
        IntentCase{"pause", [] { return GameIntents::pause(); }, R"({"type":"pause"})"},
        IntentCase{"resume", [] { return GameIntents::resume(); }, R"({"type":"resume"})"},
        IntentCase{"end", [] { return GameIntents::end(); }, R"({"type":"end"})"},
        IntentCase{"kick", [] { return GameIntents::kick(kUid); }, R"({"type":"kick","target":"u-1"})"},
        IntentCase{"ban", [] { return GameIntents::ban(kUid); }, R"({"type":"ban","target":"u-1"})"},
        IntentCase{"watch", [] { return GameIntents::watch(); }, R"({"type":"watch"})"},
        IntentCase{"joinTeam", [] { return GameIntents::joinTeam(QStringLiteral("red")); },
                   R"({"type":"join","team":"red"})"},
        IntentCase{"pick", [] { return GameIntents::pick(17); }, R"({"type":"pick","cell":17})"},
        IntentCase{"roll", [] { return GameIntents::roll(); }, R"({"type":"roll"})"},
        IntentCase{"move", [] { return GameIntents::move(2); }, R"({"type":"move","piece":2})"},
        IntentCase{"draw", [] { return GameIntents::draw(QStringLiteral("fire")); }, R"({"type":"draw","from":"fire"})"},
        IntentCase{"discard", [] { return GameIntents::discard(QStringLiteral("S10#2")); },
                   R"({"type":"discard","card":"S10#2"})"},
        IntentCase{"meld",
                   [] {
                       // Two groups go in and must come out as two inner arrays in the same order.
                       // The second holds a single card, which still needs an array of its own and
                       // must not become a plain string.
                       return GameIntents::meld({{QStringLiteral("H3#1"), QStringLiteral("H4#1"), QStringLiteral("JO1")},
                                                 {QStringLiteral("C9#2")}});
                   },
                   R"({"type":"meld","melds":[["H3#1","H4#1","JO1"],["C9#2"]]})"},
        IntentCase{"layoffTextId",
                   [] { return GameIntents::layoff(QJsonValue(QStringLiteral("m7")), {QStringLiteral("D5#1")}); },
                   R"({"type":"layoff","meldId":"m7","cards":["D5#1"]})"},
        IntentCase{"layoffNumberId", [] { return GameIntents::layoff(QJsonValue(3), {}); },
                   R"({"type":"layoff","meldId":3,"cards":[]})"},
        IntentCase{"swapJoker", [] { return GameIntents::swapJoker(QJsonValue(5), QStringLiteral("H7#1")); },
                   R"({"type":"swapJoker","meldId":5,"realCard":"H7#1"})"},
        IntentCase{"undoFire", [] { return GameIntents::undoFire(); }, R"({"type":"undoFire"})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameIntents, TextsWithQuotesStayOneString)
{
    // The quote inside the uid must come out as a backslash and a quote. Unescaped, it would end
    // the string after a, and the rest of the uid would be read as JSON.
    EXPECT_EQ(GameIntents::kick(QStringLiteral("a\"b")), QByteArray(R"({"type":"kick","target":"a\"b"})"));
}

}  // namespace
