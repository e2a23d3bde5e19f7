#pragma once

#include "room/sfu/SfuTypes.h"
#include "room/sfu/Track.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

namespace kv::room::sfu {


// One published track of a participant. A remote publication has a track only while
// subscribed; a local one always has its own.
class Publication : public QObject {
    Q_OBJECT
public:
    struct Info {
        QString sid;
        QString name;
        TrackKind kind = TrackKind::audio;
        TrackSource source = TrackSource::unknown;
        bool muted = false;
    };

    Publication(Info info, QString participantIdentity, bool remote, QObject* parent = nullptr);
    ~Publication() override;

    [[nodiscard]] const QString& sid() const { return m_info.sid; }
    [[nodiscard]] const QString& name() const { return m_info.name; }
    [[nodiscard]] TrackKind kind() const { return m_info.kind; }
    [[nodiscard]] TrackSource source() const { return m_info.source; }
    [[nodiscard]] bool isMuted() const { return m_info.muted; }
    [[nodiscard]] bool isRemote() const { return m_remote; }
    [[nodiscard]] const QString& participantIdentity() const { return m_participant; }
    [[nodiscard]] Track* track() const { return m_track; }
    [[nodiscard]] bool isSubscribed() const { return m_track != nullptr; }
    // What the local side asked for; a remote track may still be on its way.
    [[nodiscard]] bool wantsSubscription() const { return m_wanted; }

    // Remote only: start or stop receiving this track. Fails with SfuError without media.
    virtual QCoro::Task<> setSubscribed(bool subscribed);

    // Kept up to date by the room implementation.
    void setMuted(bool muted) { m_info.muted = muted; }
    void setTrack(Track* track) { m_track = track; }
    void setWantsSubscription(bool wanted) { m_wanted = wanted; }

private:
    Info m_info;
    QString m_participant;
    bool m_remote;
    bool m_wanted = false;
    QPointer<Track> m_track;
};

}  // namespace kv::room::sfu
