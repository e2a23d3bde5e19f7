#include "lobby/entry/EntryFailure.h"

#include "core/api/ApiError.h"
#include "core/net/NetworkException.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace kv::lobby {

namespace {

QJsonObject objectTail(const QString& text)
{
    const qsizetype brace = text.indexOf(QLatin1Char('{'));
    if (brace < 0)
        return {};
    return QJsonDocument::fromJson(text.mid(brace).toUtf8()).object();
}

bool has(const QString& t, const char* needle) { return t.contains(QLatin1String(needle)); }

EntryOutcome message(const core::Translator& tr, const char* key) { return {EntryOutcome::Kind::message, tr.tr(key)}; }

// The rows every path shares: ban, suspended, expired, account in use.
std::optional<EntryOutcome> commonRows(const QString& t)
{
    if (isBanError(t))
        return EntryOutcome{EntryOutcome::Kind::ban, {}, isGlobalBan(t)};
    if (has(t, "room_suspended"))
        return EntryOutcome{EntryOutcome::Kind::suspended};
    if (has(t, "room_expired"))
        return EntryOutcome{EntryOutcome::Kind::expired};
    if (has(t, "account_in_use"))
        return EntryOutcome{EntryOutcome::Kind::accountInUse};
    return std::nullopt;
}

}  // namespace

EntryFailure EntryFailure::current() { return from(std::current_exception()); }

EntryFailure EntryFailure::from(std::exception_ptr error)
{
    EntryFailure f;
    f.kind = core::userErrorKindOf(error);
    try {
        std::rethrow_exception(error);
    } catch (const core::ApiError& e) {
        f.text = e.text();
        f.message = e.message();
        f.source = Source::api;
    } catch (const core::NetworkException& e) {
        f.text = e.text();
        f.source = Source::network;
    } catch (const std::exception& e) {
        f.text = QString::fromUtf8(e.what());
    } catch (...) {
        f.text = QStringLiteral("unknown error");
    }
    if (f.message.isEmpty())
        f.message = f.text;
    return f;
}

bool isBanError(const QString& text)
{
    return text.contains(QStringLiteral("محظور من الدخول")) || text.contains(QLatin1String("\"ban\""));
}

std::optional<QString> lockReasonFromError(const QString& text)
{
    const QJsonValue v = objectTail(text).value(QLatin1String("lockReason"));
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    const QString reason = (v.isString() ? v.toString() : v.toVariant().toString()).trimmed();
    if (reason.isEmpty())
        return std::nullopt;
    return reason;
}

bool isGlobalBan(const QString& text) { return objectTail(text).value(QLatin1String("ban")) == QJsonValue(QStringLiteral("global")); }

QString unmatchedFailureText(const EntryFailure& f, const core::Translator& tr)
{
    if (f.source != EntryFailure::Source::api)
        return core::userErrorText(f.kind, tr);
    // The token call's form: "livekitToken: <status> reason=<reason> <body>".
    static const QRegularExpression tokenForm(QStringLiteral("^[A-Za-z]+: (\\d+) reason=(\\S*)"));
    const auto m = tokenForm.match(f.message);
    if (m.hasMatch()) {
        if (m.captured(2).isEmpty())
            return tr.tr("action_failed") + QStringLiteral(": ") + m.captured(1);
        return tr.serverError(m.captured(2));
    }
    return tr.serverError(f.message);
}

EntryOutcome mapEntryFailure(EntryPath path, const EntryFailure& failure, const core::Translator& tr)
{
    const QString& t = failure.text;
    if (auto common = commonRows(t))
        return *common;
    switch (path) {
    case EntryPath::guest:
        if (has(t, "reason=locked"))
            return EntryOutcome{EntryOutcome::Kind::locked, {}, false, lockReasonFromError(t)};
        if (has(t, "reason=wrong_code"))
            return EntryOutcome{EntryOutcome::Kind::codePrompt, {}, false, std::nullopt, true};
        if (has(t, "reason=code_required"))
            return EntryOutcome{EntryOutcome::Kind::codePrompt};
        if (has(t, "name_reserved_paid"))
            return message(tr, "err_name_reserved_paid");
        if (has(t, "name_reserved_mod"))
            return message(tr, "err_name_reserved_mod");
        if (has(t, "name_reserved"))
            return message(tr, "err_name_reserved");
        if (has(t, "name_in_use"))
            return message(tr, "err_name_in_use");
        break;
    case EntryPath::roleCode:
        if (has(t, "bad_code"))
            return message(tr, "orange_bad_code");
        if (has(t, "royal_expired"))
            return message(tr, "royal_expired_msg");
        if (has(t, "orange_expired"))
            return message(tr, "orange_expired_msg");
        if (has(t, "wrong_password"))
            return message(tr, "err_wrong_password");
        if (has(t, "not_found"))
            return message(tr, "orange_not_found");
        if (has(t, "device_locked"))
            return message(tr, "err_device_locked");
        if (has(t, "name_in_use"))
            return message(tr, "err_name_in_use");
        break;
    case EntryPath::staff:
        if (has(t, "device_locked"))
            return message(tr, "err_device_locked");
        if (has(t, "device_required"))
            return message(tr, "err_device_required");
        if (has(t, "wrong_password"))
            return message(tr, "err_wrong_password");
        if (has(t, "name_in_use"))
            return message(tr, "err_name_in_use");
        break;
    }
    return EntryOutcome{EntryOutcome::Kind::message, unmatchedFailureText(failure, tr)};
}

}  // namespace kv::lobby
