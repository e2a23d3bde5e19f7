#pragma once

#include "HeldAnswers.h"

#include <QByteArray>
#include <QObject>

class QHttpServerResponder;

namespace kv::standin {

class StandIn;

// GET "/royal-frames": the frames catalogue from the seed file ("{base}" in it becomes the
// stand-in's own URL, so layer pictures come from its test images), behind a bearer token.
// update() changes it and reports a change of "royal_frames" as the backend does.
class RoyalFramesEndpoint final : public QObject {
    Q_OBJECT
public:
    explicit RoyalFramesEndpoint(StandIn& standIn);
    [[nodiscard]] static RoyalFramesEndpoint& of(StandIn& standIn);

    // The body as served, before "{base}" is filled in.
    void setBody(QByteArray body) { m_body = std::move(body); }
    int update(QByteArray body, const QString& table = QStringLiteral("royal_frames"));

    void setFailStatus(int status) { m_failStatus = status; }
    void setStalled(bool stalled);
    [[nodiscard]] int requests() const { return m_requests; }
    [[nodiscard]] int held() const { return m_held.size(); }

Q_SIGNALS:
    void requested();

private:
    void answer(QHttpServerResponder& responder) const;

    StandIn& m_standIn;
    QByteArray m_body;
    int m_failStatus = 0;
    bool m_stalled = false;
    int m_requests = 0;
    HeldAnswers m_held;
};

}  // namespace kv::standin
