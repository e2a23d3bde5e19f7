/*
 * Wires the style and frame feeds to the API and the realtime client. Each make function pairs a
 * channel, which says what table changes to follow, with a fetch that reads the whole value again.
 * The three settings feeds share one template and differ in value type, channel name and member
 * key. The providers at the end take their clients from the scope and start the feed before
 * handing it out.
 */
#include "core/feeds/FeedProviders.h"

#include "BuildConfig.h"
#include "core/api/ApiClient.h"
#include "core/backend/AuthService.h"
#include "core/api/ServiceProviders.h"
#include "core/backend/AuthClient.h"
#include "core/backend/BackendClient.h"
#include "core/backend/RealtimeClient.h"
#include "core/feeds/FeedApi.h"

namespace kv::core {

namespace {

using backend::PostgresChangeFilter;

// The settings feeds follow the same table, each under a channel name of its own.
RealtimeFeedOptions settingsChannel(const char* name, const RetrySteps& retry)
{
    RealtimeFeedOptions o;
    if (!retry.isEmpty())
        o.retryBackoff = retry;
    o.channel = QString::fromLatin1(name);
    PostgresChangeFilter f;
    f.table = QStringLiteral("settings_global");
    o.filters = {f};
    return o;
}

// Fetches the whole settings object and picks one member. A missing key passes an undefined value
// to T::fromJson, so the type decides what that means. The key is taken by value because the
// coroutine frame must own it across the wait.
template <class T>
QCoro::Task<T> settingsMember(ApiClient& api, QString key)
{
    const QJsonObject settings = co_await FeedApi(api).appSettings();
    co_return T::fromJson(settings.value(key));
}

template <class T>
std::unique_ptr<Feed<T>> settingsFeed(ApiClient& api, backend::RealtimeClient& realtime, const char* channel,
                                      const char* key, const RetrySteps& retry)
{
    const QString member = QString::fromLatin1(key);
    // The lambda holds the client by reference, so the client must outlive the feed and any fetch
    // still running. The key is captured as a copy.
    auto feed = std::make_unique<Feed<T>>(realtime, settingsChannel(channel, retry),
                                          [&api, member] { return settingsMember<T>(api, member); });
    return feed;
}

// Starting is a separate step: the make functions return idle feeds, and a caller using them
// directly must call start() itself before anything is fetched.
template <class T>
std::unique_ptr<Feed<T>> started(std::unique_ptr<Feed<T>> feed)
{
    feed->start();
    return feed;
}

}  // namespace

std::unique_ptr<Feed<BubbleStyleConfig>> makeBubbleStyleFeed(ApiClient& api, backend::RealtimeClient& realtime, const RetrySteps& retry)
{
    return settingsFeed<BubbleStyleConfig>(api, realtime, "public:settings_global", "messageBubble", retry);
}

std::unique_ptr<Feed<SupportAppearance>> makeSupportAppearanceFeed(ApiClient& api, backend::RealtimeClient& realtime, const RetrySteps& retry)
{
    return settingsFeed<SupportAppearance>(api, realtime, "public:settings_global:support", "supportAppearance", retry);
}

std::unique_ptr<Feed<NameStyleConfig>> makeRoyalNameStyleFeed(ApiClient& api, backend::RealtimeClient& realtime, const RetrySteps& retry)
{
    return settingsFeed<NameStyleConfig>(api, realtime, "public:settings_global:royal", "royalName", retry);
}

std::unique_ptr<Feed<RoyalFrameMap>> royalFramesStream(ApiClient& api, backend::RealtimeClient& realtime, const RetrySteps& retry)
{
    RealtimeFeedOptions o;
    o.channel = QStringLiteral("public:royal_frames");
    PostgresChangeFilter frames;
    frames.table = QStringLiteral("royal_frames");
    PostgresChangeFilter layers;
    layers.table = QStringLiteral("royal_frame_layers");
    // Both tables share one channel and one fetch, so a change to a layer alone also rebuilds the
    // whole map.
    o.filters = {frames, layers};
    if (!retry.isEmpty())
        o.retryBackoff = retry;
    return std::make_unique<Feed<RoyalFrameMap>>(realtime, std::move(o), [&api] { return buildRoyalFrameMap(api); });
}

const Provider<backend::RealtimeClient> realtimeClientProvider{
    "realtimeClient", [](Scope& s) {
        AuthService& auth = s.read(authServiceProvider);
        backend::RealtimeOptions options;
        // An initialised backend client decides the address and key, which keeps the socket on the
        // same backend; the build's constants serve only when there is none.
        if (backend::BackendClient::isInitialized()) {
            options.backendUrl = backend::BackendClient::options().url;
            options.anonKey = backend::BackendClient::options().anonKey;
        } else {
            options.backendUrl = QUrl(QString::fromUtf8(build::kBackendUrl));
            options.anonKey = QString::fromUtf8(build::kBackendAnonKey);
        }
        // Looks up the session at each call instead of storing a token, so a refreshed one is
        // picked up; without a session the token is empty. The service is held by reference and
        // must outlive the client.
        auto client = std::make_unique<backend::RealtimeClient>(std::move(options), [&auth]() -> QString {
            const auto session = auth.currentSession();
            return session ? session->accessToken : QString();
        });
        // With the client as receiver, Qt drops this connection when either side is destroyed.
        QObject::connect(&auth.client(), &backend::AuthClient::sessionChanged, client.get(),
                         &backend::RealtimeClient::refreshAccessToken);
        return client;
    }};

const Provider<Feed<BubbleStyleConfig>> bubbleStyleProvider{
    "bubbleStyle",
    [](Scope& s) { return started(makeBubbleStyleFeed(s.read(apiClientProvider), s.read(realtimeClientProvider))); }};

const Provider<Feed<SupportAppearance>> supportAppearanceProvider{
    "supportAppearance", [](Scope& s) {
        return started(makeSupportAppearanceFeed(s.read(apiClientProvider), s.read(realtimeClientProvider)));
    }};

const Provider<Feed<NameStyleConfig>> royalNameStyleProvider{
    "royalNameStyle", [](Scope& s) {
        return started(makeRoyalNameStyleFeed(s.read(apiClientProvider), s.read(realtimeClientProvider)));
    }};

const Provider<Feed<RoyalFrameMap>> royalFramesProvider{
    "royalFrames",
    [](Scope& s) { return started(royalFramesStream(s.read(apiClientProvider), s.read(realtimeClientProvider))); }};

}  // namespace kv::core
