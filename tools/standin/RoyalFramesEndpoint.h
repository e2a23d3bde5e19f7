#pragma once

#include "FeedEndpoint.h"

#include <QByteArray>

namespace kv::standin {

// GET "/royal-frames": the frames catalogue from the seed file ("{base}" in it becomes the
// stand-in's own URL, so layer pictures come from its test images), behind a bearer token.
// update() changes it and reports a change of "royal_frames" as the backend does.
class RoyalFramesEndpoint final : public FeedEndpoint {
    Q_OBJECT
public:
    explicit RoyalFramesEndpoint(StandIn& standIn);
    [[nodiscard]] static RoyalFramesEndpoint& of(StandIn& standIn);

    // The body as served, before "{base}" is filled in.
    void setBody(QByteArray body) { m_body = std::move(body); }
    int update(QByteArray body, const QString& table = QStringLiteral("royal_frames"));

protected:
    void writeBody(QHttpServerResponder& responder) const override;

private:
    QByteArray m_body;
};

}  // namespace kv::standin
