/*
 * Wraps a hint into lines and paints them on a chip whose opacity follows one animation. A new
 * text on a visible label, or a show, sets the opacity to 0 and starts the fade; each animated
 * value is stored and asks for a repaint. Painting and height share one line-breaking routine, so
 * both find the same lines at a given width.
 */
#include "games/animations/FadingHintLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace kv::games {

namespace {
constexpr int kPadX = 10;
constexpr int kPadY = 3;
constexpr int kBottomMargin = 2;
constexpr int kDefaultWidth = 260;

QFont hintFont()
{
    QFont f;
    f.setPixelSize(11);
    f.setWeight(QFont::DemiBold);
    return f;
}
}  // namespace

FadingHintLabel::FadingHintLabel(std::optional<QString> text, QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    m_animation.setDuration(kFadeMs);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_opacity = v.toReal();
        update();
    });
    setText(std::move(text));
}

FadingHintLabel::~FadingHintLabel()
{
    // Disconnected before the stop, so no late value reaches a label that is being destroyed.
    m_animation.disconnect(this);
    m_animation.stop();
}

void FadingHintLabel::setText(std::optional<QString> text)
{
    // An empty text becomes no text, so the other methods need only test the optional.
    if (text && text->isEmpty())
        text.reset();
    if (text == m_text)
        return;
    m_text = std::move(text);
    updateGeometry();
    // A hidden label leaves the fade to showEvent.
    if (isVisible() && m_text) {
        m_opacity = 0;
        m_animation.start();
    }
    update();
}

QStringList FadingHintLabel::linesFor(int textWidth) const
{
    if (!m_text)
        return {};
    const QFont font = hintFont();
    const QFontMetrics m(font);
    // A widget narrower than its padding would give a zero or negative width here.
    textWidth = std::max(1, textWidth);
    QString plain = *m_text;
    // One character replaces one character, and the layout's positions index this same string
    // below.
    plain.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextLayout layout(plain, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(textWidth);
        if (lines.size() == kMaxLines - 1) {
            // The last shown line takes the rest of the text, elided.
            lines.append(m.elidedText(plain.mid(line.textStart()), Qt::ElideRight, textWidth));
            break;
        }
        lines.append(plain.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

QStringList FadingHintLabel::shownLines() const
{
    return linesFor(width() - 2 * kPadX);
}

QSize FadingHintLabel::sizeHint() const
{
    if (!m_text)
        return {0, 0};
    const QFontMetrics m(hintFont());
    // An advance of 100 gives 121; one of 300 gives 321, is capped at 260 and wraps at 240.
    const int natural = m.horizontalAdvance(*m_text) + 2 * kPadX + 1;
    const int w = std::min(natural, kDefaultWidth);
    return {w, heightForWidth(w)};
}

int FadingHintLabel::heightForWidth(int width) const
{
    if (!m_text)
        return 0;
    const QFontMetrics m(hintFont());
    return int(linesFor(width - 2 * kPadX).size()) * m.height() + 2 * kPadY + kBottomMargin;
}

void FadingHintLabel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_text) {
        m_opacity = 0;
        m_animation.start();
    }
}

void FadingHintLabel::paintEvent(QPaintEvent*)
{
    if (!m_text)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacity);
    // The half-pixel inset keeps the 1 px outline crisp and inside the widget; the bottom margin
    // stays unpainted.
    const QRectF chip = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5 - kBottomMargin);
    p.setBrush(QColor(0, 0, 0, qRound(0.55 * 255)));
    p.setPen(QPen(QColor(255, 255, 255, qRound(0.16 * 255)), 1));
    p.drawRoundedRect(chip, 9, 9);
    p.setPen(QColor(255, 255, 255, qRound(0.7 * 255)));
    p.setFont(hintFont());
    const QFontMetrics m(hintFont());
    const QStringList lines = shownLines();
    qreal y = kPadY;
    for (const QString& line : lines) {
        p.drawText(QRectF(kPadX, y, width() - 2 * kPadX, m.height()), Qt::AlignHCenter | Qt::AlignVCenter, line);
        y += m.height();
    }
}

}  // namespace kv::games
