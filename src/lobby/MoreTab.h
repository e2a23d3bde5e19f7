#pragma once

#include "core/i18n/Translator.h"
#include "lobby/LobbyContext.h"

#include <QJsonObject>
#include <QWidget>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace kv::lobby {

class MoreMenuRow;

// The fourth home tab: settings, share, the two ratings, about, FAQ, terms and privacy.
// The ratings summary is fetched each time the tab is shown and after each rating dialog.
class MoreTab final : public QWidget {
    Q_OBJECT
public:
    MoreTab(LobbyContext& context, const core::Translator& t, QWidget* parent = nullptr);

    [[nodiscard]] const std::vector<MoreMenuRow*>& rows() const { return m_rows; }
    [[nodiscard]] const std::optional<QJsonObject>& summary() const { return m_summary; }
    void fetchSummary();
    // Copies the share text and shows that it was copied.
    void shareApp();

Q_SIGNALS:
    void summaryFetched();

private:
    QCoro::Task<> loadSummary(int number);
    void applySubtitles();
    void openRating(const QString& kind);

    LobbyContext& m_ctx;
    core::Translator m_tr;
    std::vector<MoreMenuRow*> m_rows;
    std::optional<QJsonObject> m_summary;
    int m_number = 0;
};

}  // namespace kv::lobby
