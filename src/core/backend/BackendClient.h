#pragma once

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>

namespace kv::core::backend {

class SessionStorage;

enum class AuthFlow { implicit, pkce };

struct BackendOptions {
    QUrl url;
    QString anonKey;
    AuthFlow flow = AuthFlow::pkce;
    std::shared_ptr<SessionStorage> storage;
};

// The process's one backend client. initialize() runs once; a second call is skipped.
class BackendClient final {
public:
    static QCoro::Task<> initialize(BackendOptions options);
    [[nodiscard]] static bool isInitialized();
    [[nodiscard]] static const BackendOptions& options();
};

}  // namespace kv::core::backend
