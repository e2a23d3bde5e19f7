#include "core/async/Scope.h"

namespace kv::core {

Scope::~Scope()
{
    // Later services may hold references to earlier ones: undo in reverse.
    while (!m_entries.empty()) {
        Entry e = m_entries.back();
        m_entries.pop_back();
        m_index.erase(e.key);
        e.destroy(e.object);
    }
}

}  // namespace kv::core
