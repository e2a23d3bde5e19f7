#pragma once

#include "core/i18n/Translator.h"

#include <QString>

#include <exception>

namespace kv::core {

// What went wrong, as a user can act on it.
enum class UserErrorKind { connection, timeout, server, badAnswer, refused, other };

// The kind of a failure: no answer (a refused or cut connection), a time-out, a server error
// (5xx), an answer that could not be read, a refusal of the server, anything else.
[[nodiscard]] UserErrorKind userErrorKindOf(std::exception_ptr error);

// The one text users see for a failure: a translated sentence about what happened and what to
// do, never an exception's text or a class name. A refusal with a reason the table knows shows
// that reason's text; any other refusal "action_failed".
[[nodiscard]] QString userErrorText(std::exception_ptr error, const Translator& t);
[[nodiscard]] QString userErrorText(UserErrorKind kind, const Translator& t);

// For a catch block: logs the technical text under the area's prefix ("[countries]") and
// returns the user's text.
[[nodiscard]] QString currentUserErrorText(const Translator& t, const char* area);

}  // namespace kv::core
