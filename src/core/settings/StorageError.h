#pragma once

#include <stdexcept>
#include <string>

namespace kv::core {

// A local store (preferences, files) could not be opened or written.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace kv::core
