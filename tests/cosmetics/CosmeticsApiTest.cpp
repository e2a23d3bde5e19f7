#include "support/ApiFixture.h"

#include "ProfileEndpoints.h"
#include "StandIn.h"
#include "cosmetics/CosmeticsApi.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

using kv::cosmetics::CosmeticsApi;
using kv::standin::ProfileEndpoints;
using kv::test::await;

// Signs in before each test and keeps the user's id, under which the profile is seeded and later
// read back.
class CosmeticsApiTest : public kv::test::ApiFixture {
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        signIn();
        // Needs the session that signIn() has just made, so the order matters.
        uid = auth->currentSession()->user.id;
    }
    ProfileEndpoints& profiles() { return ProfileEndpoints::of(standIn()); }
    // The two flags are the rights the server looks at: isRoyal for cards and entries,
    // hasEntryEffect for switching the effect on. The other values are starting choices that a
    // patch can replace.
    void seed(bool royal, bool entryEffect = false)
    {
        profiles().setProfile(uid, {{"name", "Royal Rana"},
                                    {"avatarUrl", "https://pics.example/r.png"},
                                    {"activeFrame", "gold"},
                                    {"cardDesign", "royal-empire"},
                                    {"entryId", "royal_gate"},
                                    {"isRoyal", royal},
                                    {"hasEntryEffect", entryEffect}});
    }
    QString lastBody() const
    {
        // At least one patch must have been recorded, as last() needs a non-empty list. The cast
        // is there because profiles() is not const; nothing is changed through it.
        QJsonObject o = const_cast<CosmeticsApiTest*>(this)->profiles().patches().last();
        // The server records the path inside the same object as the body. It is taken out of this
        // copy, so that what remains is exactly what was sent.
        o.remove("_path");
        return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
    }
    QString lastPath() { return profiles().patches().last().value("_path").toString(); }
    QString uid;
};

struct PatchCase {
    const char* what;
    std::function<QCoro::Task<QJsonObject>(CosmeticsApi&)> call;
    const char* path;
    const char* body;
    // After the call, the stored profile must hold the value "stored" under this key.
    const char* profileKey;
    QJsonValue stored;
};

class CosmeticsPatchTest : public CosmeticsApiTest, public ::testing::WithParamInterface<PatchCase> {};

TEST_P(CosmeticsPatchTest, SendsOnePatchWithTheExactBodyAndTheServerKeepsIt)
{
    const PatchCase& c = GetParam();
    // Both rights are given, so no case here can be refused for lack of one.
    seed(true, true);
    CosmeticsApi cosmetics(client());
    const QJsonObject answer = await(c.call(cosmetics));
    EXPECT_TRUE(CosmeticsApi::succeeded(answer));
    // A fatal check, because lastPath() and lastBody() below read the last recorded patch.
    ASSERT_EQ(profiles().patches().size(), 1);
    EXPECT_EQ(lastPath(), c.path);
    EXPECT_EQ(lastBody(), c.body);
    EXPECT_EQ(profiles().profile(uid).value(c.profileKey), c.stored);
}

// Clearing works in two ways: no frame goes out as an empty slug and is stored as null, while no
// entry already goes out as null. Each body has a single key, so the order of keys can't affect
// the text comparison.
INSTANTIATE_TEST_SUITE_P(
    Choices, CosmeticsPatchTest,
    ::testing::Values(
        PatchCase{"frame", [](CosmeticsApi& a) { return a.setFrame("silver"); }, "/profiles/me/frame",
                  R"({"slug":"silver"})", "activeFrame", "silver"},
        PatchCase{"no frame", [](CosmeticsApi& a) { return a.setFrame(""); }, "/profiles/me/frame", R"({"slug":""})",
                  "activeFrame", QJsonValue::Null},
        PatchCase{"card", [](CosmeticsApi& a) { return a.setCardDesign("royal-icy"); }, "/profiles/me/card-design",
                  R"({"designId":"royal-icy"})", "cardDesign", "royal-icy"},
        PatchCase{"entry", [](CosmeticsApi& a) { return a.setRoyalEntry(QStringLiteral("crown_fire")); },
                  "/profiles/me/entry", R"({"entryId":"crown_fire"})", "entryId", "crown_fire"},
        PatchCase{"no entry", [](CosmeticsApi& a) { return a.setRoyalEntry(std::nullopt); }, "/profiles/me/entry",
                  R"({"entryId":null})", "entryId", QJsonValue::Null},
        PatchCase{"entry effect off", [](CosmeticsApi& a) { return a.setEntryEffect(false); },
                  "/profiles/me/entry-effect", R"({"enabled":false})", "entryEffect", false}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "entry effect
        // off" becomes entry_effect_off.
        QString name = QString::fromLatin1(info.param.what);
        name.replace(' ', '_');
        return name.toStdString();
    });

// Holds the rights to seed, the call to make and the reason expected in the answer.
struct RefusalCase {
    const char* what;
    bool royal;
    bool entryEffect;
    std::function<QCoro::Task<QJsonObject>(CosmeticsApi&)> call;
    const char* reason;
};

class CosmeticsRefusalTest : public CosmeticsApiTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CosmeticsRefusalTest, TheServerChecksEveryRightAndSaysWhy)
{
    const RefusalCase& c = GetParam();
    seed(c.royal, c.entryEffect);
    // Taken after seeding and before the call, so the last check proves that a refused choice
    // changed nothing in the stored profile.
    const QJsonObject before = profiles().profile(uid);
    CosmeticsApi cosmetics(client());
    const QJsonObject answer = await(c.call(cosmetics));
    EXPECT_FALSE(CosmeticsApi::succeeded(answer));
    EXPECT_EQ(answer.value("reason").toString(), c.reason);
    EXPECT_EQ(profiles().profile(uid), before);
}

// Each case breaks one rule only, so the reason is unambiguous. For example, card_not_royal asks
// for royal-icy, which the accepted cases store without trouble, and lacks nothing but the royal
// right; unknown_design has that right but names a design the server doesn't know.
INSTANTIATE_TEST_SUITE_P(
    Rights, CosmeticsRefusalTest,
    ::testing::Values(
        RefusalCase{"unknown_frame", true, true, [](CosmeticsApi& a) { return a.setFrame("../admin"); },
                    "unknown_frame"},
        RefusalCase{"card_not_royal", false, true, [](CosmeticsApi& a) { return a.setCardDesign("royal-icy"); },
                    "not_royal"},
        RefusalCase{"unknown_design", true, true, [](CosmeticsApi& a) { return a.setCardDesign("royal-nope"); },
                    "unknown_design"},
        RefusalCase{"entry_not_royal", false, true,
                    [](CosmeticsApi& a) { return a.setRoyalEntry(QStringLiteral("royal_gate")); }, "not_royal"},
        RefusalCase{"unknown_entry", true, true,
                    [](CosmeticsApi& a) { return a.setRoyalEntry(QStringLiteral("elsewhere")); }, "unknown_entry"},
        RefusalCase{"no_entry_effect", true, false, [](CosmeticsApi& a) { return a.setEntryEffect(true); },
                    "no_entry_effect"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(CosmeticsApiTest, RoyalEntriesComeFromTheServerAndAFailureGivesNone)
{
    seed(true);
    CosmeticsApi cosmetics(client());
    const QList<QVariantMap> entries = await(cosmetics.getRoyalEntries());
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0).value("id").toString(), "royal_gate");
    EXPECT_EQ(entries.at(0).value("video_url").toString(), baseUrl().toString() + "/media/entries/royal_gate.mp4");
    // From here on the server answers the entries request with 500. The client turns that into an
    // empty list instead of throwing, so a caller can't tell it from having no entries.
    profiles().setEntriesStatus(500);
    EXPECT_TRUE(await(cosmetics.getRoyalEntries()).isEmpty());
}

TEST_F(CosmeticsApiTest, TheProfileRecordAndItsAvatar)
{
    seed(true);
    CosmeticsApi cosmetics(client());
    const auto profile = await(cosmetics.getProfile(uid));
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(profile->value("name").toString(), "Royal Rana");
    // The profile was seeded with isRoyal, but the record handed to the caller leaves it out.
    EXPECT_FALSE(profile->contains("isRoyal"));
    EXPECT_EQ(await(cosmetics.profileAvatar(uid)), std::optional<QString>("https://pics.example/r.png"));
    // An id with a slash stays one segment: no other endpoint is reached.
    EXPECT_FALSE(await(cosmetics.getProfile("me/frame")).has_value());
    // No such profile gives no value, while the existing profile below, whose avatar is null,
    // gives an empty string. Callers can tell the two apart.
    EXPECT_FALSE(await(cosmetics.profileAvatar("nobody")).has_value());
    profiles().setProfile("plain", {{"name", "Plain"}, {"avatarUrl", QJsonValue::Null}});
    EXPECT_EQ(await(cosmetics.profileAvatar("plain")), std::optional<QString>(""));
}

}  // namespace
