#pragma once

#include <QListView>

namespace kv::core {
class PullToRefresh;
}

namespace kv::lobby {

// The lobby's lists: fixed-height rows drawn by a delegate, smooth pixel scrolling, and the
// desktop form of pull-to-refresh: F5, the context menu, or a firm scroll up at the top.
class LobbyListView : public QListView {
    Q_OBJECT
public:
    explicit LobbyListView(QWidget* parent = nullptr);

    // Whether a refresh action is offered (lists without one ignore F5 and the pull).
    void setRefreshable(bool on);
    // The row under a point of the viewport, or -1.
    [[nodiscard]] int rowAt(QPoint viewportPos) const;

Q_SIGNALS:
    void refreshRequested();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool m_refreshable = false;
    core::PullToRefresh* m_pull = nullptr;
};

}  // namespace kv::lobby
