#pragma once

#include "core/feeds/BubbleStyleConfig.h"
#include "core/feeds/Feed.h"
#include "core/feeds/NameStyleConfig.h"
#include "core/feeds/RoyalFrameMap.h"
#include "core/async/Scope.h"
#include "core/feeds/SupportAppearance.h"

namespace kv::core {

namespace backend {
class RealtimeClient;
}

class ApiClient;

// The one realtime socket of the backend, authorised by the session's access token, which it
// sends again on every joined channel after each session change.
extern const Provider<backend::RealtimeClient> realtimeClientProvider;

// The looks set for everyone, each from its member of "/app-settings", following the table
// "settings_global".
extern const Provider<Feed<BubbleStyleConfig>> bubbleStyleProvider;
extern const Provider<Feed<SupportAppearance>> supportAppearanceProvider;
extern const Provider<Feed<NameStyleConfig>> royalNameStyleProvider;
// The frames catalogue, following the tables "royal_frames" and "royal_frame_layers".
extern const Provider<Feed<RoyalFrameMap>> royalFramesProvider;

// The feeds themselves, for callers with their own clients (and tests); an empty retry list
// keeps the feed's own back-off.
using RetrySteps = QList<std::chrono::milliseconds>;
[[nodiscard]] std::unique_ptr<Feed<BubbleStyleConfig>> makeBubbleStyleFeed(ApiClient& api, backend::RealtimeClient& realtime, const RetrySteps& retry = {});
[[nodiscard]] std::unique_ptr<Feed<SupportAppearance>> makeSupportAppearanceFeed(ApiClient& api, backend::RealtimeClient& realtime, const RetrySteps& retry = {});
[[nodiscard]] std::unique_ptr<Feed<NameStyleConfig>> makeRoyalNameStyleFeed(ApiClient& api, backend::RealtimeClient& realtime, const RetrySteps& retry = {});
// The frames feed's body: the catalogue now, then again after every change of
// "royal_frames" or "royal_frame_layers" on the channel "public:royal_frames".
[[nodiscard]] std::unique_ptr<Feed<RoyalFrameMap>> royalFramesStream(ApiClient& api, backend::RealtimeClient& realtime, const RetrySteps& retry = {});

}  // namespace kv::core
