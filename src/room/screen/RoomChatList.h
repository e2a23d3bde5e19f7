#pragma once

#include "chat/PublicChatLog.h"
#include "core/feeds/BubbleStyleConfig.h"
#include "core/feeds/NameStyleConfig.h"
#include "core/feeds/RoyalFrameMap.h"
#include "core/feeds/SupportAppearance.h"
#include "core/i18n/Translator.h"
#include "room/screen/RoleColors.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace kv::core {
class PictureSet;
}

namespace kv::chat {
class ChatFollowToBottom;
class ChatRow;
class ChatRowView;
class NewMessagePill;
class PublicChatModel;
}  // namespace kv::chat

namespace kv::room {

class RoomSessionController;

// The room's public chat column: the session's public lines as painted rows (bubbles, system
// pills, the welcome card), "…" while there are none, and the new-message pill in the bottom
// right corner. It follows the public list one row at a time; a change of looks builds the
// rows again.
class RoomChatList final : public QWidget {
    Q_OBJECT
public:
    // What the rows are drawn from.
    struct Looks {
        RoleColors roleColors;
        core::BubbleStyleConfig bubbleStyle;
        core::NameStyleConfig royalNameStyle;
        core::SupportAppearance supportLook;
        core::RoyalFrameMap frames;
        double fontScale = 1;
        std::optional<QString> me;
        std::optional<QString> welcomeBg, welcomeFg;
        friend bool operator==(const Looks&, const Looks&) = default;
    };
    struct Hooks {
        // The answered line becomes the reply target and the composer takes the focus.
        std::function<void(const core::ChatMessage&)> reply;
        // The member action sheet of a member in the room.
        std::function<void(const QString& identity)> openParticipant;
        // Where a copy shows its note; none: no note.
        std::function<QWidget*()> messageArea;
    };

    explicit RoomChatList(QWidget* parent = nullptr);
    ~RoomChatList() override;

    void setSession(const RoomSessionController* session) { m_session = session; }
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    void setPictures(core::PictureSet* pictures);
    void setLooks(Looks looks);
    void setTranslator(const core::Translator& t);
    [[nodiscard]] const Looks& looks() const { return m_looks; }

    void follow(const chat::PublicChatLog& log);

    // The row builders.
    [[nodiscard]] std::unique_ptr<chat::ChatRow> buildTile(const core::ChatMessage& message) const;
    [[nodiscard]] std::unique_ptr<chat::ChatRow> buildSystemLine(const core::ChatMessage& message) const;
    // The two callbacks every bubble gets.
    void onReply(const core::ChatMessage& message);
    void onNameTap(const core::ChatMessage& message);
    void onLongPress(int row);
    void onImageTap(int row);

    // ---- scrolling ----
    [[nodiscard]] bool isNearEnd() const;
    void jumpToEnd();
    void animateToEnd();
    [[nodiscard]] chat::ChatFollowToBottom& followToBottom() const { return *m_follow; }
    // The pill's count; 0 (or an empty list) hides it.
    void setNewMessageCount(int count);

    // ---- what tests and the page look at ----
    [[nodiscard]] chat::ChatRowView* view() const { return m_view; }
    [[nodiscard]] chat::PublicChatModel& chatModel() const { return *m_model; }
    [[nodiscard]] chat::NewMessagePill* pill() const { return m_pill; }
    [[nodiscard]] QLabel* emptyLabel() const { return m_empty; }
    // Each row as it reads.
    [[nodiscard]] QStringList lines() const;
    void requestReply(int row);

Q_SIGNALS:
    void pillTapped();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    void refreshEmpty();

    chat::PublicChatModel* m_model = nullptr;
    chat::ChatRowView* m_view = nullptr;
    chat::ChatFollowToBottom* m_follow = nullptr;
    chat::NewMessagePill* m_pill = nullptr;
    QLabel* m_empty = nullptr;
    const RoomSessionController* m_session = nullptr;
    Hooks m_hooks;
    Looks m_looks;
    core::Translator m_tr;
    int m_count = 0;
};

}  // namespace kv::room
