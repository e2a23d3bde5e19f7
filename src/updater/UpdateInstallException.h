#pragma once

#include <QString>

#include <stdexcept>

namespace kv::updater {

// A refused install step; its text is "UpdateInstallException: " and the code
// ("no_hash", "http_404", "truncated", "hash_mismatch", "stalled", "bad_url").
class UpdateInstallException : public std::runtime_error {
public:
    explicit UpdateInstallException(const QString& code)
        : std::runtime_error(("UpdateInstallException: " + code).toStdString()), m_code(code)
    {
    }
    [[nodiscard]] const QString& code() const { return m_code; }

private:
    QString m_code;
};

}  // namespace kv::updater
