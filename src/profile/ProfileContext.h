#pragma once

#include "core/i18n/Translator.h"

#include <QString>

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

}  // namespace kv::profile
