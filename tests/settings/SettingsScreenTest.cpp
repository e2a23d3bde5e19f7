/*
 * Drives the settings screen inside a real router and checks that what a user clicks ends up under
 * the right key of an ini file in a temporary directory. Clicks go through the screen to the
 * notifier and its store, and the tests read the result back with a separate QSettings on the same
 * file. The screen's own labels, check marks and preview are compared as well, so a value that is
 * stored but not shown also fails.
 */
#include "core/settings/AppSettingsNotifier.h"
#include "core/ui/HomeBottomBar.h"
#include "core/nav/HomeTabs.h"
#include "core/settings/Preferences.h"
#include "core/nav/Router.h"
#include "core/settings/SettingsStore.h"
#include "core/i18n/Translator.h"
#include "settings/FontColorSheet.h"
#include "settings/SettingsScreen.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace kv;
using core::AppLang;
using settings::SettingsScreen;

// Builds the settings stack from the file upwards and opens the screen as a routed page. The
// language is fixed to English so that the titles do not depend on the defaults.
class SettingsScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prefs = std::make_unique<core::Preferences>(dir.filePath("p.ini"));
        store = std::make_unique<core::SettingsStore>(*prefs);
        notifier = std::make_unique<core::AppSettingsNotifier>(*store, core::AppSettings::defaults().withLang(AppLang::en));
        stack.resize(420, 900);
        router = std::make_unique<core::Router>(stack);
        router->addRoute("/home", [](const core::RouteMatch&) { return new QLabel("home"); });
        // The builder captures this and reads showBar when it runs, so changing the flag affects
        // pages built afterwards and not the one already open.
        router->addRoute("/settings", [this](const core::RouteMatch&) {
            return new SettingsScreen(*notifier, *router, homeTab, showBar);
        });
        router->go("/settings");
        stack.show();
    }
    // Looks up the top page on each call, so it follows navigation. It is null once another kind
    // of page, such as the home label, is on top.
    SettingsScreen* screen() const { return qobject_cast<SettingsScreen*>(router->topPage()); }
    QVariant stored(const char* key) const { return QSettings(dir.filePath("p.ini"), QSettings::IniFormat).value(key); }

    // Members are destroyed in reverse order: the router and the stack go before the notifier and
    // home tab that the screen was given, and the directory is removed last.
    QTemporaryDir dir;
    std::unique_ptr<core::Preferences> prefs;
    std::unique_ptr<core::SettingsStore> store;
    std::unique_ptr<core::AppSettingsNotifier> notifier;
    core::HomeTab homeTab;
    QStackedWidget stack;
    std::unique_ptr<core::Router> router;
    bool showBar = true;
};

struct SwitchCase {
    const char* titleKey;
    const char* prefKey;
    // The value expected in the file, not the state of the switch. They differ for a key with
    // inverted meaning: switching room music off stores set.disableMusic as true.
    bool storedWhenTurnedOff;
};
// GoogleTest finds this through the argument's namespace and uses it to name the failing row;
// otherwise it would print the struct's raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.titleKey; }

class SettingsSwitches : public SettingsScreenTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingsSwitches, EverySwitchWritesItsKey)
{
    QCheckBox* box = screen()->switchFor(GetParam().titleKey);
    // Fatal, because a title key without a switch would make the next line use a null pointer.
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked()) << "every switch starts on with the defaults";
    box->click();
    EXPECT_EQ(stored(GetParam().prefKey).toBool(), GetParam().storedWhenTurnedOff);
    EXPECT_FALSE(box->isChecked());
}

// There is no name generator, so the rows are numbered from 0 in this order; the inverted music
// row is number 8.
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsSwitches,
    ::testing::Values(SwitchCase{"set_dark_mode", "set.darkMode", false},
                      SwitchCase{"set_snd_join_leave", "set.sndJoinLeave", false},
                      SwitchCase{"set_snd_speaker", "set.sndSpeaker", false},
                      SwitchCase{"set_snd_private", "set.sndPrivate", false},
                      SwitchCase{"set_vib_private", "set.vibPrivate", false},
                      SwitchCase{"set_snd_royal_entry", "set.sndRoyalEntry", false},
                      SwitchCase{"set_snd_rocket", "set.sndRocket", false},
                      SwitchCase{"set_entry_fx", "set.entryFx", false},
                      SwitchCase{"set_room_music", "set.disableMusic", true}));

TEST_F(SettingsScreenTest, SectionsInOrderWithTranslatedTitles)
{
    const core::Translator t(AppLang::en);
    // Comparing whole lists catches a missing, extra or misplaced section. The expected titles
    // come from the same translation keys, so rewording a translation does not break the test.
    EXPECT_EQ(screen()->sectionTitles(), (QStringList{t.tr("set_appearance"), t.tr("set_font"),
                                                      t.tr("set_private_settings"), t.tr("set_sounds_settings"),
                                                      t.tr("set_language")}));
    EXPECT_EQ(screen()->titleText(), t.tr("settings"));
}

TEST_F(SettingsScreenTest, RadiosStoreThePolicyAndTheLanguage)
{
    screen()->policyOption(core::PrivatePolicy::moderators)->click();
    EXPECT_EQ(stored("set.privatePolicy").toString(), "moderators");
    EXPECT_TRUE(screen()->policyOption(core::PrivatePolicy::moderators)->isChecked());
    // Checking the old choice too shows that the two options exclude each other.
    EXPECT_FALSE(screen()->policyOption(core::PrivatePolicy::everyone)->isChecked());

    screen()->languageOption(AppLang::ar)->click();
    EXPECT_EQ(stored("set.lang").toString(), "ar");
    // The page redraws at once in Arabic, right to left; the language names stay as written.
    QCoreApplication::processEvents();
    // sendEvent() delivers before it returns and does not take ownership, so the event can live on
    // the stack.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(screen(), &change);
    EXPECT_EQ(screen()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(screen()->titleText(), core::Translator(AppLang::ar).tr("settings"));
    EXPECT_EQ(screen()->languageOption(AppLang::fr)->text(), QStringLiteral("Français"));
    EXPECT_EQ(screen()->languageOption(AppLang::ar)->text(), QStringLiteral("العربية"));
    // The picture is for looking at; the test does not depend on whether it could be saved.
    QDir().mkpath(QStringLiteral(KV_TEST_BIN_DIR "/screenshots"));
    stack.grab().save(QStringLiteral(KV_TEST_BIN_DIR "/screenshots/settings-ar.png"));
}

TEST_F(SettingsScreenTest, FontSizeSliderStepsAndPreview)
{
    QSlider* s = screen()->fontSizeSlider();
    EXPECT_EQ(screen()->fontSizeValue()->text(), "100%");
    // 15 points is the size at 100%, so the 160% end of the slider should give 15 * 1.6 = 24
    // points.
    EXPECT_DOUBLE_EQ(screen()->fontPreview()->font().pointSizeF(), 15.0);
    s->setValue(s->minimum());
    EXPECT_EQ(screen()->fontSizeValue()->text(), "80%");
    EXPECT_DOUBLE_EQ(stored("set.fontScale").toDouble(), 0.8);
    s->setValue(s->maximum());
    EXPECT_EQ(screen()->fontSizeValue()->text(), "160%");
    // Compared with a tolerance, since the scaled size is a floating-point product that may be
    // rounded on its way through the font.
    EXPECT_NEAR(screen()->fontPreview()->font().pointSizeF(), 24.0, 0.01);
    EXPECT_DOUBLE_EQ(stored("set.fontScale").toDouble(), 1.6);
}

TEST_F(SettingsScreenTest, ColourSheetStoresUpperHexAndDefaultRemovesTheKey)
{
    auto* sheet = qobject_cast<settings::FontColorSheet*>(screen()->showFontColorPicker());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->markedSwatch(), 0) << "no colour marks the default swatch";
    sheet->swatch(4)->click();  // the fourth fixed colour, FFD32F2F
    // The alpha byte is dropped on the way to the file: FFD32F2F becomes #D32F2F.
    EXPECT_EQ(stored("set.fontColor").toString(), "#D32F2F");
    EXPECT_EQ(router->depth(), 1) << "the sheet closes after storing";
    EXPECT_TRUE(screen()->fontColorTile()->property("filled").toBool());

    // The first sheet has closed, so a new one is opened; its mark must come from the stored
    // colour.
    sheet = qobject_cast<settings::FontColorSheet*>(screen()->showFontColorPicker());
    EXPECT_EQ(sheet->markedSwatch(), 4);
    sheet->swatch(0)->click();
    // Asks for the key itself, because a missing key and an empty stored string look the same
    // through stored().toString().
    EXPECT_FALSE(QSettings(dir.filePath("p.ini"), QSettings::IniFormat).contains("set.fontColor"));
    EXPECT_FALSE(screen()->fontColorTile()->property("filled").toBool());
}

TEST_F(SettingsScreenTest, LowerCaseColourFillsTheTileButMarksNoSwatch)
{
    // Goes around the sheet, whose swatches store upper-case hex, to bring in a lower-case value.
    notifier->update(notifier->current().withFontColor(QStringLiteral("#d32f2f")));
    EXPECT_TRUE(screen()->fontColorTile()->property("filled").toBool());
    auto* sheet = qobject_cast<settings::FontColorSheet*>(screen()->showFontColorPicker());
    // -1 means no swatch at all, which differs from 0, the default swatch for having no colour.
    // The hex text has to match in case to be marked.
    EXPECT_EQ(sheet->markedSwatch(), -1);
}

TEST_F(SettingsScreenTest, BottomBarLeadsBackHome)
{
    ASSERT_NE(screen()->bottomBar(), nullptr);
    EXPECT_EQ(screen()->bottomBar()->selected(), 3);
    auto* bar = screen()->bottomBar();
    // A real click in the middle of the tab also tests the bar's hit area; it relies on the size
    // given to the stack in SetUp().
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(router->topName(), "/home");
    // The chosen tab travels through the shared HomeTab object, as the route itself is just /home.
    EXPECT_EQ(homeTab.index(), 1);
}

TEST_F(SettingsScreenTest, FromARoomThereIsNoBar)
{
    showBar = false;
    // Going to the route again runs its builder, which now sees the cleared flag.
    router->go("/settings");
    EXPECT_EQ(screen()->bottomBar(), nullptr);
}

}  // namespace
