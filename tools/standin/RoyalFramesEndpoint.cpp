/*
 * Serves the frames catalogue from a body read once at construction; each request fills "{base}"
 * into a fresh copy, so the stored body keeps its placeholder.
 */
#include "RoyalFramesEndpoint.h"

#include "StandIn.h"

#include <QFile>
#include <QHttpServerResponder>

namespace kv::standin {

RoyalFramesEndpoint::RoyalFramesEndpoint(StandIn& standIn) : FeedEndpoint(standIn, QStringLiteral("/royal-frames"))
{
    // When the seed file cannot be opened, the body stays empty until setBody() or update() gives
    // one.
    QFile f(QStringLiteral(KV_STANDIN_DATA_DIR "/royal_frames.json"));
    if (f.open(QIODevice::ReadOnly))
        m_body = f.readAll();
}

RoyalFramesEndpoint& RoyalFramesEndpoint::of(StandIn& standIn) { return *standIn.findChild<RoyalFramesEndpoint*>(); }

void RoyalFramesEndpoint::writeBody(QHttpServerResponder& responder) const
{
    QByteArray body = m_body;
    body.replace("{base}", standIn().baseUrl().toString().toUtf8());
    responder.write(body, "application/json");
}

int RoyalFramesEndpoint::update(QByteArray body, const QString& table)
{
    m_body = std::move(body);
    return reportChange(table);
}

}  // namespace kv::standin
