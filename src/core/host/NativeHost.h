#pragma once

#include "core/async/Scope.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kv::core {

// The host channels of the desktop shell ("kavelund/power" ...): one method call with an
// argument map. On Windows the power channel keeps the machine awake; elsewhere a call is a
// logged no-op. The last call is kept so tests can read what was asked.
class NativeHost final {
public:
    struct Request {
        QString channel;
        QString method;
        QVariantMap arguments;
    };

    static constexpr const char* kPower = "kavelund/power";

    // Fails with std::runtime_error for a method the channel does not know or a failed call.
    QCoro::Task<QVariant> invoke(QString channel, QString method, QVariantMap arguments);

    [[nodiscard]] const std::optional<Request>& lastRequest() const { return m_last; }
    [[nodiscard]] int requestCount() const { return m_count; }

private:
    QVariant call(const Request& request);

    std::optional<Request> m_last;
    int m_count = 0;
};

extern const Provider<NativeHost> nativeHostProvider;

}  // namespace kv::core
