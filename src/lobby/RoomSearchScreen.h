#pragma once

#include "core/i18n/Translator.h"
#include "lobby/LobbyContext.h"
#include "lobby/RoomRecord.h"

#include <QWidget>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class QLineEdit;
class QTimer;

namespace kv::lobby {

class LobbyStatusView;
class RoomListView;

// The third home tab: rooms found by name on the server, 350 ms after the last keystroke.
// Only the answer to the current query is shown; a late answer is dropped.
class RoomSearchScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDebounceMs = 350;

    RoomSearchScreen(LobbyContext& context, const core::Translator& t, bool dark, QWidget* parent = nullptr);

    void onQueryChanged(const QString& text);

    [[nodiscard]] QLineEdit& field() const { return *m_field; }
    [[nodiscard]] LobbyStatusView& status() const { return *m_status; }
    [[nodiscard]] RoomListView& list() const { return *m_list; }
    [[nodiscard]] bool busy() const { return m_busy; }

Q_SIGNALS:
    // A search's outcome was applied (results or failure).
    void searchApplied();
    // A search answered or failed; applied is false when it was dropped as stale.
    void searchFinished(bool applied);

private:
    QCoro::Task<> runSearch(QString query);
    void render();

    LobbyContext& m_ctx;
    core::Translator m_tr;
    QLineEdit* m_field;
    QTimer* m_debounce;
    LobbyStatusView* m_status;
    RoomListView* m_list;
    QString m_pending;
    QString m_current;  // the trimmed text the field holds now
    int m_request = 0;
    std::optional<std::vector<RoomRecord>> m_results;
    bool m_busy = false;
    std::optional<QString> m_error;
};

}  // namespace kv::lobby
