#pragma once

#include "room/CamBroadcastInfo.h"
#include "room/RoomEnums.h"
#include "room/WatchRequest.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::room {

// What the members agreed about cameras, as this client knows it: every broadcaster in
// order, my watching and my requests, and the requests and viewers of my own camera.
struct CamState {
    QList<QPair<QString, CamBroadcastInfo>> broadcasters;
    QStringList watched;
    QHash<QString, WatchReqState> requestStates;
    QList<WatchRequest> pendingRequests;
    QStringList viewers;
    // Whether I broadcast, in which mode, and whom I approved during this broadcast: in
    // request mode only they may join my viewers.
    bool live = false;
    CamAccessMode myMode = CamAccessMode::open;
    QSet<QString> approved;

    [[nodiscard]] std::optional<CamBroadcastInfo> broadcaster(const QString& identity) const
    {
        for (const auto& [id, info] : broadcasters)
            if (id == identity)
                return info;
        return std::nullopt;
    }
    void setBroadcaster(const QString& identity, CamBroadcastInfo info)
    {
        for (auto& entry : broadcasters) {
            if (entry.first == identity) {
                entry.second = info;
                return;
            }
        }
        broadcasters.append({identity, info});
    }
    bool removeBroadcasterEntry(const QString& identity)
    {
        for (qsizetype i = 0; i < broadcasters.size(); ++i) {
            if (broadcasters.at(i).first == identity) {
                broadcasters.removeAt(i);
                return true;
            }
        }
        return false;
    }
    bool removePending(const QString& uid)
    {
        return pendingRequests.removeIf([&](const WatchRequest& r) { return r.uid == uid; }) > 0;
    }
    [[nodiscard]] bool hasPending(const QString& uid) const
    {
        for (const auto& r : pendingRequests)
            if (r.uid == uid)
                return true;
        return false;
    }
    // Ends my broadcast's share of the state: my requests and viewers and their approvals.
    void endBroadcast()
    {
        live = false;
        pendingRequests.clear();
        viewers.clear();
        approved.clear();
    }
};

}  // namespace kv::room
