#pragma once

#include "core/backend/Session.h"

#include <QObject>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>

namespace kv::core::backend {

// One running operation that yields a session, shared by everyone who asks for it while it
// runs: a second caller waits for the first one's result instead of starting another.
class SessionFlight final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] bool done() const { return m_done; }

    void succeed(Session session)
    {
        m_session = std::move(session);
        m_done = true;
        Q_EMIT finished();
    }
    void fail(std::exception_ptr error)
    {
        m_error = std::move(error);
        m_done = true;
        Q_EMIT finished();
    }

    // The shared result, or the shared failure rethrown.
    static QCoro::Task<Session> result(std::shared_ptr<SessionFlight> flight)
    {
        if (!flight->done())
            co_await qCoro(flight.get(), &SessionFlight::finished);
        if (flight->m_error)
            std::rethrow_exception(flight->m_error);
        // A copy: QCoro 0.8 moves from an lvalue given to co_return, and others share this one.
        Session copy = *flight->m_session;
        co_return copy;
    }

Q_SIGNALS:
    void finished();

private:
    bool m_done = false;
    std::optional<Session> m_session;
    std::exception_ptr m_error;
};

}  // namespace kv::core::backend
