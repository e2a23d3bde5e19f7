#pragma once

#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>

namespace kv::core::backend {

class SessionStorage;

enum class AuthFlow { implicit, pkce };

struct BackendOptions {
    QUrl url;
    QString anonKey;
    // Kept for the sign-in kinds that send a code challenge; the anonymous sign-in sends none.
    AuthFlow flow = AuthFlow::pkce;
    std::shared_ptr<SessionStorage> storage;  // none: the session lives only in memory
    std::chrono::milliseconds requestLimit{20000};
};

}  // namespace kv::core::backend
