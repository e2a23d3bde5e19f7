#pragma once

#include <QString>

#include <stdexcept>

namespace kv::room::sfu::media {

// A Janus request that failed: the server's error answer, a lost connection or a time-out.
class JanusError final : public std::runtime_error {
public:
    explicit JanusError(const QString& text, int code = 0)
        : std::runtime_error(("JanusError: " + text).toStdString()), m_code(code)
    {
    }
    [[nodiscard]] int code() const { return m_code; }

private:
    int m_code;
};

}  // namespace kv::room::sfu::media
