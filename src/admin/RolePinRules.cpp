/*
 * Checks PIN input for the two dialogs and words the server's refusals. The checks return
 * translation keys and leave the wording to the caller, whereas reasonWithAttempts returns
 * finished text.
 */
#include "admin/RolePinRules.h"

#include "admin/ModerationAnswer.h"
#include "core/i18n/Translator.h"

#include <QRegularExpression>

namespace kv::admin {

bool RolePinRules::isValidRolePin(const QString& text)
{
    static const QRegularExpression pin(QStringLiteral("^[0-9]{4,8}$"));
    return pin.match(text).hasMatch();
}

// The order follows the fields from top to bottom, so the user sees the first problem. The repeat
// is compared last, once the new PIN is known to be well formed.
std::optional<const char*> RolePinRules::changeError(bool needsOld, const QString& oldPin, const QString& newPin,
                                                     const QString& again)
{
    if (needsOld && !isValidRolePin(oldPin))
        return "role_pin_old_required";
    if (!isValidRolePin(newPin))
        return "role_pin_invalid";
    if (newPin != again)
        return "role_pin_mismatch";
    return std::nullopt;
}

QString RolePinRules::reasonWithAttempts(const ModerationAnswer& answer, const core::Translator& t)
{
    const QVariant reason = answer.refusal().value_or(QVariant());
    QString text = t.serverError(reason);
    const QJsonValue left = answer.body.value(QLatin1String("attemptsLeft"));
    if (reason.toString() == QLatin1String("pin_wrong") && left.isDouble()) {
        const double n = left.toDouble();
        // Whole numbers are printed without a fraction: 3.0 gives "3", 2.5 gives "2.5".
        const QString number = n == double(qint64(n)) ? QString::number(qint64(n)) : QString::number(n);
        text += QStringLiteral(" (") + t.tr("role_pin_attempts_left") + QStringLiteral(": ") + number +
                QStringLiteral(")");
    }
    return text;
}

}  // namespace kv::admin
