/*
 * Turns the signals of a room into lines of text in the order they arrive, so that tests can
 * compare events as strings. The constructor makes the connections, each handler appends to
 * m_lines, and only() and waitFor() read that list by prefix. Events from before the log was built
 * are not in it.
 */
#include "room/EventLog.h"

#include "room/sfu/Participant.h"
#include "room/sfu/Publication.h"
#include "room/sfu/RemoteParticipant.h"
#include "room/sfu/Room.h"
#include "support/TestWait.h"

namespace kv::test {

using namespace room::sfu;

namespace {
// There are two results only: whatever is not audio is written as "video".
QString kindOf(const Publication* p) { return p->kind() == TrackKind::audio ? QStringLiteral("audio") : QStringLiteral("video"); }
}  // namespace

// The room becomes the parent and deletes a log that still exists when it is destroyed. Passing
// this as the context ends the connections if the log goes first.
EventLog::EventLog(Room& room) : QObject(&room)
{
    connect(&room, &Room::connected, this, [this] { m_lines << QStringLiteral("connected"); });
    connect(&room, &Room::reconnecting, this, [this] { m_lines << QStringLiteral("reconnecting"); });
    connect(&room, &Room::disconnected, this, [this](DisconnectReason r) {
        const auto name = core::enumName(r);
        // The name is passed with its length, so it need not end in a null character.
        m_lines << QStringLiteral("disconnected:") + QString::fromLatin1(name.data(), qsizetype(name.size()));
    });
    connect(&room, &Room::participantConnected, this,
            [this](RemoteParticipant* p) { m_lines << QStringLiteral("joined:") + p->identity(); });
    connect(&room, &Room::participantDisconnected, this,
            [this](RemoteParticipant* p) { m_lines << QStringLiteral("left:") + p->identity(); });
    connect(&room, &Room::participantMetadataChanged, this,
            [this](Participant* p) { m_lines << QStringLiteral("meta:") + p->identity(); });
    connect(&room, &Room::dataReceived, this, [this](const QByteArray& data, RemoteParticipant* from) {
        // Both values go in with one arg() call, so a payload holding "%1" stays as it is: from A
        // it gives "data:A:%1". Chained calls would replace it.
        m_lines << QStringLiteral("data:%1:%2").arg(from ? from->identity() : QStringLiteral("-"), QString::fromUtf8(data));
    });
    connect(&room, &Room::trackPublished, this, [this](Publication* pub, RemoteParticipant* p) {
        m_lines << QStringLiteral("published:%1:%2").arg(p->identity(), kindOf(pub));
    });
    connect(&room, &Room::trackSubscribed, this, [this](Track*, Publication* pub, RemoteParticipant* p) {
        m_lines << QStringLiteral("subscribed:%1:%2").arg(p->identity(), kindOf(pub));
    });
    connect(&room, &Room::trackUnsubscribed, this, [this](Track*, Publication* pub, RemoteParticipant* p) {
        m_lines << QStringLiteral("unsubscribed:%1:%2").arg(p->identity(), kindOf(pub));
    });
    connect(&room, &Room::trackMuted, this, [this](Participant* p, Publication* pub) {
        m_lines << QStringLiteral("muted:%1:%2").arg(p->identity(), kindOf(pub));
    });
    connect(&room, &Room::trackUnmuted, this, [this](Participant* p, Publication* pub) {
        m_lines << QStringLiteral("unmuted:%1:%2").arg(p->identity(), kindOf(pub));
    });
    connect(&room, &Room::trackUnpublished, this, [this](Publication* pub, RemoteParticipant* p) {
        m_lines << QStringLiteral("unpublished:%1:%2").arg(p->identity(), kindOf(pub));
    });
    connect(&room, &Room::activeSpeakersChanged, this, [this](const QList<Participant*>& speakers) {
        QStringList ids;
        for (auto* p : speakers)
            ids << p->identity();
        // Identities keep the order of the signal. When nobody speaks the line is just
        // "speakers:".
        m_lines << QStringLiteral("speakers:") + ids.join(QLatin1Char(','));
    });
}

QStringList EventLog::only(const QString& prefix) const
{
    QStringList out;
    for (const auto& l : m_lines) {
        // The match is at the start and respects case, so "published:" does not pick up
        // "unpublished:B:audio".
        if (l.startsWith(prefix))
            out << l;
    }
    return out;
}

bool EventLog::waitFor(const QString& prefix, int n)
{
    // Lines already recorded count too, so this can succeed at once. To wait for a new event, call
    // clear() first; more than n lines also pass.
    return waitUntil([&] { return only(prefix).size() >= n; });
}

}  // namespace kv::test
