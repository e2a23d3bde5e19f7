#pragma once

#include "lobby/PictureSource.h"

#include <QHash>

#include <qcoro/qcorotask.h>

namespace kv::core {
class DiskImageCache;
}

namespace kv::lobby {

// Flags through the app's picture cache (disk and memory); a failure is remembered for the
// run so a broken address is not asked for again on every repaint.
class DiskPictureSource final : public PictureSource {
    Q_OBJECT
public:
    explicit DiskPictureSource(core::DiskImageCache& cache, QObject* parent = nullptr);

    State state(const QUrl& url) override;
    [[nodiscard]] QImage picture(const QUrl& url) const override;

private:
    QCoro::Task<> load(QUrl url);

    core::DiskImageCache& m_cache;
    QHash<QUrl, State> m_states;
};

}  // namespace kv::lobby
