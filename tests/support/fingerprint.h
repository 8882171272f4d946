#pragma once
// A fingerprint of what a value holds, to tell whether a test left a global
// as it found it: the bytes where the bytes are the value (numbers, plain
// records, pointers), and where they are not (a text, a list, a record of
// the data files, whose bytes hold the address of what they own) what they
// hold, element by element. A value copied or moved back by the keeper
// (program_state.h) has its fingerprint again; a change to anything the
// fingerprint reaches changes it (all but surely: it is a 64-bit hash).
//
// A type whose bytes are not its value and that is not one of the kinds
// below is described once, by its parts: its members, by member pointers,
// and its bases, in the order it declares them:
//
//   template <>
//   struct cDescription<cGameProgress> {
//       using V = cGameProgress;
//       static constexpr auto Parts = cParts(&V::m_bCarryOver, &V::m_nMapX, ...);
//   };
//
// A member the type keeps to itself (not public) is named, in
// `static constexpr std::string_view Unshown[]`, where it is left out.
// A record of the data files (cDataRecord) is taken by the fields and texts
// it registers, and by its description when it has one; a type the walk
// reaches with neither plain bytes nor a description does not compile. That
// each description names every member of its type, in every form the
// program is built in, the build holds at compile time
// (tests/support/layout_check.cpp). A type whose value is what it gives
// (a locked value, a table of slots, the device by its address, the
// settings by their keys' rows, which their header holds whole) is walked
// by a Parts of its own, named in cWalkedByHand.
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "records/data_record.h"

template <class T>
struct IsAtomic : std::false_type {};
template <class T>
struct IsAtomic<std::atomic<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {};

// An owner of one object (unique_ptr, shared_ptr, a COM pointer): the
// address it holds is its value, what it points at is the owned object's
// own state.
template <class T>
concept OwningPointer = requires(const T& v)
{
    {
        v.get()
        } -> std::convertible_to<const void*>;
}
|| requires(const T& v)
{
    {
        v.Get()
        } -> std::convertible_to<const void*>;
};
template <class T>
concept Range = requires(const T& v)
{
    v.begin();
    v.end();
    v.size();
};

// A part of a description: the described type's base B.
template <class B>
struct cBase {};

// The parts of a description, in order: each a value of its own type, held
// flat. A std::tuple of them, nested a level a part, cost the compiler
// seconds in every file that reads the descriptions (a hundred members).
template <size_t I, class P>
struct cPart {
    P part;
};
template <class Indices, class... P>
struct cPartList;
template <size_t... I, class... P>
struct cPartList<std::index_sequence<I...>, P...> : cPart<I, P>... {
    constexpr explicit cPartList(P... parts) : cPart<I, P>{parts}... {}
    // f(parts...), in order.
    template <class F>
    constexpr decltype(auto) Apply(F&& f) const
    {
        return f(static_cast<const cPart<I, P>&>(*this).part...);
    }
};
template <class... P>
struct cParts : cPartList<std::index_sequence_for<P...>, P...> {
    constexpr explicit cParts(P... parts) : cPartList<std::index_sequence_for<P...>, P...>(parts...) {}
};
template <class... P>
cParts(P...) -> cParts<P...>;

// The parts of T (above); none for a type that is not described.
template <class T>
struct cDescription;
template <class T>
concept Described = requires
{
    cDescription<T>::Parts;
};

// A type walked by a Parts(walk, value) of its own (a class template, or a
// class whose own list holds its members whole).
template <class T>
struct cWalkedByHand : std::false_type {};

// A part of v: a member, by its pointer, or a base.
template <class T, class M>
const auto& PartOf(const T& v, M member)
{
    return v.*member;
}
template <class T, class B>
const B& PartOf(const T& v, cBase<B>)
{
    return v;
}

template <class Walk, class T>
requires Described<T>
void Parts(Walk& walk, const T& v)
{
    cDescription<T>::Parts.Apply([&](auto... parts) { walk(PartOf(v, parts)...); });
}

// How a walk takes each kind of value: f.Plain for plain bytes, f.Record
// for a record's registered part, the walk itself for each part.
template <class Walk, class T>
void WalkValue(Walk& walk, const T& v)
{
    if constexpr (requires { Parts(walk, v); }) {
        static_assert(Described<T> || cWalkedByHand<T>::value,
                      "describe the type by its cDescription (tests/support/fingerprint.h)");
        if constexpr (std::is_base_of_v<cDataRecord, T>) walk.Record(v);
        Parts(walk, v);
    } else if constexpr (std::is_base_of_v<cDataRecord, T>) {
        walk.Record(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        walk.Text(v);
    } else if constexpr (IsAtomic<T>::value) {
        const auto value = v.load();
        walk.Plain(&value, sizeof value);
    } else if constexpr (OwningPointer<T>) {
        const void* p = nullptr;
        if constexpr (requires { v.get(); })
            p = v.get();
        else
            p = v.Get();
        walk.Plain(&p, sizeof p);
    } else if constexpr (IsOptional<T>::value) {
        const bool has = v.has_value();
        walk.Plain(&has, sizeof has);
        if (has) walk(*v);
    } else if constexpr (std::is_trivially_copyable_v<T>) {
        walk.Plain(&v, sizeof v);
    } else if constexpr (std::is_array_v<T>) {
        for (const auto& element : v) walk(element);
    } else if constexpr (IsPair<T>::value) {
        walk(v.first, v.second);
    } else if constexpr (Range<T>) {
        const size_t n = v.size();
        walk.Plain(&n, sizeof n);
        for (const auto& element : v) walk(element);
    } else {
        static_assert(sizeof(T) == 0, "describe the type's parts: cDescription<T> (tests/support/fingerprint.h)");
    }
}

class cFingerprint {
public:
    template <class... T>
    void operator()(const T&... values)
    {
        (WalkValue(*this, values), ...);
    }
    void Plain(const void* p, size_t n)
    {
        const auto* bytes = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) m_nHash = (m_nHash ^ bytes[i]) * 1099511628211ull;
    }
    void Text(const std::string& s)
    {
        const size_t n = s.size();
        Plain(&n, sizeof n);
        Plain(s.data(), n);
    }
    // The scalars and texts the record registers (its file's fields).
    void Record(const cDataRecord& r)
    {
        const auto* base = reinterpret_cast<const unsigned char*>(&r);
        for (const DATAFIELD& f : r.Fields())
            if (f.nOffset >= 0) Plain(base + f.nOffset, static_cast<size_t>(f.nCount) * f.cSize);
        for (const DATASTRFIELD& s : r.Strings()) Text(*reinterpret_cast<const std::string*>(base + s.nOffset));
    }
    uint64_t Value() const { return m_nHash; }

private:
    uint64_t m_nHash = 14695981039346656037ull;
};

template <class T>
uint64_t Fingerprint(const T& value)
{
    cFingerprint f;
    f(value);
    return f.Value();
}

// The fingerprint of each part of a value as its description names them, in
// order (a record's registered fields first), so that a change is told by
// its part; a value without a description is its one part (a list: its
// length, then each element).
class cPartFingerprints {
public:
    template <class... T>
    void operator()(const T&... parts)
    {
        (m_Prints.push_back(Fingerprint(parts)), ...);
    }
    void Plain(const void* p, size_t n)
    {
        Take([&](cFingerprint& f) { f.Plain(p, n); });
    }
    void Text(const std::string& s)
    {
        Take([&](cFingerprint& f) { f.Text(s); });
    }
    void Record(const cDataRecord& r)
    {
        Take([&](cFingerprint& f) { f.Record(r); });
    }
    std::vector<uint64_t> Prints() && { return std::move(m_Prints); }

private:
    template <class TAKE>
    void Take(TAKE take)
    {
        cFingerprint f;
        take(f);
        m_Prints.push_back(f.Value());
    }
    std::vector<uint64_t> m_Prints;
};

template <class T>
std::vector<uint64_t> PartFingerprints(const T& value)
{
    cPartFingerprints walk;
    WalkValue(walk, value);
    return std::move(walk).Prints();
}
