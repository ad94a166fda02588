#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// Heaps of the engine. Neither owns the values it holds.
//
// CDynamicHeap orders the scheduler's events by due date, and every machine of a game must pop
// equal-dated events in the same order. That order follows from exactly where a push puts a
// new value and which comparisons decide each move, so none of that may change: new values go
// to array-heap position size (root 1, children 2p and 2p + 1); a value moves up or down only
// past values strictly after (or before) it; on ties the left child is chosen.

// A heap of T may keep each value's order beside it, so that its comparisons read no value:
// a specialisation with kKept true gives Of(value), a number that is less (or not greater)
// exactly when the value is before (or not after) the other by T's operator< and operator<=,
// and that stays fixed while the value is in the heap.
template <class T>
struct CHeapKey {
    static constexpr bool kKept = false;
};

namespace heap_detail {

struct NoKey {};

template <class T, bool = CHeapKey<T>::kKept>
struct Keyed {
    using Key = NoKey;
    static Key Of(const T*) { return {}; }
    static bool Less(const T* a, Key, const T* b, Key) { return *a < *b; }
    static bool NotAfter(const T* a, Key, const T* b, Key) { return *a <= *b; }
};

template <class T>
struct Keyed<T, true> {
    using Key = decltype(CHeapKey<T>::Of(std::declval<const T&>()));
    static Key Of(const T* value) { return CHeapKey<T>::Of(*value); }
    static bool Less(const T*, Key a, const T*, Key b) { return a < b; }
    static bool NotAfter(const T*, Key a, const T*, Key b) { return a <= b; }
};

} // namespace heap_detail

// A binary min-heap of pointers to T, ordered by T's operator< and operator<= (or by the keys
// of CHeapKey<T>, which answer the same), with no capacity limit. It holds its positions side
// by side, position p at slot p; a popped position's slot is kept for the next push, so a heap
// that stays near one size (the scheduler's, day after day) takes no new block.
template <class T>
class CDynamicHeap {
    using Keyed = heap_detail::Keyed<T>;
    using Key = typename Keyed::Key;

public:
    CDynamicHeap() = default;
    CDynamicHeap(const CDynamicHeap&) = delete;
    CDynamicHeap& operator=(const CDynamicHeap&) = delete;

    virtual ~CDynamicHeap() { CDynamicHeap::Erase(); }

    virtual T* Peek() const { return size_ != 0 ? slots_[1].value : nullptr; }
    // The top value's kept key; the heap is not empty.
    Key PeekKey() const { return slots_[1].key; }
    virtual uint32_t GetSize() const { return size_; }
    virtual bool IsEmpty() const { return size_ == 0; }

    virtual T* Pop()
    {
        if (size_ == 0)
            return nullptr;
        // The last position's key goes down with its value.
        const Key key = slots_[size_].key;
        T* last = PopTail();
        if (last == nullptr || size_ == 0)
            return last;
        T* result = slots_[1].value;
        Replace(last, key);
        return result;
    }

    // Frees every slot, the kept ones too; the values are not touched.
    virtual void Erase()
    {
        while (size_ > 0)
            PopTail();
        std::vector<Slot>().swap(slots_);
        spares_ = 0;
    }

    // Pre-order of the tree, not the heap order.
    virtual void ForEach(void (*function)(T*))
    {
        if (size_ != 0)
            Visit(1, function);
    }

    void Push(T* value)
    {
        const Slot fresh{value, Keyed::Of(value)};
        if (size_ == 0) {
            Place(1, fresh);
            size_ = 1;
            level_ = 1;
            return;
        }
        ++size_;
        if (size_ >= 2 * level_)
            level_ *= 2;
        Place(size_, fresh);
        // From the new position up, each parent against its child on the way: every one is
        // compared, as each is passed.
        for (uint32_t child = size_; child > 1; child /= 2) {
            Slot& below = slots_[child];
            Slot& above = slots_[child / 2];
            if (Keyed::Less(below.value, below.key, above.value, above.key))
                std::swap(below, above);
        }
    }

    // Detaches the last position and returns its value; null when empty.
    T* PopTail()
    {
        if (size_ == 0)
            return nullptr;
        T* value = slots_[size_].value;
        ++spares_;
        --size_;
        if (size_ < level_)
            level_ /= 2;
        return value;
    }

protected:
    uint32_t size_ = 0;
    uint32_t level_ = 0; // highest power of two not above size; 0 when empty
    // Slots past the last position kept for the next pushes.
    uint32_t spares_ = 0;

private:
    struct Slot {
        T* value;
        [[no_unique_address]] Key key;
    };

    void Place(uint32_t position, const Slot& slot)
    {
        if (position < slots_.size()) {
            --spares_;
            slots_[position] = slot;
            return;
        }
        // Slot 0 stands for no position.
        if (slots_.empty())
            slots_.push_back(Slot{});
        slots_.push_back(slot);
    }

    // Sinks a value from the top: a child moves up only when strictly before it; of two, the
    // left unless the right is strictly before it.
    void Replace(T* value, Key key)
    {
        uint32_t at = 1;
        for (;;) {
            const uint32_t left = 2 * at;
            uint32_t next = 0;
            if (left + 1 <= size_) {
                const Slot& l = slots_[left];
                const Slot& r = slots_[left + 1];
                if (Keyed::NotAfter(l.value, l.key, r.value, r.key) &&
                    Keyed::Less(l.value, l.key, value, key))
                    next = left;
                else if (Keyed::Less(r.value, r.key, value, key))
                    next = left + 1;
            } else if (left <= size_) {
                const Slot& only = slots_[left];
                if (Keyed::Less(only.value, only.key, value, key))
                    next = left;
            }
            if (next == 0)
                break;
            slots_[at] = slots_[next];
            at = next;
        }
        slots_[at] = Slot{value, key};
    }

    // This value, the left subtree, the right subtree.
    void Visit(uint32_t at, void (*function)(T*))
    {
        function(slots_[at].value);
        if (2 * at <= size_)
            Visit(2 * at, function);
        if (2 * at + 1 <= size_)
            Visit(2 * at + 1, function);
    }

    std::vector<Slot> slots_;
};

// A binary heap of values in a fixed array; HasPriority decides which value leaves first.
template <class T>
class CHeap {
public:
    explicit CHeap(int capacity)
        : capacity_(capacity < 0 ? 0 : capacity),
          array_(std::make_unique<T[]>(static_cast<size_t>(capacity_) + 1))
    {
    }
    CHeap(const CHeap&) = delete;
    CHeap& operator=(const CHeap&) = delete;
    virtual ~CHeap() = default;

    // True when a must leave before b; the template's own order takes larger values first.
    virtual bool HasPriority(T a, T b) { return b < a; }

    int GetSize() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }

    // A value equal in priority to its parent stays below it. A full heap refuses the value.
    bool Push(T value)
    {
        return PushBy(value, [this](T a, T b) { return HasPriority(a, b); });
    }

    // Null/zero when empty. The moving value stops only above a child it strictly precedes, so
    // on equal priority the child moves up; between equal children the left one is taken.
    T Pop()
    {
        return PopBy([this](T a, T b) { return HasPriority(a, b); });
    }

protected:
    // The moves of Push and Pop with the priority rule given; a subclass whose rule needs no
    // virtual call passes its own.
    template <class Before>
    bool PushBy(T value, Before before)
    {
        if (count_ >= capacity_)
            return false;
        int i = ++count_;
        while (i > 1) {
            const int p = i / 2;
            if (!before(value, array_[p]))
                break;
            array_[i] = array_[p];
            i = p;
        }
        array_[i] = value;
        return true;
    }

    template <class Before>
    T PopBy(Before before)
    {
        if (count_ == 0)
            return T{};
        T top = array_[1];
        T last = array_[count_];
        --count_;
        int i = 1;
        while (i <= count_ / 2) {
            int c = 2 * i;
            if (c < count_ && before(array_[c + 1], array_[c]))
                c = c + 1;
            if (before(last, array_[c]))
                break;
            array_[i] = array_[c];
            i = c;
        }
        array_[i] = last;
        return top;
    }

    int count_ = 0;
    int capacity_;
    std::unique_ptr<T[]> array_; // capacity + 1 values; element 0 is unused
};
