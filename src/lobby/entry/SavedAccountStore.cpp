/*
 * Joins two stores: the account list as JSON text in the preferences and the secrets as one
 * protected entry per account. Each public operation takes the lock and calls read(); those that
 * change something then hand the new list to write() together with what was read, so that write()
 * can tell which protected entries have lost their account. read() and write() take no lock
 * themselves and rely on the caller holding it, also where read() calls write() to move plain
 * secrets.
 */
#include "lobby/entry/SavedAccountStore.h"

#include "core/settings/KeychainStore.h"
#include "core/settings/Preferences.h"
#include "core/settings/ProtectedStore.h"
#include "core/settings/SettingsProviders.h"
#include "core/settings/StorageError.h"
#include "lobby/LobbyJson.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kv::lobby {

const core::Provider<SavedAccountStore> savedAccountStoreProvider{
    "savedAccountStore", [](core::Scope& s) {
        return std::make_unique<SavedAccountStore>(s.read(core::preferencesProvider),
                                                   std::make_shared<core::KeychainStore>());
    }};

namespace {

QString packSecrets(const SavedAccount& a)
{
    QJsonObject o;
    if (a.password)
        o.insert(QStringLiteral("password"), *a.password);
    if (a.code)
        o.insert(QStringLiteral("code"), *a.code);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

void unpackSecrets(const QString& text, SavedAccount& a)
{
    const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
    // A value the list already carried wins over the protected one: with a plain password and no
    // code, only the code is taken from here. Text that is not a JSON object yields an empty
    // object and fills in nothing.
    if (!a.password && o.value(QLatin1String("password")).isString())
        a.password = o.value(QLatin1String("password")).toString();
    if (!a.code && o.value(QLatin1String("code")).isString())
        a.code = o.value(QLatin1String("code")).toString();
}

}  // namespace

SavedAccountStore::SavedAccountStore(core::Preferences& preferences, std::shared_ptr<core::ProtectedStore> secrets)
    : m_preferences(preferences), m_secrets(std::move(secrets))
{
}

QString SavedAccountStore::secretKey(const QString& accountKey) { return QLatin1String(kSecretPrefix) + accountKey; }

QCoro::Task<SavedAccountStore::Loaded> SavedAccountStore::read()
{
    Loaded out;
    out.text = m_preferences.string(QLatin1String(kKey)).value_or(QString());
    // Blank text counts as no accounts, not as unreadable, so no copy of it is set aside.
    if (out.text.trimmed().isEmpty())
        co_return out;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(out.text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) {
        qCWarning(lcLobby) << "[accounts] saved list is not a JSON list; read as empty";
        out.unreadable = true;
        co_return out;
    }
    const QJsonArray list = doc.array();
    bool plainSecrets = false;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!list.at(i).isObject()) {
            qCWarning(lcLobby) << "[accounts] skipped saved element" << i << ": not an object";
            continue;
        }
        SavedAccount a;
        try {
            a = SavedAccount::fromJson(list.at(i).toObject());
        } catch (const std::invalid_argument& e) {
            qCWarning(lcLobby) << "[accounts] skipped saved element" << i << ":" << e.what();
            continue;
        }
        // Noted only for elements that parsed. A skipped element adds no key, so write() does not
        // delete a protected entry on its account.
        out.storedKeys << a.key();
        plainSecrets = plainSecrets || a.hasSecrets();
        // Asked even when one of the two is present, since the plain form may carry just a
        // password or just a code.
        if (!a.password || !a.code) {
            try {
                const std::optional<QString> stored = co_await m_secrets->read(secretKey(a.key()));
                if (stored)
                    unpackSecrets(*stored, a);
            } catch (const std::exception& e) {
                qCWarning(lcLobby) << "[accounts] secrets of a saved account unreadable (non-fatal):" << e.what();
                // With a plain secret at hand the flag stays false, because write() skips flagged
                // accounts and the move below would then leave that secret behind.
                a.secretsUnknown = !a.hasSecrets();
            }
        }
        out.accounts.append(a);
    }
    // When a secret cannot be written, write() throws before it touches the list, so the plain
    // text stays in the preferences and the next read() tries the move again.
    if (plainSecrets) {
        // Secrets in the older plain form move into protected storage now, not at the next save.
        try {
            co_await write(out.accounts, out);
            // The caller passes this result on to its own write(), so it has to describe the list
            // as it is stored after the move.
            out.storedKeys.clear();
            for (const SavedAccount& a : out.accounts)
                out.storedKeys << a.key();
            out.text = m_preferences.string(QLatin1String(kKey)).value_or(QString());
        } catch (const std::exception& e) {
            qCWarning(lcLobby) << "[accounts] moving saved secrets into protected storage failed (non-fatal):"
                               << e.what();
        }
    }
    co_return out;
}

QCoro::Task<> SavedAccountStore::write(QList<SavedAccount> accounts, Loaded before)
{
    // Secrets first: when one cannot be written the list stays as it was.
    QStringList keep;
    for (const SavedAccount& a : accounts) {
        keep << a.key();
        // Its key is already in keep, so the entry is neither overwritten here nor removed by the
        // last loop.
        if (a.secretsUnknown)
            continue;
        if (a.hasSecrets())
            co_await m_secrets->write(secretKey(a.key()), packSecrets(a));
        else
            co_await m_secrets->remove(secretKey(a.key()));  // a cleared password must not come back
    }
    if (before.unreadable)
        m_preferences.setString(QLatin1String(kUnreadableKey), before.text);
    QJsonArray list;
    for (const SavedAccount& a : accounts)
        list.append(a.toJson());
    m_preferences.setString(QLatin1String(kKey), QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
    // Runs after the new list is stored, so a failure here is only logged. With stored keys
    // "0::ann" and "2::bob" and only "2::bob" kept, the entry "saved.account.0::ann" is removed.
    for (const QString& old : before.storedKeys) {
        if (keep.contains(old))
            continue;
        try {
            co_await m_secrets->remove(secretKey(old));
        } catch (const std::exception& e) {
            qCWarning(lcLobby) << "[accounts] removing the secrets of a deleted account failed (non-fatal):"
                               << e.what();
        }
    }
}

QCoro::Task<QList<SavedAccount>> SavedAccountStore::load()
{
    // The guard is held until the coroutine ends. Loading needs it too, because read() may write.
    auto guard = co_await m_serial.lock();
    Loaded loaded = co_await read();
    const QList<SavedAccount> accounts = loaded.accounts;
    co_return accounts;
}

QCoro::Task<QList<SavedAccount>> SavedAccountStore::add(SavedAccount account)
{
    auto guard = co_await m_serial.lock();
    Loaded loaded = co_await read();
    QList<SavedAccount> list = loaded.accounts;
    const QString key = account.key();
    // The mode is part of the key, so adding "2::bob" replaces an earlier "2::bob" but leaves
    // "0::bob" in the list.
    list.removeIf([&key](const SavedAccount& a) { return a.key() == key; });
    list.prepend(account);
    co_await write(list, loaded);
    const QList<SavedAccount> result = list;
    co_return result;
}

QCoro::Task<QList<SavedAccount>> SavedAccountStore::remove(QString key)
{
    auto guard = co_await m_serial.lock();
    Loaded loaded = co_await read();
    QList<SavedAccount> list = loaded.accounts;
    // The removed key is still among the stored keys, which is how write() comes to delete its
    // secrets. An unknown key removes nothing, and the list is written again unchanged.
    list.removeIf([&key](const SavedAccount& a) { return a.key() == key; });
    co_await write(list, loaded);
    const QList<SavedAccount> result = list;
    co_return result;
}

QCoro::Task<> SavedAccountStore::save(QList<SavedAccount> accounts)
{
    auto guard = co_await m_serial.lock();
    // The given list replaces the stored one whole; the read only supplies the old keys to clean
    // up and any unreadable text to set aside.
    Loaded loaded = co_await read();
    co_await write(std::move(accounts), std::move(loaded));
}

}  // namespace kv::lobby
