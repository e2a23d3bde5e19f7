/*
 * Shows the public chat as a scrolling list with an empty-state label and a new-messages pill.
 * follow() ties the model to the log, and the view calls back into buildTile() to turn each
 * message into a row from the current looks, translator and session. Changes of looks or language
 * therefore rebuild the rows instead of editing them. Taps come back as row numbers, are checked
 * against the model and end in the hooks, a dialog, the clipboard or the image viewer.
 * refreshEmpty() decides what is visible, and place() positions it.
 */
#include "room/screen/RoomChatList.h"

#include "chat/ChatBubble.h"
#include "chat/ChatFollowToBottom.h"
#include "chat/ChatLook.h"
#include "chat/ChatRowView.h"
#include "chat/ImageViewer.h"
#include "chat/NewMessagePill.h"
#include "chat/PublicChatModel.h"
#include "chat/SwipeToReply.h"
#include "chat/SystemLinePill.h"
#include "chat/WelcomeCard.h"
#include "core/ui/MessageDialog.h"
#include "core/ui/Snackbar.h"
#include "cosmetics/RoyalStyle.h"
#include "room/RoomSessionController.h"
#include "room/screen/FindRoomParticipant.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollBar>

namespace kv::room {

using chat::ChatLook;

RoomChatList::RoomChatList(QWidget* parent) : QWidget(parent), m_model(new chat::PublicChatModel(this))
{
    setObjectName(QStringLiteral("roomChatList"));
    // The view gets a builder instead of finished rows, so rebuild() can make them again whenever
    // m_looks or m_tr changes. It refers to m_model, which the initializer list has already
    // created.
    m_view = new chat::ChatRowView(*m_model, [this](const core::ChatMessage& m) { return buildTile(m); }, this);
    // Works on the view's scroll bar, so the view has to be created first. The clock is handed in
    // as a function.
    m_follow = new chat::ChatFollowToBottom(*m_view->verticalScrollBar(),
                                            [] { return QDateTime::currentMSecsSinceEpoch(); }, this);
    m_empty = new QLabel(QStringLiteral("…"), this);
    m_empty->setObjectName(QStringLiteral("chatEmpty"));
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(QStringLiteral("color: rgba(255,255,255,0.7); font-size: %1px;").arg(ChatLook::kEmptyText));
    // The label covers the whole list area, so it lets mouse events through.
    m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pill = new chat::NewMessagePill(this);
    connect(m_pill, &chat::NewMessagePill::clicked, this, &RoomChatList::pillTapped);
    connect(m_view, &chat::ChatRowView::replyRequested, this, [this](int row) {
        // A row number that no longer fits the model is dropped before at() is called with it.
        if (row >= 0 && row < m_model->rowCount())
            onReply(m_model->at(row));
    });
    connect(m_view, &chat::ChatRowView::nameTapped, this, [this](int row) {
        if (row >= 0 && row < m_model->rowCount())
            onNameTap(m_model->at(row));
    });
    connect(m_view, &chat::ChatRowView::textLongPressed, this, &RoomChatList::onLongPress);
    connect(m_view, &chat::ChatRowView::imageTapped, this, &RoomChatList::onImageTap);
    // These three signals cover the ways the row count can move to or from zero, which
    // refreshEmpty() depends on.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &RoomChatList::refreshEmpty);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &RoomChatList::refreshEmpty);
    connect(m_model, &QAbstractItemModel::modelReset, this, &RoomChatList::refreshEmpty);
    // No model signal has come yet, so the first visibility and layout are set here.
    refreshEmpty();
}

RoomChatList::~RoomChatList() = default;

void RoomChatList::setPictures(core::PictureSet* pictures) { m_view->setPictures(pictures); }

void RoomChatList::setLooks(Looks looks)
{
    // Equal looks return early, which spares a rebuild of all rows.
    if (looks == m_looks)
        return;
    // Puts the old scale into a copy of the new looks: if the copy equals the old looks, nothing
    // but the scale changed. This has to run before m_looks is replaced below, or there would be
    // no old value to compare with.
    const bool onlyScale = [&] {
        Looks a = looks;
        a.fontScale = m_looks.fontScale;
        return a == m_looks;
    }();
    m_looks = std::move(looks);
    // A changed look builds the rows again; the rows hold no state of their own.
    m_view->rebuild();
    if (onlyScale)
        m_view->relayout();
}

void RoomChatList::setTranslator(const core::Translator& t)
{
    // Compares by language alone. System lines carry finished translated text, so a new language
    // needs new rows.
    if (t.lang() == m_tr.lang())
        return;
    m_tr = t;
    m_view->rebuild();
}

void RoomChatList::follow(const chat::PublicChatLog& log) { m_model->follow(log); }

std::unique_ptr<chat::ChatRow> RoomChatList::buildTile(const core::ChatMessage& m) const
{
    // System lines take a separate path, as they have no sender picture, frame or reply.
    if (m.type == QLatin1String("system"))
        return buildSystemLine(m);
    chat::ChatBubble::Inputs in;
    in.message = m;
    // Asks for the catalogue's own colour, without the staff fallback of colorOrStaff().
    in.roleColor = m_looks.roleColors.colorOf(m.senderColorKey);
    in.bubbleStyle = m_looks.bubbleStyle;
    in.fontScale = m_looks.fontScale;
    // The room's own record of the sender's picture first; the line's address only for
    // someone the room no longer knows (either way through the picture cache's checks).
    std::optional<QString> avatar = m_session ? m_session->avatarOf(m.senderId) : std::nullopt;
    // A picture text known to the session wins even when it is empty; the line's own is used when
    // the session is missing or returns none.
    in.avatar = avatar ? *avatar : m.senderAvatar.value_or(QString());
    in.royal = m.senderIsRoyal;
    in.royalNameStyle = m_looks.royalNameStyle;
    in.supportLook = m_looks.supportLook;
    // Frame and card are looked up for royal senders alone; for others those inputs keep their
    // defaults.
    if (m.senderIsRoyal) {
        // An unknown or missing frame name finds nothing, and the bubble is then built without a
        // frame.
        if (const core::FrameDesign* d = m_looks.frames.find(m.senderFrame.value_or(QString())))
            in.frame = *d;
        const QString card = m.senderCardDesign.value_or(QString());
        // A missing and an empty card design both fall back to "royal-noir".
        in.royalCardStyle = cosmetics::royalStyleFor(card.isEmpty() ? QStringLiteral("royal-noir") : card);
    }
    in.canReply = true;
    in.nameTappable = true;
    // False as long as the own identity is not known.
    in.mentionsMe = m_looks.me && m.mentions(*m_looks.me);
    in.baseFont = font();
    return std::make_unique<chat::ChatBubble>(std::move(in));
}

std::unique_ptr<chat::ChatRow> RoomChatList::buildSystemLine(const core::ChatMessage& m) const
{
    // In a system message the sender name field holds the kind of event, and the text holds whom
    // it concerns.
    const QString& kind = m.senderName;
    if (kind == QLatin1String("welcome")) {
        // A missing or unreadable colour falls back to amber behind white text, each of the two on
        // its own.
        const QColor bg = core::parseHexColor(m_looks.welcomeBg).value_or(QColor::fromRgba(ChatLook::kWelcomeAmber));
        const QColor fg = core::parseHexColor(m_looks.welcomeFg).value_or(QColor(Qt::white));
        return std::make_unique<chat::WelcomeCard>(m.text, bg, fg, font());
    }
    // The text may hold two names split by U+241F: "A␟B" gives actor "A" and target "B". Without
    // the mark the whole text is the actor and the target is empty.
    const qsizetype sep = m.text.indexOf(QChar(0x241F));
    const QString actor = sep < 0 ? m.text : m.text.left(sep);
    const QString target = sep < 0 ? QString() : m.text.mid(sep + 1);
    const QLatin1Char sp(' ');
    QString text;
    QRgb colour = 0;
    if (kind == QLatin1String("ban")) {
        text = actor + sp + m_tr.tr("sys_banned_by") + sp + target;
        colour = ChatLook::kBanRed;
    } else if (kind == QLatin1String("kick")) {
        text = actor + sp + m_tr.tr("sys_kicked_by") + sp + target;
        colour = ChatLook::kKickOrange;
    } else if (kind == QLatin1String("mic_give") || kind == QLatin1String("mic_kick") ||
               kind == QLatin1String("mic_take") || kind == QLatin1String("mic_renew") ||
               kind == QLatin1String("mic_open")) {
        // The translation key is built from the kind, "mic_give" giving "sys_mic_give", so a kind
        // added to this condition also needs a text under that name.
        text = actor + sp + m_tr.tr(QStringLiteral("sys_") + kind);
        // The target is optional for microphone events; leaving it out avoids a trailing space.
        if (!target.isEmpty())
            text += sp + target;
        colour = ChatLook::kMicBlue;
    } else if (kind == QLatin1String("clear")) {
        text = m.text + sp + m_tr.tr("sys_cleared");
        colour = ChatLook::kClearAmber;
    } else if (kind == QLatin1String("join")) {
        text = m.text + sp + m_tr.tr("sys_joined");
        colour = ChatLook::kJoinGreen;
    } else {
        // Each kind not matched above is worded as a leave, so a new kind needs its own branch
        // before this one.
        text = m.text + sp + m_tr.tr("sys_left");
        colour = ChatLook::kLeaveRed;
    }
    return std::make_unique<chat::SystemLinePill>(text, QColor::fromRgba(colour), font());
}

void RoomChatList::onReply(const core::ChatMessage& message)
{
    // Repeats the type check because both the view's signal and requestReply() lead here.
    if (message.type == QLatin1String("system"))
        return;
    if (m_hooks.reply)
        m_hooks.reply(message);
}

void RoomChatList::onNameTap(const core::ChatMessage& message)
{
    if (message.type == QLatin1String("system") || !m_session)
        return;
    const std::optional<QString> me = m_session->localIdentity();
    // Tapping one's own name does nothing.
    if (me && message.senderId == *me)
        return;
    // A chat line can outlast its sender's stay, so presence is checked at the moment of the tap.
    // Someone who has left gets a notice instead of the participant view.
    if (!findRoomParticipant(*m_session, message.senderId)) {
        core::showMessageDialog(window(), m_tr.tr("user_left_room"), m_tr.lang());
        return;
    }
    if (m_hooks.openParticipant)
        m_hooks.openParticipant(message.senderId);
}

void RoomChatList::onLongPress(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Copies the message's own text, not the row's shown text, and does so before looking for a
    // place to confirm it.
    QGuiApplication::clipboard()->setText(m_model->at(row).text);
    // The hook may be unset or return null; the text is then copied without a notice.
    if (QWidget* area = m_hooks.messageArea ? m_hooks.messageArea() : nullptr)
        core::Snackbar::show(*area, QStringLiteral("نُسخ النصّ"), std::chrono::milliseconds(ChatLook::kCopySnackMs));
}

void RoomChatList::onImageTap(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const core::ChatMessage& m = m_model->at(row);
    // The row may be a system pill, a welcome card or absent; the cast then gives null and the
    // check below stops.
    const auto* bubble = dynamic_cast<const chat::ChatBubble*>(m_view->row(row));
    // A released or unreadable picture opens nothing.
    if (!m.image || !bubble || !bubble->thumb() || !bubble->thumb()->opensViewer())
        return;
    chat::ImageViewer::open(*window(), m.image->bytes());
}

bool RoomChatList::isNearEnd() const { return m_follow->isNearEnd(); }

void RoomChatList::jumpToEnd() { m_view->jumpToEnd(); }

void RoomChatList::animateToEnd() { m_view->animateToEnd(ChatLook::kPillScrollMs); }

void RoomChatList::setNewMessageCount(int count)
{
    // Stored first because refreshEmpty() reads it to decide whether the pill shows. That call
    // also places the pill again, as its size can change with the count.
    m_count = count;
    m_pill->setCount(count, m_tr.tr("new_messages"));
    refreshEmpty();
}

void RoomChatList::refreshEmpty()
{
    const bool empty = m_model->rowCount() == 0;
    m_empty->setVisible(empty);
    m_view->setVisible(!empty);
    // With 3 new messages counted but no rows the pill stays hidden, and it appears once rows
    // arrive.
    m_pill->setVisible(!empty && m_count > 0);
    place();
}

QStringList RoomChatList::lines() const
{
    QStringList out;
    for (int i = 0; i < m_view->rowCount(); ++i)
        if (const chat::ChatRow* r = m_view->row(i))
            out << r->shownText();
    return out;
}

void RoomChatList::requestReply(int row)
{
    // Asks the built row whether it takes replies, then follows the same path as the view's own
    // reply signal.
    if (row >= 0 && row < m_model->rowCount() && m_view->row(row) && m_view->row(row)->canReply())
        onReply(m_model->at(row));
}

void RoomChatList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void RoomChatList::place()
{
    m_view->setGeometry(rect());
    m_empty->setGeometry(rect());
    const QSize s = m_pill->sizeHint();
    // Anchors the pill to the bottom right corner: in a list 400 px wide, a pill of 100 px starts
    // at 300 minus the inset. The size hint is read anew each time, so a longer text grows to the
    // left.
    m_pill->setGeometry(width() - ChatLook::kPillInset - s.width(), height() - ChatLook::kPillInset - s.height(),
                        s.width(), s.height());
    // Keeps the pill above the view, which fills the same area.
    m_pill->raise();
}

}  // namespace kv::room
