/*
 * Builds the hand game's lobby from a snapshot of its state and reports button clicks through
 * optional callbacks. The constructor makes the child widgets that fit the snapshot; afterwards
 * setCountdown is the one call that changes what they show. The title, labels, slots and buttons
 * sit in no layout, so place() positions them from the current size at each resize.
 * countdownSeconds turns a planned start into the whole seconds that setCountdown takes.
 */
#include "games/hand/HandLobbyView.h"

#include "games/hand/HandSeatAvatar.h"
#include "games/hand/HandTexts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace kv::games {

HandLobbyView::HandLobbyView(const Model& model, Actions actions,
                             std::function<std::optional<QString>(const QString&)> pictureOf,
                             core::DiskImageCache* images, QWidget* parent)
    : QWidget(parent), m_model(model), m_actions(std::move(actions)), m_title(new QLabel(HandTexts::lobbyTitle, this)),
      m_countdown(new QLabel(this))
{
    setObjectName(QStringLiteral("handLobby"));
    m_title->setObjectName(QStringLiteral("lobbyTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("color:white;font-size:20px;font-weight:800;"));
    m_countdown->setObjectName(QStringLiteral("lobbyCountdown"));
    m_countdown->setTextFormat(Qt::PlainText);
    m_countdown->setAlignment(Qt::AlignCenter);
    m_countdown->setStyleSheet(QStringLiteral("color:#FFC83D;font-weight:700;"));
    setCountdown(model.countdown);
    // A manager past the choice whose table is not yet configured gets the start button below, but
    // neither slots nor the waiting text.
    const bool choosing = model.manager && !model.seated && !model.configured && !model.seatCountChosen;
    if (choosing) {
        for (int n : {2, 3, 4}) {
            auto* b = new QPushButton(QStringLiteral("👥 ") + QString::number(n), this);
            b->setObjectName(QStringLiteral("seatChoice%1").arg(n));
            b->setFixedSize(64, 64);
            connect(b, &QPushButton::clicked, this, [this, n] {
                if (m_actions.chooseSeats)
                    m_actions.chooseSeats(n);
            });
            m_choices.append(b);
        }
    } else if (model.configured) {
        for (int i = 0; i < model.seatCount; ++i) {
            // Seats are matched by their index, not by their position in the list, so gaps and a
            // mixed order do no harm. An entry with an empty uid counts as free; if two taken
            // entries share an index, the later one wins.
            const HandSeat* taken = nullptr;
            for (const HandSeat& s : model.seats)
                if (s.index == i && !s.uid.isEmpty())
                    taken = &s;
            if (!taken) {
                auto* b = new QPushButton(HandTexts::sit, this);
                b->setObjectName(QStringLiteral("sit%1").arg(i));
                b->setFixedSize(56, 56);
                b->setStyleSheet(QStringLiteral("border:2px solid #FFC83D;border-radius:28px;color:white;"));
                connect(b, &QPushButton::clicked, this, [this, i] {
                    if (m_actions.sit)
                        m_actions.sit(i);
                });
                m_slots.append(b);
                continue;
            }
            auto* box = new QWidget(this);
            box->setObjectName(QStringLiteral("slot%1").arg(i));
            auto* l = new QVBoxLayout(box);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(new HandSeatAvatar(taken->name, taken->isBot, pictureOf ? pictureOf(taken->uid) : std::nullopt,
                                            48, false, images),
                         0, Qt::AlignHCenter);
            auto* name = new QLabel(taken->name.isEmpty() ? QStringLiteral("—") : taken->name);
            name->setObjectName(QStringLiteral("slotName"));
            name->setTextFormat(Qt::PlainText);
            name->setAlignment(Qt::AlignCenter);
            name->setStyleSheet(taken->uid == model.myUid ? QStringLiteral("color:#FFC83D;font-weight:700;")
                                                          : QStringLiteral("color:white;"));
            l->addWidget(name);
            // place() reads size() to align the slot, so the size must be fixed here and not left
            // to a later layout pass.
            box->setFixedSize(96, 72);
            m_slots.append(box);
        }
    } else if (!model.manager) {
        m_waiting = new QLabel(HandTexts::waitingSeats, this);
        m_waiting->setObjectName(QStringLiteral("lobbyWaiting"));
        m_waiting->setTextFormat(Qt::PlainText);
        m_waiting->setAlignment(Qt::AlignCenter);
        m_waiting->setStyleSheet(QStringLiteral("color:white;"));
    }
    if (model.manager && !choosing) {
        m_start = new QPushButton(HandTexts::start, this);
        m_start->setObjectName(QStringLiteral("lobbyStart"));
        connect(m_start, &QPushButton::clicked, this, [this] {
            if (m_actions.start)
                m_actions.start();
        });
    }
}

std::optional<int> HandLobbyView::countdownSeconds(std::optional<qint64> autoStartAt, qint64 nowMs)
{
    if (!autoStartAt)
        return std::nullopt;
    // Rounds up, so 0 appears only once the time is reached: 1 ms left gives 1 and 2001 ms gives
    // 3. A start already past is held at 0, which is not the same as no value, meaning that no
    // start is planned.
    const qint64 left = *autoStartAt - nowMs;
    return int(std::max<qint64>(0, (left + 999) / 1000));
}

void HandLobbyView::setCountdown(std::optional<int> seconds)
{
    m_countdown->setVisible(seconds.has_value());
    if (seconds)
        m_countdown->setText(HandTexts::autoStart(std::max(0, *seconds)));
}

std::optional<QString> HandLobbyView::countdownText() const
{
    // isHidden() tells whether the label itself was hidden, so this also works before the lobby is
    // on screen, when isVisible() would still be false.
    if (m_countdown->isHidden())
        return std::nullopt;
    return m_countdown->text();
}

QList<QPointF> HandLobbyView::slotAlignments(int n)
{
    // Both coordinates run from -1 (left or top) to 1 (right or bottom), with 0 in the middle.
    // Counts other than 2 and 3 get the four places.
    switch (n) {
    case 2: return {{0, 0.5}, {0, -0.62}};
    case 3: return {{0, 0.5}, {-0.78, -0.15}, {0.78, -0.15}};
    default: return {{0, 0.5}, {-0.78, 0}, {0, -0.62}, {0.78, 0}};
    }
}

void HandLobbyView::resizeEvent(QResizeEvent*) { place(); }

void HandLobbyView::place()
{
    const int w = width();
    const int h = height();
    auto at = [&](QWidget* wd, QPointF align) {
        const QSize s = wd->size();
        // Scales over the free space so that the slot stays inside: at a width of 400, a 96 px
        // slot aligned at 0.78 gets x = 0.89 * 304 = 270 and ends at 366.
        wd->move(int((align.x() + 1) / 2 * (w - s.width())), int((align.y() + 1) / 2 * (h - s.height())));
    };
    m_title->setGeometry(0, 40, w, 30);
    m_countdown->setGeometry(0, 74, w, 22);
    for (int i = 0; i < m_choices.size(); ++i)
        m_choices[i]->move(w / 2 - 110 + i * 76, h / 2 - 32);
    const QList<QPointF> aligns = slotAlignments(m_model.seatCount);
    for (int i = 0; i < m_slots.size() && i < aligns.size(); ++i) {
        // Slot i shows seat i; the aligns are the table's places, the first at the bottom.
        at(m_slots[i], aligns[i]);
    }
    if (m_waiting)
        m_waiting->setGeometry(0, h / 2 - 12, w, 24);
    if (m_start) {
        // The button's width depends on its text, so it must be settled before centring.
        m_start->adjustSize();
        m_start->move((w - m_start->width()) / 2, h - m_start->height() - 24);
    }
}

}  // namespace kv::games
