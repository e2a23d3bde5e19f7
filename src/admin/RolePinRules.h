#pragma once

#include <QString>

#include <optional>

namespace kv::core {
class Translator;
}

namespace kv::admin {

struct ModerationAnswer;

// The PIN checks and texts of the role PIN flows.
class RolePinRules final {
public:
    // 4 to 8 decimal digits, the whole untrimmed text.
    [[nodiscard]] static bool isValidRolePin(const QString& text);
    // The set/change dialog's checks, the first failing one's message key; none when all pass.
    [[nodiscard]] static std::optional<const char*> changeError(bool needsOld, const QString& oldPin,
                                                               const QString& newPin, const QString& again);
    // The message of a failed answer: the server reason's text, with the tries left after a
    // wrong PIN when the server sent them.
    [[nodiscard]] static QString reasonWithAttempts(const ModerationAnswer& answer, const core::Translator& t);
};

}  // namespace kv::admin
