#pragma once

#include "core/async/AsyncMutex.h"
#include "core/async/Scope.h"
#include "lobby/entry/SavedAccount.h"

#include <QList>

#include <qcoro/qcorotask.h>

#include <memory>

namespace kv::core {
class Preferences;
class ProtectedStore;
}  // namespace kv::core

namespace kv::lobby {

// The saved accounts: the list under "saved.profiles" in the preferences, newest first, one
// entry per key; each account's password and member code in one protected entry named after
// its key. Every operation reads the stores afresh, and they run one after another, so
// overlapping saves and deletes cannot overwrite each other.
//
// Reading is forgiving: a bad element is skipped (one log line), an account whose protected
// entry cannot be read stays without its secrets (and a save leaves that entry alone), and
// secrets still in the older plain form are moved into protected storage. A list text that
// cannot be read at all is kept aside under kUnreadableKey before anything overwrites it.
class SavedAccountStore final {
public:
    static constexpr const char* kKey = "saved.profiles";
    static constexpr const char* kUnreadableKey = "saved.profiles.unreadable";
    static constexpr const char* kSecretPrefix = "saved.account.";

    SavedAccountStore(core::Preferences& preferences, std::shared_ptr<core::ProtectedStore> secrets);

    QCoro::Task<QList<SavedAccount>> load();
    // Removes every account with the new one's key, puts it first, saves; gives the new list.
    // Fails (StorageError) when the secrets or the list cannot be written.
    QCoro::Task<QList<SavedAccount>> add(SavedAccount account);
    QCoro::Task<QList<SavedAccount>> remove(QString key);
    QCoro::Task<> save(QList<SavedAccount> accounts);

    [[nodiscard]] static QString secretKey(const QString& accountKey);

private:
    struct Loaded {
        QList<SavedAccount> accounts;
        QStringList storedKeys;  // keys of the accounts the text holds now
        bool unreadable = false;  // the text is there but is not a JSON list
        QString text;
    };
    QCoro::Task<Loaded> read();
    QCoro::Task<> write(QList<SavedAccount> accounts, Loaded before);

    core::Preferences& m_preferences;
    std::shared_ptr<core::ProtectedStore> m_secrets;
    core::AsyncMutex m_serial;
};

// The process's saved accounts over the scope's preferences and the system keychain.
extern const core::Provider<SavedAccountStore> savedAccountStoreProvider;

}  // namespace kv::lobby
