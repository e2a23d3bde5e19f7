#pragma once

#include "core/async/Scope.h"
#include "lobby/CountryRecord.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <vector>

namespace kv::lobby {

class LobbyApi;

// The countries list, fetched once and kept for the run; fetched again only when
// invalidated (refresh, retry) or when connectivity comes back after a failed fetch.
class CountriesStore final : public QObject {
    Q_OBJECT
public:
    explicit CountriesStore(LobbyApi& api, QObject* parent = nullptr);

    // Starts the first fetch when none has started.
    void ensureStarted();
    // Fetches again; the current list or error stays until the new answer.
    void invalidate();
    // After an offline spell: a failed fetch is tried again.
    void connectivityRestored();

    [[nodiscard]] bool hasResult() const { return m_list.has_value() || m_error.has_value(); }
    [[nodiscard]] bool fetching() const { return m_fetching; }
    [[nodiscard]] const std::optional<std::vector<CountryRecord>>& list() const { return m_list; }
    // The failure's technical text (for the log); failure() is what the tab turns into words.
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] std::exception_ptr failure() const { return m_failure; }

Q_SIGNALS:
    void changed();
    // A fetch ended, with a list or an error.
    void fetchFinished();

private:
    QCoro::Task<> fetch(int generation);

    LobbyApi& m_api;
    bool m_started = false;
    bool m_fetching = false;
    int m_generation = 0;
    std::optional<std::vector<CountryRecord>> m_list;
    std::optional<QString> m_error;
    std::exception_ptr m_failure;
};

extern const core::Provider<CountriesStore> countriesProvider;

}  // namespace kv::lobby
