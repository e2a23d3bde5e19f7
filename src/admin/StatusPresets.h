#pragma once

#include <QList>
#include <QString>

namespace kv::admin {

// The statuses a member may show beside his name, in the order offered. A status is its emoji;
// no status is the empty text.
struct StatusPreset {
    QString emoji;
    QString labelKey;
};

class StatusPresets final {
public:
    // The eight presets.
    [[nodiscard]] static const QList<StatusPreset>& all();
    // What the chooser offers: "🚫" (no status, the empty value) first, then the eight.
    [[nodiscard]] static const QList<StatusPreset>& choices();
    // The glyph a choice shows: its emoji, "🚫" for no status.
    [[nodiscard]] static QString glyphOf(const QString& emoji);
};

}  // namespace kv::admin
