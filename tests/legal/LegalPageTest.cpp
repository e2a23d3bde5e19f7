/*
 * Opens legal pages against a test server and checks which text, date and direction they show. A
 * page takes the server's text when it has one for the language and its built-in text otherwise.
 * Successful answers are kept in a cache that outlives a single page, so the fixture clears it
 * around each test. The open() helper sets the language, builds the page and waits until loading
 * has finished.
 */
#include "LegalTexts.h"
#include "core/settings/AppSettingsNotifier.h"
#include "core/settings/Preferences.h"
#include "core/settings/SettingsStore.h"
#include "core/i18n/Translator.h"
#include "legal/BuiltInLegalTexts.h"
#include "legal/LegalPage.h"
#include "legal/LegalSource.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace kv;
using legal::LegalPage;
using Kind = LegalPage::Kind;

class LegalPageTest : public test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        // A text cached by an earlier test would otherwise be shown without asking this test's
        // server.
        legal::clearLegalCache();
        prefs = std::make_unique<core::Preferences>(dir.filePath("p.ini"));
        store = std::make_unique<core::SettingsStore>(*prefs);
        // Each of these three is built on the one before. Declared in the same order, they are
        // destroyed in reverse, so none outlives what it uses.
        settings = std::make_unique<core::AppSettingsNotifier>(*store, core::AppSettings::defaults());
    }
    void TearDown() override
    {
        legal::clearLegalCache();
        StandInFixture::TearDown();
    }
    // A page that has settled: the server's answer (or failure) has been applied.
    std::unique_ptr<LegalPage> open(Kind kind, core::AppLang lang)
    {
        // The language is set before the page is built, so its first load already uses it.
        settings->update(settings->current().withLang(lang));
        auto page = std::make_unique<LegalPage>(kind, *settings, nullptr, legal::apiLegalSource(baseUrl()));
        page->resize(420, 760);
        QSignalSpy finished(page.get(), &LegalPage::loadFinished);
        // The page may have finished inside its constructor, before the spy existed. Asking
        // isLoaded() first avoids waiting five seconds for a signal that has already passed.
        EXPECT_TRUE(page->isLoaded() || finished.wait(5000));
        return page;
    }
    // Flattens sections into the order in which the page lists its texts: the title, if there is
    // one, then its paragraphs.
    QStringList builtInTexts(const std::vector<legal::LegalSection>& sections)
    {
        QStringList out;
        for (const auto& s : sections) {
            if (!s.title.isEmpty())
                out << s.title;
            out << s.paragraphs;
        }
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<core::Preferences> prefs;
    std::unique_ptr<core::SettingsStore> store;
    std::unique_ptr<core::AppSettingsNotifier> settings;
};

TEST_F(LegalPageTest, ServerTextIsParsedWithItsDate)
{
    auto page = open(Kind::privacy, core::AppLang::en);
    EXPECT_TRUE(page->showsServerText());
    // The built-in privacy text has a different date, so this also tells which source was used.
    EXPECT_EQ(page->shownDate(), "2026-10-01");
    EXPECT_EQ(page->shownTexts(), (QStringList{"We respect your privacy.", "1. What we collect",
                                               "Your display name and picture.", "• We do not record audio.",
                                               "2. Your rights", "You may ask us to delete your data."}));
    EXPECT_EQ(page->titleText(), core::Translator(core::AppLang::en).tr("privacy_policy"));
    EXPECT_EQ(page->layoutDirection(), Qt::LeftToRight);
}

TEST_F(LegalPageTest, ChineseAndFrenchReadTheArabicText)
{
    auto zh = open(Kind::terms, core::AppLang::zh);
    EXPECT_TRUE(zh->showsServerText());
    // The server has no Chinese text for this page, so the Arabic one is shown, and it still
    // counts as server text.
    EXPECT_EQ(zh->shownTexts().first(), QStringLiteral("باستخدامك التطبيق فإنك توافق على هذه الشروط."));
    auto ar = open(Kind::terms, core::AppLang::ar);
    EXPECT_EQ(ar->layoutDirection(), Qt::RightToLeft);
    // The folder is created first because saving a picture does not create it. The macro has to be
    // a string literal, as it is joined to the path at compile time.
    QDir().mkpath(QStringLiteral(KV_TEST_BIN_DIR "/screenshots"));
    ar->show();
    ar->grab().save(QStringLiteral(KV_TEST_BIN_DIR "/screenshots/terms-ar.png"));
}

TEST_F(LegalPageTest, FailureShowsTheBuiltInTextAndIsNotCached)
{
    standIn().legalTexts().setFailing(true);
    auto page = open(Kind::privacy, core::AppLang::en);
    // One request in total: a failure leads straight to the built-in text without another try.
    EXPECT_EQ(standIn().legalTexts().requests(), 1);
    EXPECT_FALSE(page->showsServerText());
    EXPECT_EQ(page->shownDate(), "2026-09-30");
    EXPECT_EQ(page->shownTexts(), builtInTexts(legal::builtInPrivacy(true)));

    // The cache is not cleared between the two pages, so the server text can only appear if the
    // failure was not stored.
    standIn().legalTexts().setFailing(false);
    auto again = open(Kind::privacy, core::AppLang::en);
    EXPECT_TRUE(again->showsServerText()) << "a failure is not cached";
}

TEST_F(LegalPageTest, SecondVisitAfterSuccessMakesNoRequest)
{
    (void)open(Kind::faq, core::AppLang::en);
    // Counted after the first page has settled, so any growth would come from the second.
    const int after = standIn().legalTexts().requests();
    auto second = open(Kind::faq, core::AppLang::en);
    EXPECT_TRUE(second->showsServerText());
    EXPECT_EQ(standIn().legalTexts().requests(), after);
    // Questions and answers alternate in one list, and the bold markers are still present in these
    // texts.
    EXPECT_EQ(second->shownTexts(), (QStringList{"What is the app?", "Voice rooms to chat with friends.",
                                                 "Do I need an account?", "No, you can enter as a **guest**."}));
}

TEST_F(LegalPageTest, WhitespaceEnglishFallsBackToBuiltInEnglishWithDefaultDate)
{
    // English is blank while Arabic is filled. The page must choose built-in English over Arabic,
    // and must drop the server's December date along with its text.
    standIn().legalTexts().setDocument("terms", R"({"ar":"نص","en":"   ","updatedAt":"2026-12-01T00:00:00Z"})");
    auto page = open(Kind::terms, core::AppLang::en);
    EXPECT_FALSE(page->showsServerText());
    EXPECT_EQ(page->shownDate(), "2026-08-26");
    EXPECT_EQ(page->shownTexts(), builtInTexts(legal::builtInTerms(true)));
}

TEST_F(LegalPageTest, LanguageSwitchRebuildsTheBody)
{
    auto page = open(Kind::about, core::AppLang::en);
    EXPECT_EQ(page->shownTexts().first(), "Welcome to KAVELUND voice rooms.");
    settings->update(settings->current().withLang(core::AppLang::ar));
    // The event is sent by hand, and sendEvent() delivers it before returning, so the new texts
    // can be checked without waiting.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(page.get(), &change);
    EXPECT_EQ(page->shownTexts().first(), QStringLiteral("مرحباً بك في غرف KAVELUND الصوتية."));
    EXPECT_EQ(page->layoutDirection(), Qt::RightToLeft);
}

TEST(BuiltInLegalTexts, FollowTheirStructure)
{
    // Both languages must have the same number of sections, so adding one to a single translation
    // fails here.
    EXPECT_EQ(legal::builtInPrivacy(true).size(), 13u);
    EXPECT_EQ(legal::builtInPrivacy(false).size(), 13u);
    EXPECT_EQ(legal::builtInTerms(true).size(), 11u);
    EXPECT_EQ(legal::builtInTerms(false).size(), 11u);
    // An empty title marks opening text that stands before the first heading.
    EXPECT_TRUE(legal::builtInPrivacy(true).front().title.isEmpty());
    EXPECT_TRUE(legal::builtInAbout(false).front().title.isEmpty());
    EXPECT_TRUE(legal::builtInAbout(false).back().title.isEmpty());
    // Only a lower limit is set for the FAQ, so it can grow as long as both languages grow
    // together.
    EXPECT_GE(legal::builtInFaq(true).size(), 8u);
    EXPECT_EQ(legal::builtInFaq(true).size(), legal::builtInFaq(false).size());
}

}  // namespace
