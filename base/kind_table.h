#pragma once
// A table indexed by a kind, checked whole where it is compiled: it takes
// exactly one row for each kind of its list, so that a kind added to the
// list without its row (or a row left over from a kind taken out) stops the
// build instead of leaving a null row or a default behind. Written as
//
//     constexpr std::array<Handler, KIND_COUNT> Table = WholeTable<Handler, KIND_COUNT>({First, Second, ...});
//
// and declared in its header as extern const std::array<Handler, KIND_COUNT>.
#include <array>
#include <cstddef>

template <class T, size_t COUNT, size_t N>
constexpr std::array<T, COUNT> WholeTable(const T (&rows)[N])
{
    static_assert(N == COUNT, "a table indexed by a kind has one row for each kind of its list");
    std::array<T, COUNT> table{};
    for (size_t i = 0; i < N; ++i) table[i] = rows[i];
    return table;
}

// A row of a table whose rows also name their kind, for tables where a row
// in another kind's place would compile and do the wrong thing (a handler
// given a command of another kind): KindTable takes them in the order of
// the kinds, one for each.
template <class T>
struct KINDROW {
    int nKind;
    T value;
};

template <class T, size_t COUNT, size_t N>
consteval std::array<T, COUNT> KindTable(const KINDROW<T> (&rows)[N])
{
    static_assert(N == COUNT, "a table indexed by a kind has one row for each kind of its list");
    std::array<T, COUNT> table{};
    for (size_t i = 0; i < N; ++i) {
        // Not a constant expression: row i names another kind than i.
        if (rows[i].nKind != static_cast<int>(i)) throw "a row out of its kind's place";
        table[i] = rows[i].value;
    }
    return table;
}
