/*
 * Tests the bar colour editor from the bottom up: first the colour helpers, then the draft that
 * holds one bar's colours, then the page with its two drafts. The page tests click swatches,
 * chips, sliders and the gradient switch, and read the effect from the draft, the JSON or the
 * painted preview. Tests that save go through a local server, whose answer decides whether the
 * page ends or stays open.
 */
#include "admin/MediaSettingsFixture.h"

#include "admin/BarColorDraft.h"
#include "admin/BarColorPalette.h"
#include "admin/BarColorsEditor.h"
#include "admin/HueSlider.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QJsonDocument>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using kv::admin::autoBarForeground;
using kv::admin::BarColorDraft;
using kv::admin::BarColorPalette;
using kv::admin::BarColorsEditor;
using kv::admin::barHex;
using kv::admin::colorHue;
using kv::admin::hueColor;
using kv::admin::relativeLuminance;
using Bar = BarColorsEditor::Bar;
using kv::test::waitUntil;

// Both constants carry a full alpha byte, because QRgb values are compared as whole numbers.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

// ---- the colour helpers ----

struct LuminanceCase {
    // Luminance is taken after gamma is removed: 808080 has channels of 0.502 but a luminance of
    // 0.216, so it needs white text. The pair 0.483 (white) and 0.503 (black) holds the switch
    // close to one half.
    QRgb color;
    double luminance;
    QRgb foreground;
};

class Luminance : public ::testing::TestWithParam<LuminanceCase> {};

TEST_P(Luminance, TheForegroundFollowsTheRelativeLuminance)
{
    const LuminanceCase& c = GetParam();
    // The tolerance allows for the three decimals in the table and stays well below the gap
    // between 0.483 and 0.503.
    EXPECT_NEAR(relativeLuminance(c.color), c.luminance, 0.005) << barHex(c.color).toStdString();
    EXPECT_EQ(autoBarForeground(c.color), c.foreground) << barHex(c.color).toStdString();
}

// #F9A825 is a light-looking amber, yet its luminance is below one half: white, as the rule says.
INSTANTIATE_TEST_SUITE_P(Colors, Luminance,
                         ::testing::Values(LuminanceCase{0xFFFFFF00, 0.928, kBlack},
                                           LuminanceCase{0xFF0D47A1, 0.071, kWhite},
                                           LuminanceCase{0xFFF9A825, 0.483, kWhite},
                                           LuminanceCase{0xFF00FF00, 0.715, kBlack},
                                           LuminanceCase{0xFFFFFFFF, 1.0, kBlack},
                                           LuminanceCase{0xFF000000, 0.0, kWhite},
                                           LuminanceCase{0xFF808080, 0.216, kWhite},
                                           LuminanceCase{0xFFBCBCBC, 0.503, kBlack}));

TEST(BarColorHelpers, HexHuesAndGreys)
{
    EXPECT_EQ(barHex(0xFF1E88E5), "#1E88E5");
    // Small channels keep their leading zeros, so the text has six digits whatever the colour.
    EXPECT_EQ(barHex(0xFF000A0B), "#000A0B");
    EXPECT_EQ(barHex(0x80ABCDEF), "#ABCDEF");  // the alpha is dropped
    EXPECT_EQ(barHex(0x00000000), "#000000");
    EXPECT_EQ(hueColor(0), 0xFFFF0000u);
    EXPECT_EQ(hueColor(360), 0xFFFF0000u);  // wraps round, not an invalid colour
    EXPECT_EQ(hueColor(120), 0xFF00FF00u);
    EXPECT_EQ(hueColor(240), 0xFF0000FFu);
    // Negative hues wrap as well: -120 + 360 = 240, which is blue.
    EXPECT_EQ(hueColor(-120), 0xFF0000FFu);
    EXPECT_EQ(colorHue(0xFF808080), 0);  // Qt gives -1 for greys
    EXPECT_EQ(colorHue(kWhite), 0);
    EXPECT_EQ(colorHue(kBlack), 0);
    EXPECT_EQ(colorHue(0xFF00FF00), 120);
    // Eight-bit channels keep the hue within one step.
    for (int h = 0; h < 360; ++h)
        EXPECT_LE(std::abs(colorHue(hueColor(h)) - h), 1) << h;
}

// ---- the draft ----

struct DraftCase {
    const char* name;
    const char* bar;  // JSON, or "" for none
    // Nullopt means the bar gave no readable colour for that member; it is not the same as black.
    std::optional<QRgb> bg, bg2, fg;
    bool gradient;
    // A bg or fg that is not set is left out, while bg2 is always written, as null when the
    // gradient is off.
    const char* json;  // toJson
};

class DraftReading : public ::testing::TestWithParam<DraftCase> {};

TEST_P(DraftReading, ReadsTheBarAndWritesItBack)
{
    const DraftCase& c = GetParam();
    // An empty text becomes an invalid QVariant, the input for a room without saved colours.
    const QVariant input = *c.bar ? QJsonDocument::fromJson(c.bar).toVariant() : QVariant();
    const BarColorDraft d = BarColorDraft::fromBar(input);
    EXPECT_EQ(d.bg, c.bg);
    EXPECT_EQ(d.bg2, c.bg2);
    EXPECT_EQ(d.fg, c.fg);
    EXPECT_EQ(d.gradient, c.gradient);
    // JSON objects compare without regard to key order, so the expected texts may list bg2 last.
    EXPECT_EQ(d.toJson(), QJsonDocument::fromJson(c.json).object());
}

// An end colour alone turns the gradient on, even with no start colour, as endWithoutStart shows.
// Reading accepts lower-case digits and writing gives upper case: 4a148c comes back as 4A148C. An
// unreadable colour is dropped by itself and does not fail the bar.
INSTANTIATE_TEST_SUITE_P(
    Bars, DraftReading,
    ::testing::Values(
        DraftCase{"none", "", std::nullopt, std::nullopt, std::nullopt, false, R"({"bg2":null})"},
        DraftCase{"notAnObject", R"("red")", std::nullopt, std::nullopt, std::nullopt, false, R"({"bg2":null})"},
        DraftCase{"plain", R"({"bg":"#1A0033","bg2":null,"fg":"#FFD700"})", 0xFF1A0033, std::nullopt, 0xFFFFD700,
                  false, R"({"bg":"#1A0033","fg":"#FFD700","bg2":null})"},
        DraftCase{"withEnd", R"({"bg":"#4a148c","bg2":"#7B1FA2","fg":"#FFFFFF"})", 0xFF4A148C, 0xFF7B1FA2,
                  0xFFFFFFFF, true, R"({"bg":"#4A148C","bg2":"#7B1FA2","fg":"#FFFFFF"})"},
        DraftCase{"unreadableColours", R"({"bg":5,"bg2":"#12345","fg":"white"})", std::nullopt, std::nullopt,
                  std::nullopt, false, R"({"bg2":null})"},
        DraftCase{"endWithoutStart", R"({"bg2":"#000001"})", std::nullopt, 0xFF000001, std::nullopt, true,
                  R"({"bg2":"#000001"})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BarColorDraftRules, AChosenForegroundStaysAndTheGradientStartsAtTheBackground)
{
    BarColorDraft d;
    d.setBackground(0xFFF9A825);
    // No foreground was set, so the background chose one: F9A825 has a luminance of 0.483, below
    // one half, which gives white.
    EXPECT_EQ(d.fg, kWhite);
    d.fg = kBlack;
    d.setBackground(0xFF0D47A1);
    // Dark blue would get white by itself, so black shows that the chosen value was not worked out
    // again.
    EXPECT_EQ(d.fg, kBlack);
    d.setGradient(true);
    // With no end colour yet, switching the gradient on copies the current background into bg2.
    EXPECT_EQ(d.bg2, 0xFF0D47A1u);
    d.bg2 = 0xFF00FF00;
    d.setGradient(false);
    EXPECT_EQ(d.bg2, 0xFF00FF00u);  // kept in the draft ...
    EXPECT_EQ(d.toJson().value("bg2"), QJsonValue(QJsonValue::Null));  // ... but not saved
    d.setGradient(true);
    // The green from before is still there, so this time the background is not copied over it.
    EXPECT_EQ(d.bg2, 0xFF00FF00u);
}

// ---- the page ----

class BarColorsEditorTest : public kv::test::MediaSettingsFixture {
protected:
    // Opens the page for room 1001 and follows it, so that its outcome lands in the fixture's
    // result. Nullopt stands for a room with no saved colours.
    BarColorsEditor* open(const std::optional<kv::core::BarColors>& current)
    {
        auto* page = new BarColorsEditor(*window, client(), "1001", current, kv::core::AppLang::en);
        page->show();
        follow(page);
        return page;
    }
    static kv::core::BarColors colors(const char* json) { return QJsonDocument::fromJson(json).object().toVariantMap(); }
    // What the preview strip shows at a fraction of its width, on its middle line's edge.
    static QColor previewAt(BarColorsEditor* page, Bar bar, double fraction)
    {
        // The fraction is applied to the width of the grabbed image and not of the widget, since
        // the two differ on a scaled display. It must stay below 1: at 1 the column would lie just
        // outside the image.
        const QImage shot = page->previewStrip(bar)->grab().toImage();
        return shot.pixelColor(int(shot.width() * fraction), 4);
    }
};

TEST_F(BarColorsEditorTest, TheFirstSwatchOnNoColoursSendsItsColourWithWhiteAndNoGradient)
{
    // The save needs this right; with no keys the server refuses it, as the last test here shows.
    enterAs("painter", {"room.bar_colors"});
    BarColorsEditor* page = open(std::nullopt);
    EXPECT_FALSE(page->gradientSwitch(Bar::top)->isChecked());
    // isHidden reads the row's own state, so it does not depend on whether the parents are on
    // screen.
    EXPECT_TRUE(page->endColors(Bar::top)->isHidden());
    QTest::mouseClick(page->swatchButton(Bar::top, false, 0), Qt::LeftButton);
    // The swatch click also chose the text colour: 1E88E5 has a luminance of about 0.24, so white
    // is checked.
    EXPECT_TRUE(page->foregroundChip(Bar::top, true)->isChecked());
    EXPECT_FALSE(page->foregroundChip(Bar::top, false)->isChecked());
    page->saveButton()->click();
    // An assertion, because the lines below read the request and the result, which exist only once
    // the page has ended.
    ASSERT_TRUE(waitEnded()) << shownMessage().toStdString();
    ASSERT_EQ(admin().requests().size(), 1);
    const QJsonObject sent = admin().requests().first().body.value("value").toObject();
    // Both bars go out in one request. The untouched bottom bar carries only its null bg2, with no
    // made-up colours.
    EXPECT_EQ(sent, QJsonDocument::fromJson(R"({"top":{"bg":"#1E88E5","fg":"#FFFFFF","bg2":null},
                                               "bottom":{"bg2":null}})")
                        .object());
    // The page ends with what the server kept and sent back.
    ASSERT_TRUE(*result);
    // The result is compared with the stored setting and not with what was sent, so it has to
    // match the server's copy.
    EXPECT_EQ(QJsonObject::fromVariantMap((*result)->toMap()), admin().settings("1001").value("barColors").toObject());
    EXPECT_EQ(snack(), "Saved ✓");
}

TEST_F(BarColorsEditorTest, AChosenForegroundIsKeptThroughLaterBackgrounds)
{
    BarColorsEditor* page = open(std::nullopt);
    // The flag of foregroundChip picks the white chip when true and the black one when false.
    QTest::mouseClick(page->foregroundChip(Bar::bottom, false), Qt::LeftButton);
    QTest::mouseClick(page->swatchButton(Bar::bottom, false, 2), Qt::LeftButton);  // dark blue: white by itself
    EXPECT_EQ(page->draft(Bar::bottom).fg, kBlack);
    EXPECT_EQ(page->draft(Bar::bottom).bg, 0xFF0D47A1u);
    EXPECT_TRUE(page->foregroundChip(Bar::bottom, false)->isChecked());
    // Nullopt, so the clicks on the bottom bar did not reach the draft of the top one.
    EXPECT_FALSE(page->foregroundChip(Bar::bottom, true)->isChecked());
    // The top bar is its own.
    EXPECT_FALSE(page->draft(Bar::top).fg);
}

TEST_F(BarColorsEditorTest, TurningTheGradientOnStartsItsEndAtTheBackgroundSoThePreviewStaysPlain)
{
    BarColorsEditor* page = open(std::nullopt);
    QTest::mouseClick(page->swatchButton(Bar::top, false, 10), Qt::LeftButton);  // #E53935
    page->gradientSwitch(Bar::top)->click();
    // The switch copied the background, so start and end are the same colour and the two preview
    // samples below must match.
    EXPECT_EQ(page->draft(Bar::top).bg2, 0xFFE53935u);
    EXPECT_FALSE(page->endColors(Bar::top)->isHidden());
    EXPECT_EQ(previewAt(page, Bar::top, 0.1), previewAt(page, Bar::top, 0.9));
    // The second argument picks the row: true is the end colour, false the background.
    QAbstractButton* end = page->swatchButton(Bar::top, true, 2);
    QTest::mouseClick(end, Qt::LeftButton);
    EXPECT_EQ(page->draft(Bar::top).bg2, 0xFF0D47A1u);
    // The strip now runs from red to dark blue, so samples near its two ends differ.
    EXPECT_NE(previewAt(page, Bar::top, 0.1), previewAt(page, Bar::top, 0.9));
    EXPECT_EQ(page->colorsJson().value("top").toObject().value("bg2"), "#0D47A1");
    page->gradientSwitch(Bar::top)->click();
    EXPECT_TRUE(page->endColors(Bar::top)->isHidden());
    // Switching off saves null even though an end colour had been chosen; the draft tests show
    // that the draft itself keeps it.
    EXPECT_EQ(page->colorsJson().value("top").toObject().value("bg2"), QJsonValue(QJsonValue::Null));
}

TEST_F(BarColorsEditorTest, AnInputBarWithAnEndColourOpensWithTheGradientOn)
{
    BarColorsEditor* page = open(colors(R"({"top":{"bg":"#4A148C","bg2":"#7B1FA2","fg":"#FFFFFF"},
                                           "bottom":{"bg":"#808080","bg2":null,"fg":"#FFD700"}})"));
    EXPECT_TRUE(page->gradientSwitch(Bar::top)->isChecked());
    EXPECT_FALSE(page->endColors(Bar::top)->isHidden());
    EXPECT_FALSE(page->gradientSwitch(Bar::bottom)->isChecked());
    EXPECT_TRUE(page->endColors(Bar::bottom)->isHidden());
    // The slider opens at the hue of the saved colour: for 4A148C that is 60 * (4 + (74 - 20) /
    // 120) = 267.
    EXPECT_EQ(page->slider(Bar::top, false)->value(), colorHue(0xFF4A148C));
    // A grey background starts its slider at red.
    EXPECT_EQ(page->slider(Bar::bottom, false)->value(), 0);
    // With no end colour there is no hue to show, so this slider starts at 0 too.
    EXPECT_EQ(page->slider(Bar::bottom, true)->value(), 0);
    // Placing the sliders must not write to the drafts. A hue alone cannot express 4A148C or a
    // grey, so a write would replace the saved colours with saturated ones just by opening the
    // page.
    EXPECT_EQ(page->colorsJson(), QJsonDocument::fromJson(R"({"top":{"bg":"#4A148C","bg2":"#7B1FA2","fg":"#FFFFFF"},
                                                            "bottom":{"bg":"#808080","bg2":null,"fg":"#FFD700"}})")
                                      .object());
}

TEST_F(BarColorsEditorTest, TheSliderSetsAFullySaturatedBackground)
{
    BarColorsEditor* page = open(std::nullopt);
    kv::admin::HueSlider* slider = page->slider(Bar::top, false);
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 360);
    slider->setFocus();
    // The slider goes from 0 to 360. Both ends are red, but the value changes, and that is what
    // fills the draft, which was still empty.
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(page->draft(Bar::top).bg, 0xFFFF0000u);  // 360 is red
    EXPECT_EQ(page->draft(Bar::top).fg, kWhite);
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, slider->height() / 2));
    // The middle of the track is half of 360. The tolerance of 3 leaves room for the step from a
    // pixel to a hue.
    EXPECT_NEAR(colorHue(*page->draft(Bar::top).bg), 180, 3);
    // The thumb stays where it was put.
    for (int v : {21, 49, 133, 301}) {
        // Turning a hue into a colour and back may be off by one, so a slider set again from the
        // draft could jump from the value just chosen. The exact comparison below rules that out.
        slider->setValue(v);
        EXPECT_EQ(slider->value(), v);
        EXPECT_EQ(page->draft(Bar::top).bg, hueColor(v));
    }
    // No swatch is that colour.
    for (int i = 0; i < 30; ++i)
        EXPECT_NE(BarColorPalette::colors[size_t(i)], *page->draft(Bar::top).bg);
}

struct ValueCase {
    const char* name;
    // The whole body the server sends back, with status 200.
    const char* answer;
    // False where the page must end with an invalid QVariant.
    bool hasValue;
};

class AnswerValue : public BarColorsEditorTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(AnswerValue, ThePageEndsWithTheServersValueOrNull)
{
    // Replaces the answer of the bar-colors route, so the page meets shapes that a normal save
    // would not give.
    admin().setRawAnswer("bar-colors", 200, GetParam().answer);
    BarColorsEditor* page = open(std::nullopt);
    QTest::mouseClick(page->swatchButton(Bar::top, false, 0), Qt::LeftButton);
    page->saveButton()->click();
    ASSERT_TRUE(waitEnded()) << shownMessage().toStdString();
    // The outer optional says that the page has ended, the inner one that it ended with an answer.
    // That answer may still be an invalid QVariant, which the next line checks.
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->isValid(), GetParam().hasValue);
    if (GetParam().hasValue) {
        // The clicked swatch is 1E88E5, so ABCDEF can only have come from the answer and not from
        // the draft.
        EXPECT_EQ((*result)->toMap().value("top").toMap().value("bg"), "#ABCDEF");
    }
}

// A missing value, null and a plain text all end as no value; only an object is passed on.
INSTANTIATE_TEST_SUITE_P(Answers, AnswerValue,
                         ::testing::Values(ValueCase{"absent", R"({"ok":true})", false},
                                           ValueCase{"null", R"({"ok":true,"value":null})", false},
                                           ValueCase{"text", R"({"ok":true,"value":"red"})", false},
                                           ValueCase{"object", R"({"ok":true,"value":{"top":{"bg":"#ABCDEF"}}})",
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BarColorsEditorTest, ARefusalLeavesBothDraftsForAnotherTry)
{
    enterAs("guest", {});
    BarColorsEditor* page = open(std::nullopt);
    QTest::mouseClick(page->swatchButton(Bar::top, false, 5), Qt::LeftButton);
    QTest::mouseClick(page->foregroundChip(Bar::bottom, false), Qt::LeftButton);
    // A copy taken before the save, to show below that the refusal changed nothing in the draft.
    const BarColorDraft top = page->draft(Bar::top);
    page->saveButton()->click();
    EXPECT_EQ(shownMessage(), "Action failed: no_permission");
    EXPECT_EQ(page->draft(Bar::top), top);
    EXPECT_EQ(page->draft(Bar::bottom).fg, kBlack);
    EXPECT_TRUE(page->saveButton()->isEnabled());
    // No result means that the page is still open, so the user can save again with the same
    // colours.
    EXPECT_FALSE(result.has_value());
    EXPECT_FALSE(admin().changedSince("1001", "barColors"));
}

}  // namespace
