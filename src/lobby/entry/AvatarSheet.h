#pragma once

#include "core/i18n/Translator.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QGridLayout;
class QPushButton;

namespace kv::core {
class ApiClient;
class DiskImageCache;
}  // namespace kv::core

namespace kv::lobby {

class LobbyStatusView;

// The avatar pictures to pick from, fetched each time the sheet is built: progress while the
// list comes, an error with a retry when it failed, then a grid of 4 and "no_avatar".
class AvatarSheet final : public QWidget {
    Q_OBJECT
public:
    using Pick = std::function<void(std::optional<QString> url)>;

    AvatarSheet(core::ApiClient& api, core::DiskImageCache& pictures, const core::Translator& t, Pick pick,
                QWidget* parent = nullptr);

    [[nodiscard]] LobbyStatusView& status() const { return *m_status; }
    [[nodiscard]] int cellCount() const { return int(m_cells.size()); }
    [[nodiscard]] QPushButton* cell(int i) const { return m_cells.at(std::size_t(i)); }
    [[nodiscard]] QPushButton* noAvatarButton() const { return m_none; }

    void reload();

private:
    QCoro::Task<> fetch(quint64 number);

    core::ApiClient& m_api;
    core::DiskImageCache& m_pictures;
    core::Translator m_t;
    Pick m_pick;
    LobbyStatusView* m_status;
    QWidget* m_gridPage;
    QGridLayout* m_grid;
    QPushButton* m_none;
    std::vector<QPushButton*> m_cells;
    quint64 m_number = 0;
};

}  // namespace kv::lobby
