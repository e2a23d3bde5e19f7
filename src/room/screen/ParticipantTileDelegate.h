#pragma once

#include "core/feeds/SupportAppearance.h"

#include <QStyledItemDelegate>

#include <functional>

namespace kv::room {

struct ParticipantTile;

// Paints one participant row: card, avatar with ring and blocked badges, styled name, state
// icons and the trailing badges. Laid out left to right in every language.
class ParticipantTileDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 62;

    explicit ParticipantTileDelegate(QObject* parent = nullptr);

    void setSupportAppearance(const core::SupportAppearance& a) { m_appearance = a; }
    void setPulse(double pulse) { m_pulse = pulse; }
    void setTexts(QString bannedBadge, QString muteSelf, QString unmuteSelf);
    // A tap on a row, and on my row's self-mute button.
    std::function<void(const ParticipantTile&)> onOpen;
    std::function<void()> onToggleSelfMute;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Where my self-mute button sits in a row.
    [[nodiscard]] static QRectF selfMuteRect(const QRect& row);

private:
    core::SupportAppearance m_appearance;
    double m_pulse = 0;
    QString m_bannedBadge = QStringLiteral("banned_badge");
    QString m_muteSelf = QStringLiteral("mute_self");
    QString m_unmuteSelf = QStringLiteral("unmute_self");
};

}  // namespace kv::room
