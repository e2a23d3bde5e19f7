#pragma once

namespace kv::games {

// The removal notices of the war drums page.
enum class WdNoticeKind { kicked, banned };

}  // namespace kv::games
