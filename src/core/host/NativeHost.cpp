#include "core/host/NativeHost.h"

#include <QLoggingCategory>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include "core/host/win/ExecutionState.h"
#endif

#include <stdexcept>

namespace kv::core {

namespace {
Q_LOGGING_CATEGORY(lcHost, "kv.host")
}

const Provider<NativeHost> nativeHostProvider{"nativeHost", [](Scope&) { return std::make_unique<NativeHost>(); }};

QCoro::Task<QVariant> NativeHost::invoke(QString channel, QString method, QVariantMap arguments)
{
    Request request{std::move(channel), std::move(method), std::move(arguments)};
    m_last = request;
    ++m_count;
    co_return call(request);
}

QVariant NativeHost::call(const Request& request)
{
    if (request.channel == QLatin1String(kPower) && request.method == QLatin1String("setKeepAwake")) {
        const bool on = request.arguments.value(QStringLiteral("keepAwake")).toBool();
#ifdef Q_OS_WIN
        unsigned long code = 0;
        if (!win::setKeepAwake(on, &code))
            throw std::runtime_error("SetThreadExecutionState failed, error " + std::to_string(code));
#else
        qCInfo(lcHost).noquote() << "[host] keepAwake" << on << "(no power request on this system)";
#endif
        return {};
    }
    throw std::runtime_error("host: no method " + request.method.toStdString() + " on " +
                             request.channel.toStdString());
}

}  // namespace kv::core
