#include "core/ui/MessageDialog.h"
#include "core/ui/ModalOverlay.h"
#include "core/ui/OverlaySheet.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using kv::core::AppLang;
using kv::core::MessageDialog;
using kv::core::ModalOverlay;
using kv::core::OverlaySheet;
using kv::core::showMessageDialog;

// A page control that acts on a release alone, as the home tiles and the tab bar do: it counts
// every press and release it gets.
class CountingTile final : public QWidget {
public:
    using QWidget::QWidget;
    int presses = 0;
    int releases = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

// A page with a form (a field that submits on Return) and a tile covering the whole page.
class ModalOverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(400, 600);
        auto* column = new QVBoxLayout(&window);
        field = new QLineEdit(&window);
        column->addWidget(field);
        tile = new CountingTile(&window);
        column->addWidget(tile, 1);
        QObject::connect(field, &QLineEdit::returnPressed, [this] { ++submits; });
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), field);
    }
    // A point of the tile that the given widget covers.
    QPoint onTile(QWidget* over) const { return over->mapTo(&window, over->rect().center()); }

    QWidget window;
    QLineEdit* field = nullptr;
    CountingTile* tile = nullptr;
    int submits = 0;
};

TEST_F(ModalOverlayTest, ClicksOnTheCardOrTheDimNeverReachTheWidgetBelow)
{
    // Sent to the window, as a real click is: Qt picks the widget under the pointer.
    QWindow* w = window.windowHandle();
    QPointer<MessageDialog> d = showMessageDialog(field, QStringLiteral("refused"), AppLang::en);
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->geometry().contains(onTile(tile)));
    const QPoint ok = d->okButton()->mapTo(&window, d->okButton()->rect().center());
    ASSERT_TRUE(tile->geometry().contains(ok));
    QTest::mouseClick(w, Qt::LeftButton, {}, ok);
    EXPECT_FALSE(d && d->isVisible());
    EXPECT_EQ(tile->presses + tile->releases, 0);

    // A tap on the dim closes the card on its release: nothing is left to land below.
    d = showMessageDialog(field, QStringLiteral("refused"), AppLang::en);
    const QPoint dim = tile->geometry().bottomLeft() + QPoint(5, -5);  // on the tile, beside the card
    QTest::mousePress(w, Qt::LeftButton, {}, dim);
    EXPECT_TRUE(d->isVisible());
    QTest::mouseRelease(w, Qt::LeftButton, {}, dim);
    EXPECT_FALSE(d && d->isVisible());
    EXPECT_EQ(tile->presses + tile->releases, 0);
    QTest::mouseClick(w, Qt::LeftButton, {}, dim);  // with the card gone the tile is reachable again
    EXPECT_EQ(tile->releases, 1);
}

TEST_F(ModalOverlayTest, APressThatStartsOnTheCardAndEndsOnTheDimClosesNothing)
{
    QPointer<MessageDialog> d = showMessageDialog(field, QStringLiteral("refused"), AppLang::en);
    QWindow* w = window.windowHandle();
    QTest::mousePress(w, Qt::LeftButton, {}, d->card()->mapTo(&window, QPoint(2, 2)));
    QTest::mouseRelease(w, Qt::LeftButton, {}, tile->geometry().bottomLeft() + QPoint(5, -5));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(tile->presses + tile->releases, 0);
}

TEST_F(ModalOverlayTest, TheCardTakesTheFocusAndReturnPressesOnlyItsDefault)
{
    bool acted = false;
    QPointer<MessageDialog> d =
        showMessageDialog(field, QStringLiteral("refused"), AppLang::en, [&] { acted = true; }, true, QStringLiteral("Do"));
    EXPECT_EQ(QApplication::focusWidget(), d->okButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(submits, 0);  // the form below is not sent again
    EXPECT_FALSE(acted);    // "ok" is the default, not the extra action
    EXPECT_FALSE(d && d->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), field);  // back where it came from
}

TEST_F(ModalOverlayTest, EscapeClosesAsCancelAndTheFocusReturnsToTheField)
{
    field->setText(QStringLiteral("typed"));
    QPointer<MessageDialog> d = showMessageDialog(field, QStringLiteral("refused"), AppLang::ar);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(d && d->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(field->text(), QStringLiteral("typed"));
}

TEST_F(ModalOverlayTest, ShowingTheSameCardTwiceKeepsOne)
{
    MessageDialog* first = showMessageDialog(field, QStringLiteral("refused"), AppLang::en);
    MessageDialog* second = showMessageDialog(field, QStringLiteral("refused"), AppLang::en);
    EXPECT_EQ(first, second);
    int shown = 0;
    for (auto* d : window.findChildren<MessageDialog*>())
        shown += d->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    // Another message is another card.
    EXPECT_NE(showMessageDialog(field, QStringLiteral("other"), AppLang::en), first);

    auto* content = new QLabel(QStringLiteral("a sheet"));
    content->setObjectName(QStringLiteral("someSheet"));
    QPointer<OverlaySheet> sheet = OverlaySheet::showOver(field, content, OverlaySheet::Placement::center);
    ASSERT_TRUE(sheet);
    auto* again = new QLabel(QStringLiteral("a sheet"));
    again->setObjectName(QStringLiteral("someSheet"));
    QPointer<QLabel> copy(again);
    EXPECT_EQ(OverlaySheet::showOver(field, again, OverlaySheet::Placement::center), nullptr);
    EXPECT_TRUE(copy.isNull());
}

TEST_F(ModalOverlayTest, ASheetTakesKeysFromThePageAndEscapeUsesItsCancelButton)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("formSheet"));
    auto* row = new QHBoxLayout(content);
    auto* input = new QLineEdit(content);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), content);
    auto* go = new QPushButton(QStringLiteral("Go"), content);
    go->setDefault(true);
    ModalOverlay::markCancel(cancel);
    row->addWidget(input);
    row->addWidget(cancel);
    row->addWidget(go);
    QSignalSpy cancelled(cancel, &QPushButton::clicked);
    QSignalSpy went(go, &QPushButton::clicked);
    QPointer<OverlaySheet> sheet = OverlaySheet::showOver(field, content, OverlaySheet::Placement::bottom);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(QApplication::focusWidget(), input);

    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(went.count(), 1);
    EXPECT_EQ(submits, 0);

    // Tab stays inside the sheet; code that moves the focus below is turned back.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(sheet->isAncestorOf(QApplication::focusWidget()));
    }
    field->setFocus();
    EXPECT_TRUE(sheet->isAncestorOf(QApplication::focusWidget()));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(cancelled.count(), 1);
    cancel->setEnabled(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(cancelled.count(), 1);  // a disabled cancel is not pressed
}

TEST_F(ModalOverlayTest, EscapeOnASheetWithoutCancelIsATapBeside)
{
    auto* content = new QLabel(QStringLiteral("notice"));
    QPointer<OverlaySheet> sheet = OverlaySheet::showOver(field, content, OverlaySheet::Placement::center);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(sheet && sheet->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(ModalOverlayTest, TwoCardsGiveTheFocusBackInTurn)
{
    QPointer<MessageDialog> first = showMessageDialog(field, QStringLiteral("one"), AppLang::en);
    QPointer<MessageDialog> second = showMessageDialog(field, QStringLiteral("two"), AppLang::en);
    EXPECT_EQ(QApplication::focusWidget(), second->okButton());
    second->okButton()->click();
    EXPECT_EQ(QApplication::focusWidget(), first->okButton());
    first->okButton()->click();
    EXPECT_EQ(QApplication::focusWidget(), field);
}

// The message card's height follows its text in both reading directions; a long text scrolls.
class MessageCardHeight : public ModalOverlayTest, public ::testing::WithParamInterface<AppLang> {};

TEST_P(MessageCardHeight, WrapsWithoutCuttingAndScrollsWhenLong)
{
    QString words;
    for (int i = 0; i < 18; ++i)
        words += QStringLiteral("reason%1 ").arg(i);
    MessageDialog* d = showMessageDialog(field, words.trimmed(), GetParam());
    QLabel* label = d->textLabel();
    EXPECT_GT(label->height(), 3 * label->fontMetrics().lineSpacing());  // more than three lines
    EXPECT_EQ(label->height(), label->heightForWidth(label->width()));
    EXPECT_GE(d->textArea()->height(), label->height());  // every line shows
    EXPECT_FALSE(d->textArea()->verticalScrollBar()->isVisible());

    QString longText;
    for (int i = 0; i < 400; ++i)
        longText += QStringLiteral("word%1 ").arg(i);
    MessageDialog* tall = showMessageDialog(field, longText, GetParam());
    EXPECT_TRUE(tall->textArea()->verticalScrollBar()->isVisible());
    EXPECT_LT(tall->textArea()->height(), tall->textLabel()->height());
    const QRect card = tall->okButton()->parentWidget()->geometry();
    EXPECT_TRUE(tall->rect().contains(card));  // the card and its "ok" stay on the window
}

INSTANTIATE_TEST_SUITE_P(BothDirections, MessageCardHeight, ::testing::Values(AppLang::ar, AppLang::en),
                         [](const auto& info) { return info.param == AppLang::ar ? "Arabic" : "English"; });

}  // namespace
