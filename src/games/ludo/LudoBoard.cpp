/*
 * Shows the board as a cached pixmap with child pawns on top. New inputs go through place(), which
 * matches the wanted places to the existing pawns by key, creates, moves or deletes pawns and
 * stores the draw order; painting renews the pixmap when its size, turn or colours no longer fit.
 * While the board is visible, a looping animation feeds m_pulse to the highlighted pawns, and a
 * tap is checked against the latest inputs before the callback runs.
 */
#include "games/ludo/LudoBoard.h"

#include "games/ludo/LudoBoardPainter.h"
#include "games/ludo/LudoGeometry.h"
#include "games/ludo/LudoPawn.h"
#include "games/ludo/LudoPawnPlacement.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace kv::games {

namespace {
QEasingCurve easeOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}
int mod4(int v)
{
    return ((v % 4) + 4) % 4;
}
}  // namespace

LudoBoard::LudoBoard(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    // Forth over 700 ms and back over 700 ms, for as long as the board is shown.
    m_pulseAnimation = new QVariantAnimation(this);
    m_pulseAnimation->setDuration(2 * kPulseMs);
    m_pulseAnimation->setStartValue(0.0);
    m_pulseAnimation->setKeyValueAt(0.5, 1.0);
    // Start and end are both 0, so the endless loop has no jump at its seam.
    m_pulseAnimation->setEndValue(0.0);
    m_pulseAnimation->setLoopCount(-1);
    connect(m_pulseAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_pulse = value.toDouble();
        for (const auto& pawn : std::as_const(m_pawns))
            if (pawn && pawn->isHighlighted())
                pawn->setPulse(m_pulse);
    });
}

LudoBoard::~LudoBoard() = default;

void LudoBoard::setInputs(const LudoBoardInputs& inputs)
{
    // Without this return, a rebuild that changes nothing would restart a glide under way from the
    // pawn's current position with the full duration.
    if (inputs == m_inputs)
        return;
    m_inputs = inputs;
    place(true);
    update();
}

void LudoBoard::setOnMove(std::function<void(int)> onMove)
{
    m_onMove = std::move(onMove);
}

LudoPawn* LudoBoard::pawn(const QString& key) const
{
    return m_pawns.value(key);
}

QList<LudoPawn*> LudoBoard::pawnsInDrawOrder() const
{
    QList<LudoPawn*> out;
    for (const QString& key : m_drawOrder)
        if (LudoPawn* p = m_pawns.value(key))
            out.append(p);
    return out;
}

QRectF LudoBoard::boardRect() const
{
    // The largest centred square: a widget of 400 by 360 gives side 360 at x 20, y 0.
    const double side = std::min(width(), height());
    return {(width() - side) / 2.0, (height() - side) / 2.0, side, side};
}

double LudoBoard::cellSize() const
{
    return boardRect().width() / kLudoGrid;
}

// Brings the pawns in line with m_inputs and the current size. Known keys keep their pawn, which
// is what lets it glide from its old position; new pawns appear at their target at once, and pawns
// whose key is gone are deleted at the end.
void LudoBoard::place(bool animate)
{
    const QList<LudoPawnPlace> places = ludoPawnPlaces(m_inputs);
    const double cell = cellSize();
    const QPointF origin = boardRect().topLeft();

    QSet<QString> seen;
    m_drawOrder.clear();
    for (const LudoPawnPlace& place : places) {
        if (seen.contains(place.key))
            continue;  // a key given twice keeps its first pawn
        seen.insert(place.key);
        m_drawOrder.append(place.key);

        LudoPawn* pawn = m_pawns.value(place.key);
        const bool fresh = pawn == nullptr;
        if (fresh) {
            pawn = new LudoPawn(this);
            pawn->setObjectName(place.key);
            m_pawns.insert(place.key, pawn);
            const int seat = place.piece.seat;
            const int index = place.piece.piece;
            // Seat and index are copied into the handler because the list of places ends with this
            // call. The connection is made once per pawn, so later calls that find the key again
            // add no second one.
            connect(pawn, &LudoPawn::tapped, this, [this, seat, index] {
                // The pawn may have stopped being movable since it was drawn.
                if (m_onMove && m_inputs.mySeat == seat && m_inputs.myLegal.contains(index))
                    m_onMove(index);
            });
        }
        // Folding keeps the array index within 0..3, also for a negative colour: -1 becomes 3 and
        // 5 becomes 1.
        pawn->setColour(QColor(ludoColors[static_cast<size_t>(mod4(place.piece.colour))]));
        pawn->setPawnSide(cell * 0.8 * place.scale);
        pawn->setHighlighted(place.movable);
        // A pawn that has just become movable joins at the current phase, in step with the others.
        pawn->setPulse(place.movable ? m_pulse : 0.0);

        const QPointF centre = origin + place.centre * cell;
        // place.centre is counted in cells, while a widget is positioned by its top-left corner,
        // hence the scaling and the half size taken off.
        const QPoint target = (centre - QPointF(pawn->width(), pawn->height()) / 2.0).toPoint();
        auto* running = pawn->findChild<QPropertyAnimation*>(QStringLiteral("glide"));
        // Stopped before any move, since a running glide would go on overwriting the position. The
        // pawn rests where it was, and a new glide starts from there.
        if (running)
            running->stop();
        if (fresh || !animate || pawn->pos() == target) {
            if (running)
                running->deleteLater();
            pawn->move(target);
        } else {
            auto* glide = running ? running : new QPropertyAnimation(pawn, "pos", pawn);
            glide->setObjectName(QStringLiteral("glide"));
            glide->setDuration(kGlideMs);
            glide->setEasingCurve(easeOut());
            glide->setStartValue(pawn->pos());
            glide->setEndValue(target);
            glide->start();
        }
        pawn->show();
        // Raising each pawn in turn makes the stacking follow m_drawOrder, with the last one on
        // top.
        pawn->raise();
    }
    for (auto it = m_pawns.begin(); it != m_pawns.end();) {
        if (!seen.contains(it.key())) {
            // The QPointer is null if the pawn is already gone, and deleting null does nothing.
            delete it.value().data();
            it = m_pawns.erase(it);
        } else {
            ++it;
        }
    }
}

void LudoBoard::ensureBoardPixmap()
{
    const int side = static_cast<int>(std::floor(boardRect().width()));
    const double dpr = devicePixelRatioF();
    const int turns = mod4(m_inputs.quarterTurns);
    QSet<int> colours;
    // Colours outside 0..3 are left out of the comparison below, so they cannot cause a repaint.
    for (int c : m_inputs.coloursInUse)
        if (c >= 0 && c < 4)
            colours.insert(c);
    // The size is compared in device pixels, so a change of the pixel ratio alone also renews the
    // pixmap.
    if (!m_boardPixmap.isNull() && m_pixmapTurns == turns && m_pixmapColours == colours &&
        m_boardPixmap.size() == QSize(side, side) * dpr)
        return;
    m_boardPixmap = LudoBoardPainter::render(side, dpr, turns, colours);
    m_pixmapTurns = turns;
    m_pixmapColours = colours;
    ++m_boardRenders;
}

void LudoBoard::paintEvent(QPaintEvent*)
{
    if (boardRect().width() < 1)
        return;
    ensureBoardPixmap();
    QPainter p(this);
    p.drawPixmap(boardRect().topLeft(), m_boardPixmap);
}

void LudoBoard::resizeEvent(QResizeEvent*)
{
    // On a resize the pawns jump, so that they stay on their cells while the board changes size
    // beneath them.
    place(false);
}

void LudoBoard::showEvent(QShowEvent*)
{
    if (m_pulseAnimation->state() != QAbstractAnimation::Running)
        m_pulseAnimation->start();
}

void LudoBoard::hideEvent(QHideEvent*)
{
    m_pulseAnimation->stop();
}

}  // namespace kv::games
