#pragma once

#include "core/feeds/SupportAppearance.h"

#include <QStyledItemDelegate>

#include <functional>

namespace kv::core {
class FrameDesign;
class PictureSet;
class RoyalFrameMap;
}  // namespace kv::core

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
    // The members' pictures and the frame catalogue; without them, the plain fallback circles.
    void setPictures(const core::PictureSet* pictures) { m_pictures = pictures; }
    void setFrames(const core::RoyalFrameMap* frames) { m_frames = frames; }
    // The frame a tile is drawn with (nullptr: the plain picture at radius 20).
    [[nodiscard]] const core::FrameDesign* frameOf(const ParticipantTile& tile) const;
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
    const core::PictureSet* m_pictures = nullptr;
    const core::RoyalFrameMap* m_frames = nullptr;
    QString m_bannedBadge = QStringLiteral("banned_badge");
    QString m_muteSelf = QStringLiteral("mute_self");
    QString m_unmuteSelf = QStringLiteral("unmute_self");
};

}  // namespace kv::room
