#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>

namespace kv::standin {

class StandIn;

// "/legal/<slug>": the about, FAQ, privacy and terms texts in Arabic and English, read from
// the seed folder; a switch makes every answer fail.
class LegalTexts final : public QObject {
    Q_OBJECT
public:
    explicit LegalTexts(StandIn& standIn);

    void setFailing(bool failing) { m_failing = failing; }
    void setDocument(const QString& slug, QByteArray json) { m_docs.insert(slug, std::move(json)); }
    [[nodiscard]] int requests() const { return m_requests; }

private:
    QHash<QString, QByteArray> m_docs;
    bool m_failing = false;
    int m_requests = 0;
};

}  // namespace kv::standin
