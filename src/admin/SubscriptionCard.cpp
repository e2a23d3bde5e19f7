/*
 * Shows prepared expiry rows as a white, shadowed card. The constructor copies the rows and builds
 * the widgets once, with no later update, so changed data needs a new card. Object names tie the
 * parts together: the style sheet selects the card by its name, and rowTexts() finds the rows and
 * their labels by theirs.
 */
#include "admin/SubscriptionCard.h"

#include "core/i18n/Translator.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kv::admin {

namespace {

const QColor kOrange(0xFB, 0x8C, 0x00);
const QColor kAccent(0x6A, 0x4C, 0xFF);

}  // namespace

SubscriptionCard::SubscriptionCard(const QList<RoomExpiry::Row>& rows, const core::Translator& t, QWidget* parent)
    : QWidget(parent), m_rows(rows)
{
    setObjectName(QStringLiteral("subscriptionCard"));
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the white card would not show.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#subscriptionCard{background:white; border-radius:14px;}"));
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 30));
    // The widget takes ownership of the effect, which is then drawn around the card and its
    // children.
    setGraphicsEffect(shadow);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(10);
    auto* header = new QLabel(QStringLiteral("📅  ") + t.tr("sub_card_title"), this);
    header->setObjectName(QStringLiteral("subCardTitle"));
    header->setTextFormat(Qt::PlainText);
    header->setStyleSheet(QStringLiteral("font-size:15px; font-weight:800; color:#212121;"));
    col->addWidget(header);
    for (const RoomExpiry::Row& r : m_rows) {
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("subscriptionRow"));
        // Keeps the highlight readable from outside as a property, apart from the colours derived
        // from it below.
        row->setProperty("highlighted", r.highlighted);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        const QColor iconColor = r.highlighted ? kOrange : kAccent;
        auto* icon = new QLabel(QStringLiteral("⏳"), row);
        icon->setTextFormat(Qt::PlainText);
        // name() gives the colour as "#rrggbb", which the style sheet accepts; the orange becomes
        // "#fb8c00".
        icon->setStyleSheet(QStringLiteral("font-size:18px; color:%1;").arg(iconColor.name()));
        auto* label = new QLabel(t.tr(r.labelKey), row);
        label->setObjectName(QStringLiteral("subLabel"));
        label->setTextFormat(Qt::PlainText);
        auto* value = new QLabel(RoomExpiry::rowValue(r, t), row);
        value->setObjectName(QStringLiteral("subValue"));
        value->setTextFormat(Qt::PlainText);
        value->setStyleSheet(r.highlighted ? QStringLiteral("font-weight:700; color:%1;").arg(kOrange.name())
                                           : QStringLiteral("font-weight:700; color:#212121;"));
        line->addWidget(icon);
        // Only the label stretches, which pushes the value to the far end of the row.
        line->addWidget(label, 1);
        line->addWidget(value);
        col->addWidget(row);
    }
}

QStringList SubscriptionCard::rowTexts() const
{
    QStringList out;
    // Reads the texts back from the widgets, not from m_rows. Both lookups are used without a null
    // check because the constructor puts a "subLabel" and a "subValue" in every row; keep those
    // names in step.
    for (QWidget* row : findChildren<QWidget*>(QStringLiteral("subscriptionRow"))) {
        const auto* label = row->findChild<QLabel*>(QStringLiteral("subLabel"));
        const auto* value = row->findChild<QLabel*>(QStringLiteral("subValue"));
        out << label->text() + QStringLiteral(" | ") + value->text();
    }
    return out;
}

}  // namespace kv::admin
