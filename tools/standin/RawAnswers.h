#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

class QHttpServerResponder;

namespace kv::standin {

// Answers a test sets for one call of an endpoint (by the endpoint's own key), sent as they
// stand instead of what the endpoint would answer.
class RawAnswers final {
public:
    void set(const QString& key, int status, QByteArray body);
    void clear() { m_raw.clear(); }
    // True when the key has a raw answer, which has then been sent.
    bool answer(const QString& key, QHttpServerResponder& responder) const;

private:
    struct Raw {
        int status;
        QByteArray body;
    };
    QHash<QString, Raw> m_raw;
};

}  // namespace kv::standin
