/*
 * Defines the logging category shared by the ludo sources' messages.
 */
#include "games/ludo/LudoLog.h"

Q_LOGGING_CATEGORY(lcLudo, "kv.games.ludo")
