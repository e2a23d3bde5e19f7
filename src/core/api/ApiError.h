#pragma once

#include <QString>

#include <stdexcept>

namespace kv::core {

// An API answer that was not a success. It carries one message and nothing else; callers test
// its text for reason codes. Its text form is "Exception: " and the message.
class ApiError : public std::runtime_error {
public:
    explicit ApiError(QString message);

    [[nodiscard]] const QString& message() const { return m_message; }
    [[nodiscard]] QString text() const { return QString::fromUtf8(what()); }

private:
    QString m_message;
};

}  // namespace kv::core
