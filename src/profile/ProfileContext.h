#pragma once

#include "core/i18n/Translator.h"

#include <QJsonObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>

namespace kv::core {
class ApiClient;
class DiskImageCache;
}  // namespace kv::core

namespace kv::profile {

// What the parts of one profile page share.
struct ProfileContext {
    std::reference_wrapper<core::ApiClient> api;
    core::Translator translator;
    core::DiskImageCache* pictures = nullptr;
    QString profileUserId;
    QString myUserId;  // the backend user; "liked_by" holds these ids
    bool ownProfile = false;
    bool viewerCanComment = false;
    // A 4 s note over the page.
    std::function<void(const QString&)> snack;
    // A picture full screen.
    std::function<void(const QString& url)> openPicture;
};

// "action_failed", with ": " and the reason when there is one.
[[nodiscard]] inline QString actionFailedText(const core::Translator& t, const QString& reason)
{
    return t.tr("action_failed") + (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason);
}

// Awaits a changing call: true when its answer is a success; otherwise (a refusal, no answer)
// says so over the page ("action_failed" and the reason) and gives false.
QCoro::Task<bool> runChange(ProfileContext context, QCoro::Task<QJsonObject> call);

}  // namespace kv::profile
