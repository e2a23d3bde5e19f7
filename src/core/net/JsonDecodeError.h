#pragma once

#include <QString>

#include <stdexcept>

namespace kv::core {

// A body that is not the JSON its reader expected.
class JsonDecodeError : public std::runtime_error {
public:
    explicit JsonDecodeError(const QString& detail)
        : std::runtime_error((QStringLiteral("JsonDecodeError: ") + detail).toStdString())
    {
    }
};

}  // namespace kv::core
