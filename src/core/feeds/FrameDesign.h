#pragma once

#include "core/feeds/FrameLayer.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace kv::core {

// One avatar frame of the catalogue: picture layers, sorted by z, drawn over the picture.
// Immutable; its reach is worked out once when it is built, since every chat line and tile
// reads it while laying out.
class FrameDesign final {
public:
    FrameDesign() = default;
    FrameDesign(QString slug, QString name, QList<FrameLayer> layers);

    // Throws JsonDecodeError when "layers" is not a list of objects or a layer is unreadable.
    [[nodiscard]] static FrameDesign fromJson(const QJsonObject& o);

    [[nodiscard]] const QString& slug() const { return m_slug; }
    [[nodiscard]] const QString& name() const { return m_name; }
    [[nodiscard]] const QList<FrameLayer>& layers() const { return m_layers; }
    // How far the frame reaches from the centre, in avatar radii (1 or more).
    [[nodiscard]] double extent() const { return m_extent; }
    // How far it reaches to the right (1 or more).
    [[nodiscard]] double sideExtent() const { return m_sideExtent; }
    // The chat bubble's inset of the sender's name beside this frame.
    [[nodiscard]] double nameInset() const;

    friend bool operator==(const FrameDesign& a, const FrameDesign& b)
    {
        return a.m_slug == b.m_slug && a.m_name == b.m_name && a.m_layers == b.m_layers;
    }

private:
    QString m_slug;
    QString m_name;
    QList<FrameLayer> m_layers;
    double m_extent = 1;
    double m_sideExtent = 1;
};

}  // namespace kv::core
