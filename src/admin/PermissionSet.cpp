/*
 * A linear search before each append keeps a repeated key at its first place.
 */
#include "admin/PermissionSet.h"

namespace kv::admin {

PermissionSet::PermissionSet(const QStringList& keys)
{
    for (const QString& k : keys)
        add(k);
}

void PermissionSet::add(const QString& key)
{
    if (!m_keys.contains(key))
        m_keys.append(key);
}

}  // namespace kv::admin
