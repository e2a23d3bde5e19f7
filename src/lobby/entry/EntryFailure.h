#pragma once

#include "core/api/UserErrorText.h"
#include "core/i18n/Translator.h"

#include <QString>

#include <exception>
#include <optional>

namespace kv::lobby {

// A failed entry as the flows test it: the failure's full text, and for an API refusal the
// message alone.
struct EntryFailure {
    enum class Source { api, network, other };
    QString text;
    QString message;
    Source source = Source::other;
    core::UserErrorKind kind = core::UserErrorKind::other;

    // The exception being handled (call inside a catch block).
    [[nodiscard]] static EntryFailure current();
    [[nodiscard]] static EntryFailure from(std::exception_ptr error);
};

// What the entry sheet shows for a refusal.
struct EntryOutcome {
    enum class Kind { message, ban, suspended, expired, accountInUse, locked, codePrompt };
    Kind kind = Kind::message;
    QString message;                   // Kind::message: the text shown
    bool globalBan = false;            // Kind::ban
    std::optional<QString> lockReason; // Kind::locked
    bool wrongCode = false;            // Kind::codePrompt
};

// The three ways into a room, each with its own table of refusals.
enum class EntryPath { guest, roleCode, staff };

// "محظور من الدخول" or the key "ban" in its quotation marks.
[[nodiscard]] bool isBanError(const QString& text);
// The trimmed "lockReason" of the JSON object from the text's first "{"; none when empty.
[[nodiscard]] std::optional<QString> lockReasonFromError(const QString& text);
// The same object's "ban" is "global".
[[nodiscard]] bool isGlobalBan(const QString& text);

// The first matching row of the path's table. A failure no row knows shows the translated
// server reason ("action_failed: <status>" when the refusal had none, as for a proxy's HTML
// page, which is never shown); a failure without an answer shows the sentence for its kind
// ("No connection. ..."), never its technical text.
[[nodiscard]] EntryOutcome mapEntryFailure(EntryPath path, const EntryFailure& failure, const core::Translator& t);
[[nodiscard]] QString unmatchedFailureText(const EntryFailure& failure, const core::Translator& t);

}  // namespace kv::lobby
