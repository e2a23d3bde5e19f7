#pragma once

#include "core/async/Scope.h"

#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace kv::legal {

// Fetches one legal document: GET "/legal/<slug>" without a token; 200 gives the JSON
// object, anything else fails with "legal: " and the status.
using LegalSource = std::function<QCoro::Task<QJsonObject>(QString slug)>;

// A source over the API host (a client of its own per call, no connectivity reports).
[[nodiscard]] LegalSource apiLegalSource(QUrl apiHost);

extern const core::Provider<LegalSource> legalSourceProvider;

// The document cached for the slug, else fetched and cached; none on any failure (not cached).
QCoro::Task<std::optional<QJsonObject>> fetchLegal(QString slug, LegalSource source);
// Forgets every cached document (tests).
void clearLegalCache();

}  // namespace kv::legal
