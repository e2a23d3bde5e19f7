/*
 * Owns short-lived reaction items and draws them over the widget, each with its own animation
 * clock. New items enter through add, which starts an item's controller; its moved signal then
 * asks for repaints, and its ended signal leads to remove. An event filter on the top-level window
 * keeps m_inForeground current, so the change from background to foreground can be noticed and
 * stale items cleared. paintEvent reads the progress of each item and changes no state. All of
 * this relies on watchWindow having recorded the window that currently holds the widget.
 */
#include "chat/reactions/FloatingReactionsOverlay.h"

#include "chat/reactions/FloatingReaction.h"
#include "music/MusicScenePainter.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kv::chat {

namespace {

// The padding counts once on each side of the label, so a chip is 16 wider and 4 taller than its
// text, plus 2 for the border.
constexpr double kChipPadX = 8;
constexpr double kChipPadY = 2;
constexpr double kChipRadius = 12;
constexpr int kChipTextPixels = 11;
const QColor kChipText = QColor(0xF7, 0xDE, 0x8B);

}  // namespace

FloatingReactionsOverlay::FloatingReactionsOverlay(QWidget* parent, quint32 seed) : QWidget(parent), m_random(seed)
{
    setObjectName(QStringLiteral("floatingReactions"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    watchWindow();
}

FloatingReactionsOverlay::~FloatingReactionsOverlay()
{
    // m_window is a QPointer, so it is null here when the window was destroyed first.
    if (m_window)
        m_window->removeEventFilter(this);
}

// The pointers are borrowed: the overlay keeps ownership, and one dangles once its item has been
// pushed out, cleared or removed and deleted.
std::vector<FloatingReaction*> FloatingReactionsOverlay::items() const
{
    std::vector<FloatingReaction*> out;
    out.reserve(m_items.size());
    for (const auto& i : m_items)
        out.push_back(i.get());
    return out;
}

bool FloatingReactionsOverlay::windowInForeground() const
{
    const QWidget* w = window();
    return w->isVisible() && !(w->windowState() & Qt::WindowMinimized);
}

void FloatingReactionsOverlay::add(const QString& label, const QString& emoji)
{
    Q_UNUSED(emoji);
    // The widget may sit in another window by now, so the window is looked up again before its
    // state decides whether the item is dropped.
    watchWindow();
    if (!windowInForeground())
        return;
    // Makes room before inserting: with six items present the first, which is the oldest, is
    // destroyed and the new one becomes the sixth.
    while (m_items.size() >= kMaxItems)
        m_items.erase(m_items.begin());
    // The random factor lies in [0, 1), so x falls in 8 to 44 and y in 0 to 40; a factor of 0.5
    // gives 26 and 20.
    const double x = 8 + 36 * m_random.generateDouble();
    const double y = 40 * m_random.generateDouble();
    auto item = std::make_unique<FloatingReaction>(label, x, y);
    // The plain pointer is taken first because item is empty after the move into m_items, while
    // the connections and the start still need it.
    FloatingReaction* raw = item.get();
    connect(raw, &FloatingReaction::moved, this, qOverload<>(&QWidget::update));
    connect(raw, &FloatingReaction::ended, this, [this, raw] { remove(raw); });
    m_items.push_back(std::move(item));
    // Started only once the item is listed and connected, so an end signalled from then on finds
    // it in remove.
    raw->controller().start();
    update();
}

void FloatingReactionsOverlay::remove(FloatingReaction* item)
{
    const auto it = std::find_if(m_items.begin(), m_items.end(), [item](const auto& p) { return p.get() == item; });
    if (it == m_items.end())
        return;
    // Called from the item's own finished signal: it goes once that signal is done.
    it->release()->deleteLater();
    // The slot's unique_ptr was emptied by release, so erasing it does not delete the item in the
    // middle of its signal.
    m_items.erase(it);
    update();
}

void FloatingReactionsOverlay::clear()
{
    if (m_items.empty())
        return;
    // Destroys the items at once, unlike remove, since this runs from a window event and not from
    // an item's signal.
    m_items.clear();
    update();
}

void FloatingReactionsOverlay::watchWindow()
{
    QWidget* w = window();
    if (w == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = w;
    m_window->installEventFilter(this);
    // The new window's state becomes the baseline; otherwise its first event would be compared
    // with the state of the previous window.
    m_inForeground = windowInForeground();
}

void FloatingReactionsOverlay::windowStateMayHaveChanged()
{
    const bool now = windowInForeground();
    // Only the step from background to foreground clears. A repeated event with an unchanged state
    // leaves running items alone.
    if (now && !m_inForeground)
        clear();
    m_inForeground = now;
}

bool FloatingReactionsOverlay::event(QEvent* event)
{
    // A parent further up may have moved into another window: look again whenever shown.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        watchWindow();
    return QWidget::event(event);
}

bool FloatingReactionsOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::WindowStateChange:
        case QEvent::Show:
        case QEvent::Hide:
            windowStateMayHaveChanged();
            break;
        default:
            break;
        }
    }
    // The window's events are only observed; the base class decides whether they are filtered.
    return QWidget::eventFilter(watched, event);
}

QFont FloatingReactionsOverlay::chipFont() const
{
    QFont f = font();
    f.setPixelSize(kChipTextPixels);
    f.setWeight(QFont::Bold);
    return f;
}

double FloatingReactionsOverlay::contentHeight(const FloatingReaction& item) const
{
    // Has to agree with the chip height in paintEvent: a font height of 13 adds 13 + 4 + 2 = 19
    // and the gap to the icon's side.
    double h = FloatingReaction::kIconSide;
    if (item.hasChip())
        h += FloatingReaction::kIconGap + QFontMetricsF(chipFont()).height() + 2 * kChipPadY + 2;
    return h;
}

void FloatingReactionsOverlay::paintEvent(QPaintEvent*)
{
    if (m_items.empty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = chipFont();
    const QFontMetricsF metrics(font);
    // The widest label that still leaves room for both paddings and the border; longer ones end in
    // an ellipsis.
    const double maxText = FloatingReaction::kWidth - 2 * kChipPadX - 2;
    for (const auto& item : m_items) {
        const FloatingReaction::Placement at = item->placementIn(size(), contentHeight(*item));
        if (at.opacity <= 0 || at.scale <= 0)
            continue;
        p.save();
        p.setOpacity(at.opacity);
        // Moving to the centre, scaling, then stepping back half the box makes the item grow and
        // shrink about its centre. The origin ends at the box's top left corner, which the drawing
        // below counts from.
        p.translate(at.box.center());
        p.scale(at.scale, at.scale);
        p.translate(-at.box.width() / 2, -at.box.height() / 2);

        // The scene's clock starts with the item.
        p.save();
        p.translate((FloatingReaction::kWidth - FloatingReaction::kIconSide) / 2, 0);
        // Progress becomes seconds: a value of 0.5 in a life of 3000 ms gives 1.5.
        const double sceneT = item->value() * FloatingReaction::kLifeMs / 1000.0;
        music::MusicScenePainter(sceneT).paint(p, QSizeF(FloatingReaction::kIconSide, FloatingReaction::kIconSide));
        p.restore();

        if (item->hasChip()) {
            const QString text = metrics.elidedText(item->label(), Qt::ElideRight, maxText);
            // The chip hugs a short label and is capped at the column width, then centred under
            // the icon.
            const double w = std::min(FloatingReaction::kWidth, metrics.horizontalAdvance(text) + 2 * kChipPadX + 2);
            const double h = metrics.height() + 2 * kChipPadY + 2;
            const QRectF chip((FloatingReaction::kWidth - w) / 2, FloatingReaction::kIconSide + FloatingReaction::kIconGap,
                              w, h);
            QColor border(0xE3, 0xA0, 0x11);
            border.setAlphaF(0.5f);
            p.setPen(QPen(border, 1));
            p.setBrush(QColor(0, 0, 0, 140));
            // The half-pixel inset keeps the 1 px outline inside the chip rectangle.
            p.drawRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), kChipRadius, kChipRadius);
            p.setFont(font);
            p.setPen(kChipText);
            p.drawText(chip, Qt::AlignCenter | Qt::TextSingleLine, text);
        }
        p.restore();
    }
}

}  // namespace kv::chat
