#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace kv::admin {

// One run of text in a card line; outside text stays plain (it is laid out, never parsed).
struct CardSpan {
    CardSpan(QString t = {}, bool b = false, std::optional<QColor> c = std::nullopt)
        : text(std::move(t)), bold(b), color(std::move(c))
    {
    }

    QString text;
    bool bold = false;
    std::optional<QColor> color;  // none: the default text colour
};

struct CardLine {
    QList<CardSpan> spans;
    qreal pointSize = 11;
    bool muted = false;  // small grey text
    std::optional<QColor> color;

    [[nodiscard]] QString text() const
    {
        QString t;
        for (const CardSpan& s : spans)
            t += s.text;
        return t;
    }
};

// One row of a list page as the user sees it.
struct LogCard {
    QString leading;                      // a leading icon glyph
    QColor leadingColor = QColor(0x9C, 0xA3, 0xAF);
    QList<CardLine> lines;
    QString trailing;                     // a mark or an icon glyph at the end
    QColor trailingColor = QColor(0x9C, 0xA3, 0xAF);
    QString button;                       // a text button at the end ("unban")
    QColor buttonColor = QColor(0x16, 0xA3, 0x4A);
    bool actionable = false;              // a tap acts on the row
    QString copyText;                     // the second gesture copies this; empty: no copy

    [[nodiscard]] QString text() const
    {
        QStringList out;
        for (const CardLine& l : lines)
            out << l.text();
        return out.join(QLatin1Char('\n'));
    }
};

}  // namespace kv::admin
