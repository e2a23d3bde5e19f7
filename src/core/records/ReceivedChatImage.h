#pragma once

#include <QByteArray>

namespace kv::core {

// The picture of a picture message, shared by the message and the picture cache: when the
// cache lets it go, its bytes are released and every message holding it shows it expired.
class ReceivedChatImage final {
public:
    ReceivedChatImage(QByteArray bytes, int width, int height)
        : m_bytes(std::move(bytes)), m_width(width), m_height(height)
    {
    }

    [[nodiscard]] const QByteArray& bytes() const { return m_bytes; }
    [[nodiscard]] bool released() const { return m_released; }
    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    void release()
    {
        m_bytes = QByteArray();
        m_released = true;
    }

private:
    QByteArray m_bytes;
    int m_width = 0;
    int m_height = 0;
    bool m_released = false;
};

}  // namespace kv::core
