/*
 * Checks how GameFrame::read turns the text of one server message into a frame, or into a refusal
 * with a reason. A table runs through accepted and refused shapes, one test looks at the welcome
 * uid, and the last feeds in a valid frame with each single bit flipped.
 */
#include "games/GameFrame.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

using kv::games::GameFrame;

struct FrameCase {
    const char* name;
    QByteArray text;
    bool accepted;
    const char* type;
    bool hasState;
};

// GoogleTest finds this by argument lookup and prints the case name in place of the raw bytes of
// the struct.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class GameFrameTable : public ::testing::TestWithParam<FrameCase> {};

TEST_P(GameFrameTable, ReadsOrRefuses)
{
    const FrameCase& c = GetParam();
    QString why;
    const auto frame = GameFrame::read(c.text, &why);
    // Stops on a mismatch and shows the reader's reason. Refused rows return just below, so their
    // type and hasState values are never compared.
    ASSERT_EQ(frame.has_value(), c.accepted) << why.toStdString();
    if (!frame) {
        EXPECT_FALSE(why.isEmpty());
        return;
    }
    EXPECT_EQ(frame->type, QString::fromLatin1(c.type));
    EXPECT_EQ(frame->state.has_value(), c.hasState);
}

// The padding alone fills kMaxBytes, so the wrapper pushes the text over the limit. It is
// otherwise well-formed JSON, leaving size as the one ground for refusal.
const QByteArray kOversized = "{\"type\":\"x\",\"pad\":\"" + QByteArray(GameFrame::kMaxBytes, 'a') + "\"}";

// A state that is not an object is dropped while its frame is kept, whereas a type, uid or reason
// that is not text refuses the whole frame. A missing type reads as an empty string.
INSTANTIATE_TEST_SUITE_P(
    Frames, GameFrameTable,
    ::testing::Values(FrameCase{"welcome", R"({"type":"welcome","uid":"u1"})", true, "welcome", false},
                      FrameCase{"state", R"({"type":"state","state":{"status":"playing"}})", true, "state", true},
                      FrameCase{"stateWithoutType", R"({"state":{"status":"lobby"}})", true, "", true},
                      FrameCase{"nonObjectState", R"({"type":"state","state":[1,2]})", true, "state", false},
                      FrameCase{"numberState", R"({"type":"state","state":5})", true, "state", false},
                      FrameCase{"rejected", R"({"type":"rejected","reason":"not_your_turn"})", true, "rejected", false},
                      FrameCase{"badJson", "{\"type\":", false, "", false},
                      FrameCase{"notObject", "[1,2,3]", false, "", false},
                      FrameCase{"plainText", "hello", false, "", false},
                      FrameCase{"typeNotText", R"({"type":5})", false, "", false},
                      FrameCase{"uidNotText", R"({"type":"welcome","uid":7})", false, "", false},
                      FrameCase{"reasonNotText", R"({"type":"rejected","reason":{}})", false, "", false},
                      FrameCase{"oversized", kOversized, false, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameFrame, WelcomeGivesTheUid)
{
    const auto f = GameFrame::read(R"({"type":"welcome","uid":"me"})");
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->welcome);
    EXPECT_EQ(f->uid, QStringLiteral("me"));
    // A welcome without a uid is still accepted; the uid is just left unset.
    const auto none = GameFrame::read(R"({"type":"welcome"})");
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->uid);
}

TEST(GameFrame, EveryFlippedBitReadsOrRefusesWithoutCrash)
{
    const QByteArray base = R"({"type":"state","state":{"turn":{"uid":"a"},"seats":[{"uid":"a","name":"A"}]}})";
    for (qsizetype i = 0; i < base.size() * 8; ++i) {
        QByteArray b = base;
        // Bit i is bit i % 8 of byte i / 8. For i = 10 that is bit 2 of byte 1, which turns the
        // first quote into an ampersand and breaks the JSON.
        b[i / 8] = char(b[i / 8] ^ (1 << (i % 8)));
        QString why;
        const auto f = GameFrame::read(b, &why);
        // Both outcomes are fine, since a flip inside a name can leave valid JSON; a refusal
        // without a reason is not.
        EXPECT_TRUE(f.has_value() || !why.isEmpty());
    }
}

}  // namespace
