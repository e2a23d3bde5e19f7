#pragma once

#include "core/records/RoomSettings.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace kv::admin {

// The welcome message as the editor holds it: the text, and the card and text colours as
// they came ("#RRGGBB" or any other text kept unchanged), or none for the defaults.
struct WelcomeDraft {
    static constexpr qsizetype kMaxText = 500;

    QString text;
    std::optional<QString> bg;
    std::optional<QString> fg;

    [[nodiscard]] static WelcomeDraft fromWelcome(const core::WelcomeMessage& welcome);
    // A welcome object {"text", "bg", "fg"}: each colour that is a text, else none; a text
    // that is not one gives the empty text. Anything but an object gives the empty draft.
    [[nodiscard]] static WelcomeDraft fromJson(const QJsonValue& value);

    // The saved object: all three keys, the text trimmed, an unset colour as null.
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] core::WelcomeMessage toWelcome() const;

    friend bool operator==(const WelcomeDraft&, const WelcomeDraft&) = default;
};

}  // namespace kv::admin
