#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>
#include <vector>

namespace kv::core {

// The device's anchors: text values by key, kept in the order they were put, which is the
// order of the JSON object the server receives.
class DeviceAnchors final {
public:
    // Puts a value; an existing key keeps its place and takes the new value.
    void put(const QString& key, const QString& value);
    void merge(const DeviceAnchors& other);

    [[nodiscard]] std::optional<QString> value(const QString& key) const;
    [[nodiscard]] bool contains(const QString& key) const { return value(key).has_value(); }
    [[nodiscard]] QStringList keys() const;
    [[nodiscard]] bool isEmpty() const { return m_items.empty(); }
    [[nodiscard]] int size() const { return static_cast<int>(m_items.size()); }

    [[nodiscard]] nlohmann::ordered_json toJson() const;

    friend bool operator==(const DeviceAnchors&, const DeviceAnchors&) = default;

private:
    std::vector<std::pair<QString, QString>> m_items;
};

}  // namespace kv::core
