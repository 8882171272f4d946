#pragma once
// The program state a test changes, put back as it was when the keeper goes:
// also when a failed assertion ends the test early. A test (or its fixture,
// for all its tests) changes a program global only through one of these:
// Set for a value it gives, Keep for one it goes on changing itself (a
// record it fills field by field, a global that the code under test writes).
// Values come back in the reverse order of keeping, so a slot kept twice
// ends as it was before the first.
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class ProgramState {
public:
    ProgramState() = default;
    ~ProgramState() { Restore(); }
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    // Keeps the slot's value as it is now; the slot, for the test to change.
    template <class T>
    T& Keep(T& slot)
    {
        if constexpr (std::is_trivially_copyable_v<T>) {
            // Plain data (a number, a palette, a table, a record of plain
            // members): its bytes, in one piece, the padding between its
            // members with them (the watch reads plain data by its bytes;
            // a copy member by member would bring back other padding).
            auto before = std::make_shared<std::vector<unsigned char>>(sizeof(T));
            std::memcpy(before->data(), &slot, sizeof(T));
            m_Restores.push_back([&slot, before] { std::memcpy(&slot, before->data(), sizeof(T)); });
        } else if constexpr (std::is_array_v<T>) {
            for (auto& element : slot) Keep(element);
        } else {
            m_Restores.push_back([&slot, before = slot]() mutable { slot = std::move(before); });
        }
        return slot;
    }
    template <class T>
    std::atomic<T>& Keep(std::atomic<T>& slot)
    {
        m_Restores.push_back([&slot, before = slot.load()] { slot = before; });
        return slot;
    }

    // Keeps the slot, then gives it the value.
    template <class T, class U>
    T& Set(T& slot, U&& value)
    {
        Keep(slot) = std::forward<U>(value);
        return slot;
    }
    template <class T, class U>
    std::atomic<T>& Set(std::atomic<T>& slot, U&& value)
    {
        Keep(slot) = std::forward<U>(value);
        return slot;
    }
    // A slot that owns its object, or a list of such objects (moved, never
    // copied): what it held waits with the keeper and comes back when the
    // given value goes.
    template <class T, class D, class U>
    std::unique_ptr<T, D>& Set(std::unique_ptr<T, D>& slot, U&& value)
    {
        return SetOwned(slot, std::forward<U>(value));
    }
    template <class List, class U>
    requires(!std::is_copy_constructible_v<typename List::value_type>) List& Set(List& slot, U&& value)
    {
        return SetOwned(slot, std::forward<U>(value));
    }

    // Runs when the state is put back, before the values kept so far: the
    // undoing of what a slot cannot hold (a window, a thread to end).
    void OnRestore(std::function<void()> undo) { m_Restores.push_back(std::move(undo)); }

    // Puts every kept value back now, the last kept first.
    void Restore()
    {
        while (!m_Restores.empty()) {
            std::function<void()> restore = std::move(m_Restores.back());
            m_Restores.pop_back();
            restore();
        }
    }

private:
    template <class T, class U>
    T& SetOwned(T& slot, U&& value)
    {
        auto before = std::make_shared<T>(std::move(slot));
        m_Restores.push_back([&slot, before] { slot = std::move(*before); });
        slot = std::forward<U>(value);
        return slot;
    }

    std::vector<std::function<void()>> m_Restores;
};
