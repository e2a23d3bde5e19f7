#pragma once

#include "chat/ChatImagePicker.h"
#include "core/records/ReceivedChatImage.h"
#include "core/i18n/Translator.h"
#include "room/screen/RoleColors.h"
#include "room/screen/RoomChatList.h"

#include <QImage>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace kv::core {
class DiskImageCache;
}

namespace kv::room {

class RoomSessionController;

// What the room page hands its private panel and inbox when it opens them.
struct PrivateChatInputs {
    QPointer<RoomSessionController> session;
    core::Translator translator;
    RoleColors roleColors;
    // The room's bar colours ("top", "bottom"); none: the palette's.
    std::optional<QVariantMap> barColors;
    // The room's background picture; null: none.
    QImage background;
    double fontScale = 1.0;
    // The looks the room's chat draws its bubbles with (frames, royal cards, support names).
    RoomChatList::Looks chatLooks;
    // Where the bubbles' avatars and frames load from; none: the fallback discs.
    core::DiskImageCache* pictureCache = nullptr;
    // Where a picture comes from; none: the file dialog.
    chat::ChatImageFileChooser chooseFile;
    // Takes the page away (the router's pop); none: the page deletes itself.
    std::function<void(QWidget* page)> closePage;
    // The inbox's tap on a thread: open that peer's panel.
    std::function<void(const QString& peer, const QString& name)> openThread;
};

}  // namespace kv::room
