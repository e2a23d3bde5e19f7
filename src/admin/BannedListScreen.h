#pragma once

#include "admin/ListPage.h"

namespace kv::admin {

// The members banned from the room; each row lifts its ban with one button.
class BannedListScreen final : public ListPage {
    Q_OBJECT
public:
    BannedListScreen(QWidget& window, core::ApiClient& api, QString roomId, core::AppLang language);

    static BannedListScreen* open(QWidget& window, core::ApiClient& api, QString roomId, core::AppLang language);

    // Lifts the ban of a row (its "unban" button).
    void unban(int row);

protected:
    QCoro::Task<QList<QJsonObject>> fetch(core::ApiClient& api) override;
    [[nodiscard]] LogCard present(const QJsonObject& row) const override;
    void onButton(int row) override { unban(row); }

private:
    QCoro::Task<> runUnban(QString uid);
};

}  // namespace kv::admin
