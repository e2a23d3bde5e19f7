/*
 * Shows one seat as a row of avatar, texts, sit button or dash, and a slot for the dice. setData()
 * is the single place that decides which children are visible, and paintEvent() draws the frame
 * from the same stored data. A press on the sit button goes out through m_onSit with the seat's
 * index.
 */
#include "games/ludo/page/LudoSeatTile.h"

#include "games/ludo/LudoDice.h"
#include "games/ludo/page/LudoSeatAvatar.h"
#include "games/ludo/page/LudoTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kv::games {

LudoSeatTile::LudoSeatTile(QWidget* parent)
    : QWidget(parent),
      m_avatar(new LudoSeatAvatar(this)),
      m_name(new QLabel(this)),
      m_below(new QLabel(this)),
      m_dash(new QLabel(QStringLiteral("—"), this)),
      m_sit(new QPushButton(LudoTexts::sit, this)),
      m_diceSlot(new QWidget(this))
{
    setFixedHeight(kHeight);
    setMinimumWidth(150);
    for (QLabel* l : {m_name, m_below, m_dash}) {
        // Names are shown literally, so markup inside one is not interpreted.
        l->setTextFormat(Qt::PlainText);
        l->setStyleSheet(QStringLiteral("color: white;"));
    }
    m_name->setWordWrap(true);
    m_name->setMaximumHeight(34);
    // Replaces the white style from the loop, so it has to come after it.
    m_below->setStyleSheet(QStringLiteral("color: #F7DE8B; font-size: 11px;"));
    m_diceSlot->setFixedSize(LudoDice::kSide, LudoDice::kSide);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(0);
    texts->addWidget(m_name);
    texts->addWidget(m_below);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(m_avatar);
    row->addLayout(texts, 1);
    row->addWidget(m_dash, 1, Qt::AlignCenter);
    row->addWidget(m_sit, 1);
    row->addWidget(m_diceSlot);
    // Checks the data current at the time of the click, not that from when the button was shown.
    connect(m_sit, &QPushButton::clicked, this, [this] {
        if (m_onSit && m_data.canSit && m_data.seat >= 0)
            m_onSit(m_data.seat);
    });
    // Without a difference from Data{}, the early return in setData() would leave the children's
    // visibility unset.
    m_data.seat = -2;  // so the first data is applied
    setData(Data{});
}

QString LudoSeatTile::homeDots(int home)
{
    // The clamp keeps the result at four dots: 3 gives three filled and one hollow, and 7 gives
    // four filled.
    home = std::clamp(home, 0, 4);
    return QString(home, QChar(0x25CF)) + QString(4 - home, QChar(0x25CB));
}

void LudoSeatTile::setData(const Data& data)
{
    if (data == m_data)
        return;
    m_data = data;
    // The row layout follows this direction, so a mirrored tile has its avatar on the right and
    // the dice slot on the left.
    setLayoutDirection(data.mirrored ? Qt::RightToLeft : Qt::LeftToRight);
    // A negative seat hides every child. For seat 2 unoccupied, canSit picks the button over the
    // dash; the dice slot shows in both cases.
    const bool there = data.seat >= 0;
    m_avatar->setVisible(there && data.occupied);
    m_name->setVisible(there && data.occupied);
    m_below->setVisible(there && data.occupied && !data.below.isEmpty());
    m_sit->setVisible(there && !data.occupied && data.canSit);
    m_dash->setVisible(there && !data.occupied && !data.canSit);
    m_diceSlot->setVisible(there);
    m_name->setText(data.name);
    m_below->setText(data.below);
    m_avatar->setSeat(data.avatarFallback, data.colour);
    // Only clears the ring; while the seat is in turn the present fraction survives a data change.
    if (!data.inTurn)
        m_avatar->setRing(std::nullopt);
    m_sit->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 10px; padding: 6px; }")
                             .arg(data.colour.name()));
    update();
}

void LudoSeatTile::paintEvent(QPaintEvent*)
{
    if (m_data.seat < 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor border = m_data.colour;
    const double width = m_data.inTurn ? 2.2 : 1.2;
    if (!m_data.inTurn)
        border.setAlphaF(0.35);
    p.setPen(QPen(border, width));
    p.setBrush(QColor(255, 255, 255, m_data.inTurn ? 30 : 14));
    // Half of the widest pen is 1.1 px, so the 1.2 px inset keeps the border inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(1.2, 1.2, -1.2, -1.2), 14, 14);
}

}  // namespace kv::games
