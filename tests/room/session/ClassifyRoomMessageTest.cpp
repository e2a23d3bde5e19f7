/*
 * Feeds hand-written packets through the steps between a received room packet and the session:
 * sorting it into an incoming kind, cutting its text to a length in UTF-16 units, and removing
 * role flags that the sender's metadata does not back. Most checks are table rows, one input with
 * the outcome it must give, and print the row's name on failure. The sender is passed in beside
 * the packet, so a row can set a forged senderId or flag against the real one. No session, room or
 * network is involved.
 */
#include "core/i18n/TextCut.h"
#include "room/ClassifyRoomMessage.h"
#include "room/SenderFlags.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

using kv::room::IncomingKind;
using kv::room::classifyRoomMessage;

// fromServer and sender are separate inputs: the server rows pass true with no sender, the member
// rows pass false with an id.
struct Case {
    const char* name;
    const char* json;
    bool fromServer;
    const char* sender;  // nullptr: none
    IncomingKind kind;
    const char* senderIdAfter;  // nullptr: not checked
};

// Text that is not a JSON object gives an empty object and no error, so the literals in the tables
// must be valid: a broken one could still pass where reject is expected.
QJsonObject parse(const char* json) { return QJsonDocument::fromJson(json).object(); }

class ClassifyTable : public ::testing::TestWithParam<Case> {};

TEST_P(ClassifyTable, SortsAndStampsTheRealSender)
{
    const Case& c = GetParam();
    // One ignored id serves all rows; a row tests the ignore list by using that id as its sender.
    const QSet<QString> ignored{QStringLiteral("pest")};
    const std::optional<QString> sender = c.sender ? std::optional<QString>(QString::fromUtf8(c.sender)) : std::nullopt;
    const auto m = classifyRoomMessage(parse(c.json), c.fromServer, ignored, sender);
    EXPECT_EQ(m.kind, c.kind) << c.name;
    // Filled in for the accepted member rows, where the id in the result must be the real sender's
    // and not the one written in the packet.
    if (c.senderIdAfter) {
        EXPECT_EQ(m.map.value("senderId").toString(), QString::fromUtf8(c.senderIdAfter)) << c.name;
    }
}

// mic_state, moderation and system count only from the server, public and cam only from a member.
// An ignored sender loses public lines and reactions, but a private line still gets through.
// Example: a public packet that claims senderId boss but comes from m1 is sorted as publicMsg with
// senderId m1.
INSTANTIATE_TEST_SUITE_P(
    Classifier, ClassifyTable,
    ::testing::Values(
        Case{"server mic_state", R"({"type":"mic_state"})", true, nullptr, IncomingKind::micState, nullptr},
        Case{"member mic_state", R"({"type":"mic_state"})", false, "m1", IncomingKind::reject, nullptr},
        Case{"server moderation", R"({"type":"moderation","action":"kick"})", true, nullptr, IncomingKind::moderation,
             nullptr},
        Case{"member moderation", R"({"type":"moderation","action":"kick"})", false, "m1", IncomingKind::reject,
             nullptr},
        Case{"server system", R"({"type":"system","text":"hi"})", true, nullptr, IncomingKind::publicMsg, nullptr},
        Case{"member system", R"({"type":"system","text":"hi"})", false, "m1", IncomingKind::reject, nullptr},
        Case{"public forged sender", R"({"type":"public","senderId":"boss","text":"x"})", false, "m1",
             IncomingKind::publicMsg, "m1"},
        Case{"public from server", R"({"type":"public","text":"x"})", true, nullptr, IncomingKind::reject, nullptr},
        Case{"public from ignored", R"({"type":"public","text":"x"})", false, "pest", IncomingKind::reject, nullptr},
        Case{"private forged sender", R"({"type":"private","senderId":"boss","targetId":"me"})", false, "m1",
             IncomingKind::privateMsg, "m1"},
        Case{"private from ignored stays", R"({"type":"private"})", false, "pest", IncomingKind::privateMsg, "pest"},
        Case{"reaction music", R"({"type":"reaction","emoji":"music"})", false, "m1", IncomingKind::reaction, "m1"},
        Case{"reaction other", R"({"type":"reaction","emoji":"fire"})", false, "m1", IncomingKind::reject, nullptr},
        Case{"reaction ignored", R"({"type":"reaction","emoji":"music"})", false, "pest", IncomingKind::reject, nullptr},
        Case{"user_state", R"({"type":"user_state","senderId":"x","mutingLocal":true})", false, "m1",
             IncomingKind::userState, "m1"},
        Case{"cam", R"({"type":"cam","sub":"offer"})", false, "m1", IncomingKind::camera, "m1"},
        Case{"cam from server", R"({"type":"cam"})", true, nullptr, IncomingKind::reject, nullptr},
        Case{"unknown type", R"({"type":"bogus"})", false, "m1", IncomingKind::reject, nullptr},
        Case{"type not text", R"({"type":5})", true, nullptr, IncomingKind::reject, nullptr}));

// expected counts UTF-16 code units, as QString::size() does, not visible characters.
struct CutCase {
    const char* name;
    QString text;
    qsizetype expected;
};

class TextCutTable : public ::testing::TestWithParam<CutCase> {};

// Goes through the classifier and not straight to cutToUnits, so it also shows that the limit is
// applied to public text.
TEST_P(TextCutTable, CutsAtMost500AtACodePoint)
{
    const CutCase& c = GetParam();
    QJsonObject o{{"type", "public"}, {"text", c.text}};
    const auto m = classifyRoomMessage(o, false, {}, QStringLiteral("m1"));
    const QString kept = m.map.value("text").toString();
    EXPECT_EQ(kept.size(), c.expected) << c.name;
    // Together with the size this shows that only the tail was dropped and nothing before it was
    // changed.
    EXPECT_TRUE(c.text.startsWith(kept)) << c.name;
    // back() needs a non-empty string. A high surrogate at the end would be half of a pair whose
    // other half was cut away.
    if (!kept.isEmpty()) {
        EXPECT_FALSE(kept.back().isHighSurrogate()) << c.name;
    }
}

const QString kEmoji = QString::fromUtf8("😀");  // two UTF-16 units

// 499 letters plus the emoji take 501 units, so a cut at 500 would fall inside the pair; the whole
// emoji goes and 499 remain. With 498 letters the pair ends exactly at 500 and stays, and only the
// b is lost.
INSTANTIATE_TEST_SUITE_P(
    Cut, TextCutTable,
    ::testing::Values(CutCase{"exactly 500", QString(500, QLatin1Char('a')), 500},
                      CutCase{"501", QString(501, QLatin1Char('a')), 500},
                      CutCase{"emoji across 500", QString(499, QLatin1Char('a')) + kEmoji + QStringLiteral("b"), 499},
                      CutCase{"emoji ending at 500", QString(498, QLatin1Char('a')) + kEmoji + QStringLiteral("b"), 500},
                      CutCase{"short", QStringLiteral("hi"), 2}));

// A limit of 1 cannot hold a two-unit emoji, so the result is empty and not a lone surrogate.
TEST(TextCut, NeverSplitsAPairAndKeepsShortTexts)
{
    EXPECT_EQ(kv::core::cutToUnits(QStringLiteral("abc"), 0), QString());
    EXPECT_EQ(kv::core::cutToUnits(kEmoji, 1), QString());
    EXPECT_EQ(kv::core::cutToUnits(kEmoji, 2), kEmoji);
}

struct FlagCase {
    const char* name;
    const char* metadata;  // nullptr: no metadata
    bool mod, support, royal;
};

class SenderFlagsTable : public ::testing::TestWithParam<FlagCase> {};

// Every row starts with all three flags claimed, so each false afterwards was taken away by
// confirmSenderFlags, which edits the line in place.
TEST_P(SenderFlagsTable, OnlyServerSetMetadataConfirmsAFlag)
{
    const FlagCase& c = GetParam();
    QJsonObject line{{"senderIsMod", true}, {"senderIsSupport", true}, {"senderIsRoyal", true}};
    std::optional<QJsonObject> meta;
    if (c.metadata)
        meta = parse(c.metadata);
    kv::room::confirmSenderFlags(line, meta);
    EXPECT_EQ(line.value("senderIsMod").toBool(), c.mod) << c.name;
    EXPECT_EQ(line.value("senderIsSupport").toBool(), c.support) << c.name;
    EXPECT_EQ(line.value("senderIsRoyal").toBool(), c.royal) << c.name;
}

// The roles admin, orange, master and support confirm the mod flag, and support confirms its own
// flag as well. Royal comes from isRoyal and does not depend on the role. A permissions list does
// not turn a guest into a mod.
INSTANTIATE_TEST_SUITE_P(
    Flags, SenderFlagsTable,
    ::testing::Values(FlagCase{"no metadata", nullptr, false, false, false},
                      FlagCase{"guest", R"({"role":"guest"})", false, false, false},
                      FlagCase{"guest with permissions", R"({"role":"guest","permissions":["mic.kick"]})", false,
                               false, false},
                      FlagCase{"admin", R"({"role":"admin"})", true, false, false},
                      FlagCase{"orange", R"({"role":"orange"})", true, false, false},
                      FlagCase{"master", R"({"role":"master"})", true, false, false},
                      FlagCase{"support", R"({"role":"support"})", true, true, false},
                      FlagCase{"royal guest", R"({"role":"guest","isRoyal":true})", false, false, true}));

}  // namespace
