/*
 * Turns the message of a finished match into a sorted result and shows it on an animated card over
 * a dimmed page. read() prepares the Results that the constructor lays out once. The first show
 * starts the animation, whose steps store m_scale and call placeCard(); a resize calls it too, so
 * both paths share the same geometry code. The buttons pass their clicks to the given callbacks.
 */
#include "games/hand/HandResultsCard.h"

#include "games/animations/ParticleBurst.h"
#include "games/hand/HandSeatAvatar.h"
#include "games/hand/HandTable.h"
#include "games/hand/HandTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kv::games {

HandResultsCard::Results HandResultsCard::read(const QJsonObject& message,
                                               const std::function<QString(const QString&)>& nameOf)
{
    Results r;
    const QHash<QString, int> scores = handScores(message.value(QLatin1String("finalScores")));
    for (auto it = scores.constBegin(); it != scores.constEnd(); ++it)
        r.entries.append(Entry{it.key(), nameOf ? nameOf(it.key()) : QString(), it.value()});
    // The hash yields its entries in no fixed order, so equal scores are ordered by uid to give
    // the same list each time: b = 5, a = 5, c = -30 becomes c, a, b.
    std::sort(r.entries.begin(), r.entries.end(), [](const Entry& a, const Entry& b) {
        return a.score != b.score ? a.score < b.score : a.uid < b.uid;
    });
    const QString winner = message.value(QLatin1String("winner")).toString();
    // The winner's own entry: the lowest score belongs to someone else when the server names another.
    const auto named = std::find_if(r.entries.begin(), r.entries.end(), [&](const Entry& e) { return e.uid == winner; });
    // With no scores at all, a named winner is still shown, with 0 points. If no winner is named
    // either, the entry stays empty and the card shows a dash for the name.
    if (named != r.entries.end())
        r.winner = *named;
    else if (!r.entries.isEmpty())
        r.winner = r.entries.first();
    else if (!winner.isEmpty())
        r.winner = Entry{winner, nameOf ? nameOf(winner) : QString(), 0};
    return r;
}

HandResultsCard::HandResultsCard(const Results& results, bool manager, std::function<void()> playAgain,
                                 std::function<void()> back,
                                 std::function<std::optional<QString>(const QString&)> pictureOf,
                                 core::DiskImageCache* images, QWidget* parent)
    : QWidget(parent), m_card(new QWidget(this)), m_winnerName(new QLabel), m_winnerScore(new QLabel),
      m_back(new QPushButton(HandTexts::backToRoom))
{
    setObjectName(QStringLiteral("handResults"));
    m_card->setObjectName(QStringLiteral("handResultsCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the frame and background to the card itself, while the QLabel rule
    // reaches the labels inside, including the score pills, which set no text colour of their own.
    m_card->setStyleSheet(QStringLiteral("#handResultsCard{background:#2A1E4A;border:1px solid #FFC83D;border-radius:18px;}"
                                         "QLabel{color:white;}"));
    // Widgets created without a parent below become children of the card when they are added to
    // this layout, and are deleted with it.
    auto* l = new QVBoxLayout(m_card);
    auto* crown = new QLabel(QStringLiteral("👑"));
    crown->setAlignment(Qt::AlignCenter);
    l->addWidget(crown);
    l->addWidget(new HandSeatAvatar(results.winner.name, false, pictureOf ? pictureOf(results.winner.uid) : std::nullopt,
                                    92, true, images),
                 0, Qt::AlignHCenter);
    auto* title = new QLabel(HandTexts::winner);
    title->setAlignment(Qt::AlignCenter);
    l->addWidget(title);
    for (QLabel* lb : {m_winnerName, m_winnerScore}) {
        // Names are shown as typed; markup in them must not be read as rich text.
        lb->setTextFormat(Qt::PlainText);
        lb->setAlignment(Qt::AlignCenter);
        l->addWidget(lb);
    }
    m_winnerName->setObjectName(QStringLiteral("winnerName"));
    m_winnerName->setText(results.winner.name.isEmpty() ? QStringLiteral("—") : results.winner.name);
    m_winnerScore->setObjectName(QStringLiteral("winnerScore"));
    m_winnerScore->setText(QString::number(results.winner.score) + HandTexts::pointsSuffix);
    for (const Entry& e : results.entries) {
        auto* row = new QHBoxLayout();
        row->addWidget(new HandSeatAvatar(e.name, false, pictureOf ? pictureOf(e.uid) : std::nullopt, 40, false, images));
        auto* name = new QLabel(e.name.isEmpty() ? QStringLiteral("—") : e.name);
        name->setTextFormat(Qt::PlainText);
        row->addWidget(name, 1);
        auto* pill = new QLabel(QString::number(e.score));
        pill->setObjectName(QStringLiteral("resultScore"));
        pill->setAlignment(Qt::AlignCenter);
        pill->setFixedSize(48, 22);
        // Low scores are the good ones, so only a score below zero is green; zero is already red.
        pill->setStyleSheet(e.score < 0 ? QStringLiteral("background:#2E7D32;border-radius:11px;")
                                        : QStringLiteral("background:#C62828;border-radius:11px;"));
        row->addWidget(pill);
        l->addLayout(row);
        // The score travels with the name label, so that rows() can rebuild its text from m_rows
        // alone.
        name->setProperty("score", e.score);
        m_rows.append(name);
    }
    // For anyone but a manager m_again stays null, and so does the result of playAgainButton().
    if (manager) {
        m_again = new QPushButton(HandTexts::playAgain);
        m_again->setObjectName(QStringLiteral("playAgain"));
        connect(m_again, &QPushButton::clicked, this, [fn = std::move(playAgain)] {
            if (fn)
                fn();
        });
        l->addWidget(m_again);
    }
    m_back->setObjectName(QStringLiteral("backToRoom"));
    connect(m_back, &QPushButton::clicked, this, [fn = std::move(back)] {
        if (fn)
            fn();
    });
    l->addWidget(m_back);
    auto* burst = new ParticleBurst(34, {}, this);
    // The burst is created after the card and so lies above it; without this it would take the
    // clicks meant for the buttons.
    burst->setAttribute(Qt::WA_TransparentForMouseEvents);
    burst->setObjectName(QStringLiteral("resultsBurst"));
    // Must match the initial m_scale, which showEvent() uses to place the card before the first
    // step; otherwise the card would jump.
    m_scaleIn.setStartValue(0.82);
    m_scaleIn.setEndValue(1.0);
    m_scaleIn.setDuration(kScaleInMs);
    // OutBack runs past the end value, so the card is briefly wider than kCardWidth before it
    // settles.
    m_scaleIn.setEasingCurve(QEasingCurve::OutBack);
    connect(&m_scaleIn, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_scale = v.toReal();
        placeCard();
    });
}

QString HandResultsCard::winnerName() const { return m_winnerName->text(); }
QString HandResultsCard::winnerScore() const { return m_winnerScore->text(); }

QStringList HandResultsCard::rows() const
{
    QStringList out;
    for (QLabel* r : m_rows)
        out.append(r->text() + QLatin1Char(' ') + QString::number(r->property("score").toInt()));
    return out;
}

void HandResultsCard::placeCard()
{
    // Measured afresh from the size hint at each call, then scaled: at 0.82 the width is
    // int(270.6) = 270, centred at x = 265 on an 800 px page. The card is really resized, not
    // drawn smaller.
    const QSize full(kCardWidth, m_card->sizeHint().height());
    const QSize s(int(full.width() * m_scale), int(full.height() * m_scale));
    m_card->setGeometry((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
    // Comes after the card is placed, since the burst hangs from the card's new top edge.
    if (auto* burst = findChild<ParticleBurst*>())
        burst->move(width() / 2 - ParticleBurst::kSide / 2, m_card->y() - 20);
}

void HandResultsCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 140));
}

void HandResultsCard::resizeEvent(QResizeEvent*) { placeCard(); }

void HandResultsCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placeCard();
    // Hiding and showing the page again must not replay the growth; the card keeps the scale it
    // had.
    if (!m_started) {
        m_started = true;
        m_scaleIn.start();
    }
}

// QWidget ignores mouse events by default and they would go on to the parent, so press and release
// are both accepted here.
void HandResultsCard::mousePressEvent(QMouseEvent* event) { event->accept(); }
void HandResultsCard::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

}  // namespace kv::games
