/*
 * Builds a column of icon, title, body text, badge row and OK button, all in the constructor;
 * nothing is rebuilt later. Each allowed type goes through badgeFor for its look and becomes one
 * pill in the badge row, which badges() later reads back from the layout. The button only emits
 * closeRequested, so whoever shows the widget has to connect to that signal and close it.
 */
#include "music/MusicNotAllowedDialog.h"

#include "core/i18n/Translator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::music {

namespace {
const QColor kAccent(0x7E, 0x57, 0xC2);

QLabel* plainLabel(const QString& text, QWidget* parent, const char* name)
{
    auto* l = new QLabel(text, parent);
    // Plain text keeps Qt from reading markup in a label, which matters for the badges because an
    // unknown type is shown as received.
    l->setTextFormat(Qt::PlainText);
    l->setObjectName(QLatin1String(name));
    return l;
}
}  // namespace

MusicNotAllowedDialog::Badge MusicNotAllowedDialog::badgeFor(const core::Translator& t, const QString& type)
{
    if (type == QLatin1String("royal"))
        return {QColor(0xC9, 0xA2, 0x27), QStringLiteral("👑"), t.tr("room_type_royal")};
    if (type == QLatin1String("silver"))
        return {QColor(0x9E, 0x9E, 0x9E), QStringLiteral("🥈"), t.tr("room_type_silver")};
    if (type == QLatin1String("bronze"))
        return {QColor(0xB8, 0x73, 0x33), QStringLiteral("🥉"), t.tr("room_type_bronze")};
    // A type outside the three known ones keeps its raw name, so "gold" gives the accent colour, a
    // bullet and the label gold.
    return {kAccent, QStringLiteral("•"), type};
}

MusicNotAllowedDialog::MusicNotAllowedDialog(const core::Translator& t, const QStringList& allowedTypes, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("musicNotAllowedDialog"));
    setLayoutDirection(t.textDirection());
    setMinimumWidth(320);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 20, 20, 16);
    col->setSpacing(10);
    auto* circle = plainLabel(QStringLiteral("🎵"), this, "musicNotAllowedIcon");
    circle->setAlignment(Qt::AlignCenter);
    circle->setFixedSize(56, 56);
    // The radius is half the fixed 56-pixel side, which turns the square label into a circle;
    // change both together.
    circle->setStyleSheet(QStringLiteral("background:%1;color:white;border-radius:28px;font-size:24px;")
                              .arg(kAccent.name()));
    col->addWidget(circle, 0, Qt::AlignHCenter);
    auto* title = plainLabel(t.tr("music_not_allowed_title"), this, "musicNotAllowedTitle");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    col->addWidget(title);
    auto* body = plainLabel(t.tr("music_not_allowed_body"), this, "musicNotAllowedBody");
    body->setAlignment(Qt::AlignCenter);
    body->setWordWrap(true);
    col->addWidget(body);

    m_badges = new QWidget(this);
    auto* row = new QHBoxLayout(m_badges);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // This stretch and the one after the loop share the spare width and so keep the badges
    // centred.
    row->addStretch(1);
    if (allowedTypes.isEmpty()) {
        row->addWidget(plainLabel(QStringLiteral("—"), m_badges, "musicTypeNone"));
    } else {
        for (const QString& type : allowedTypes) {
            const Badge b = badgeFor(t, type);
            auto* pill = plainLabel(b.emoji + QLatin1Char(' ') + b.label, m_badges, "musicTypeBadge");
            pill->setProperty("color", b.color);
            // The fill is the badge's own colour at about 12% opacity: silver gives roughly
            // rgba(158,158,158,0.12) under text and border in #9e9e9e.
            QColor faint = b.color;
            faint.setAlphaF(0.12);
            pill->setStyleSheet(QStringLiteral("color:%1;background:rgba(%2,%3,%4,%5);border:1px solid %1;"
                                               "border-radius:12px;padding:3px 10px;")
                                    .arg(b.color.name())
                                    .arg(faint.red())
                                    .arg(faint.green())
                                    .arg(faint.blue())
                                    .arg(faint.alphaF()));
            row->addWidget(pill);
        }
    }
    row->addStretch(1);
    col->addWidget(m_badges);

    m_ok = new QPushButton(t.tr("ok"), this);
    m_ok->setObjectName(QStringLiteral("musicNotAllowedOk"));
    m_ok->setStyleSheet(QStringLiteral("background:%1;color:white;border-radius:10px;padding:8px;").arg(kAccent.name()));
    connect(m_ok, &QPushButton::clicked, this, &MusicNotAllowedDialog::closeRequested);
    col->addWidget(m_ok);
}

QList<QWidget*> MusicNotAllowedDialog::badges() const
{
    QList<QWidget*> out;
    auto* layout = m_badges->layout();
    // The stretches at both ends are layout items without a widget, so they are skipped.
    for (int i = 0; i < layout->count(); ++i)
        if (QWidget* w = layout->itemAt(i)->widget())
            out << w;
    return out;
}

}  // namespace kv::music
