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
// below describes its parts once, by an overload found where the type is:
//
//   template <class Walk>
//   void Parts(Walk& walk, const cGameProgress& p) { walk(p.m_SaveTime, p.m_CarryFlags, ...); }
//
// A record of the data files (cDataRecord) is taken by the fields and texts
// it registers, and by its Parts when it has more; a type the walk reaches
// with neither plain bytes nor a description does not compile. That each
// description names every member is what LayoutGaps (below) tells.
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

// How a walk takes each kind of value: f.Plain for plain bytes, f.Record
// for a record's registered part, the walk itself for each part.
template <class Walk, class T>
void WalkValue(Walk& walk, const T& v)
{
    if constexpr (requires { Parts(walk, v); }) {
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
        static_assert(sizeof(T) == 0, "describe the type's parts: Parts(walk, value) (tests/support/fingerprint.h)");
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

// The members of a described type as its Parts names them (and, for a
// record, its registered fields and its base): LayoutGaps lists the bytes of
// the object that none of them covers and that are not padding, where a
// member that the description forgot must be. Empty when the description is
// whole.
class cLayoutWalk {
public:
    explicit cLayoutWalk(const void* object) : m_lpObject(static_cast<const unsigned char*>(object)) {}
    template <class... T>
    void operator()(const T&... parts)
    {
        (Add(&parts, sizeof(T), alignof(T)), ...);
    }
    void Plain(const void*, size_t) {}
    void Text(const std::string&) {}
    void Record(const cDataRecord& r)
    {
        Add(&r, sizeof(cDataRecord), alignof(cDataRecord));
        const auto* base = reinterpret_cast<const unsigned char*>(&r);
        for (const DATAFIELD& f : r.Fields())
            if (f.nOffset >= 0) Add(base + f.nOffset, static_cast<size_t>(f.nCount) * f.cSize, f.cSize);
        for (const DATASTRFIELD& s : r.Strings()) Add(base + s.nOffset, sizeof(std::string), alignof(std::string));
    }

    // The table pointer of a class with virtual functions, at its start.
    void VirtualTable() { Add(m_lpObject, sizeof(void*), alignof(void*)); }

    struct SPAN {
        size_t nStart, nSize, nAlign;
    };
    const std::vector<SPAN>& Spans() const { return m_Spans; }

private:
    void Add(const void* p, size_t size, size_t align)
    {
        m_Spans.push_back({static_cast<size_t>(static_cast<const unsigned char*>(p) - m_lpObject), size, align});
    }
    const unsigned char* m_lpObject;
    std::vector<SPAN> m_Spans;
};

// The gaps of the described type T in v, as "bytes a..b" lines; empty when
// every byte is a part or padding before a part (less than its alignment)
// or at the end (less than T's).
std::string LayoutGaps(std::vector<cLayoutWalk::SPAN> spans, size_t size, size_t align);

template <class T>
std::string LayoutGaps(const T& v)
{
    cLayoutWalk walk(&v);
    if constexpr (std::is_base_of_v<cDataRecord, T>)
        walk.Record(v);
    else if constexpr (std::is_polymorphic_v<T>)
        walk.VirtualTable();
    Parts(walk, v);
    return LayoutGaps(walk.Spans(), sizeof(T), alignof(T));
}
