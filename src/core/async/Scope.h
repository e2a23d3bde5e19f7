#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace kv::core {

class Scope;

// A typed key for one shared service. The factory runs on the first read in a scope.
template <class T>
struct Provider {
    const char* name;
    std::function<std::unique_ptr<T>(Scope&)> create;
};

// Holds the services created from providers: lazy creation, overrides set before the
// first read, destruction in reverse order of creation when the scope ends.
class Scope final {
public:
    Scope() = default;
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope();

    template <class T>
    [[nodiscard]] T& read(const Provider<T>& provider)
    {
        if (auto it = m_index.find(&provider); it != m_index.end())
            return *static_cast<T*>(m_entries[it->second].object);
        if (m_creating.count(&provider))
            throw std::logic_error(std::string("provider cycle at ") + provider.name);
        m_creating[&provider] = true;
        std::unique_ptr<T> created;
        try {
            auto o = m_overrides.find(&provider);
            if (o != m_overrides.end()) {
                auto factory = std::move(o->second);
                m_overrides.erase(o);
                created.reset(static_cast<T*>(factory(*this).release()));
            } else {
                created = provider.create(*this);
            }
        } catch (...) {
            m_creating.erase(&provider);
            throw;
        }
        m_creating.erase(&provider);
        if (!created)
            throw std::logic_error(std::string("provider made nothing: ") + provider.name);
        T* raw = created.release();
        m_entries.push_back({&provider, raw, [](void* p) { delete static_cast<T*>(p); }});
        m_index[&provider] = m_entries.size() - 1;
        return *raw;
    }

    // Replaces a provider's factory in this scope. Only before the provider was first read.
    template <class T>
    void overrideWith(const Provider<T>& provider, std::function<std::unique_ptr<T>(Scope&)> factory)
    {
        if (m_index.count(&provider))
            throw std::logic_error(std::string("override after first read: ") + provider.name);
        m_overrides[&provider] = [f = std::move(factory)](Scope& s) -> Erased {
            return Erased(f(s).release());
        };
    }

    // Hands an already made object to the scope, which then owns it.
    template <class T>
    void overrideValue(const Provider<T>& provider, std::unique_ptr<T> value)
    {
        auto shared = std::make_shared<std::unique_ptr<T>>(std::move(value));
        overrideWith<T>(provider, [shared](Scope&) { return std::move(*shared); });
    }

    [[nodiscard]] bool has(const void* provider) const { return m_index.count(provider) != 0; }

private:
    struct ErasedDeleter {
        void operator()(void*) const noexcept {}
    };
    // The factory's result leaves this type at once; it never owns across a call.
    using Erased = std::unique_ptr<void, ErasedDeleter>;

    struct Entry {
        const void* key;
        void* object;
        void (*destroy)(void*);
    };

    std::vector<Entry> m_entries;
    std::unordered_map<const void*, std::size_t> m_index;
    std::unordered_map<const void*, std::function<Erased(Scope&)>> m_overrides;
    std::unordered_map<const void*, bool> m_creating;
};

}  // namespace kv::core
