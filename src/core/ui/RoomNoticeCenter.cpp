#include "core/ui/RoomNoticeCenter.h"

#include "core/async/QtScheduler.h"

namespace kv::core {

const Provider<RoomNoticeCenter> roomNoticeCenterProvider{
    "roomNoticeCenter", [](Scope&) { return std::make_unique<RoomNoticeCenter>(); }};

RoomNoticeCenter::RoomNoticeCenter(std::shared_ptr<Scheduler> scheduler, QObject* parent)
    : QObject(parent), m_scheduler(scheduler ? std::move(scheduler) : std::make_shared<QtScheduler>())
{
}

RoomNoticeCenter::~RoomNoticeCenter() = default;

void RoomNoticeCenter::show(const QString& text, const std::optional<QString>& dedupKey)
{
    if (text.trimmed().isEmpty())
        return;
    if (dedupKey && !dedupKey->isEmpty()) {
        const qint64 now = m_scheduler->nowMs();
        // A suppressed call leaves the time of the accepted one, so a steady stream still
        // gets one notice every 2 s.
        if (m_lastKey == dedupKey && now - m_lastKeyTime < kDedupMs)
            return;
        m_lastKey = dedupKey;
        m_lastKeyTime = now;
    }
    m_text = text;
    ++m_sequence;
    Q_EMIT changed();
}

void RoomNoticeCenter::clear()
{
    if (!m_text)
        return;
    m_text.reset();
    Q_EMIT changed();
}

}  // namespace kv::core
