#include "room/screen/RoomChatList.h"

#include "chat/ChatBubble.h"
#include "chat/ChatRowView.h"
#include "chat/NewMessagePill.h"
#include "chat/PublicChatModel.h"
#include "chat/SystemLinePill.h"
#include "chat/WelcomeCard.h"
#include "core/i18n/Translator.h"
#include "room/screen/ChatSendOnEnter.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

using namespace kv;

core::ChatMessage line(const QString& name, const QString& text)
{
    core::ChatMessage m;
    m.senderId = QStringLiteral("u-") + name;
    m.senderName = name;
    m.text = text;
    m.ts = 1'700'000'000'000;
    return m;
}

const QChar kSep(0x241F);

// ---------------------------------------------------------------- system lines

struct SysCase {
    const char* kind;
    QString text;
    QString shown;  // with the keys' English texts
    QColor colour;
};

QString en(const char* key) { return core::Translator(core::AppLang::en).tr(key); }

class SystemLineTable : public ::testing::TestWithParam<SysCase> {};

TEST_P(SystemLineTable, ReadsActorKeyAndTargetInTheKindsColour)
{
    const SysCase& c = GetParam();
    room::RoomChatList list;
    list.setTranslator(core::Translator(core::AppLang::en));
    const auto row = list.buildSystemLine(core::ChatMessage::systemLine(QString::fromLatin1(c.kind), c.text, 1));
    const auto* pill = dynamic_cast<const chat::SystemLinePill*>(row.get());
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->text(), c.shown);
    EXPECT_EQ(pill->colour(), c.colour);
    EXPECT_FALSE(pill->canReply());
    EXPECT_EQ(pill->hitAt(QPointF(5, 5)), chat::ChatRow::Hit::none);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SystemLineTable,
    ::testing::Values(
        SysCase{"ban", QStringLiteral("Ali") + kSep + QStringLiteral("Omar"),
                QStringLiteral("Ali ") + en("sys_banned_by") + QStringLiteral(" Omar"), QColor(0xD3, 0x2F, 0x2F)},
        SysCase{"kick", QStringLiteral("Ali") + kSep + QStringLiteral("Omar"),
                QStringLiteral("Ali ") + en("sys_kicked_by") + QStringLiteral(" Omar"), QColor(0xF5, 0x7C, 0x00)},
        SysCase{"mic_give", QStringLiteral("Ali") + kSep + QStringLiteral("Omar"),
                QStringLiteral("Ali ") + en("sys_mic_give") + QStringLiteral(" Omar"), QColor(0x1E, 0x88, 0xE5)},
        SysCase{"mic_kick", QStringLiteral("Ali") + kSep + QStringLiteral("Omar"),
                QStringLiteral("Ali ") + en("sys_mic_kick") + QStringLiteral(" Omar"), QColor(0x1E, 0x88, 0xE5)},
        SysCase{"mic_take", QStringLiteral("Ali") + kSep, QStringLiteral("Ali ") + en("sys_mic_take"),
                QColor(0x1E, 0x88, 0xE5)},
        SysCase{"mic_renew", QStringLiteral("Ali") + kSep + QStringLiteral("Omar"),
                QStringLiteral("Ali ") + en("sys_mic_renew") + QStringLiteral(" Omar"), QColor(0x1E, 0x88, 0xE5)},
        // An empty target: no trailing space.
        SysCase{"mic_open", QStringLiteral("Ali") + kSep, QStringLiteral("Ali ") + en("sys_mic_open"),
                QColor(0x1E, 0x88, 0xE5)},
        SysCase{"mic_open", QStringLiteral("Ali"), QStringLiteral("Ali ") + en("sys_mic_open"), QColor(0x1E, 0x88, 0xE5)},
        SysCase{"clear", QStringLiteral("Ali"), QStringLiteral("Ali ") + en("sys_cleared"),
                QColor::fromRgba(0x59FFCA28)},
        SysCase{"join", QStringLiteral("Mona"), QStringLiteral("Mona ") + en("sys_joined"), QColor::fromRgba(0x5981C784)},
        SysCase{"leave", QStringLiteral("Mona"), QStringLiteral("Mona ") + en("sys_left"), QColor::fromRgba(0x59E57373)},
        // Unknown kinds read as a leave.
        SysCase{"dance", QStringLiteral("Mona"), QStringLiteral("Mona ") + en("sys_left"), QColor::fromRgba(0x59E57373)}));

TEST(SystemLineTest, AmberAtThirtyFivePercentIsTheTablesColour)
{
    EXPECT_NEAR(QColor::fromRgba(0x59FFCA28).alphaF(), 0.35, 0.003);
}

struct WelcomeCase {
    std::optional<QString> bg, fg;
    QColor cardBg, cardFg;
};
class WelcomeTable : public ::testing::TestWithParam<WelcomeCase> {};

TEST_P(WelcomeTable, TakesTheSessionsColoursOrAmberAndWhite)
{
    const WelcomeCase& c = GetParam();
    room::RoomChatList list;
    room::RoomChatList::Looks looks;
    looks.welcomeBg = c.bg;
    looks.welcomeFg = c.fg;
    list.setLooks(looks);
    const auto row = list.buildTile(core::ChatMessage::systemLine(QStringLiteral("welcome"), QStringLiteral("<b>hi</b> Gigi"), 1));
    const auto* card = dynamic_cast<const chat::WelcomeCard*>(row.get());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->shownText(), QStringLiteral("<b>hi</b> Gigi"));
    EXPECT_EQ(card->background(), c.cardBg);
    EXPECT_EQ(card->foreground(), c.cardFg);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, WelcomeTable,
    ::testing::Values(WelcomeCase{QStringLiteral("#112233"), QStringLiteral("#445566"), QColor(0x11, 0x22, 0x33),
                                  QColor(0x44, 0x55, 0x66)},
                      WelcomeCase{std::nullopt, std::nullopt, QColor(0xFF, 0xB3, 0x00), QColor(Qt::white)},
                      WelcomeCase{QStringLiteral("amber"), QStringLiteral("#12345"), QColor(0xFF, 0xB3, 0x00),
                                  QColor(Qt::white)}));

// ---------------------------------------------------------------- the column

TEST(RoomChatListTest, FollowsTheListAndShowsDotsWhenEmpty)
{
    chat::PublicChatLog log;
    room::RoomChatList list;
    list.setTranslator(core::Translator(core::AppLang::en));
    list.resize(420, 500);
    list.show();
    list.setNewMessageCount(4);
    QApplication::processEvents();
    // Empty: only "…", and no pill whatever the counter says.
    EXPECT_TRUE(list.emptyLabel()->isVisible());
    EXPECT_EQ(list.emptyLabel()->text(), QStringLiteral("…"));
    EXPECT_FALSE(list.pill()->isVisible());

    log.append(line(QStringLiteral("سارة"), QStringLiteral("<b>hi</b>")));
    log.append(core::ChatMessage::systemLine(QStringLiteral("join"), QStringLiteral("Mona"), 1));
    list.follow(log);
    QApplication::processEvents();
    EXPECT_FALSE(list.emptyLabel()->isVisible());
    EXPECT_TRUE(list.pill()->isVisible());
    EXPECT_EQ(list.pill()->text(), QStringLiteral("4 ") + en("new_messages"));
    EXPECT_EQ(list.lines(), (QStringList{QStringLiteral("سارة: <b>hi</b>"), QStringLiteral("Mona ") + en("sys_joined")}));
    // Bottom right, 12 px in.
    EXPECT_EQ(list.pill()->geometry().right(), list.width() - 12 - 1);
    EXPECT_EQ(list.pill()->geometry().bottom(), list.height() - 12 - 1);

    for (int i = 0; i < 250; ++i)
        log.append(line(QStringLiteral("A"), QString::number(i)));
    list.follow(log);
    list.jumpToEnd();
    QApplication::processEvents();
    ASSERT_EQ(list.lines().size(), 200);
    EXPECT_EQ(list.lines().first(), "A: 50");
    EXPECT_EQ(list.lines().last(), "A: 249");
    EXPECT_TRUE(list.isNearEnd());
    // One more at the cap: one row in, one out, no reset.
    const int resets = list.chatModel().resets();
    log.append(line(QStringLiteral("A"), QStringLiteral("250")));
    list.follow(log);
    EXPECT_EQ(list.chatModel().resets(), resets);
    EXPECT_EQ(list.lines().last(), "A: 250");
    log.clear();
    list.follow(log);
    EXPECT_TRUE(list.lines().isEmpty());
    EXPECT_TRUE(list.emptyLabel()->isVisible());
}

TEST(RoomChatListTest, ABubbleTakesTheCataloguesAndMentionsMe)
{
    room::RoomChatList list;
    room::RoomChatList::Looks looks;
    looks.roleColors = room::RoleColors({{QStringLiteral("gold"), QColor(0xAA, 0x88, 0x00)}}, {});
    looks.me = QStringLiteral("me-1");
    list.setLooks(looks);
    core::ChatMessage m = line(QStringLiteral("Ali"), QStringLiteral("hi @me"));
    m.senderColorKey = QStringLiteral("gold");
    m.mentionUid = QStringLiteral("me-1");
    m.senderIsRoyal = true;
    m.senderFrame = QStringLiteral("unknown-frame");
    const auto row = list.buildTile(m);
    const auto* bubble = dynamic_cast<const chat::ChatBubble*>(row.get());
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->inputs().roleColor, std::optional<QColor>(QColor(0xAA, 0x88, 0x00)));
    EXPECT_TRUE(bubble->inputs().mentionsMe);
    EXPECT_TRUE(bubble->canReply());
    // An unknown frame key: no frame; no card design: "royal-noir".
    EXPECT_FALSE(bubble->inputs().frame.has_value());
    ASSERT_TRUE(bubble->inputs().royalCardStyle.has_value());
    EXPECT_EQ(bubble->inputs().royalCardStyle->key, QStringLiteral("royal-noir"));
    EXPECT_EQ(bubble->look(), chat::ChatBubble::Look::royalCard);
}

TEST(RoomChatListTest, TheThreeLooksInArabic)
{
    QWidget stage;
    stage.setLayoutDirection(Qt::RightToLeft);
    stage.resize(460, 520);
    stage.setStyleSheet(QStringLiteral("background: #37474F;"));
    auto* list = new room::RoomChatList(&stage);
    list->setTranslator(core::Translator(core::AppLang::ar));
    list->setGeometry(stage.rect());
    chat::PublicChatLog log;
    log.append(core::ChatMessage::systemLine(QStringLiteral("welcome"), QStringLiteral("أهلاً بك في الغرفة يا جيجي"), 1));
    log.append(core::ChatMessage::systemLine(QStringLiteral("join"), QStringLiteral("جيجي"), 1));
    core::ChatMessage plain = line(QStringLiteral("سارة"), QStringLiteral("مرحباً بالجميع"));
    plain.replyToName = QStringLiteral("عمر");
    plain.replyToText = QStringLiteral("كيف الحال؟");
    log.append(plain);
    core::ChatMessage royal = line(QStringLiteral("الملكة"), QStringLiteral("مساء الخير"));
    royal.senderIsRoyal = true;
    royal.senderCardDesign = QStringLiteral("royal-aurora");
    log.append(royal);
    core::ChatMessage support = line(QStringLiteral("الدعم"), QStringLiteral("كيف نساعدك؟"));
    support.senderIsSupport = true;
    log.append(support);
    log.append(core::ChatMessage::systemLine(QStringLiteral("ban"), QStringLiteral("علي") + kSep + QStringLiteral("عمر"), 1));
    list->follow(log);
    stage.show();
    QApplication::processEvents();
    ASSERT_EQ(list->view()->rowCount(), 6);
    const QImage shot = stage.grab().toImage();
    shot.save(QDir(QStringLiteral(KV_TEST_BIN_DIR)).filePath(QStringLiteral("chat-three-looks-ar.png")));
    // The rows are laid left to right: each bubble's avatar at the left.
    for (int i : {2, 3, 4}) {
        const auto* b = dynamic_cast<const chat::ChatBubble*>(list->view()->row(i));
        ASSERT_NE(b, nullptr);
        EXPECT_LT(b->avatarRect().left(), 10);
        EXPECT_GT(b->boxRect().left(), b->avatarRect().right());
    }
    // Each look paints its own colour inside its box.
    auto colourIn = [&](int row) {
        const auto* b = dynamic_cast<const chat::ChatBubble*>(list->view()->row(row));
        const QRect r = list->view()->rowRect(row);
        const QPoint at = list->view()->viewport()->mapTo(&stage, r.topLeft() + b->boxRect().topLeft().toPoint() + QPoint(3, int(b->boxRect().height() / 2)));
        return shot.pixelColor(at * shot.devicePixelRatio());
    };
    EXPECT_EQ(colourIn(2), QColor(Qt::white));
    EXPECT_NE(colourIn(3), QColor(Qt::white));
    EXPECT_NE(colourIn(4), QColor(Qt::white));
    EXPECT_NE(colourIn(3), colourIn(4));
}

// ---------------------------------------------------------------- Enter

struct EnterCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    QEvent::Type type;
    bool submits;
};
class EnterTable : public ::testing::TestWithParam<EnterCase> {};

TEST_P(EnterTable, EnterSubmitsAndEverythingElsePassesOn)
{
    const EnterCase& c = GetParam();
    QPlainTextEdit field;
    int submits = 0;
    new room::ChatSendOnEnter(&field, [&] { ++submits; });
    field.setPlainText(QStringLiteral("ab"));
    field.moveCursor(QTextCursor::End);
    QKeyEvent e(c.type, c.key, c.modifiers, c.key == Qt::Key_A ? QStringLiteral("a") : QStringLiteral("\r"), c.autoRepeat);
    QApplication::sendEvent(&field, &e);
    EXPECT_EQ(submits, c.submits ? 1 : 0);
    // What was not used reached the field (a line break for Enter).
    const bool lineBreak = field.toPlainText().contains(QLatin1Char('\n'));
    const bool enterDown = c.type == QEvent::KeyPress && (c.key == Qt::Key_Return || c.key == Qt::Key_Enter);
    EXPECT_EQ(lineBreak, enterDown && !c.submits);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EnterTable,
    ::testing::Values(EnterCase{Qt::Key_Return, Qt::NoModifier, false, QEvent::KeyPress, true},
                      EnterCase{Qt::Key_Enter, Qt::KeypadModifier, false, QEvent::KeyPress, true},
                      EnterCase{Qt::Key_Return, Qt::ShiftModifier, false, QEvent::KeyPress, false},
                      EnterCase{Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier, false, QEvent::KeyPress, false},
                      EnterCase{Qt::Key_Return, Qt::NoModifier, true, QEvent::KeyPress, false},
                      EnterCase{Qt::Key_Return, Qt::NoModifier, false, QEvent::KeyRelease, false},
                      EnterCase{Qt::Key_A, Qt::NoModifier, false, QEvent::KeyPress, false},
                      EnterCase{Qt::Key_Return, Qt::ControlModifier, false, QEvent::KeyPress, true}));

}  // namespace
