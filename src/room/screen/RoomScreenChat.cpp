// The room page's public chat: the composer's send, quick texts, reply and mention targets,
// and my role colour. Part of RoomScreen, kept apart so the page's other parts stay small.
#include "room/screen/RoomScreen.h"

#include "chat/RoleColorsApi.h"
#include "core/async/Spawn.h"
#include "core/settings/AppSettingsNotifier.h"
#include "room/screen/RoomChatList.h"

#include <QLoggingCategory>
#include <QPlainTextEdit>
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
    QTimer::singleShot(0, self->m_chat, [c = QPointer<RoomChatList>(self->m_chat)] {
        if (c)
            c->jumpToEnd();
    });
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
