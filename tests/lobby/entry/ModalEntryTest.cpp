/*
 * Tests the refusal card that opens over the room entry sheet, using real key and mouse events.
 * refusedSheet() fills in the moderator form with a wrong password and enters, after which
 * message() finds the visible card. The tests then close the card by key or by a click beside it,
 * and check that the sheet, its text, the focus and the number of requests are unchanged. A last
 * test walks through several screens in both languages and saves a picture of each.
 */
#include "EntryFixture.h"

#include "core/settings/AppSettingsNotifier.h"
#include "core/ui/MessageDialog.h"
#include "core/ui/Theme.h"
#include "lobby/RatingDialog.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace kv::test {

namespace {

using lobby::RoomEntryDialog;

class ModalEntryTest : public EntryFixture {
protected:
    // Returns the sheet with the refusal expected on top. The wait can time out without a sign, so
    // callers check message() for null themselves.
    RoomEntryDialog* refusedSheet()
    {
        router->go(QStringLiteral("/home"));
        auto* d = RoomEntryDialog::open(lobby::RoomEntryDeps::fromScope(*scope, router.get()), QStringLiteral("1001"),
                                        QStringLiteral("Test Room"));
        // The condition is never true, so this just lets the event loop run for 30 ms while the
        // sheet opens.
        waitUntil([] { return false; }, std::chrono::milliseconds(30));
        QTest::mouseClick(d->portButton(RoomEntryDialog::moderator), Qt::LeftButton);
        d->nameField()->setText(QStringLiteral("Mod Mazen"));
        d->passwordField()->setText(QStringLiteral("not it"));
        d->passwordField()->setFocus();
        QTest::keyClick(d->passwordField(), Qt::Key_Return);  // the last field of this form enters
        waitUntil([&] { return message() != nullptr; });
        return d;
    }
    // Checks visibility because a closed card may remain a child of the window until it is
    // deleted.
    core::MessageDialog* message() const
    {
        for (auto* m : stack->findChildren<core::MessageDialog*>())
            if (m->isVisible())
                return m;
        return nullptr;
    }
    void setLanguage(core::AppLang lang)
    {
        auto& n = scope->read(core::appSettingsProvider);
        // Changes a copy of the current settings, so the other settings keep their values.
        n.update(n.current().withLang(lang));
    }
};

}  // namespace

TEST_F(ModalEntryTest, ReturnUnderARefusalSendsNothingAgainAndTheFocusComesBack)
{
    // Without an active window QApplication::focusWidget() is null, and the focus checks below
    // would fail.
    QApplication::setActiveWindow(stack.get());
    RoomEntryDialog* d = refusedSheet();
    core::MessageDialog* m = message();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(entry().requests().size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), m->okButton());
    // Sent to whatever holds the focus, as a real key press would be. If that were still the
    // password field, Return would enter the form again and the request count would become two.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // closes the card only
    EXPECT_EQ(message(), nullptr);
    EXPECT_EQ(entry().requests().size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), d->passwordField());
    EXPECT_EQ(d->passwordField()->text(), QStringLiteral("not it"));
}

TEST_F(ModalEntryTest, ATapBesideTheRefusalKeepsTheSheetAndWhatWasTyped)
{
    RoomEntryDialog* d = refusedSheet();
    // The card may be deleted as it closes, so a guarded pointer lets the later check accept both
    // a deleted and a hidden one.
    QPointer<core::MessageDialog> m = message();
    ASSERT_TRUE(m);
    // Above the sheet's card, on both dims: only the card on top closes.
    const QPoint beside(10, 10);
    // The click goes to the window, not to a chosen widget, so Qt's own delivery decides what lies
    // under the point.
    QTest::mouseClick(stack->windowHandle(), Qt::LeftButton, {}, beside);
    EXPECT_FALSE(m && m->isVisible());
    EXPECT_EQ(router->topName(), "sheet:roomEntry");
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->passwordField()->text(), QStringLiteral("not it"));
    // Escape on the sheet is its "cancel".
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_Escape);
    EXPECT_NE(router->topName(), "sheet:roomEntry");
}

// The screens a reviewer looks at, in both languages and the dark theme, written into the build
// folder: KV_TEST_BIN_DIR/screenshots/screens-*.png.
TEST_F(ModalEntryTest, GrabsOfTheScreensInArabicAndEnglish)
{
    const core::Theme theme = core::Theme::forMode(core::ThemeMode::dark);
    QApplication::setPalette(theme.palette());
    qApp->setStyleSheet(theme.styleSheet());
    const QString family = core::Theme::loadFonts();
    if (!family.isEmpty())
        QApplication::setFont(QFont(family));
    stack->resize(420, 820);
    QDir().mkpath(QStringLiteral(KV_TEST_BIN_DIR "/screenshots"));
    auto shot = [&](const QString& name) {
        // Gives layout, fonts and opening pages time to settle before the picture is taken.
        QTest::qWait(80);
        const QString path = QStringLiteral(KV_TEST_BIN_DIR "/screenshots/screens-") + name + QStringLiteral(".png");
        EXPECT_TRUE(stack->grab().save(path)) << path.toStdString();
    };
    for (core::AppLang lang : {core::AppLang::ar, core::AppLang::en}) {
        setLanguage(lang);
        // Set along with the language, because the layout direction belongs to the application and
        // not to the translator.
        QApplication::setLayoutDirection(core::Translator(lang).textDirection());
        const QString tag = lang == core::AppLang::ar ? QStringLiteral("ar") : QStringLiteral("en");
        router->go(QStringLiteral("/welcome"));
        shot(QStringLiteral("welcome-") + tag);
        router->go(QStringLiteral("/home"));
        router->push(QStringLiteral("/settings"));
        shot(QStringLiteral("settings-") + tag);
        router->push(QStringLiteral("/faq"));
        shot(QStringLiteral("legal-") + tag);
        router->go(QStringLiteral("/home"));
        QPointer<lobby::RatingDialog> rating = lobby::showRatingDialog(
            stack.get(), scope->read(core::apiClientProvider), QStringLiteral("app"), lang);
        shot(QStringLiteral("rating-") + tag);
        // Closed before the next step, so that it doesn't cover the refusal in the following
        // picture.
        rating->dismiss();
        refusedSheet();
        ASSERT_NE(message(), nullptr);
        shot(QStringLiteral("entry-refusal-") + tag);
        message()->dismiss();
    }
    // Style sheet and direction belong to the application and would otherwise carry over into
    // later tests in this process.
    qApp->setStyleSheet(QString());
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

}  // namespace kv::test
