#pragma once

#include <QJsonObject>
#include <QString>

namespace kv::core {

// One picture of a frame design, placed in avatar radii around the picture's centre.
struct FrameLayer {
    // Limits of the server's numbers: far enough for any real design, near enough that one
    // bad row cannot make a frame box thousands of pixels wide.
    static constexpr double kMaxOffset = 4, kMaxScale = 4;

    QString imageUrl;
    double dx = 0;  // + to the right
    double dy = 0;  // + downward
    double scale = 1.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double rotation = 0;  // degrees, + clockwise
    int z = 0;

    // Throws JsonDecodeError when a numeric key holds another JSON type.
    [[nodiscard]] static FrameLayer fromJson(const QJsonObject& o);
    // Turned by more than a degree (mod 360).
    [[nodiscard]] bool isRotated() const;

    friend bool operator==(const FrameLayer&, const FrameLayer&) = default;
};

}  // namespace kv::core
