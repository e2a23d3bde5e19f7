// The room page's public chat: the composer's send, quick texts, reply and mention targets,
// and my role colour. Part of RoomScreen, kept apart so the page's other parts stay small.
#include "room/screen/RoomScreen.h"

#include "chat/RoleColorsApi.h"
#include "core/async/Spawn.h"
#include "core/settings/AppSettingsNotifier.h"
#include "chat/ChatFollowToBottom.h"
#include "chat/NewMessagePill.h"
#include "core/feeds/BubbleStyleConfig.h"
#include "core/feeds/Feed.h"
#include "core/feeds/NameStyleConfig.h"
#include "core/feeds/SupportAppearance.h"
#include "core/pictures/PictureSet.h"
#include "room/screen/ParticipantTile.h"
#include "room/screen/ParticipantsModel.h"
#include "room/screen/RoomChatList.h"
#include "chat/ChatRowView.h"

#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>

namespace kv::room {

namespace {
Q_LOGGING_CATEGORY(lcRoomChat, "kv.room.chat")

std::optional<QString> nonEmpty(const std::optional<QString>& v)
{
    return v && !v->isEmpty() ? v : std::nullopt;
}

}  // namespace

QCoro::Task<> RoomScreen::sendComposerText()
{
    const QString trimmed = m_composer->toPlainText().trimmed();
    if (trimmed.isEmpty())
        co_return;
    // Reply and mention are read before anything clears them, and given back if the line
    // does not go out.
    const std::optional<core::ChatMessage> reply = m_replyTarget;
    const std::optional<QString> mentionName = m_mentionTargetName;
    const std::optional<QString> mentionTarget = m_mentionTargetUid;
    std::optional<QString> mentionUid;
    if (mentionName && mentionTarget && trimmed.contains(QLatin1Char('@') + *mentionName))
        mentionUid = mentionTarget;
    m_composer->clear();
    if (m_replyTarget || m_mentionTargetUid) {
        m_replyTarget.reset();
        m_mentionTargetUid.reset();
        m_mentionTargetName.reset();
        redraw();
    }
    const std::optional<QString> color =
        nonEmpty(m_ctx.settings.current().fontColor) ? m_ctx.settings.current().fontColor : m_myRoleColorHex;
    std::optional<QString> replyName, replyText;
    if (reply) {
        replyName = reply->senderName;
        replyText = core::replyPreviewText(*reply);
    }

    QPointer<RoomScreen> self(this);
    auto putBack = [self, trimmed, reply, mentionName, mentionTarget] {
        if (!self || self->m_disposed)
            return;
        // Whatever was typed meanwhile stays; the line comes back only into an empty composer.
        if (self->m_composer->toPlainText().isEmpty()) {
            self->m_composer->setPlainText(trimmed);
            self->m_composer->moveCursor(QTextCursor::End);
        }
        if (!self->m_replyTarget)
            self->m_replyTarget = reply;
        if (!self->m_mentionTargetUid) {
            self->m_mentionTargetUid = mentionTarget;
            self->m_mentionTargetName = mentionName;
        }
        self->redraw();
    };
    bool sent = false;
    try {
        RoomSessionController& session = *m_session;
        sent = co_await session.sendRoomChat(trimmed, color, mentionUid, replyName, replyText);
    } catch (...) {
        putBack();
        if (self && !self->m_disposed)
            self->message(QStringLiteral("send_failed"));
        co_return;
    }
    if (!sent) {
        // Throttled, blocked or not connected: nothing went out, so nothing typed is lost.
        putBack();
        co_return;
    }
    if (!self || self->m_disposed)
        co_return;
    self->m_composer->setFocus();
    self->jumpChatToEnd();
}

void RoomScreen::buildChatColumn()
{
    m_chat = new RoomChatList(m_stage);
    m_chat->setSession(m_session.get());
    // Pictures of their own: the participants' set keeps only what the panel wants.
    if (m_ctx.pictureCache)
        m_chat->setPictures(new core::PictureSet(*m_ctx.pictureCache, m_chat));
    QPointer<RoomScreen> self(this);
    RoomChatList::Hooks hooks;
    hooks.reply = [self](const core::ChatMessage& m) {
        if (!self || self->m_disposed)
            return;
        self->setReplyTarget(m);
        self->m_composer->setFocus();
    };
    hooks.openParticipant = [self](const QString& identity) {
        if (!self || self->m_disposed)
            return;
        for (const ParticipantTile& tile : self->m_model->tiles()) {
            if (tile.identity == identity) {
                self->openParticipantActions(tile);
                return;
            }
        }
        ParticipantTile tile;
        tile.identity = identity;
        tile.name = tile.displayName = self->m_session->displayName(identity);
        self->openParticipantActions(tile);
    };
    hooks.messageArea = [self]() -> QWidget* { return self ? self->rootWindow() : nullptr; };
    m_chat->setHooks(std::move(hooks));
    connect(m_chat, &RoomChatList::pillTapped, this, [this] {
        if (m_chat->view()->verticalScrollBar()->maximum() > 0)
            m_chat->animateToEnd();
        resetNewMessageCount();
    });
    // Back within 8 px of the end: the counter goes.
    connect(m_chat->view()->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!m_disposed && m_newMessageCount != 0 && m_chat->isNearEnd())
            resetNewMessageCount();
    });
    if (m_ctx.bubbleStyle)
        m_ctx.bubbleStyle->onChanged(this, [this](const core::BubbleStyleConfig&) { redrawChat(); });
    if (m_ctx.supportLook)
        m_ctx.supportLook->onChanged(this, [this](const core::SupportAppearance&) { redrawChat(); });
    if (m_ctx.royalNameStyle)
        m_ctx.royalNameStyle->onChanged(this, [this](const core::NameStyleConfig&) { redrawChat(); });
}

void RoomScreen::countChatLines()
{
    // The running total, not the length: at the 200-line cap a new line replaces the oldest.
    const quint64 total = m_session->publicChat().total();
    if (total > m_seenChatTotal) {
        if (m_chat->isNearEnd())
            jumpChatToEnd();
        else
            m_newMessageCount += int(std::min<quint64>(total - m_seenChatTotal, 1'000'000));
    }
    m_seenChatTotal = total;
    // The rows follow now, even while an entry overlay holds the rest of the page's redraw.
    redrawChat();
}

void RoomScreen::redrawChat()
{
    if (m_disposed)
        return;
    RoomChatList::Looks looks;
    looks.roleColors = m_roleColors;
    if (m_ctx.bubbleStyle)
        looks.bubbleStyle = m_ctx.bubbleStyle->value();
    if (m_ctx.royalNameStyle)
        looks.royalNameStyle = m_ctx.royalNameStyle->value();
    if (m_ctx.supportLook)
        looks.supportLook = m_ctx.supportLook->value();
    if (m_ctx.frames)
        looks.frames = m_ctx.frames->value();
    looks.fontScale = m_ctx.settings.current().fontScale;
    looks.me = m_session->localIdentity();
    looks.welcomeBg = m_session->profile().welcomeBg;
    looks.welcomeFg = m_session->profile().welcomeFg;
    m_chat->setTranslator(translator());
    m_chat->setLooks(std::move(looks));
    m_chat->follow(m_session->publicChat());
    m_chat->setNewMessageCount(m_newMessageCount);
}

void RoomScreen::jumpChatToEnd()
{
    // After the frame that lays the new line out.
    QTimer::singleShot(0, this, [self = QPointer<RoomScreen>(this)] {
        if (self && !self->m_disposed && self->m_chat)
            self->m_chat->jumpToEnd();
    });
}

void RoomScreen::resetNewMessageCount()
{
    if (m_newMessageCount == 0)
        return;
    m_newMessageCount = 0;
    if (m_chat)
        m_chat->setNewMessageCount(0);
}

void RoomScreen::followChatIfNearEnd()
{
    if (m_chat)
        m_chat->followToBottom().followIfNearEnd();
}

QCoro::Task<> RoomScreen::sendQuickText(QString text)
{
    if (m_session->connState() != RoomConnState::connected || m_session->chatBlocked())
        co_return;
    const std::optional<QString> color =
        nonEmpty(m_ctx.settings.current().fontColor) ? m_ctx.settings.current().fontColor : m_myRoleColorHex;
    try {
        RoomSessionController& session = *m_session;
        co_await session.sendRoomChat(text, color);
    } catch (...) {
        // The session logged it; a quick text fails quietly.
    }
}

void RoomScreen::setReplyTarget(core::ChatMessage message)
{
    m_replyTarget = std::move(message);
    redraw();
}

void RoomScreen::mentionMember(const QString& identity, const QString& name)
{
    const QString shown = name.isEmpty() ? identity : name;
    m_mentionTargetName = shown;
    m_mentionTargetUid = identity;
    const QString prefix = QLatin1Char('@') + shown + QLatin1Char(' ');
    const QString text = m_composer->toPlainText();
    if (!text.startsWith(prefix))
        m_composer->setPlainText(prefix + text);
    m_composer->moveCursor(QTextCursor::End);
    m_composer->setFocus();
}

QCoro::Task<> RoomScreen::loadMyRoleColor()
{
    QPointer<RoomScreen> self(this);
    try {
        core::ApiClient& api = m_ctx.api;
        const QList<RoleColorRow> rows = co_await chat::RoleColorsApi(api).roleColors();
        if (!self || self->m_disposed)
            co_return;
        // The page's catalogue for names and seats, until the page reads the app-wide feed.
        self->m_roleColors = parseRoleColors(rows);
        const std::optional<QString> key = self->m_access.colorKey;
        if (key && !key->isEmpty()) {
            RoleColorRow mine;
            for (const RoleColorRow& row : rows) {
                if (roleRowText(row, "key") == *key) {
                    mine = row;
                    break;
                }
            }
            // No row for my key: the colour I had stays.
            if (auto hex = roleRowText(mine, "color_hex"))
                self->m_myRoleColorHex = hex;
        }
        self->redraw();
    } catch (...) {
        qCInfo(lcRoomChat).noquote() << "role colours failed (ignored):" << core::currentExceptionText();
    }
}

}  // namespace kv::room
