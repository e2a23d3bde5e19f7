#pragma once

#include "core/records/ChatMessage.h"
#include "room/screen/PrivateChatInputs.h"
#include "room/screen/PrivateChatLook.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QToolButton;

namespace kv::room {

class PrivateBar;
class RoomChatList;

// The panel's own state: its text field, the message being answered and the picture action's busy flag.
struct PrivateChatPanelState {
    QPlainTextEdit* field = nullptr;
    std::optional<core::ChatMessage> replyTarget;
    bool imageBusy = false;
};

// One private thread with one peer and its composer, as a page over the room. It names itself
// the session's open thread while it lives, marks the thread read after each redraw, and shows
// the peer gone (and its composer off) once the peer has left.
class PrivateChatPanel final : public QWidget {
    Q_OBJECT
public:
    PrivateChatPanel(PrivateChatInputs inputs, QString peer, QString name, QWidget* parent = nullptr);
    ~PrivateChatPanel() override;

    // The composer's send: a line that did not go stays in the field.
    QCoro::Task<> sendComposerText();
    // Picks, compresses and sends a picture to the peer (royal members only).
    QCoro::Task<> pickAndSendImage();
    void setReplyTarget(core::ChatMessage message);
    void clearReplyTarget();
    // The back button.
    void closePanel();

    [[nodiscard]] const QString& peer() const { return m_peer; }
    [[nodiscard]] const PrivateChatPanelState& state() const { return m_state; }
    [[nodiscard]] bool gone() const { return m_gone; }
    [[nodiscard]] bool composerEnabled() const { return m_composerEnabled; }
    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString subtitleText() const;
    [[nodiscard]] QString hintText() const;
    [[nodiscard]] QStringList rows() const;
    [[nodiscard]] QColor titleColor() const;
    [[nodiscard]] QToolButton* backButton() const { return m_back; }
    [[nodiscard]] QToolButton* imageButton() const { return m_imageButton; }
    [[nodiscard]] QProgressBar* imageProgress() const { return m_imageProgress; }
    [[nodiscard]] QToolButton* sendButton() const { return m_send; }
    [[nodiscard]] QPlainTextEdit* field() const { return m_state.field; }
    // The thread's painted rows (the room chat's bubbles).
    [[nodiscard]] RoomChatList* threadView() const { return m_list; }
    [[nodiscard]] QLabel* emptyLabel() const { return m_empty; }
    [[nodiscard]] QWidget* replyStrip() const { return m_replyStrip; }
    [[nodiscard]] QLabel* replyPreview() const { return m_replyText; }
    [[nodiscard]] PrivateBar* topBar() const { return m_top; }
    [[nodiscard]] PrivateBar* composerBar() const { return m_bottom; }

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void build();
    void redraw();
    void redrawComposer();
    void showError(const QString& key);

    PrivateChatInputs m_inputs;
    PrivateChatLook m_look;
    QString m_peer;
    QString m_name;
    PrivateChatPanelState m_state;
    bool m_gone = false;
    bool m_composerEnabled = false;
    bool m_readPending = false;

    PrivateBar* m_top = nullptr;
    PrivateBar* m_bottom = nullptr;
    QToolButton* m_back = nullptr;
    QLabel* m_avatar = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    RoomChatList* m_list = nullptr;
    // The lines shown, as the rows read them.
    QList<core::ChatMessage> m_lines;
    QLabel* m_empty = nullptr;
    QWidget* m_replyStrip = nullptr;
    QLabel* m_replyText = nullptr;
    QToolButton* m_imageButton = nullptr;
    QProgressBar* m_imageProgress = nullptr;
    QToolButton* m_send = nullptr;
};

}  // namespace kv::room
