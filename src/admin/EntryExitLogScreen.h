#pragma once

#include "admin/ExitLogBanSheet.h"
#include "admin/ListPage.h"

#include <QSet>

#include <optional>

namespace kv::admin {

// The members who left the room; a moderator bans one from its row, owners may clear the log.
// The members banned from this page stay marked for as long as it is open, across reloads.
class EntryExitLogScreen final : public ListPage {
    Q_OBJECT
public:
    EntryExitLogScreen(QWidget& window, core::ApiClient& api, QString roomId, QString myRole, bool canClear,
                       std::optional<QString> myUid, core::AppLang language);

    static EntryExitLogScreen* open(QWidget& window, core::ApiClient& api, QString roomId, QString myRole,
                                    bool canClear, std::optional<QString> myUid, core::AppLang language);

    void clearLog();
    // One ban of a row (what the sheet's entry does).
    void ban(int row, const ExitLogBanSheet::Entry& entry);
    [[nodiscard]] const QSet<QString>& bannedHere() const { return m_bannedHere; }

protected:
    QCoro::Task<QList<QJsonObject>> fetch(core::ApiClient& api) override;
    [[nodiscard]] LogCard present(const QJsonObject& row) const override;
    void onTap(int row) override;
    [[nodiscard]] bool offersAction() const override { return m_canClear; }
    void onAction() override { clearLog(); }

private:
    QCoro::Task<> runBan(QString uid, QString name, ExitLogBanSheet::Entry entry);

    QString m_role;
    bool m_canClear;
    std::optional<QString> m_myUid;
    QSet<QString> m_bannedHere;
};

}  // namespace kv::admin
