#include "core/nav/OrientationService.h"

namespace kv::core {

void OrientationService::request(Orientation o)
{
    m_last = o;
    ++m_count;
    reshape();
    Q_EMIT requested(o);
}

void OrientationService::reshape()
{
    if (!m_window || m_window->isMaximized() || m_window->isFullScreen())
        return;
    const QSize s = m_window->size();
    const bool wide = s.width() > s.height();
    const bool wantWide = m_last == Orientation::landscape;
    if (wide != wantWide)
        m_window->resize(s.height(), s.width());
}

}  // namespace kv::core
