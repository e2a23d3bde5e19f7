#pragma once

#include "core/i18n/CoreEnums.h"
#include "core/i18n/Translator.h"
#include "core/ui/ModalOverlay.h"

#include <QJsonObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace kv::core {
class ApiClient;
}

namespace kv::admin {

class StatsBarChart;
class StatsTile;

struct RoomStatsScreenState {
    QString roomId;
    int days = 7;
    bool busy = true;
    std::optional<QString> error;
    std::optional<QJsonObject> stats;
};

// How the room is used: present now, today, the period's totals, the daily and hourly charts
// and the most active moderators. The newest load started decides what is shown; an older
// answer is dropped.
class RoomStatsScreen final : public core::ModalOverlay {
    Q_OBJECT
public:
    RoomStatsScreen(QWidget& window, core::ApiClient& api, QString roomId, core::AppLang language);
    ~RoomStatsScreen() override;

    static RoomStatsScreen* open(QWidget& window, core::ApiClient& api, QString roomId, core::AppLang language);

    void load();
    void selectDays(int days);
    void leave();

    [[nodiscard]] const RoomStatsScreenState& state() const { return m_state; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QToolButton* refreshButton() const { return m_refresh; }
    // The error view's message key for a reason.
    [[nodiscard]] static const char* errorKey(const QString& reason);

Q_SIGNALS:
    void loaded();

protected:
    void onCancel() override { leave(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> runLoad(quint64 serial, int days);
    void rebuild();
    QWidget* buildStats(const QJsonObject& stats);

    core::ApiClient& m_api;
    core::AppLang m_language;
    core::Translator m_t;
    RoomStatsScreenState m_state;
    quint64 m_serial = 0;
    bool m_leaving = false;
    QLabel* m_title = nullptr;
    QToolButton* m_refresh = nullptr;
    QScrollArea* m_scroll = nullptr;
};

}  // namespace kv::admin
