#include "core/identity/DeviceAnchors.h"

namespace kv::core {

void DeviceAnchors::put(const QString& key, const QString& value)
{
    for (auto& item : m_items) {
        if (item.first == key) {
            item.second = value;
            return;
        }
    }
    m_items.emplace_back(key, value);
}

void DeviceAnchors::merge(const DeviceAnchors& other)
{
    for (const auto& [k, v] : other.m_items)
        put(k, v);
}

std::optional<QString> DeviceAnchors::value(const QString& key) const
{
    for (const auto& item : m_items) {
        if (item.first == key)
            return item.second;
    }
    return std::nullopt;
}

QStringList DeviceAnchors::keys() const
{
    QStringList out;
    for (const auto& item : m_items)
        out << item.first;
    return out;
}

nlohmann::ordered_json DeviceAnchors::toJson() const
{
    auto j = nlohmann::ordered_json::object();
    for (const auto& [k, v] : m_items)
        j[k.toStdString()] = v.toStdString();
    return j;
}

}  // namespace kv::core
