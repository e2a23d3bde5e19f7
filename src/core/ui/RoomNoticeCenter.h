#pragma once

#include "core/async/Scope.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace kv::core {

class Scheduler;

// The app's one holder of the latest room notice: while a game page is in front, room events
// become short notices here and the game page's banner shows them. The same dedup key within
// 2 s on the scheduler's clock counts once.
class RoomNoticeCenter final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kDedupMs = 2000;

    // scheduler: its clock; none: the wall clock.
    explicit RoomNoticeCenter(std::shared_ptr<Scheduler> scheduler = nullptr, QObject* parent = nullptr);
    ~RoomNoticeCenter() override;

    void show(const QString& text, const std::optional<QString>& dedupKey = std::nullopt);
    void clear();

    [[nodiscard]] const std::optional<QString>& text() const { return m_text; }
    [[nodiscard]] int sequence() const { return m_sequence; }
    [[nodiscard]] const std::optional<QString>& lastKey() const { return m_lastKey; }
    [[nodiscard]] qint64 lastKeyTime() const { return m_lastKeyTime; }
    [[nodiscard]] Scheduler& scheduler() { return *m_scheduler; }

Q_SIGNALS:
    void changed();

private:
    std::shared_ptr<Scheduler> m_scheduler;
    std::optional<QString> m_text;
    int m_sequence = 0;
    std::optional<QString> m_lastKey;
    qint64 m_lastKeyTime = 0;
};

// The app-wide centre, made at first use; room and game pages read it from the app's scope.
extern const Provider<RoomNoticeCenter> roomNoticeCenterProvider;

}  // namespace kv::core
