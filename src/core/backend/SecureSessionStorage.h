#pragma once

#include "core/settings/ProtectedStore.h"
#include "core/backend/SessionStorage.h"

#include <memory>

namespace kv::core {

// The backend session in protected storage under "supabase.session". Storage failures never
// reach the backend client: reads give none, writes and removals are dropped (one log line
// each, never the text itself), so the worst case is a new anonymous session next start.
class SecureSessionStorage final : public backend::SessionStorage {
public:
    static constexpr const char* kKey = "supabase.session";

    // Without a store: the system keychain.
    explicit SecureSessionStorage(std::shared_ptr<ProtectedStore> store = nullptr);

    QCoro::Task<bool> hasSession() override;
    QCoro::Task<std::optional<QString>> readSession() override;
    QCoro::Task<> writeSession(QString text) override;
    QCoro::Task<> removeSession() override;

private:
    std::shared_ptr<ProtectedStore> m_store;
};

}  // namespace kv::core
