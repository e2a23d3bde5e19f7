#pragma once

#include "core/i18n/Translator.h"
#include "lobby/entry/SavedAccount.h"

#include <QList>
#include <QWidget>

#include <functional>

class QPushButton;

namespace kv::core {
class DiskImageCache;
}

namespace kv::lobby {

// The saved accounts, one row each in the store's order: avatar, name, entry mode and a
// delete button. A tap on a row applies the account.
class SavedAccountsSheet final : public QWidget {
    Q_OBJECT
public:
    SavedAccountsSheet(const QList<SavedAccount>& accounts, core::DiskImageCache& pictures, const core::Translator& t,
                       std::function<void(const SavedAccount&)> apply, std::function<void(const QString& key)> remove,
                       QWidget* parent = nullptr);

    [[nodiscard]] int rowCount() const { return int(m_rows.size()); }
    [[nodiscard]] QPushButton* row(int i) const { return m_rows.at(std::size_t(i)); }
    [[nodiscard]] QPushButton* deleteButton(int i) const { return m_deletes.at(std::size_t(i)); }

    [[nodiscard]] static QString portLabelKey(int port);

private:
    std::vector<QPushButton*> m_rows;
    std::vector<QPushButton*> m_deletes;
};

}  // namespace kv::lobby
