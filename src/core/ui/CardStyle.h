#pragma once

#include <QString>

namespace kv::core {

// The one look of the client's cards (message cards, refusals, prompts, the rating card): the
// dark card, white text, the default button filled and every other button outlined.
[[nodiscard]] QString cardStyleSheet(const QString& cardObjectName);

}  // namespace kv::core
