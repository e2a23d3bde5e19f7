#pragma once

#include <QString>

#include <optional>

namespace kv::games {

// The verdict of a meld test. The invalid verdict is always exactly MeldCheck::invalid().
struct MeldCheck {
    bool ok = false;
    QString kind;  // "set" or "run"; null when invalid
    int points = 0;
    std::optional<int> jokerRank;  // 1..14, only for a run holding a joker

    [[nodiscard]] static MeldCheck invalid() { return {}; }
    [[nodiscard]] bool isSet() const { return ok && kind == QLatin1String("set"); }
    [[nodiscard]] bool isRun() const { return ok && kind == QLatin1String("run"); }
    friend bool operator==(const MeldCheck&, const MeldCheck&) = default;
};

}  // namespace kv::games
