#pragma once

#include "core/settings/ProtectedStore.h"

#include <chrono>

namespace kv::core {

// ProtectedStore on QtKeychain (Credential Store on Windows, Secret Service on Linux). Never
// falls back to a clear-text file. Each call has a time limit, so a store that is missing or
// hangs fails fast instead of holding up the caller.
class KeychainStore final : public ProtectedStore {
public:
    static constexpr const char* kDefaultService = "kavelund-client";
    static constexpr std::chrono::milliseconds kDefaultLimit{5000};

    explicit KeychainStore(QString service = QString::fromLatin1(kDefaultService),
                           std::chrono::milliseconds limit = kDefaultLimit);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    [[nodiscard]] const QString& service() const { return m_service; }

private:
    QString m_service;
    std::chrono::milliseconds m_limit;
};

}  // namespace kv::core
