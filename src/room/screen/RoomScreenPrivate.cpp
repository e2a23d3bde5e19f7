// The room page's private messages and chat pictures: the private panel and the inbox as
// pages over the room, and the room's own picture action. Part of RoomScreen, kept apart so
// the page's other parts stay small.
#include "room/screen/RoomScreen.h"

#include "chat/ChatImagePicker.h"
#include "chat/ImageViewer.h"
#include "core/async/Spawn.h"
#include "core/nav/Router.h"
#include "core/settings/AppSettingsNotifier.h"
#include "room/screen/PrivateChatInputs.h"
#include "room/screen/PrivateChatPanel.h"
#include "room/screen/PrivateInboxPanel.h"
#include "room/screen/RoomChatList.h"
#include "room/screen/StageBackdrop.h"

#include <QLoggingCategory>
#include <QTimer>

namespace kv::room {

namespace {
Q_LOGGING_CATEGORY(lcRoomPrivate, "kv.room.private")
}

// The plain values are read at the time of the call, so a page opened after a settings change gets
// the new colours and font scale. The callbacks hold the page and the router by QPointer, as they
// can be called after either is gone.
PrivateChatInputs RoomScreen::privateChatInputs()
{
    PrivateChatInputs in;
    in.session = m_session.get();
    in.translator = translator();
    in.roleColors = m_roleColors;
    in.barColors = m_settings.barColors;
    in.background = m_stageBackdrop ? m_stageBackdrop->picture() : QImage();
    in.fontScale = m_ctx.settings.current().fontScale;
    in.chooseFile = m_ctx.chooseChatImage;
    in.openPicture = [self = QPointer<RoomScreen>(this)](std::shared_ptr<core::ReceivedChatImage> image) {
        // A released or unreadable picture opens nothing.
        if (self && image && !image->released())
            chat::ImageViewer::open(*self->rootWindow(), image->bytes());
    };
    QPointer<core::Router> router(m_ctx.router);
    in.closePage = [router](QWidget* page) {
        // A pushed page leaves by the router while it is on top; otherwise it just goes.
        if (router && router->topPage() == page) {
            // The pop waits for the next turn of the event loop, so the handler that called
            // closePage returns before the router takes its page away.
            QTimer::singleShot(0, router.data(), [router] {
                if (router)
                    router->pop();
            });
            return;
        }
        page->deleteLater();
    };
    QPointer<RoomScreen> self(this);
    // Goes to showPrivatePanel, not openPrivateChat, so a thread opened from here does not touch
    // the session's peer name or left mark.
    in.openThread = [self](const QString& peer, const QString& name) {
        if (self)
            self->showPrivatePanel(peer, name);
    };
    return in;
}

void RoomScreen::showPrivatePage(const QString& route, QWidget* page)
{
    if (m_ctx.pushPage) {
        m_ctx.pushPage(route, page);
        return;
    }
    // Without a router the page covers the window.
    QWidget* window = rootWindow();
    // Geometry is relative to the parent, so the parent is set first; show() is needed because the
    // callers hand over a hidden page.
    page->setParent(window);
    page->setGeometry(window->rect());
    page->show();
    page->raise();
}

// Returns null for an empty peer or once the room page is closed. An empty name is looked up in
// the session.
QWidget* RoomScreen::showPrivatePanel(const QString& peer, const QString& name)
{
    if (peer.isEmpty() || m_closed)
        return nullptr;
    auto* panel = new PrivateChatPanel(privateChatInputs(), peer, name.isEmpty() ? m_session->privatePeerName(peer) : name,
                                       rootWindow());
    panel->hide();
    showPrivatePage(QStringLiteral("/room/private"), panel);
    return panel;
}

// The session is updated before the panel is built on it, and also when the room page is closed
// and showPrivatePanel then returns null.
QWidget* RoomScreen::openPrivateChat(const QString& peer, const QString& name)
{
    if (peer.isEmpty())
        return nullptr;
    m_session->rememberPeerName(peer, name);
    m_session->clearLeftThread(peer);
    return showPrivatePanel(peer, name);
}

QWidget* RoomScreen::openPrivateInbox()
{
    if (m_closed)
        return nullptr;
    auto* inbox = new PrivateInboxPanel(privateChatInputs(), rootWindow());
    inbox->hide();
    showPrivatePage(QStringLiteral("/room/private-inbox"), inbox);
    return inbox;
}

// One picture at a time: m_imageBusy is set before the first await, so a second call during the
// pick or the upload returns at once. A pick without a result leaves sent false and errorKey
// empty, so it ends with no message and no jump.
QCoro::Task<> RoomScreen::pickAndSendChatImage()
{
    if (m_imageBusy)
        co_return;
    m_imageBusy = true;
    redrawMediaControls();
    QPointer<RoomScreen> self(this);
    QPointer<RoomSessionController> session(m_session.get());
    // Carries the error past the handlers, since they can run after the page has gone and the
    // message needs a live page.
    std::optional<QString> errorKey;
    bool sent = false;
    try {
        chat::ChatImageFileChooser chooser = m_ctx.chooseChatImage;
        std::optional<chat::CompressedChatImage> picked = co_await chat::pickChatImage(rootWindow(), chooser);
        if (picked && self && !self->m_closed && session) {
            chat::CompressedChatImage picture = std::move(*picked);
            sent = co_await session->sendPublicImage(std::move(picture));
        }
    } catch (const chat::ChatImagePickException& e) {
        // Any pick error but tooLarge is reported as unreadable.
        errorKey = e.error() == chat::ChatImagePickError::tooLarge ? QStringLiteral("image_too_large")
                                                                    : QStringLiteral("image_unreadable");
    } catch (...) {
        qCWarning(lcRoomPrivate).noquote() << "[chat_img] send failed:" << core::currentExceptionText();
        errorKey = QStringLiteral("image_send_failed");
    }
    if (!self || self->m_closed)
        co_return;
    if (errorKey)
        self->message(*errorKey);
    if (sent) {
        // The jump runs on the next turn of the event loop; the list has its own QPointer because
        // it may go before then.
        QPointer<RoomChatList> list(self->m_chat);
        QTimer::singleShot(0, self.data(), [list] {
            if (list)
                list->jumpToEnd();
        });
    }
    self->m_imageBusy = false;
    self->redrawMediaControls();
}

}  // namespace kv::room
