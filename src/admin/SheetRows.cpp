/*
 * Creates the labels, rows and dividers of the member sheets as free functions without shared
 * state. Each returns a new widget that belongs to the parent passed in.
 */
#include "admin/SheetRows.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace kv::admin {

namespace {

QPixmap dot(const QColor& color)
{
    QPixmap p(18, 18);
    // A new pixmap's contents are undefined, so it is cleared before the circle is drawn.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(color);
    // The 2 px inset on each side leaves room for the smoothed edge.
    g.drawEllipse(QRectF(2, 2, 14, 14));
    return p;
}

}  // namespace

QLabel* plainLabel(const QString& text, int pixelSize, int weight, QWidget* parent)
{
    auto* l = new QLabel(parent);
    // The format is set before the text, so markup in the text is never interpreted.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("font-size:%1px; font-weight:%2;").arg(pixelSize).arg(weight));
    return l;
}

QPushButton* sheetRow(const QString& title, const QColor& iconColor, QWidget* parent, const QString& subtitle,
                      bool trailingChevron)
{
    // A button's text is never rich text; the subtitle goes on a second line in small type.
    QString text = title;
    if (!subtitle.isEmpty())
        text += QLatin1Char('\n') + subtitle;
    // The chevron points in the reading direction; without a parent the row counts as left to
    // right.
    if (trailingChevron)
        text += parent && parent->layoutDirection() == Qt::RightToLeft ? QStringLiteral("  ‹") : QStringLiteral("  ›");
    auto* b = new QPushButton(QIcon(dot(iconColor)), text, parent);
    b->setObjectName(QStringLiteral("sheetRow"));
    b->setProperty("iconColor", iconColor);
    // The bare title is kept apart because the button's own text may also hold the subtitle and
    // chevron.
    b->setProperty("title", title);
    b->setStyleSheet(QStringLiteral("QPushButton{text-align:left; padding:10px; border:none;} "
                                    "QPushButton:hover{background:rgba(106,76,255,0.08);}"));
    return b;
}

QFrame* sheetDivider(QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QStringLiteral("sheetDivider"));
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Plain);
    f->setStyleSheet(QStringLiteral("color: rgba(0,0,0,0.12);"));
    return f;
}

}  // namespace kv::admin
