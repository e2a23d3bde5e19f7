/*
 * Keeps the favourites in memory and mirrors them to the preferences as one JSON text. Loading
 * filters the stored array into a fresh list, and toggling builds a new list, announces it and
 * writes it out whole. Receivers of changed can read list() straight away, because the new list is
 * in place before the signal goes out.
 */
#include "lobby/FavoritesNotifier.h"

#include "core/settings/Preferences.h"
#include "core/settings/SettingsProviders.h"
#include "core/settings/StorageError.h"
#include "lobby/LobbyJson.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace kv::lobby {

FavoritesNotifier::FavoritesNotifier(core::Preferences& prefs, QObject* parent) : QObject(parent), m_prefs(prefs)
{
    // Read at once, before any card can toggle, so no toggle is lost to a later load.
    load();
}

void FavoritesNotifier::load()
{
    std::vector<FavoriteRoom> loaded;
    std::optional<QString> text;
    try {
        text = m_prefs.string(QLatin1String(kKey));
    } catch (const std::exception& e) {
        qCWarning(lcLobby) << "favourites not readable:" << e.what();
    }
    // Nothing stored, an empty text and a failed read all end here with an empty list.
    if (text && !text->isEmpty()) {
        QJsonParseError err{};
        const QJsonDocument doc = QJsonDocument::fromJson(text->toUtf8(), &err);
        if (err.error != QJsonParseError::NoError || !doc.isArray()) {
            qCWarning(lcLobby) << "stored favourites are not a JSON array; starting empty";
        } else {
            const QJsonArray a = doc.array();
            for (qsizetype i = 0; i < a.size(); ++i) {
                std::optional<FavoriteRoom> f =
                    a.at(i).isObject() ? FavoriteRoom::fromJson(a.at(i).toObject()) : std::nullopt;
                if (!f) {
                    qCWarning(lcLobby) << "stored favourite" << i << "is not usable; skipped";
                    continue;
                }
                // The first entry with an id wins, which keeps its place in the order. Entries A,
                // B, A load as A, B.
                const bool dup = std::any_of(loaded.begin(), loaded.end(),
                                             [&](const FavoriteRoom& o) { return o.id == f->id; });
                if (!dup)
                    loaded.push_back(*f);
            }
        }
    }
    // Loading the same content again emits nothing, so listeners don't rebuild for no change.
    // Nothing is written back either: skipped elements stay in the store until the next toggle
    // rewrites it.
    if (loaded != m_list) {
        m_list = std::move(loaded);
        Q_EMIT changed();
    }
}

QStringList FavoritesNotifier::ids() const
{
    QStringList out;
    for (const FavoriteRoom& f : m_list)
        out << f.id;
    return out;
}

bool FavoritesNotifier::contains(const QString& roomId) const
{
    return std::any_of(m_list.begin(), m_list.end(), [&](const FavoriteRoom& f) { return f.id == roomId; });
}

void FavoritesNotifier::toggle(const FavoriteRoom& entry)
{
    // An entry without an id would be dropped by fromJson at the next load.
    if (entry.id.isEmpty()) {
        qCWarning(lcLobby) << "favourite without an id ignored";
        return;
    }
    // The new list is built beside the old one, so an entry that refers to an element of list()
    // stays valid while it is compared.
    std::vector<FavoriteRoom> next;
    if (!contains(entry.id)) {
        next = m_list;
        next.push_back(entry);
    } else {
        std::copy_if(m_list.begin(), m_list.end(), std::back_inserter(next),
                     [&](const FavoriteRoom& f) { return f.id != entry.id; });
    }
    // Order matters: listeners read the new list during changed, and a failed write afterwards
    // can't hold back the update on screen.
    m_list = std::move(next);
    Q_EMIT changed();
    persist();
}

void FavoritesNotifier::persist()
{
    // Each element is already JSON text, so only brackets and commas are added. An empty list is
    // written as "[]", not removed.
    QByteArray text = "[";
    for (std::size_t i = 0; i < m_list.size(); ++i) {
        if (i)
            text += ',';
        text += m_list[i].toJsonText();
    }
    text += ']';
    try {
        m_prefs.setString(QLatin1String(kKey), QString::fromUtf8(text));
    } catch (const std::exception& e) {
        // The list in memory stays as toggled for the rest of the run.
        qCWarning(lcLobby) << "favourites not written:" << e.what();
    }
}

const core::Provider<FavoritesNotifier> favoritesProvider{"favorites", [](core::Scope& s) {
    return std::make_unique<FavoritesNotifier>(s.read(core::preferencesProvider));
}};

}  // namespace kv::lobby
