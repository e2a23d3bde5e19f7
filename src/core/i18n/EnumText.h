#pragma once

#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace kv::core {

// Each enumeration of the client names its type and members here, so log lines show
// values as "Type.member" and stored values round-trip by member name.
template <class E>
struct EnumInfo;  // static constexpr std::string_view type; static constexpr std::array names;

template <class E>
[[nodiscard]] std::string_view enumName(E value)
{
    const auto i = static_cast<std::size_t>(value);
    return i < EnumInfo<E>::names.size() ? EnumInfo<E>::names[i] : std::string_view("?");
}

template <class E>
[[nodiscard]] QString enumText(E value)
{
    const auto type = EnumInfo<E>::type;
    const auto member = enumName(value);
    QString out = QString::fromLatin1(type.data(), qsizetype(type.size()));
    out += QLatin1Char('.');
    out += QString::fromLatin1(member.data(), qsizetype(member.size()));
    return out;
}

// Exact, case-sensitive member-name match.
template <class E>
[[nodiscard]] std::optional<E> enumFromName(QStringView name)
{
    const auto& names = EnumInfo<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (name == QLatin1String(names[i].data(), qsizetype(names[i].size())))
            return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace kv::core

// Use at global scope: KV_ENUM_INFO(kv::core, AppLang, "ar", "en", ...).
#define KV_ENUM_INFO(NS, E, ...)                                                      \
    template <>                                                                       \
    struct kv::core::EnumInfo<NS::E> {                                                \
        static constexpr std::string_view type = #E;                                  \
        static constexpr auto names = std::to_array<std::string_view>({__VA_ARGS__}); \
    }
