/*
 * Fetches the countries in a coroutine and keeps the outcome, a list or an error, for widgets to
 * read. Each invalidate raises a generation number and starts a fetch; the fetch stores its
 * outcome only if its number is still the newest, then emits changed followed by fetchFinished.
 * The provider builds the store and links it to the connectivity monitor.
 */
#include "lobby/CountriesStore.h"

#include "core/api/ServiceProviders.h"
#include "core/async/Spawn.h"
#include "lobby/LobbyApi.h"
#include "lobby/LobbyJson.h"

#include <QJsonArray>
#include <QPointer>

namespace kv::lobby {

CountriesStore::CountriesStore(LobbyApi& api, QObject* parent) : QObject(parent), m_api(api) {}

void CountriesStore::ensureStarted()
{
    // The flag is never cleared, so later calls do nothing, even after a failed fetch.
    if (!m_started)
        invalidate();
}

void CountriesStore::invalidate()
{
    m_started = true;
    m_fetching = true;
    const int generation = ++m_generation;
    // Emitted before the request starts, so listeners can already see fetching() as true.
    Q_EMIT changed();
    core::spawn(fetch(generation));
}

void CountriesStore::connectivityRestored()
{
    // The old error stays during a retry, so the second test keeps a repeated online signal from
    // starting another fetch.
    if (m_error && !m_fetching)
        invalidate();
}

QCoro::Task<> CountriesStore::fetch(int generation)
{
    QPointer<CountriesStore> self(this);
    std::optional<QJsonArray> answer;
    QString error;
    std::exception_ptr failure;
    try {
        answer = co_await m_api.countries();
    } catch (...) {
        error = core::currentExceptionText();
        failure = std::current_exception();
    }
    // The store may be gone after the wait, so self is tested before any member is read. If fetch
    // 2 began while 1 was waiting, 1 leaves here without touching m_fetching, which now belongs to
    // 2.
    if (!self || generation != m_generation)
        co_return;
    m_fetching = false;
    if (answer) {
        std::vector<CountryRecord> list;
        for (const QJsonValue& v : *answer) {
            if (auto c = CountryRecord::fromJson(v.toObject()))
                list.push_back(std::move(*c));
        }
        // List and error exclude each other: success clears the error, failure drops the list. An
        // answer with no usable record is still a success, with an empty list.
        m_list = std::move(list);
        m_error.reset();
        m_failure = nullptr;
    } else {
        qCInfo(lcLobby) << "[countries] fetch failed:" << error;
        m_list.reset();
        m_error = error;
        m_failure = failure;
    }
    Q_EMIT changed();
    Q_EMIT fetchFinished();
}

const core::Provider<CountriesStore> countriesProvider{"countries", [](core::Scope& s) {
    auto store = std::make_unique<CountriesStore>(s.read(lobbyApiProvider));
    // Follows the app's connectivity monitor when there is one (tests without one stay offline).
    if (s.has(&core::connectivityProvider)) {
        core::ConnectivityMonitor& monitor = s.read(core::connectivityProvider);
        // The store is the connection's context object, so the connection ends with it and the raw
        // pointer is not used afterwards.
        QObject::connect(&monitor, &core::ConnectivityMonitor::changed, store.get(),
                         [raw = store.get(), m = &monitor] {
                             if (m->status() == core::NetStatus::online)
                                 raw->connectivityRestored();
                         });
    }
    return store;
}};

}  // namespace kv::lobby
