/*
 * Opens message dialogs from a page inside a shown window and checks their look, their text and
 * the ways they close. showMessageDialog returns the dialog, which can then go away through its
 * buttons, a tap beside the card or its own delay. Since deletion comes some time after hiding,
 * the tests hold the dialog in a QPointer and wait on closed(), which accepts either state.
 */
#include "support/TestWait.h"
#include "core/ui/MessageDialog.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using kv::core::AppLang;
using kv::core::MessageDialog;
using kv::core::showMessageDialog;
using namespace std::chrono_literals;

// Closed: hidden at once, deleted later.
bool closed(const QPointer<MessageDialog>& d) { return d.isNull() || !d->isVisible(); }

// The page is a child of the window, which deletes it. Dialogs are opened from the page, as a real
// screen would do it.
class MessageDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window.resize(400, 600);
        m_page = new QWidget(&m_window);
        m_window.show();
    }
    QWidget m_window;
    QWidget* m_page = nullptr;
};

TEST_F(MessageDialogTest, DefaultsShowTheErrorLookWithOnlyOkAndAFourSecondDelay)
{
    QPointer<MessageDialog> d = showMessageDialog(m_page, QStringLiteral("room_full"), AppLang::en);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->isErrorLook());
    EXPECT_NE(d->findChild<QWidget*>(QStringLiteral("errorIcon")), nullptr);
    EXPECT_EQ(d->okButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(d->actionButton(), nullptr);
    EXPECT_EQ(d->autoCloseMs(), 4000);
    // The dialog covers the whole window, not just the page it was opened from.
    EXPECT_EQ(d->geometry(), m_window.rect());
}

TEST_F(MessageDialogTest, ServerTextIsShownAsPlainText)
{
    const QString raw = QStringLiteral("<b>bold</b> <img src=x> & <a href='http://x'>link</a>");
    // The empty callback leaves out the action, and false selects the info look instead of the
    // error look.
    QPointer<MessageDialog> d = showMessageDialog(m_page, raw, AppLang::ar, {}, false);
    auto* label = d->findChild<QLabel*>(QStringLiteral("messageText"));
    ASSERT_NE(label, nullptr);
    // This is the check that counts: text() returns the raw string in any format, and QLabel's
    // default, Qt::AutoText, would render this one as rich text.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), raw);
    EXPECT_NE(d->findChild<QWidget*>(QStringLiteral("infoIcon")), nullptr);
    EXPECT_EQ(d->okButton()->text(), QStringLiteral("حسناً"));
}

TEST_F(MessageDialogTest, ClosesItselfAfterItsDelay)
{
    QPointer<MessageDialog> d = showMessageDialog(m_page, QStringLiteral("x"), AppLang::en, {}, true, std::nullopt, 1);
    ASSERT_TRUE(d);
    EXPECT_TRUE(kv::test::waitUntil([&] { return closed(d); }, 5s));
}

TEST_F(MessageDialogTest, AnEarlierDelayDoesNotCloseALaterDialog)
{
    // Delays are given in seconds: the second dialog's 10 has to outlast the 1800 ms wait below.
    // The first is closed by hand before its delay of 1 runs out, so a timer not bound to its own
    // dialog would hit the second one.
    QPointer<MessageDialog> first =
        showMessageDialog(m_page, QStringLiteral("first"), AppLang::en, {}, true, std::nullopt, 1);
    QTest::mouseClick(first->okButton(), Qt::LeftButton);
    ASSERT_TRUE(kv::test::waitUntil([&] { return closed(first); }));
    QPointer<MessageDialog> second =
        showMessageDialog(m_page, QStringLiteral("second"), AppLang::en, {}, true, std::nullopt, 10);
    // Well past the first dialog's delay, the second one is still open.
    EXPECT_FALSE(kv::test::waitUntil([&] { return closed(second); }, 1800ms));
    EXPECT_TRUE(second && second->isVisible());
}

TEST_F(MessageDialogTest, TheActionClosesTheDialogThenRuns)
{
    bool ran = false;
    QPointer<MessageDialog> d = showMessageDialog(
        m_page, QStringLiteral("update?"), AppLang::en, [&] { ran = true; }, false, QStringLiteral("Update"));
    ASSERT_NE(d->actionButton(), nullptr);
    EXPECT_EQ(d->actionButton()->text(), QStringLiteral("Update"));
    QTest::mouseClick(d->actionButton(), Qt::LeftButton);
    // Checked without waiting, so the callback must run during the click itself; only the closing
    // may take longer.
    EXPECT_TRUE(ran);
    EXPECT_TRUE(kv::test::waitUntil([&] { return closed(d); }));
}

TEST_F(MessageDialogTest, AnActionLabelWithoutACallbackShowsOnlyOk)
{
    QPointer<MessageDialog> d =
        showMessageDialog(m_page, QStringLiteral("x"), AppLang::en, {}, true, QStringLiteral("Update"));
    // The extra button needs both a label and a callback, as a label alone would give a button
    // that does nothing.
    EXPECT_EQ(d->actionButton(), nullptr);
    EXPECT_EQ(d->findChildren<QPushButton*>().size(), 1);
}

TEST_F(MessageDialogTest, ATapOutsideTheCardDismisses)
{
    QPointer<MessageDialog> d = showMessageDialog(m_page, QStringLiteral("x"), AppLang::en);
    // (5, 5) is inside the dialog, which fills the 400 x 600 window, but in the corner beside the
    // card.
    QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(kv::test::waitUntil([&] { return closed(d); }));
}

TEST_F(MessageDialogTest, ArabicScreenshot)
{
    m_window.setLayoutDirection(Qt::RightToLeft);
    // The empty lambda still counts as a callback, so the action button appears in the picture;
    // passing {} would leave it out.
    QPointer<MessageDialog> d = showMessageDialog(m_page, QStringLiteral("الغرفة ممتلئة حالياً، حاول لاحقاً"),
                                                  AppLang::ar, [] {}, true, QStringLiteral("إعادة المحاولة"));
    // Grabbing the window also renders its children, so the picture shows the dialog over the
    // page.
    const QImage shot = m_window.grab().toImage();
    EXPECT_TRUE(shot.save(QDir(QStringLiteral(KV_TEST_BIN_DIR)).filePath(QStringLiteral("message-dialog-ar.png"))));
    EXPECT_EQ(d->layoutDirection(), Qt::RightToLeft);
}

TEST(MessageDialogNoContext, OpensNothing)
{
    // With no widget there is no window to cover, so the result is null and callers must be ready
    // for that.
    EXPECT_EQ(showMessageDialog(nullptr, QStringLiteral("x"), AppLang::en), nullptr);
}

}  // namespace
