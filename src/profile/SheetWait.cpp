/*
 * Lets a coroutine wait for a sheet's end: three signals feed one latch, and the first of them
 * resumes the waiter.
 */
#include "profile/SheetWait.h"

#include "core/ui/OverlaySheet.h"

#include <qcoro/qcorosignal.h>

#include <memory>

namespace kv::profile {

SheetWait::SheetWait(core::OverlaySheet* sheet)
{
    auto end = [this] {
        if (m_over)
            return;
        // Set before the signal, since the resumed waiter may delete this object during the emit.
        m_over = true;
        Q_EMIT over();
    };
    if (!sheet) {
        m_over = true;
        return;
    }
    connect(sheet, &core::OverlaySheet::closed, this, end);
    connect(sheet, &core::OverlaySheet::dismissed, this, end);
    connect(sheet, &QObject::destroyed, this, end);
}

QCoro::Task<> SheetWait::ended()
{
    // An end that came earlier emits nothing more, so waiting for it would hang.
    if (!m_over)
        co_await qCoro(this, &SheetWait::over);
}

QCoro::Task<> untilClosed(QPointer<core::OverlaySheet> sheet)
{
    auto wait = std::make_unique<SheetWait>(sheet.data());
    co_await wait->ended();
}

}  // namespace kv::profile
