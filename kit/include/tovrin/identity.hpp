#pragma once

#include <concepts>
#include <cstdint>

#pragma GCC visibility push(default)

namespace tovrin {

// Lists tell their elements apart by an identity, which two unequal values may share (a match
// sent twice with different figures is still the same match). A type whose identity is derived
// offers it as `id()` (a mode's key); a record with an integer `id` field is identified by it.

template <class T>
concept DerivedIdentity = requires(const T& value) {
    value.id();
};

template <class T>
concept FieldIdentity = !DerivedIdentity<T> && requires(const T& value) {
    { value.id } -> std::convertible_to<std::int64_t>;
};

template <class T>
concept Identifiable = DerivedIdentity<T> || FieldIdentity<T>;

/// The identity by which lists tell `value` apart from its neighbours.
template <Identifiable T>
constexpr decltype(auto) identity(const T& value) {
    if constexpr (DerivedIdentity<T>) {
        return value.id();
    } else {
        return (value.id);
    }
}

} // namespace tovrin

#pragma GCC visibility pop
