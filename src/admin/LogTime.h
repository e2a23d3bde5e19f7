#pragma once

#include <QString>

namespace kv::admin {

// An ISO-8601 time ("Z", "+03:00" or no offset, any fraction of a second) as local
// "yyyy-MM-dd HH:mm"; the empty text when there is none or it does not parse.
[[nodiscard]] QString formatLogTime(const QString& text);

}  // namespace kv::admin
