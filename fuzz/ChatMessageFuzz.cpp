// Any bytes as a public chat packet: the record reads or refuses it, never crashes, and a
// record it read writes bytes that read back as the same record.
#include "core/api/ApiClient.h"
#include "core/records/ChatMessage.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using kv::core::ChatMessage;

// The one piece of the API client the record writes with, without the HTTP client behind it.
QByteArray kv::core::ApiClient::jsonBody(const nlohmann::ordered_json& body)
{
    return QByteArray::fromStdString(body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<ChatMessage> m = ChatMessage::fromJson(QJsonDocument::fromJson(input).object());
    if (!m)
        return 0;
    if (m->text.size() > 0)
        (void)kv::core::truncateChatText(m->text);
    (void)kv::core::replyPreviewText(*m);
    const std::optional<ChatMessage> again = ChatMessage::fromJson(QJsonDocument::fromJson(m->toJsonBytes()).object());
    if (!again || again->toJsonBytes() != m->toJsonBytes())
        std::abort();
    return 0;
}
