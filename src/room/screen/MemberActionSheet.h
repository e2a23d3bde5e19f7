#pragma once

#include "core/i18n/Translator.h"

#include <QString>

#include <functional>

class QWidget;

namespace kv::room {

class RoomChoiceDialog;
class RoomSessionController;
struct ParticipantTile;

// The member action sheet over the room: ignore or unignore another member, mention, and for
// another member whose camera is on and whom I do not watch, "cam_watch" (with
// "cam_req_pending" while my request waits), which asks to watch. Each item closes the sheet
// first, then runs.
class MemberActionSheet final {
public:
    struct Hooks {
        std::function<void(QString id, QString name)> mention;
    };

    static RoomChoiceDialog* open(QWidget& window, RoomSessionController& session, const ParticipantTile& tile,
                                  const core::Translator& t, Hooks hooks);
};

}  // namespace kv::room
