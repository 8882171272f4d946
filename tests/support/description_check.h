#pragma once
// What the checks made by tools/layout_members.py ask of a list of a type's
// members L (a description, cDescription<T> in fingerprint.h, or a list of
// a class's own members, cOwnMembers<T> in own_members.h), at compile time:
// each of T's members as the compiler laid T out, named by its member
// pointer in L::Parts or, for one T keeps to itself, by its name in
// L::Unshown.
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "records/data_record.h"
#include "tests/support/fingerprint.h"

template <class P, class M>
constexpr bool SamePart(P part, M member)
{
    if constexpr (std::is_same_v<P, M>)
        return part == member;
    else
        return false;
}

// Which of T's members (its own, as it declares them, given as template
// arguments: a tuple of a hundred of them costs the compiler more than all
// the comparisons) L names, and whether it names them in that order.
template <size_t N>
struct cNamedMembers {
    bool bNamed[N == 0 ? 1 : N] = {};
    bool bInOrder = true;
};
template <class L, auto... M>
constexpr cNamedMembers<sizeof...(M)> NamedMembers()
{
    cNamedMembers<sizeof...(M)> named;
    size_t last = 0;
    L::Parts.Apply([&](auto... parts) {
        [[maybe_unused]] auto take = [&](auto part) {
            [[maybe_unused]] size_t k = 0;
            size_t found = 0;
            ((++k, found = SamePart(part, M) ? k : found), ...);
            if (found == 0) return;  // a base, or a member of a base
            named.bNamed[found - 1] = true;
            named.bInOrder = named.bInOrder && found > last;
            last = found;
        };
        (take(parts), ...);
    });
    return named;
}

// The base B of T is a part of L; a record's cDataRecord is taken by the
// fields and texts it registers.
template <class L, class B>
constexpr bool IsBasePart()
{
    if constexpr (std::is_same_v<B, cDataRecord>)
        return true;
    else
        return L::Parts.Apply([](auto... parts) { return (std::is_same_v<decltype(parts), cBase<B>> || ...); });
}

// L names the member among those it leaves out.
template <class L>
constexpr bool IsUnshown(std::string_view name)
{
    if constexpr (requires { L::Unshown; }) {
        for (std::string_view n : L::Unshown)
            if (n == name) return true;
    }
    return false;
}

// Each member L leaves out is one that T keeps to itself.
template <class L>
constexpr bool UnshownAreAmong(std::initializer_list<std::string_view> own)
{
    if constexpr (requires { L::Unshown; }) {
        for (std::string_view n : L::Unshown) {
            bool found = false;
            for (std::string_view o : own) found = found || o == n;
            if (!found) return false;
        }
    }
    return true;
}
