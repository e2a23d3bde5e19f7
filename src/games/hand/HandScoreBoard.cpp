/*
 * Lays out a fixed column of labels in the constructor and afterwards only reads it back. Each of
 * the four chips keeps its place in its object name and marks a missing seat with a dynamic
 * property, so chip() can answer from the labels alone. No label changes after construction, so a
 * new score or round needs a new board.
 */
#include "games/hand/HandScoreBoard.h"

#include "games/hand/HandTexts.h"

#include <QLabel>

namespace kv::games {

namespace {
// Runs in the same order as the seats array in the constructor: one index picks both the name and
// the seat, so reorder them together.
const char* const kPlaces[] = {"top", "left", "right", "me"};
}

HandScoreBoard::HandScoreBoard(std::optional<HandSeat> top, std::optional<HandSeat> left,
                               std::optional<HandSeat> right, std::optional<HandSeat> me, int round, QWidget* parent)
    : QWidget(parent), m_round(new QLabel(this))
{
    setObjectName(QStringLiteral("handScoreBoard"));
    const std::optional<HandSeat> seats[] = {top, left, right, me};
    for (int i = 0; i < 4; ++i) {
        auto* chip = new QLabel(this);
        chip->setObjectName(QString::fromLatin1(kPlaces[i]));
        chip->setTextFormat(Qt::PlainText);
        chip->setAlignment(Qt::AlignCenter);
        chip->setGeometry(0, i * 22, 42, 20);
        if (seats[i]) {
            chip->setText(QString::number(seats[i]->score));
            chip->setStyleSheet(seats[i]->score < 0
                                    ? QStringLiteral("background:#2E7D32;color:white;border-radius:10px;font-weight:700;")
                                    : QStringLiteral("background:#C62828;color:white;border-radius:10px;font-weight:700;"));
        } else {
            // chip() goes by this mark, not by the text, to tell an empty box from a seat.
            chip->setProperty("empty", true);
            chip->setStyleSheet(QStringLiteral("border:1px dashed rgba(255,255,255,80);border-radius:10px;"));
        }
        m_chips.append(chip);
    }
    m_round->setTextFormat(Qt::PlainText);
    m_round->setText(HandTexts::roundPrefix + QString::number(round) + QStringLiteral("/5"));
    m_round->setStyleSheet(QStringLiteral("color:white;font-size:11px;"));
    m_round->setGeometry(0, 4 * 22, 80, 18);
    // The round line starts at 4 * 22 = 88 and is 18 high, so a height of 108 leaves 2 pixels
    // under it.
    setFixedSize(80, 4 * 22 + 20);
}

std::optional<QString> HandScoreBoard::chip(const QString& place) const
{
    for (QLabel* c : m_chips)
        if (c->objectName() == place)
            return c->property("empty").toBool() ? std::nullopt : std::optional<QString>(c->text());
    return std::nullopt;
}

QString HandScoreBoard::roundText() const { return m_round->text(); }

}  // namespace kv::games
