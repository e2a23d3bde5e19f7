#pragma once

#include <QJsonObject>
#include <QString>

namespace kv::room::sfu::media {

// What a plugin answered: its data and, when it carries one, the session description.
struct JanusEvent {
    QJsonObject data;
    QString jsepType;  // "offer", "answer" or empty
    QString sdp;
};

}  // namespace kv::room::sfu::media
