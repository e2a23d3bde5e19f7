#pragma once

#include "core/ui/Page.h"
#include "lobby/LobbyContext.h"

#include <exception>
#include <optional>

#include <qcoro/qcorotask.h>

namespace kv::core {
class HomeBottomBar;
}

namespace kv::lobby {

class LobbyHeader;
class LobbyStatusView;
class RoomListView;

// The rooms of one country ("/rooms/:countryId"), fetched afresh each time the page opens,
// coloured with the country's accent.
class CountryRoomsScreen final : public core::Page {
    Q_OBJECT
public:
    CountryRoomsScreen(LobbyContext context, QString countryId, QString name, std::optional<int> accent,
                       QWidget* parent = nullptr);

    // Fetches again; the current list or error stays until the answer.
    void invalidate();

    [[nodiscard]] const QString& countryId() const { return m_countryId; }
    [[nodiscard]] std::optional<int> accent() const { return m_accent; }
    [[nodiscard]] LobbyHeader& header() const { return *m_header; }
    [[nodiscard]] LobbyStatusView& status() const { return *m_status; }
    [[nodiscard]] RoomListView& list() const { return *m_list; }
    [[nodiscard]] core::HomeBottomBar& bottomBar() const { return *m_bar; }
    [[nodiscard]] bool fetching() const { return m_fetching; }

Q_SIGNALS:
    void fetchFinished();

protected:
    void retranslate(const core::Translator& t) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> fetch(int number);
    void render();
    [[nodiscard]] bool dark() const;

    LobbyContext m_ctx;
    QString m_countryId;
    QString m_name;
    std::optional<int> m_accent;
    LobbyHeader* m_header;
    LobbyStatusView* m_status;
    RoomListView* m_list;
    core::HomeBottomBar* m_bar;
    int m_number = 0;
    bool m_fetching = false;
    bool m_hasResult = false;
    bool m_shownOnce = false;
    std::optional<QString> m_error;  // the technical text, for the log
    std::exception_ptr m_failure;
    std::size_t m_count = 0;
};

}  // namespace kv::lobby
