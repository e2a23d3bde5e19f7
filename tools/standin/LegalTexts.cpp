/*
 * Reads four JSON documents into memory at construction and answers them by slug from one route.
 * The handler looks at the switch and the stored texts on each request, so a change through the
 * setters shows in the next answer.
 */
#include "LegalTexts.h"

#include "EncodedRoutes.h"
#include "StandIn.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>

namespace kv::standin {

LegalTexts::LegalTexts(StandIn& standIn) : QObject(&standIn)
{
    for (const char* slug : {"about", "faq", "privacy", "terms"}) {
        QFile f(QStringLiteral(KV_STANDIN_DATA_DIR "/legal/") + QLatin1String(slug) + QStringLiteral(".json"));
        // A file that cannot be opened leaves no entry, and its slug answers 404 until setDocument
        // supplies one.
        if (f.open(QIODevice::ReadOnly))
            m_docs.insert(QLatin1String(slug), f.readAll());
    }
    standIn.routes().add(QStringLiteral("/legal/<arg>"), [this](const QStringList& args, const QHttpServerRequest&) {
        const QString& slug = args.at(0);
        // Counted first, so failed and unknown requests count too.
        ++m_requests;
        if (m_failing)
            return QHttpServerResponse(QHttpServerResponder::StatusCode::ServiceUnavailable);
        const auto it = m_docs.constFind(slug);
        if (it == m_docs.constEnd())
            return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
        // No charset on purpose: JSON is UTF-8 whatever the header says.
        return QHttpServerResponse("application/json", *it);
    });
}

}  // namespace kv::standin
