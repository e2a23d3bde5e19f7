#pragma once

#include <QObject>

class QAbstractScrollArea;

namespace kv::core {

// The desktop form of pull-to-refresh on a scrolling area: F5, or a firm scroll up (three
// wheel notches) while it is at the top.
class PullToRefresh final : public QObject {
    Q_OBJECT
public:
    static constexpr int kThreshold = 360;

    explicit PullToRefresh(QAbstractScrollArea& area);

Q_SIGNALS:
    void refreshRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractScrollArea& m_area;
    int m_pull = 0;
};

}  // namespace kv::core
