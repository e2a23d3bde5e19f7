#pragma once

#include <QJsonArray>
#include <QStringList>

namespace kv::admin {

// A set of permission keys that keeps the order the keys came in; sent as a list in that order.
class PermissionSet final {
public:
    PermissionSet() = default;
    explicit PermissionSet(const QStringList& keys);

    void add(const QString& key);
    void remove(const QString& key) { m_keys.removeAll(key); }
    [[nodiscard]] bool contains(const QString& key) const { return m_keys.contains(key); }
    [[nodiscard]] const QStringList& keys() const { return m_keys; }

    friend bool operator==(const PermissionSet&, const PermissionSet&) = default;

private:
    QStringList m_keys;
};

}  // namespace kv::admin
