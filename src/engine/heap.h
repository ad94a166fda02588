#pragma once

#include <cstdint>
#include <memory>

// Heaps of the engine. Neither owns the values it holds.
//
// CDynamicHeap orders the scheduler's events by due date, and every machine of a game must pop
// equal-dated events in the same order. That order follows from exactly where a push puts a
// new value and which comparisons decide each move, so none of that may change: new values go
// to array-heap position size (root 1, children 2p and 2p + 1); a value moves up or down only
// past values strictly after (or before) it; on ties the left child is chosen.

// One position of a dynamic heap. The recursive steps take the target position, the first
// position of the current depth (base) and the width still left to split (half).
template <class T>
class CHeapNode {
public:
    explicit CHeapNode(T* value) : value_(value) {}
    CHeapNode(const CHeapNode&) = delete;
    CHeapNode& operator=(const CHeapNode&) = delete;

    // Puts `fresh` (a childless node holding the new value) at `position` below this one, then
    // lets the value rise on the way back: past every ancestor strictly after it.
    void Push(CHeapNode* fresh, unsigned position, unsigned base, unsigned half)
    {
        half /= 2;
        const bool left = position < base + half;
        CHeapNode*& child = left ? left_ : right_;
        if (half == 1)
            child = fresh;
        else
            child->Push(fresh, position, left ? base : base + half, half);
        if (*child->value_ < *value_)
            std::swap(child->value_, value_);
    }

    // Detaches the node at `position` (never this one) and returns it, its value still in it.
    CHeapNode* DetachTail(unsigned position, unsigned base, unsigned half)
    {
        half /= 2;
        const bool left = position < base + half;
        CHeapNode*& child = left ? left_ : right_;
        if (half != 1)
            return child->DetachTail(position, left ? base : base + half, half);
        CHeapNode* tail = child;
        child = nullptr;
        return tail;
    }

    // Sinks a value from this node: a child moves up only when strictly before it.
    void Replace(T* value)
    {
        CHeapNode* node = this;
        for (;;) {
            CHeapNode* next = nullptr;
            if (node->left_ != nullptr && node->right_ != nullptr) {
                T& l = *node->left_->value_;
                T& r = *node->right_->value_;
                if (l <= r && l < *value)
                    next = node->left_;
                else if (r < *value)
                    next = node->right_;
            } else if (CHeapNode* only = node->left_ != nullptr ? node->left_ : node->right_) {
                if (*only->value_ < *value)
                    next = only;
            }
            if (next == nullptr)
                break;
            node->value_ = next->value_;
            node = next;
        }
        node->value_ = value;
    }

    // Pre-order: this value, the left subtree, the right subtree.
    void ForEach(void (*function)(T*))
    {
        function(value_);
        if (left_ != nullptr)
            left_->ForEach(function);
        if (right_ != nullptr)
            right_->ForEach(function);
    }

    T* GetValue() const { return value_; }

private:
    template <class>
    friend class CDynamicHeap;

    T* value_;
    CHeapNode* left_ = nullptr;
    CHeapNode* right_ = nullptr;
};

// A binary min-heap of pointers to T, ordered by T's operator< and operator<=, built from
// allocated nodes so that it has no capacity limit. A popped node is kept for the next push:
// a heap that stays near one size (the scheduler's, day after day) takes no new block.
template <class T>
class CDynamicHeap {
public:
    CDynamicHeap() = default;
    CDynamicHeap(const CDynamicHeap&) = delete;
    CDynamicHeap& operator=(const CDynamicHeap&) = delete;

    virtual ~CDynamicHeap() { CDynamicHeap::Erase(); }

    virtual T* Peek() const { return root_ != nullptr ? root_->GetValue() : nullptr; }
    virtual uint32_t GetSize() const { return size_; }
    virtual bool IsEmpty() const { return size_ == 0; }

    virtual T* Pop()
    {
        if (size_ == 0)
            return nullptr;
        T* last = PopTail();
        if (last == nullptr || root_ == nullptr)
            return last;
        T* result = root_->GetValue();
        root_->Replace(last);
        return result;
    }

    // Frees every node, the kept ones too; the values are not touched.
    virtual void Erase()
    {
        while (size_ > 0)
            PopTail();
        while (CHeapNode<T>* node = spare_) {
            spare_ = node->left_;
            delete node;
        }
        spares_ = 0;
    }

    // Pre-order of the tree, not the heap order.
    virtual void ForEach(void (*function)(T*))
    {
        if (root_ != nullptr)
            root_->ForEach(function);
    }

    void Push(T* value)
    {
        if (root_ == nullptr) {
            root_ = MakeNode(value);
            size_ = 1;
            level_ = 1;
            return;
        }
        ++size_;
        if (size_ >= 2 * level_)
            level_ *= 2;
        root_->Push(MakeNode(value), size_, level_, level_);
    }

    // Detaches the last position and returns its value; null when empty.
    T* PopTail()
    {
        if (size_ == 0)
            return nullptr;
        CHeapNode<T>* tail;
        if (size_ == 1) {
            tail = root_;
            root_ = nullptr;
        } else {
            tail = root_->DetachTail(size_, level_, level_);
        }
        T* value = tail->value_;
        tail->left_ = spare_;
        spare_ = tail;
        ++spares_;
        --size_;
        if (size_ < level_)
            level_ /= 2;
        return value;
    }

protected:
    CHeapNode<T>* root_ = nullptr;
    uint32_t size_ = 0;
    uint32_t level_ = 0; // highest power of two not above size; 0 when empty
    // Popped nodes, chained through their left child, and how many.
    CHeapNode<T>* spare_ = nullptr;
    uint32_t spares_ = 0;

private:
    CHeapNode<T>* MakeNode(T* value)
    {
        CHeapNode<T>* node = spare_;
        if (node == nullptr)
            return new CHeapNode<T>(value);
        spare_ = node->left_;
        --spares_;
        node->left_ = nullptr;
        node->value_ = value;
        return node;
    }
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
