#pragma once

#include <QMetaObject>
#include <QObject>

#include <memory>
#include <mutex>
#include <utility>

namespace kv::room::sfu::media {

// Carries work from GStreamer's threads to a QObject's own thread. Once detached (the target is
// going away) nothing more is posted; work already posted dies with the target's event queue.
class QtRelay final {
public:
    explicit QtRelay(QObject* target) : m_target(target) {}

    void detach()
    {
        std::lock_guard lock(m_mutex);
        m_target = nullptr;
    }

    // f(target) runs on the target's thread, only while the target lives.
    template <class F>
    void post(F&& f)
    {
        std::lock_guard lock(m_mutex);
        if (m_target)
            QMetaObject::invokeMethod(
                m_target, [target = m_target, f = std::forward<F>(f)]() mutable { f(target); }, Qt::QueuedConnection);
    }

    // A strong reference for C callbacks (user data freed with freeRef).
    static void* newRef(const std::shared_ptr<QtRelay>& relay) { return new std::shared_ptr<QtRelay>(relay); }
    static QtRelay& fromRef(void* ref) { return **static_cast<std::shared_ptr<QtRelay>*>(ref); }
    static void freeRef(void* ref) { delete static_cast<std::shared_ptr<QtRelay>*>(ref); }

private:
    std::mutex m_mutex;
    QObject* m_target;
};

}  // namespace kv::room::sfu::media
