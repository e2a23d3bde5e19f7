#pragma once

#include <QObject>
#include <QPointer>
#include <qcoro/qcorotask.h>

namespace kv::core {
class OverlaySheet;
}

namespace kv::profile {

// Ends when the sheet is closed or gone, whichever comes first (a deletion may come late).
class SheetWait final : public QObject {
    Q_OBJECT
public:
    explicit SheetWait(core::OverlaySheet* sheet);

    QCoro::Task<> ended();

Q_SIGNALS:
    void over();

private:
    bool m_over = false;
};

// The sheet's end, awaited: closed, dismissed or deleted.
QCoro::Task<> untilClosed(QPointer<core::OverlaySheet> sheet);

}  // namespace kv::profile
