/*
 * Shows a list model's messages as painted rows, with a parallel deque of laid-out rows kept in
 * step by the model's insert, remove and reset signals. Row tops are stored relative to a moving
 * base, and painting, hit tests and scrolling all convert through that base, the scroll value and
 * the list padding. Mouse events run a small press state that ends as a tap, long press, swipe or
 * scroll. Big emoji are real child widgets, placed over the visible rows by a queued pass after
 * anything that moves them.
 */
#include "chat/ChatRowView.h"

#include "chat/ChatFormat.h"
#include "chat/ChatGlyphs.h"
#include "chat/ChatLook.h"
#include "chat/PublicChatModel.h"
#include "chat/SwipeToReply.h"
#include "chat/emoji/AnimatedEmoji.h"
#include "chat/emoji/BigEmojiRow.h"
#include "core/pictures/PictureSet.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace kv::chat {

ChatRowView::ChatRowView(PublicChatModel& model, RowFactory factory, QWidget* parent)
    : QAbstractScrollArea(parent), m_model(model), m_factory(std::move(factory))
{
    setObjectName(QStringLiteral("chatRowView"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAttribute(Qt::WA_TranslucentBackground);
    verticalScrollBar()->setSingleStep(24);
    // Without tracking, moves with no button down would not arrive and the hand cursor over names
    // and pictures could not be shown.
    viewport()->setMouseTracking(true);
    m_frames.setInterval(33);
    // Repaints just the moving region, about 30 times a second. The clock stops itself when
    // nothing moves or the list is hidden, and paintEvent starts it again.
    connect(&m_frames, &QTimer::timeout, this, [this] {
        if (m_moving.isEmpty() || !isVisible())
            m_frames.stop();
        else
            viewport()->update(m_moving);
    });
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(ChatLook::kLongPressMs);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        if (!m_pressed || m_moved || m_swiping)
            return;
        // Set whatever was hit, so a long hold on a name or picture does not count as a tap on
        // release, although only text emits a signal.
        m_longPressed = true;
        if (m_pressHit == ChatRow::Hit::text) {
            const int i = indexOf(m_pressRow);
            if (i >= 0)
                Q_EMIT textLongPressed(i);
        }
    });
    connect(&m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { onInserted(first, last); });
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { onRemoved(first, last); });
    connect(&m_model, &QAbstractItemModel::modelReset, this, &ChatRowView::onReset);
    // Picks up the rows the model already holds, which no insert signal will announce.
    onReset();
}

ChatRowView::~ChatRowView() = default;

void ChatRowView::setPictures(core::PictureSet* pictures)
{
    // The old set must stop triggering repaints here; the view only points at the set and does not
    // own it.
    if (m_pictures)
        disconnect(m_pictures, nullptr, this, nullptr);
    m_pictures = pictures;
    if (m_pictures)
        connect(m_pictures, &core::PictureSet::changed, viewport(), qOverload<>(&QWidget::update));
    // An empty list differs from the first non-empty one painted, so a new set is asked for its
    // pictures even if the rows in sight are the same.
    m_wantedUrls.clear();
    viewport()->update();
}

double ChatRowView::rowWidth() const { return std::max(1, viewport()->width() - 2 * ChatLook::kListPadH); }

// Heights are rounded up to whole pixels and never negative. Row bottoms therefore never decrease,
// which the binary search in firstVisible needs, and tops and scroll shifts stay whole numbers. An
// entry without a row takes no space.
double ChatRowView::layoutRow(Entry& e)
{
    ++m_layouts;
    e.height = e.row ? std::max(0.0, std::ceil(e.row->layout(m_width))) : 0;
    return e.height;
}

// Recomputes tops from the given index down, trusting the entry before it. With base 0 and heights
// 40 and 60 the tops are 0 and 40. Call it after any change of height or order that is not at the
// front.
void ChatRowView::retop(std::size_t from)
{
    double top = from == 0 ? m_base : m_rows[from - 1].top + m_rows[from - 1].height;
    for (std::size_t i = from; i < m_rows.size(); ++i) {
        m_rows[i].top = top;
        top += m_rows[i].height;
    }
}

// Subtracting the base leaves the sum of the heights, however far the base has wandered; the
// padding counts once above and once below.
double ChatRowView::contentHeight() const
{
    if (m_rows.empty())
        return 0;
    return m_rows.back().top + m_rows.back().height - m_base + 2 * ChatLook::kListPadV;
}

void ChatRowView::updateRange()
{
    const int max = std::max(0, int(std::ceil(contentHeight())) - viewport()->height());
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
    verticalScrollBar()->setRange(0, max);
}

void ChatRowView::onInserted(int first, int last)
{
    // The width is still -1 when the constructor fills the list; later inserts use the width the
    // other rows were laid out for.
    if (m_width < 0)
        m_width = rowWidth();
    std::deque<Entry> fresh;
    for (int i = first; i <= last; ++i) {
        Entry e;
        e.row = m_factory ? m_factory(m_model.at(i)) : nullptr;
        layoutRow(e);
        fresh.push_back(std::move(e));
    }
    const auto at = m_rows.begin() + std::min<std::size_t>(std::size_t(first), m_rows.size());
    // Both flags must be taken before the insert changes the size. Filling an empty list at 0
    // counts as the end, not the front, so the scroll position is not shifted.
    const bool atEnd = std::size_t(first) >= m_rows.size();
    const bool atFront = first == 0 && !m_rows.empty();
    m_rows.insert(at, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    if (atEnd) {
        retop(std::size_t(first));
    } else if (atFront) {
        // New rows above: the base moves up by them, the rows below stay where they were.
        double h = 0;
        for (int i = first; i <= last; ++i)
            h += m_rows[std::size_t(i)].height;
        // With tops 0 and 40, a new first row of height 30 moves the base to -30 and the old tops
        // stay 0 and 40. The scroll value then grows by 30, so the same line stays in view.
        m_base -= h;
        retop(0);
        // The range has to grow first, or the bar would clamp the shifted value to the old
        // maximum.
        updateRange();
        verticalScrollBar()->setValue(verticalScrollBar()->value() + int(std::lround(h)));
        viewport()->update();
        scheduleEmojiRows();
        return;
    } else {
        retop(std::size_t(first));
    }
    updateRange();
    viewport()->update();
    scheduleEmojiRows();
}

void ChatRowView::onRemoved(int first, int last)
{
    const auto b = m_rows.begin() + first;
    const auto e = m_rows.begin() + last + 1;
    // Raw pointers to the leaving rows are dropped before the rows are freed: the swipe, the press
    // and the emoji widgets keyed by them. A press whose row vanishes is over, so its release
    // emits nothing.
    for (auto it = b; it != e; ++it) {
        if (it->row.get() == m_swipeRow) {
            m_swipeRow = nullptr;
            if (m_swipe) {
                // Deleted later, not at once, so the swipe stays alive if the removal was set off
                // from its own reply callback.
                m_swipe->deleteLater();
                m_swipe = nullptr;
            }
            m_swiping = false;
        }
        if (it->row.get() == m_pressRow) {
            m_pressRow = nullptr;
            m_pressed = false;
            m_longPress.stop();
        }
        if (auto e = m_emojiRows.find(it->row.get()); e != m_emojiRows.end()) {
            delete e->second.data();
            m_emojiRows.erase(e);
        }
    }
    if (first == 0) {
        // Dropping the oldest: the base moves down, nothing else does; a reader higher up stays
        // on the line being read.
        double h = 0;
        for (auto it = b; it != e; ++it)
            h += it->height;
        m_rows.erase(b, e);
        // The surviving rows keep their tops. Dropping a 40 high first row from tops 0 and 40
        // makes the base 40, and a scroll value of 100 becomes 60.
        m_base = m_rows.empty() ? 0 : m_rows.front().top;
        // Read before updateRange, because shrinking the range may clamp the value and the height
        // would then be subtracted from the wrong number.
        const int value = verticalScrollBar()->value();
        updateRange();
        verticalScrollBar()->setValue(std::max(0, value - int(std::lround(h))));
    } else {
        m_rows.erase(b, e);
        retop(std::size_t(first));
        updateRange();
    }
    viewport()->update();
    scheduleEmojiRows();
}

void ChatRowView::onReset()
{
    // The pointers may already be null if a widget was destroyed elsewhere; deleting null does
    // nothing.
    for (auto& [row, widget] : m_emojiRows)
        delete widget.data();
    m_emojiRows.clear();
    m_rows.clear();
    m_base = 0;
    m_swipeRow = nullptr;
    m_pressRow = nullptr;
    m_pressed = false;
    m_swiping = false;
    if (m_swipe) {
        m_swipe->deleteLater();
        m_swipe = nullptr;
    }
    const int n = m_model.rowCount();
    if (n > 0)
        onInserted(0, n - 1);
    else
        updateRange();
    viewport()->update();
}

// Takes the reset path, so a swipe or press under way is dropped. The scroll bar keeps its number,
// clamped to the new range, and not its line.
void ChatRowView::rebuild() { onReset(); }

void ChatRowView::relayout()
{
    // The line at the top of the view stays there.
    const int anchor = rowAt(QPoint(0, 0));
    // How far the view's top edge lies inside the anchor row. If that row starts at 200 and the
    // edge is at 215, this is 15; should the row start at 260 after layout, the edge goes to 275.
    const double into = anchor >= 0 ? verticalScrollBar()->value() - ChatLook::kListPadV -
                                          (m_rows[std::size_t(anchor)].top - m_base)
                                    : 0;
    // Taken before the layout changes the range, and it wins over the anchor. A list that fits the
    // view has value and maximum 0, so it counts as at the end and goes there if it grows.
    const bool atEnd = verticalScrollBar()->value() >= verticalScrollBar()->maximum();
    m_width = rowWidth();
    for (Entry& e : m_rows)
        layoutRow(e);
    m_base = 0;
    retop(0);
    updateRange();
    if (atEnd)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    else if (anchor >= 0)
        verticalScrollBar()->setValue(
            int(std::lround(m_rows[std::size_t(anchor)].top - m_base + ChatLook::kListPadV + into)));
    viewport()->update();
    scheduleEmojiRows();
}

void ChatRowView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Row heights depend on the width alone, so a change of height needs only a new scroll range.
    if (rowWidth() != m_width)
        relayout();
    else
        updateRange();
    scheduleEmojiRows();
}

void ChatRowView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    scheduleEmojiRows();
}

// Nothing is shifted on screen: rows are placed from the scroll value on each paint, so a repaint
// and a new emoji placement are enough.
void ChatRowView::scrollContentsBy(int, int)
{
    viewport()->update();
    scheduleEmojiRows();
}

ChatRow* ChatRowView::row(int index) const
{
    if (index < 0 || std::size_t(index) >= m_rows.size())
        return nullptr;
    return m_rows[std::size_t(index)].row.get();
}

QRect ChatRowView::rowRect(int index) const
{
    if (index < 0 || std::size_t(index) >= m_rows.size())
        return {};
    const Entry& e = m_rows[std::size_t(index)];
    const double y = ChatLook::kListPadV + e.top - m_base - verticalScrollBar()->value();
    return QRectF(ChatLook::kListPadH, y, m_width, e.height).toAlignedRect();
}

std::size_t ChatRowView::firstVisible(double y) const
{
    // The first row whose bottom is below y (content coordinates on the base).
    const double abs = y + m_base;
    auto it = std::partition_point(m_rows.begin(), m_rows.end(),
                                   [abs](const Entry& e) { return e.top + e.height <= abs; });
    return std::size_t(it - m_rows.begin());
}

// Gives -1 in the padding above the first row, where y is negative, and below the last one.
int ChatRowView::rowAt(QPoint p) const
{
    const double y = p.y() + verticalScrollBar()->value() - ChatLook::kListPadV;
    const std::size_t i = firstVisible(y);
    if (i >= m_rows.size() || m_rows[i].top - m_base > y)
        return -1;
    return int(i);
}

// Gestures hold row pointers because indexes shift when rows come or go; the index is looked up at
// the moment a signal needs it. The pointer is only compared, so one to a row already gone simply
// gives -1.
int ChatRowView::indexOf(const ChatRow* row) const
{
    if (!row)
        return -1;
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].row.get() == row)
            return int(i);
    return -1;
}

int ChatRowView::swipeRow() const { return indexOf(m_swipeRow); }

void ChatRowView::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const double top = verticalScrollBar()->value() - ChatLook::kListPadV;
    const double bottom = top + viewport()->height() + 2 * ChatLook::kListPadV;
    ChatRow::PaintContext ctx;
    ctx.pictures = m_pictures.data();
    ctx.rightToLeft = layoutDirection() == Qt::RightToLeft;
    ctx.nowMs = QDateTime::currentMSecsSinceEpoch();
    QStringList urls;
    QRegion moving;
    // Walks every row in sight whatever part needs repainting, since the moving region and the
    // picture list are collected afresh here and a partial walk would lose entries.
    for (std::size_t i = firstVisible(top); i < m_rows.size(); ++i) {
        const Entry& e = m_rows[i];
        const double y = e.top - m_base;
        if (y >= bottom)
            break;
        if (!e.row)
            continue;
        p.save();
        p.translate(ChatLook::kListPadH, y - top);
        if (m_swipe && e.row.get() == m_swipeRow) {
            // Behind the line, the reply icon; the line itself moves right.
            const double o = m_swipe->shownOffset();
            // The inner save keeps the icon's opacity off the line, which is painted next with
            // only the sideways shift added.
            p.save();
            p.setOpacity(m_swipe->iconOpacity());
            const QRectF icon(ChatLook::kSwipeIconInset, (e.height - ChatLook::kSwipeIcon) / 2, ChatLook::kSwipeIcon,
                              ChatLook::kSwipeIcon);
            ChatGlyphs::reply(p, icon,
                              QColor::fromRgba(m_swipe->iconTeal() ? ChatLook::kMentionTeal : ChatLook::kSwipeGrey),
                              ctx.rightToLeft);
            p.restore();
            p.translate(o, 0);
        }
        e.row->paint(p, ctx);
        p.restore();
        urls << e.row->pictureUrls();
        if (const std::optional<QRectF> m = e.row->movingRect())
            moving += m->translated(ChatLook::kListPadH, y - top).toAlignedRect().adjusted(-2, -2, 2, 2);
    }
    m_moving = moving;
    if (!m_moving.isEmpty() && !m_frames.isActive() && isVisible())
        m_frames.start();
    // The request is queued so the picture set is not changed in the middle of painting. Further
    // paints before it runs add no second call; wantPictures sends the newest list.
    if (m_pictures && urls != m_wantedUrls && !m_urlsQueued) {
        m_urlsQueued = true;
        QMetaObject::invokeMethod(this, &ChatRowView::wantPictures, Qt::QueuedConnection);
    }
    m_wantedUrls = urls;
}

void ChatRowView::wantPictures()
{
    m_urlsQueued = false;
    if (m_pictures)
        m_pictures->setUrls(m_wantedUrls);
}

void ChatRowView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // A running scroll animation would otherwise keep moving the bar against the drag.
    if (m_scrollAnim)
        m_scrollAnim->stop();
    const int i = rowAt(event->position().toPoint());
    m_pressed = true;
    m_moved = false;
    m_longPressed = false;
    m_swiping = false;
    m_pressPos = m_lastPos = event->position().toPoint();
    // Null when the press is beside the rows; dragging still scrolls then, but there is no tap or
    // swipe.
    m_pressRow = row(i);
    m_pressHit = ChatRow::Hit::none;
    if (m_pressRow) {
        const QRect r = rowRect(i);
        m_pressHit = m_pressRow->hitAt(QPointF(event->position()) - QPointF(r.topLeft()));
    }
    m_longPress.start();
    event->accept();
}

void ChatRowView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed) {
        // Names and pictures answer a tap: they show the hand.
        const QPoint pos = event->position().toPoint();
        const int i = rowAt(pos);
        const ChatRow* r = row(i);
        const ChatRow::Hit hit = r ? r->hitAt(QPointF(pos) - QPointF(rowRect(i).topLeft())) : ChatRow::Hit::none;
        viewport()->setCursor(hit == ChatRow::Hit::name || hit == ChatRow::Hit::image ? Qt::PointingHandCursor
                                                                                      : Qt::ArrowCursor);
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    const QPoint fromPress = pos - m_pressPos;
    // Once past the still distance the press stays moved, even if the pointer returns, so it can
    // no longer be a tap or a long press.
    if (!m_moved && (std::abs(fromPress.x()) > ChatLook::kStillPx || std::abs(fromPress.y()) > ChatLook::kStillPx)) {
        m_moved = true;
        m_longPress.stop();
    }
    // A swipe needs more than 2 pixels sideways and at least as much sideways as vertical: (5, 3)
    // starts one, (5, 8) does not. After a long press none starts.
    if (!m_swiping && m_pressRow && m_pressRow->canReply() && !m_longPressed && std::abs(fromPress.x()) > 2 &&
        std::abs(fromPress.x()) >= std::abs(fromPress.y())) {
        m_swiping = true;
        m_longPress.stop();
        // The same row again reuses its swipe object, so a line still springing back can be
        // caught.
        if (!m_swipe || m_swipeRow != m_pressRow) {
            if (m_swipe)
                m_swipe->deleteLater();
            const ChatRow* target = m_pressRow;
            m_swipe = new SwipeToReply(
                [this, target] {
                    const int at = indexOf(target);
                    if (at >= 0)
                        Q_EMIT replyRequested(at);
                },
                this);
            connect(m_swipe, &SwipeToReply::changed, viewport(), qOverload<>(&QWidget::update));
            connect(m_swipe, &SwipeToReply::changed, this, &ChatRowView::scheduleEmojiRows);
            m_swipeRow = m_pressRow;
        }
        // The first update passes the whole way since the press, later ones only the step. Pressed
        // at 100, moves to 103 and 107 pass 3 and then 4, which adds up to 7.
        m_swipe->dragUpdate(fromPress.x());
    } else if (m_swiping && m_swipe) {
        m_swipe->dragUpdate(pos.x() - m_lastPos.x());
    } else if (!m_swiping && m_moved && std::abs(fromPress.y()) > std::abs(fromPress.x())) {
        // A vertical drag scrolls the list.
        verticalScrollBar()->setValue(verticalScrollBar()->value() - (pos.y() - m_lastPos.y()));
    }
    // Updated last, because the swipe and scroll steps above measure from the previous position.
    m_lastPos = pos;
    event->accept();
}

void ChatRowView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    // The outcome is copied out before endGesture clears it, and signals go out only after the
    // press state is closed, so a listener may change the list.
    const bool tap = !m_moved && !m_longPressed && !m_swiping;
    const ChatRow* pressed = m_pressRow;
    const ChatRow::Hit hit = m_pressHit;
    endGesture();
    if (tap && pressed) {
        const int i = indexOf(pressed);
        if (i >= 0 && hit == ChatRow::Hit::text) {
            // A tap on a big emoji plays it again.
            if (BigEmojiRow* row = emojiRowOf(i)) {
                const QPoint at = row->mapFrom(viewport(), event->position().toPoint());
                for (QWidget* w = row->childAt(at); w; w = w->parentWidget()) {
                    if (auto* emoji = qobject_cast<AnimatedEmoji*>(w)) {
                        emoji->replay();
                        break;
                    }
                }
            }
        }
        if (i >= 0 && hit == ChatRow::Hit::name)
            Q_EMIT nameTapped(i);
        else if (i >= 0 && hit == ChatRow::Hit::image)
            Q_EMIT imageTapped(i);
    }
    event->accept();
}

// The swipe object and its row stay set after dragEnd, because painting and emoji placement still
// read the offset while the line springs back.
void ChatRowView::endGesture()
{
    m_pressed = false;
    m_longPress.stop();
    if (m_swiping && m_swipe)
        m_swipe->dragEnd();
    m_swiping = false;
    m_pressRow = nullptr;
}

// Many calls within one event lead to a single placement, which runs once scroll value, range and
// tops have settled.
void ChatRowView::scheduleEmojiRows()
{
    if (m_emojiQueued)
        return;
    m_emojiQueued = true;
    QMetaObject::invokeMethod(this, &ChatRowView::placeEmojiRows, Qt::QueuedConnection);
}

void ChatRowView::placeEmojiRows()
{
    m_emojiQueued = false;
    const double top = verticalScrollBar()->value() - ChatLook::kListPadV;
    const double bottom = top + viewport()->height() + 2 * ChatLook::kListPadV;
    std::unordered_map<const ChatRow*, QPointer<BigEmojiRow>> kept;
    // A hidden list enters no round of this loop, so all its emoji widgets are deleted below.
    for (std::size_t i = firstVisible(top); i < m_rows.size() && isVisible(); ++i) {
        const Entry& e = m_rows[i];
        if (e.top - m_base >= bottom)
            break;
        const std::optional<QStringList> emoji = e.row ? e.row->bigEmoji() : std::nullopt;
        if (!emoji)
            continue;
        QPointer<BigEmojiRow> widget;
        // A reused widget is moved out of the old map; whatever is left there afterwards belongs
        // to rows no longer in sight.
        if (auto it = m_emojiRows.find(e.row.get()); it != m_emojiRows.end() && it->second) {
            widget = it->second;
            m_emojiRows.erase(it);
        } else {
            widget = new BigEmojiRow(*emoji, viewport());
            // Presses go to the list: long press, swipe and taps are the line's.
            widget->setAttribute(Qt::WA_TransparentForMouseEvents);
            for (QWidget* child : widget->findChildren<QWidget*>())
                child->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        const QRect r = rowRect(int(i));
        const QRectF at = e.row->bigEmojiRect();
        const double shift = m_swipe && e.row.get() == m_swipeRow ? m_swipe->shownOffset() : 0;
        // Never larger than the space the row reserved, which itself counts as at least 1 by 1.
        const QSize size = widget->sizeHint().boundedTo(at.size().toSize().expandedTo(QSize(1, 1)));
        widget->setGeometry(QRect(r.topLeft() + at.topLeft().toPoint() + QPoint(int(std::lround(shift)), 0), size));
        widget->show();
        kept.emplace(e.row.get(), widget);
    }
    // Rows out of sight let their emoji go.
    for (auto& [row, widget] : m_emojiRows)
        delete widget.data();
    m_emojiRows = std::move(kept);
}

// Also null for a row just scrolled into sight, until the queued placement has run.
BigEmojiRow* ChatRowView::emojiRowOf(int index) const
{
    const ChatRow* r = row(index);
    auto it = r ? m_emojiRows.find(r) : m_emojiRows.end();
    return it == m_emojiRows.end() ? nullptr : it->second.data();
}

void ChatRowView::animateToEnd(int durationMs)
{
    if (!m_scrollAnim) {
        m_scrollAnim = new QPropertyAnimation(verticalScrollBar(), "value", this);
        m_scrollAnim->setEasingCurve(chatEaseOut());
    }
    m_scrollAnim->stop();
    m_scrollAnim->setDuration(durationMs);
    m_scrollAnim->setStartValue(verticalScrollBar()->value());
    // The target is fixed when the animation starts, so rows appended while it runs are not
    // followed; calling again restarts from the current position.
    m_scrollAnim->setEndValue(verticalScrollBar()->maximum());
    m_scrollAnim->start();
}

void ChatRowView::jumpToEnd()
{
    // Otherwise the animation's next step would pull the bar away from the end again.
    if (m_scrollAnim)
        m_scrollAnim->stop();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

}  // namespace kv::chat
