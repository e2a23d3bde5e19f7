#pragma once

#include "chat/ChatRow.h"
#include "core/records/ChatMessage.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QRegion>
#include <QTimer>

#include <deque>
#include <unordered_map>
#include <functional>
#include <memory>

class QPropertyAnimation;

namespace kv::core {
class PictureSet;
}

namespace kv::chat {

class BigEmojiRow;
class PublicChatModel;
class SwipeToReply;

// A chat list that paints only the rows on screen. Each row is built once when the model
// inserts it, laid out once for the current width, and keeps its height; rows sit on an
// offset base, so dropping the oldest costs the same whatever the length, and a reader
// scrolled up stays on the same line. A width change (or relayout()) lays every row out again.
// Pointer gestures: a tap on a name or a picture, a long press (held still) on the text, and a
// drag to the right on a line that can be answered.
class ChatRowView final : public QAbstractScrollArea {
    Q_OBJECT
public:
    using RowFactory = std::function<std::unique_ptr<ChatRow>(const core::ChatMessage&)>;

    ChatRowView(PublicChatModel& model, RowFactory factory, QWidget* parent = nullptr);
    ~ChatRowView() override;

    void setPictures(core::PictureSet* pictures);
    // Builds every row again (the looks changed) / lays every row out again (font scale).
    void rebuild();
    void relayout();

    [[nodiscard]] int rowCount() const { return int(m_rows.size()); }
    [[nodiscard]] ChatRow* row(int index) const;
    // The row's rectangle in viewport coordinates at the current scroll position.
    [[nodiscard]] QRect rowRect(int index) const;
    [[nodiscard]] int rowAt(QPoint viewportPoint) const;
    [[nodiscard]] double contentHeight() const;
    // How often a row was built or laid out (to see that an append touches one).
    [[nodiscard]] quint64 layouts() const { return m_layouts; }
    // The swipe of the line being dragged (or springing back); null when none.
    [[nodiscard]] SwipeToReply* swipe() const { return m_swipe; }
    [[nodiscard]] int swipeRow() const;
    // Animated scroll to the end (ease-out).
    void animateToEnd(int durationMs);
    void jumpToEnd();
    // The live big emoji row over a row in sight (null for others: rows out of sight have none,
    // so their animations do not run).
    [[nodiscard]] BigEmojiRow* emojiRowOf(int index) const;
    [[nodiscard]] int emojiRowCount() const { return int(m_emojiRows.size()); }
    // Something in sight moves by itself (the frame clock runs).
    [[nodiscard]] bool animating() const { return m_frames.isActive(); }

Q_SIGNALS:
    void replyRequested(int row);
    void nameTapped(int row);
    void imageTapped(int row);
    void textLongPressed(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Entry {
        std::unique_ptr<ChatRow> row;
        double top = 0;
        double height = 0;
    };
    void onInserted(int first, int last);
    void onRemoved(int first, int last);
    void onReset();
    [[nodiscard]] double rowWidth() const;
    double layoutRow(Entry& e);
    void retop(std::size_t from);
    void updateRange();
    void wantPictures();
    void endGesture();
    [[nodiscard]] int indexOf(const ChatRow* row) const;
    [[nodiscard]] std::size_t firstVisible(double y) const;
    // Puts the big emoji rows over the rows in sight, after the current event.
    void scheduleEmojiRows();
    void placeEmojiRows();

    PublicChatModel& m_model;
    RowFactory m_factory;
    std::deque<Entry> m_rows;
    double m_base = 0;  // top of the first row
    double m_width = -1;
    quint64 m_layouts = 0;
    QPointer<core::PictureSet> m_pictures;
    QStringList m_wantedUrls;
    bool m_urlsQueued = false;
    // The gesture under way.
    const ChatRow* m_pressRow = nullptr;
    ChatRow::Hit m_pressHit = ChatRow::Hit::none;
    QPoint m_pressPos, m_lastPos;
    bool m_pressed = false, m_moved = false, m_longPressed = false, m_swiping = false;
    QTimer m_longPress;
    SwipeToReply* m_swipe = nullptr;
    const ChatRow* m_swipeRow = nullptr;
    QPropertyAnimation* m_scrollAnim = nullptr;
    std::unordered_map<const ChatRow*, QPointer<BigEmojiRow>> m_emojiRows;
    bool m_emojiQueued = false;
    // Frames for the moving parts in sight (support names), only while there are some.
    QTimer m_frames;
    QRegion m_moving;
};

}  // namespace kv::chat
