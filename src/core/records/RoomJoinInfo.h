#pragma once

#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace kv::core {

// The entry answer handed to the room page: a string-keyed map with exactly the keys of the
// path that made it, read back with the room's defaults. A key the answer did not have is in
// the map without a value; a value of an unexpected type reads as absent.
class RoomJoinInfo final {
public:
    // The token call (guests, and royal accounts after their login) or a room login.
    enum class Path { guest, login };

    struct Welcome {
        QString text;
        std::optional<QString> bg;
        std::optional<QString> fg;
    };

    RoomJoinInfo() = default;
    [[nodiscard]] static RoomJoinInfo fromAnswer(Path path, const QJsonObject& answer, const QString& roomName,
                                                 const QString& myName, const std::optional<QString>& avatar);
    // The navigation extra as the room route receives it (anything but a map: empty).
    [[nodiscard]] static RoomJoinInfo fromExtra(const QVariant& extra);

    [[nodiscard]] const QVariantMap& map() const { return m_map; }
    [[nodiscard]] QVariant toExtra() const { return m_map; }

    // "name", else "roomName"; empty when neither is text.
    [[nodiscard]] QString roomName() const;
    // Empty when absent or not text.
    [[nodiscard]] QString token() const;
    [[nodiscard]] std::optional<QString> url() const;
    // A non-empty token and a URL: the room can connect.
    [[nodiscard]] bool canConnect() const;
    [[nodiscard]] std::optional<QString> myName() const;
    [[nodiscard]] std::optional<QString> avatar() const;
    [[nodiscard]] QString role() const;  // "guest" when absent
    [[nodiscard]] std::optional<QString> colorKey() const;
    [[nodiscard]] QSet<QString> permissions() const;
    [[nodiscard]] bool entryEffect() const;
    [[nodiscard]] bool royalEntry() const;
    [[nodiscard]] bool isRoyal() const;
    [[nodiscard]] std::optional<QString> cardDesign() const;
    [[nodiscard]] QString accessCamera() const;   // "everyone" when absent
    [[nodiscard]] QString accessPrivate() const;  // "everyone" when absent
    [[nodiscard]] QString accessMic() const;      // "everyone" when absent
    [[nodiscard]] QString background() const;     // "none" when absent
    [[nodiscard]] std::optional<QVariantMap> barColors() const;
    [[nodiscard]] Welcome welcomeMessage() const;
    [[nodiscard]] QString lockMode() const;  // "open" when absent
    [[nodiscard]] std::optional<QVariantMap> nowPlaying() const;
    [[nodiscard]] QVariantMap blocks() const;

private:
    explicit RoomJoinInfo(QVariantMap map) : m_map(std::move(map)) {}
    [[nodiscard]] std::optional<QString> text(const char* key) const;
    [[nodiscard]] bool isTrue(const char* key) const;
    [[nodiscard]] std::optional<QVariantMap> mapAt(const char* key) const;

    QVariantMap m_map;
};

}  // namespace kv::core
