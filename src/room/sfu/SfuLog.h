#pragma once

#include <QLoggingCategory>

namespace kv::room::sfu {

// Lines of the SFU client, each beginning "[sfu] ". Never a token or a signal URL's query.
Q_DECLARE_LOGGING_CATEGORY(lcSfu)

}  // namespace kv::room::sfu
