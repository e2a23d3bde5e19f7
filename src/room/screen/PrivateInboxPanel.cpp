/*
 * Shows the private threads as a list of painted tiles and routes clicks on them. The session's
 * change signal leads to redraw(), which refreshes the model and then shows either the list or the
 * empty notice. Tiles hold no child widgets: a delegate paints the close mark, and an event filter
 * on the list's viewport decides whether a release hit it. Painting and hit testing share one
 * geometry function, so a layout change there moves both. A hit on the close mark leads through a
 * confirmation to the session, and any other hit on a tile goes to the openThread callback.
 */
#include "room/screen/PrivateInboxPanel.h"

#include "room/RoomSessionController.h"
#include "room/screen/PrivateBar.h"
#include "room/screen/PrivateInboxModel.h"
#include "room/screen/RoomChoiceDialog.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace kv::room {

namespace {

constexpr int kTileHeight = 78;
constexpr int kAvatarRadius = 26;
constexpr int kPresenceDot = 13;
constexpr int kUnreadDot = 11;
constexpr int kCloseSide = 28;

struct TileRects {
    QRect avatar;
    QRect presence;
    QRect text;
    QRect unread;
    QRect close;
};

// Lays out one tile from its row rectangle, mirrored for right-to-left text. The result is in the
// same coordinates as r, so callers can compare it directly with viewport positions.
TileRects tileRects(const QRect& r, bool rtl)
{
    TileRects t;
    const int pad = 12;
    const int cy = r.center().y();
    auto place = [&](int fromLeading, int w, int h) {
        // QRect::right() is the last pixel inside, hence the + 1. In a row spanning x 0 to 299,
        // the 52 pixel avatar starts at 12, or mirrored at 299 - 12 - 52 + 1 = 236, which leaves
        // 12 pixels free on its outer side either way.
        const int x = rtl ? r.right() - fromLeading - w + 1 : r.left() + fromLeading;
        return QRect(x, cy - h / 2, w, h);
    };
    t.avatar = place(pad, 2 * kAvatarRadius, 2 * kAvatarRadius);
    // The dot sits inside the avatar's lower corner on the side facing the text.
    t.presence = QRect(rtl ? t.avatar.left() : t.avatar.right() - kPresenceDot + 1, t.avatar.bottom() - kPresenceDot + 1,
                       kPresenceDot, kPresenceDot);
    const int closeFromTrailing = pad;
    const int cx = rtl ? r.left() + closeFromTrailing : r.right() - closeFromTrailing - kCloseSide + 1;
    t.close = QRect(cx, cy - kCloseSide / 2, kCloseSide, kCloseSide);
    const int ux = rtl ? t.close.right() + 8 : t.close.left() - 8 - kUnreadDot;
    t.unread = QRect(ux, cy - kUnreadDot / 2, kUnreadDot, kUnreadDot);
    // The text gets what the fixed parts leave over. In a row 300 wide, 12 + 52 + 12 = 76 goes to
    // the avatar side and 12 + 28 + 8 + 11 + 8 = 67 to the close side, so 157 remain. The unread
    // dot's room is kept even when no dot is drawn, so the text does not rewrap when a thread is
    // read.
    const int textStart = pad + 2 * kAvatarRadius + 12;
    const int textEnd = pad + kCloseSide + 8 + kUnreadDot + 8;
    t.text = QRect(rtl ? r.left() + textEnd : r.left() + textStart, r.top() + 8, r.width() - textStart - textEnd,
                   r.height() - 16);
    return t;
}

// Paints a tile from its tileRole value. Look and scale are copied at construction and stay fixed
// for the delegate's life.
class PrivateInboxTileDelegate final : public QStyledItemDelegate {
public:
    PrivateInboxTileDelegate(PrivateChatLook look, double scale, QObject* parent)
        : QStyledItemDelegate(parent), m_look(std::move(look)), m_scale(scale)
    {
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto tile = index.data(PrivateInboxModel::tileRole).value<PrivateInboxModel::Tile>();
        const bool rtl = option.direction == Qt::RightToLeft;
        const TileRects r = tileRects(option.rect, rtl);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(m_look.dark() ? QColor(255, 255, 255, 16) : QColor(0x6A, 0x4C, 0xFF, 14));
        p->drawRoundedRect(option.rect.adjusted(6, 3, -6, -3), 12, 12);
        p->setBrush(QColor(255, 255, 255, 40));
        p->drawEllipse(r.avatar);
        p->setPen(m_look.textColor());
        QFont glyph = option.font;
        glyph.setPointSizeF(18);
        p->setFont(glyph);
        p->drawText(r.avatar, Qt::AlignCenter, QStringLiteral("👤"));
        // The outline in the page colour cuts the presence dot out from the avatar behind it.
        p->setPen(QPen(m_look.pageColor(), 2));
        p->setBrush(tile.present ? QColor(0x2E, 0xCC, 0x71) : QColor(0x9E, 0x9E, 0x9E));
        p->drawEllipse(r.presence);

        QFont nameFont = option.font;
        // With a scale of 1 this gives 15.5 * 0.75 = 11.625 points.
        nameFont.setPointSizeF(15.5 * 0.75 * m_scale);
        nameFont.setBold(true);
        QFont previewFont = option.font;
        previewFont.setPointSizeF(13 * 0.75 * m_scale);
        previewFont.setWeight(tile.unread ? QFont::DemiBold : QFont::Normal);
        const QFontMetrics nm(nameFont);
        const QFontMetrics pm(previewFont);
        // Measures the wrapped name but grants it two lines at most. With a line spacing of 18, a
        // three-line name measures about 54 and gets 36; drawText clips the rest, so the preview
        // keeps some room.
        const int nameHeight = std::min(nm.boundingRect(r.text, Qt::TextWordWrap, tile.name).height(), nm.lineSpacing() * 2);
        const QRect nameRect(r.text.left(), r.text.top(), r.text.width(), nameHeight);
        p->setFont(nameFont);
        p->setPen(tile.nameColor.value_or(m_look.textColor()));
        p->drawText(nameRect, Qt::AlignLeading | Qt::TextWordWrap, tile.name);
        // The preview starts below the actual name height and takes up to two lines of its own, or
        // less if the name has used up the space.
        const QRect previewRect(r.text.left(), nameRect.bottom() + 2, r.text.width(),
                                std::min(pm.lineSpacing() * 2, r.text.bottom() - nameRect.bottom()));
        p->setFont(previewFont);
        p->setPen(tile.unread ? m_look.textColor() : m_look.mutedTextColor());
        p->drawText(previewRect, Qt::AlignLeading | Qt::TextWordWrap, tile.preview);
        if (tile.unread) {
            p->setPen(Qt::NoPen);
            p->setBrush(QColor(0xFF, 0x3B, 0x5C));
            p->drawEllipse(r.unread);
        }
        p->setPen(m_look.mutedTextColor());
        p->setFont(option.font);
        p->drawText(r.close, Qt::AlignCenter, QStringLiteral("✕"));
        p->restore();
    }
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // The height ignores the text, which is why paint() has to cap the name and the preview.
        return QSize(option.rect.width(), kTileHeight);
    }

private:
    PrivateChatLook m_look;
    double m_scale;
};

}  // namespace

// The look is built from m_inputs because the parameter has already been moved from; this relies
// on m_inputs being declared before m_look. Without a parent to ask, the dark look is used.
PrivateInboxPanel::PrivateInboxPanel(PrivateChatInputs inputs, QWidget* parent)
    : QWidget(parent),
      m_inputs(std::move(inputs)),
      m_look(m_inputs.barColors, parent ? PrivateChatLook::isDark(*parent) : true)
{
    setObjectName(QStringLiteral("privateInbox"));
    // Must come before the arrow is chosen below. The children inherit the direction, so the
    // delegate's option and closeButtonRect() mirror the tiles alike.
    setLayoutDirection(m_inputs.translator.textDirection());
    // A zero or negative scale falls back to 1, since font point sizes must be positive.
    const double scale = m_inputs.fontScale > 0 ? m_inputs.fontScale : 1.0;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_top = new PrivateBar(m_look, QStringLiteral("top"), this);
    m_top->setFixedHeight(56);
    auto* topRow = new QHBoxLayout(m_top);
    topRow->setContentsMargins(8, 4, 8, 4);
    m_back = new QToolButton(m_top);
    m_back->setObjectName(QStringLiteral("inboxBack"));
    m_back->setText(layoutDirection() == Qt::RightToLeft ? QStringLiteral("→") : QStringLiteral("←"));
    m_back->setAutoRaise(true);
    m_back->setStyleSheet(QStringLiteral("color: %1;").arg(m_top->textColor().name()));
    connect(m_back, &QToolButton::clicked, this, &PrivateInboxPanel::closePanel);
    m_title = new QLabel(m_top);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    QFont titleFont = font();
    titleFont.setPointSizeF(18 * 0.75 * scale);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, m_top->textColor());
    m_title->setPalette(titlePalette);
    topRow->addWidget(m_back);
    topRow->addWidget(m_title, 1);
    // Matches the back button's width on the other side, so the title is centred in the bar and
    // not just in the space beside the button.
    topRow->addSpacing(m_back->sizeHint().width());
    column->addWidget(m_top);

    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("inboxList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setMouseTracking(true);
    // Lets the page colour from paintEvent() show through behind the tiles.
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    m_model = new PrivateInboxModel(m_list);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new PrivateInboxTileDelegate(m_look, scale, m_list));
    // Mouse and tooltip events of an item view arrive at its viewport, so a filter on the list
    // itself would miss them.
    m_list->viewport()->installEventFilter(this);
    column->addWidget(m_list, 1);

    m_emptyBox = new QWidget(this);
    auto* emptyColumn = new QVBoxLayout(m_emptyBox);
    auto* icon = new QLabel(QStringLiteral("💬"), m_emptyBox);
    icon->setTextFormat(Qt::PlainText);
    icon->setAlignment(Qt::AlignCenter);
    QFont iconFont = font();
    iconFont.setPointSizeF(40);
    icon->setFont(iconFont);
    m_empty = new QLabel(m_emptyBox);
    m_empty->setObjectName(QStringLiteral("inboxEmpty"));
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignCenter);
    QFont emptyFont = font();
    emptyFont.setPointSizeF(15 * 0.75 * scale);
    m_empty->setFont(emptyFont);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(icon);
    emptyColumn->addWidget(m_empty);
    emptyColumn->addStretch(1);
    column->addWidget(m_emptyBox, 1);

    // The kind of change is ignored and each signal redraws; the model drops refreshes that alter
    // nothing. Using this as context ends the connection with the panel.
    if (auto* s = m_inputs.session.data())
        connect(s, &RoomSessionController::changed, this, [this](RoomSessionController::Changes) { redraw(); });
    redraw();
}

PrivateInboxPanel::~PrivateInboxPanel() = default;

// Reads the texts and tiles again. Without a session the model is emptied, which brings up the
// empty notice.
void PrivateInboxPanel::redraw()
{
    const core::Translator& t = m_inputs.translator;
    m_title->setText(t.tr("private_messages"));
    m_empty->setText(t.tr("no_private_yet"));
    if (const RoomSessionController* s = m_inputs.session.data())
        m_model->refresh(*s, m_inputs.roleColors, t.tr("no_private_yet"), t.tr("user_left"));
    else
        m_model->clear();
    const bool none = m_model->rowCount() == 0;
    m_list->setVisible(!none);
    m_emptyBox->setVisible(none);
}

QStringList PrivateInboxPanel::tiles() const
{
    QStringList out;
    for (const auto& t : m_model->tiles())
        out << t.name + QStringLiteral(" | ") + t.preview;
    return out;
}

// The row is not checked here or in at(), so callers must pass one below the current row count.
bool PrivateInboxPanel::tileUnread(int row) const { return m_model->at(row).unread; }
bool PrivateInboxPanel::tilePresent(int row) const { return m_model->at(row).present; }

QRect PrivateInboxPanel::closeButtonRect(int row) const
{
    return tileRects(m_list->visualRect(m_model->index(row)), layoutDirection() == Qt::RightToLeft).close;
}

// Answers are button positions: 0 is cancel, 1 is close. The callback holds a QPointer and its own
// copy of the peer, because the panel may be gone by the time the dialog is answered.
RoomChoiceDialog* PrivateInboxPanel::confirmClose(const QString& peer, const QString& name)
{
    const core::Translator& t = m_inputs.translator;
    QPointer<PrivateInboxPanel> self(this);
    return new RoomChoiceDialog(*window(),
                                {QStringLiteral("closeChat"), std::nullopt, {},
                                 t.tr("close_chat") + QStringLiteral(" — ") + name, t.tr("close_chat_confirm"),
                                 {{t.tr("cancel"), {}, false}, {t.tr("close_chat"), QColor(0xE5, 0x39, 0x35), true}}},
                                [self, peer](int answer) {
                                    if (self && answer == 1)
                                        self->closeThread(peer);
                                });
}

// Closes without asking and leaves the model untouched; the tile goes with the next redraw().
void PrivateInboxPanel::closeThread(const QString& peer)
{
    if (auto* s = m_inputs.session.data())
        s->closePrivateThread(peer);
}

void PrivateInboxPanel::openThreadAt(int row)
{
    if (row < 0 || row >= m_model->rowCount() || !m_inputs.openThread)
        return;
    // A copy, so peer and name stay valid if the callback causes a redraw that replaces the tiles.
    const PrivateInboxModel::Tile tile = m_model->at(row);
    m_inputs.openThread(tile.peer, tile.name);
}

// With a closePage callback the panel's fate is left to it. Otherwise deletion is deferred, since
// this runs inside the back button's own click signal.
void PrivateInboxPanel::closePanel()
{
    if (m_inputs.closePage)
        m_inputs.closePage(this);
    else
        deleteLater();
}

void PrivateInboxPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_look.pageColor());
}

// Handles left releases on a tile and tooltips over its close mark; everything else continues to
// the list as usual.
bool PrivateInboxPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* e = static_cast<QMouseEvent*>(event);
            // The event position and the tile rectangles are both in viewport coordinates, so no
            // mapping is needed.
            const QModelIndex index = m_list->indexAt(e->position().toPoint());
            if (index.isValid() && e->button() == Qt::LeftButton) {
                const PrivateInboxModel::Tile tile = m_model->at(index.row());
                if (closeButtonRect(index.row()).contains(e->position().toPoint()))
                    confirmClose(tile.peer, tile.name);
                else
                    openThreadAt(index.row());
                // Consumes the release, so the list does not process it as well.
                return true;
            }
        } else if (event->type() == QEvent::ToolTip) {
            const auto* e = static_cast<QHelpEvent*>(event);
            const QModelIndex index = m_list->indexAt(e->pos());
            if (index.isValid() && closeButtonRect(index.row()).contains(e->pos())) {
                QToolTip::showText(e->globalPos(), m_inputs.translator.tr("close_chat"), m_list);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kv::room
