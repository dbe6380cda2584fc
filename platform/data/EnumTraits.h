#pragma once

// Names for the values of an enum, for scene files and saves. Small on purpose:
// headers that declare an enum include this, not the reflection builder.

#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// Specialise for an enum so scene files and saves can name its values.
template <class E>
struct EnumTraits;  // static const std::vector<std::pair<std::string_view, E>>& Entries();

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumTraits<E>::Entries();
};

template <class E>
requires NamedEnum<E> std::string_view EnumName(E value) {
    for (const auto& [name, v] : EnumTraits<E>::Entries())
        if (v == value) return name;
    return {};
}

template <class E>
requires NamedEnum<E> std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [n, v] : EnumTraits<E>::Entries())
        if (n == name) return v;
    return std::nullopt;
}

}  // namespace platform
