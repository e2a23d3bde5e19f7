#include "updater/UpdateConfig.h"

#include "BuildConfig.h"

namespace kv::updater {

const core::Provider<UpdateConfig> updateConfigProvider{"updateConfig", [](core::Scope&) {
    return std::make_unique<UpdateConfig>(UpdateConfig{QUrl(QString::fromUtf8(build::kDownloadSite)),
                                                       QString::fromUtf8(build::kAppVersion), true});
}};

}  // namespace kv::updater
