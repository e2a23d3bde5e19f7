#pragma once

#include "core/async/Scope.h"

#include <QString>
#include <QUrl>

namespace kv::updater {

// Where updates come from and which version runs; by default the build's settings.
struct UpdateConfig {
    QUrl downloadSite;
    QString currentVersion;
    bool checkOnStart = true;
};

extern const core::Provider<UpdateConfig> updateConfigProvider;

}  // namespace kv::updater
