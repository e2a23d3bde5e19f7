#pragma once

#include <QPointer>
#include <QRandomGenerator>
#include <QWidget>

#include <memory>
#include <vector>

namespace kv::chat {

class FloatingReaction;

// The layer of floating reactions over the chat column; it takes no mouse events, so the
// chat beneath stays usable. At most 6 items, the oldest pushed out first; each lives 3 s.
// A desktop window counts as in the foreground while it is shown and not minimised: reactions
// that arrive while it is minimised or hidden are dropped, and the items still there when it
// comes back are cleared (what ran unseen is not replayed).
class FloatingReactionsOverlay final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::size_t kMaxItems = 6;

    explicit FloatingReactionsOverlay(QWidget* parent = nullptr,
                                      quint32 seed = QRandomGenerator::global()->generate());
    ~FloatingReactionsOverlay() override;

    // One floating item for the sender; the emoji is not used: every item shows the music scene.
    void add(const QString& label, const QString& emoji);

    [[nodiscard]] std::vector<FloatingReaction*> items() const;
    // The column's height: the icon, its gap and the chip when there is a label.
    [[nodiscard]] double contentHeight(const FloatingReaction& item) const;
    [[nodiscard]] bool windowInForeground() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow();
    void clear();
    void remove(FloatingReaction* item);
    void windowStateMayHaveChanged();
    [[nodiscard]] QFont chipFont() const;

    std::vector<std::unique_ptr<FloatingReaction>> m_items;
    QRandomGenerator m_random;
    QPointer<QWidget> m_window;
    bool m_inForeground = false;
};

}  // namespace kv::chat
