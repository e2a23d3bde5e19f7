#include "admin/MediaSettingsFixture.h"

#include "admin/WelcomeColorPalette.h"
#include "admin/WelcomeDraft.h"
#include "admin/WelcomeMessageEditor.h"
#include "core/i18n/Translator.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using kv::admin::WelcomeDraft;
using kv::admin::WelcomeMessageEditor;
using kv::core::WelcomeMessage;
using kv::test::await;
using kv::test::waitUntil;

class WelcomeMessageEditorTest : public kv::test::MediaSettingsFixture {
protected:
    // The id is fixed at "1001", the same id the tests give to admin().settings() and
    // changedSince(), so a save lands where they look. The language is fixed at English to match
    // en().
    WelcomeMessageEditor* open(const WelcomeMessage& current)
    {
        auto* page = new WelcomeMessageEditor(*window, client(), "1001", current, kv::core::AppLang::en);
        page->show();
        follow(page);
        return page;
    }
    // Chooses an entry the way the keyboard does: Home, then Down.
    static void choose(QComboBox* box, int index)
    {
        // Home first makes the outcome independent of the entry now shown, even when none is
        // marked (index -1). Index 3 is Home and three Downs; index 0 is Home alone.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(box, Qt::Key_Down);
    }
    // The saved object the stand-in received, after Save.
    QJsonObject saveAndSent(WelcomeMessageEditor* page)
    {
        // gtest's ASSERT macros need a void function, so a save that does not end comes back as
        // {"failed": message}. The caller's comparison then fails and prints the message the user
        // would have seen.
        page->saveButton()->click();
        if (!waitEnded())
            return {{"failed", shownMessage()}};
        // Takes the first request, not the latest, so this helper suits a test that makes a single
        // admin request. With no request at all it gives an empty object, which matches none of
        // the expected ones.
        return admin().requests().isEmpty() ? QJsonObject() : admin().requests().first().body.value("value").toObject();
    }
    static QString en(const char* key) { return kv::core::Translator(kv::core::AppLang::en).tr(key); }
};

// 33 entries are the default at index 0 plus the palette at 1 to 32, so entry i shows palette
// colour i - 1.
TEST_F(WelcomeMessageEditorTest, OffersTheDefaultThenThe32ColoursEachWithItsIcon)
{
    WelcomeMessageEditor* page = open({});
    QComboBox* box = page->cardColorChoice();
    ASSERT_EQ(box->count(), 33);
    // Entry 0 carries no data instead of a special colour string; choosing it is what saves null,
    // as the case defaultCardIsNull shows.
    EXPECT_FALSE(box->itemData(0).isValid());
    EXPECT_EQ(box->itemText(0), en("welcome_color_default"));
    EXPECT_EQ(box->itemData(1), "#000000");
    EXPECT_EQ(box->itemText(1), "#000000");
    EXPECT_EQ(box->itemData(32), "#311B92");
    for (int i = 0; i < box->count(); ++i)
        EXPECT_FALSE(box->itemIcon(i).isNull()) << i;
    // Opaque white is the preview's default text colour and must not appear as a palette entry
    // too. The comparison covers the alpha byte as well as the three colour bytes.
    for (int i = 0; i < 32; ++i)
        EXPECT_NE(kv::admin::WelcomeColorPalette::colors[size_t(i)], 0xFFFFFFFFu);
    // No welcome yet: an empty field, both colours on the default, the preview in its defaults.
    EXPECT_TRUE(page->textField()->toPlainText().isEmpty());
    EXPECT_EQ(page->cardColorChoice()->currentIndex(), 0);
    EXPECT_EQ(page->textColorChoice()->currentIndex(), 0);
    EXPECT_EQ(page->previewCardColor(), 0xFFFFB300u);
    EXPECT_EQ(page->previewTextColor(), 0xFFFFFFFFu);
    EXPECT_EQ(page->previewText()->text(), en("welcome_msg_empty"));
    // A QLabel left on its automatic format would render a message such as "<b>Hi</b>" as markup;
    // plain text shows it as typed.
    EXPECT_EQ(page->previewText()->textFormat(), Qt::PlainText);
}

// The choices are combo box indices, not palette indices: 0 is the default and 1 the first colour,
// which is why -1 has to stand for "leave it alone". The name ends up in the gtest name, so it
// must be unique and made of letters, digits or underscores.
struct WelcomeCase {
    const char* name;
    WelcomeMessage current;
    const char* typed;   // replaces the text (nullptr: untouched)
    int cardChoice;      // -1: untouched
    int textChoice;
    const char* preview;  // the preview's text
    QRgb previewCard;
    const char* sent;     // JSON
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class WelcomeSave : public WelcomeMessageEditorTest, public ::testing::WithParamInterface<WelcomeCase> {};

TEST_P(WelcomeSave, SavesTheTrimmedTextAndTheChosenColours)
{
    const WelcomeCase& c = GetParam();
    // Saving needs this right for a host; the refusal test further down shows what a guest without
    // it gets.
    enterAs("host", {"room.welcome_msg"});
    WelcomeMessageEditor* page = open(c.current);
    // type() adds to what is there, so the current text is cleared first. A null pointer keeps the
    // current text, which differs from typing an empty one.
    if (c.typed) {
        page->textField()->clear();
        type(page->textField(), QString::fromUtf8(c.typed));
    }
    if (c.cardChoice >= 0)
        choose(page->cardColorChoice(), c.cardChoice);
    if (c.textChoice >= 0)
        choose(page->textColorChoice(), c.textChoice);
    // Checked before Save, so the preview has to follow the draft and not the stored message.
    EXPECT_EQ(page->previewText()->text(), QString::fromUtf8(c.preview));
    EXPECT_EQ(page->previewCardColor(), c.previewCard);
    const QJsonObject expected = QJsonDocument::fromJson(c.sent).object();
    EXPECT_EQ(saveAndSent(page), expected);
    // Both levels are dereferenced in the next check, so an empty one must end the test here.
    ASSERT_TRUE(result && *result);
    EXPECT_EQ(QJsonObject::fromVariantMap((*result)->toMap()), expected);
    EXPECT_EQ(admin().settings("1001").value("welcomeMessage").toObject(), expected);
}

// Trimming happens before the blank check: "   \n  " is saved as "" and the preview falls back to
// its hint. A chosen index maps to a colour, 4 to #D32F2F and 16 to #1E88E5. An untouched colour
// goes back exactly as it came, so "#ff00aa" keeps its lower case although the preview reads it as
// 0xFFFF00AA.
INSTANTIATE_TEST_SUITE_P(
    Cases, WelcomeSave,
    ::testing::Values(
        WelcomeCase{"blankTextSavesEmpty", {}, "   \n  ", -1, -1, "Write a welcome message…", 0xFFFFB300,
                    R"({"text":"","bg":null,"fg":null})"},
        WelcomeCase{"trimmed", {}, "\n  Hello all  \n", -1, -1, "Hello all", 0xFFFFB300,
                    R"({"text":"Hello all","bg":null,"fg":null})"},
        WelcomeCase{"nameUnchanged", {}, "أهلاً %NAME%!", -1, -1, "أهلاً %NAME%!", 0xFFFFB300,
                    R"({"text":"أهلاً %NAME%!","bg":null,"fg":null})"},
        WelcomeCase{"defaultCardIsNull", {"Hi", QStringLiteral("#D32F2F"), QStringLiteral("#424242")}, nullptr, 0, -1,
                    "Hi", 0xFFFFB300, R"({"text":"Hi","bg":null,"fg":"#424242"})"},
        WelcomeCase{"blackText", {"Hi", std::nullopt, std::nullopt}, nullptr, -1, 1, "Hi", 0xFFFFB300,
                    R"({"text":"Hi","bg":null,"fg":"#000000"})"},
        WelcomeCase{"aCardColour", {"Hi", std::nullopt, std::nullopt}, nullptr, 16, -1, "Hi", 0xFF1E88E5,
                    R"({"text":"Hi","bg":"#1E88E5","fg":null})"},
        WelcomeCase{"anUnlistedColourKept", {"Hi", QStringLiteral("#ff00aa"), QStringLiteral("#FFD700")}, nullptr, -1,
                    -1, "Hi", 0xFFFF00AA, R"({"text":"Hi","bg":"#ff00aa","fg":"#FFD700"})"},
        WelcomeCase{"anUnlistedColourChangedAway", {"Hi", QStringLiteral("#ff00aa"), std::nullopt}, nullptr, 4, -1,
                    "Hi", 0xFFD32F2F, R"({"text":"Hi","bg":"#D32F2F","fg":null})"}),
    [](const auto& info) { return std::string(info.param.name); });

// A stored colour outside the palette is not added to the list, which stays at 33 entries. The box
// marks nothing and shows the raw string as its placeholder, so the user still sees what is set.
TEST_F(WelcomeMessageEditorTest, AnUnlistedColourShowsAsItCameAndMarksNoEntry)
{
    WelcomeMessageEditor* page = open({"Hi", QStringLiteral("#ff00aa"), QStringLiteral("teal")});
    EXPECT_EQ(page->cardColorChoice()->currentIndex(), -1);
    EXPECT_EQ(page->cardColorChoice()->placeholderText(), "#ff00aa");
    EXPECT_EQ(page->textColorChoice()->currentIndex(), -1);
    // Unreadable as a colour: the preview uses the default.
    EXPECT_EQ(page->previewTextColor(), 0xFFFFFFFFu);
    EXPECT_EQ(page->cardColorChoice()->count(), 33);
}

// The limit counts UTF-16 units, as QString::size() does, and an emoji such as this one takes two
// of them.
TEST_F(WelcomeMessageEditorTest, TheTextIsHeldTo500TypedOrPastedWithoutSplittingAnEmoji)
{
    WelcomeMessageEditor* page = open({});
    // 499 letters and the emoji make 501 units. A cut at exactly 500 would leave half a surrogate
    // pair, so the text ends at 499 and the tail goes with the emoji.
    page->textField()->setPlainText(QString(499, QLatin1Char('a')) + QStringLiteral("😀tail"));
    EXPECT_EQ(page->textField()->toPlainText(), QString(499, QLatin1Char('a')));
    // One unit is still free after that cut, so "b" fits and brings the size to 500; "cd" then
    // changes nothing.
    type(page->textField(), QStringLiteral("b"));
    EXPECT_EQ(page->textField()->toPlainText().size(), 500);
    type(page->textField(), QStringLiteral("cd"));
    EXPECT_EQ(page->textField()->toPlainText().size(), 500);
    page->textField()->selectAll();
    // The paste replaces the selection, so the full field does not block it: 900 letters come in
    // and the first 500 stay.
    page->textField()->insertPlainText(QString(900, QLatin1Char('z')));
    EXPECT_EQ(page->textField()->toPlainText(), QString(500, QLatin1Char('z')));
    EXPECT_EQ(page->previewText()->text(), QString(500, QLatin1Char('z')));
}

TEST_F(WelcomeMessageEditorTest, ARefusalKeepsTextAndColoursAndTheNextEntryCarriesTheSavedMessage)
{
    enterAs("guest", {});
    WelcomeMessageEditor* page = open({});
    type(page->textField(), QStringLiteral("Welcome %NAME%"));
    choose(page->cardColorChoice(), 3);
    // The message is read with no wait in between, so the refusal has to be on screen by the time
    // click() returns.
    page->saveButton()->click();
    EXPECT_EQ(shownMessage(), "Action failed: no_permission");
    EXPECT_EQ(page->textField()->toPlainText(), "Welcome %NAME%");
    EXPECT_EQ(page->cardColorChoice()->currentIndex(), 3);
    EXPECT_FALSE(admin().changedSince("1001", "welcomeMessage"));

    closeDialogs();
    enterAs("master", {});
    // The same page saves without any retyping, so the draft must have survived the refusal. The
    // master succeeds with an empty list of rights, where the guest failed with one.
    page->saveButton()->click();
    ASSERT_TRUE(waitEnded()) << shownMessage().toStdString();

    // Reads the message back from what another person's entry receives, not from the editor. Entry
    // 3 chosen above arrives as #9E9E9E, and the untouched text colour as null.
    const QJsonObject join = await(visitorEntry());
    EXPECT_EQ(join.value("welcomeMessage").toObject(),
              QJsonDocument::fromJson(R"({"text":"Welcome %NAME%","bg":"#9E9E9E","fg":null})").object());
}

struct DraftCase {
    const char* name;
    const char* json;
    WelcomeDraft draft;
};

// Reading a draft needs neither window nor server, so this suite stays off the heavy fixture.
class WelcomeDraftReading : public ::testing::TestWithParam<DraftCase> {};

TEST_P(WelcomeDraftReading, ReadsAWelcomeObject)
{
    const QJsonDocument doc = QJsonDocument::fromJson(GetParam().json);
    // A JSON document has an object or an array at its top, so the array stands in for "not an
    // object" and is passed on as such instead of turning into an empty object.
    const QJsonValue v = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
    EXPECT_EQ(WelcomeDraft::fromJson(v), GetParam().draft);
}

// A bad member falls back by itself: a missing or wrongly typed text becomes "", a missing, null
// or wrongly typed colour becomes nullopt. Nothing is converted, so the number 5 does not become
// the text "5".
INSTANTIATE_TEST_SUITE_P(
    Objects, WelcomeDraftReading,
    ::testing::Values(DraftCase{"full", R"({"text":"Hi","bg":"#000000","fg":"#FFFFFF"})",
                                {"Hi", QStringLiteral("#000000"), QStringLiteral("#FFFFFF")}},
                      DraftCase{"nulls", R"({"text":"Hi","bg":null,"fg":null})", {"Hi", std::nullopt, std::nullopt}},
                      DraftCase{"noText", R"({"bg":"#123456"})", {"", QStringLiteral("#123456"), std::nullopt}},
                      DraftCase{"wrongTypes", R"({"text":5,"bg":1,"fg":[]})", {"", std::nullopt, std::nullopt}},
                      DraftCase{"notAnObject", R"([1,2])", {"", std::nullopt, std::nullopt}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
