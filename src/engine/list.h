#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define QZ_LIST_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QZ_LIST_POISONS 1
#endif
#endif
#ifdef QZ_LIST_POISONS
#include <sanitizer/asan_interface.h>
#endif

// Element equality of every list search (Find, FindNext, Contains, Remove of a value).
// The default is plain ==, which for floats already makes a NaN equal to nothing. Element types
// that compare only part of themselves (a weight or a second field left out) specialise this.
template <class T>
struct CListEqual {
    static bool Equal(const T& a, const T& b) { return a == b; }
};

// A list of references holds the addresses of the objects: two entries are equal when they
// refer to the same object.
template <class T>
struct CListEqual<T&> {
    static bool Equal(const T& a, const T& b) { return &a == &b; }
};

// The blocks of the nodes that lists of one kind gave back, kept for the next nodes of that kind,
// so that lists which fill and empty every day stop asking the heap. Each thread keeps its own;
// a kept block is poisoned for the address sanitizer, which still sees a node used after its
// removal.
template <std::size_t Size>
class CListNodeSpares {
public:
    static void* Take()
    {
        CListNodeSpares* spares = Mine();
        if (spares == nullptr || spares->blocks_.empty())
            return ::operator new(Size);
        void* block = spares->blocks_.back();
        spares->blocks_.pop_back();
#ifdef QZ_LIST_POISONS
        ASAN_UNPOISON_MEMORY_REGION(block, Size);
#endif
        return block;
    }

    static void Give(void* block)
    {
        CListNodeSpares* spares = Mine();
        if (spares == nullptr || spares->blocks_.size() >= kMost) {
            ::operator delete(block);
            return;
        }
        spares->blocks_.push_back(block);
#ifdef QZ_LIST_POISONS
        ASAN_POISON_MEMORY_REGION(block, Size);
#endif
    }

    ~CListNodeSpares()
    {
        gone_ = true;
        for (void* block : blocks_) {
#ifdef QZ_LIST_POISONS
            ASAN_UNPOISON_MEMORY_REGION(block, Size);
#endif
            ::operator delete(block);
        }
    }

private:
    // Enough for the busiest day's comings and goings, and no more kept than that.
    static constexpr std::size_t kMost = 4096;

    // Null once the thread's spares are gone: lists freed after that, at the thread's or the
    // program's end, give their blocks straight back to the heap.
    static CListNodeSpares* Mine()
    {
        if (gone_)
            return nullptr;
        static thread_local CListNodeSpares spares;
        return &spares;
    }

    std::vector<void*> blocks_;
    static inline thread_local bool gone_ = false;
};

// The source of the lists' stamps: each change of any list takes the next.
inline std::atomic<uint64_t> gListStamps{0};

// The stamp the latest change of any list of T took: while it stands, no list of T has changed.
template <class T>
inline std::atomic<uint64_t> gListStampOf{0};

// The game's doubly linked list. It never owns what its values point to (see DeleteAll).
//
// While the list is locked, removals only mark nodes; the marked nodes stay in the chain, still
// counted and still found, until Unlock purges them. This lets a walk call handlers that remove
// values from the very list being walked:
//
//     list.Lock();
//     for (auto it = list.Head(); it;) Handle(*it++);   // advance before using the value
//     list.Unlock();
template <class T>
class CList {
    // For a list of references each node keeps the address of the referred object.
    using Stored = std::conditional_t<std::is_reference_v<T>, std::remove_reference_t<T>*, T>;

    struct Node {
        Stored value;
        Node* prev;
        Node* next;
        bool removed;
    };

    static Stored ToStored(T value)
    {
        if constexpr (std::is_reference_v<T>)
            return &value;
        else
            return value;
    }

    static T FromStored(const Stored& value)
    {
        if constexpr (std::is_reference_v<T>)
            return *value;
        else
            return value;
    }

    using Spares = CListNodeSpares<sizeof(Node)>;

    static Node* NewNode(Stored value, Node* prev, Node* next)
    {
        return new (Spares::Take()) Node{std::move(value), prev, next, false};
    }

    static void FreeNode(Node* node)
    {
        node->~Node();
        Spares::Give(node);
    }

public:
    // A position in the list; a null position means past the end or not found. It stays
    // usable after the node it has just left is removed.
    class Iterator {
    public:
        Iterator() = default;

        explicit operator bool() const { return node_ != nullptr; }
        bool operator==(const Iterator&) const = default;

        // The value at the position (a copy; the referred object for a list of references).
        T operator*() const { return FromStored(node_->value); }

        Iterator operator++(int)
        {
            Iterator at = *this;
            node_ = node_->next;
            return at;
        }
        Iterator operator--(int)
        {
            Iterator at = *this;
            node_ = node_->prev;
            return at;
        }
        Iterator& operator++()
        {
            node_ = node_->next;
            return *this;
        }
        Iterator& operator--()
        {
            node_ = node_->prev;
            return *this;
        }

    private:
        friend class CList;
        explicit Iterator(Node* node) : node_(node) {}
        Node* node_ = nullptr;
    };

    // An own copy of the value at a position, or nothing at a null position.
    class Reference {
    public:
        explicit Reference(const Iterator& position)
        {
            if (position)
                value_ = position.node_->value;
        }

        explicit operator bool() const { return value_.has_value(); }
        T operator*() const { return FromStored(*value_); }

    private:
        std::optional<Stored> value_;
    };

    CList() = default;
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;

    // Frees the nodes, never the values.
    virtual ~CList() { FreeNodes(); }

    // Nodes marked as removed are counted until Unlock purges them.
    virtual int GetSize() const { return size_; }
    virtual bool IsEmpty() const { return size_ == 0; }
    virtual bool IsEqual(T a, T b) const { return CListEqual<T>::Equal(a, b); }

    // Frees every node, marked or not; the locked flag and the values are left alone.
    virtual void RemoveAll() { FreeNodes(); }
    virtual void Erase() { RemoveAll(); }

    // Unlinks and frees the node, or only marks it while the list is locked.
    virtual bool Remove(Iterator position)
    {
        Node* node = position.node_;
        if (node == nullptr)
            return false;
        if (locked_) {
            node->removed = true;
            return true;
        }
        Unlink(node);
        return true;
    }

    // Removes (or, while locked, marks) the first node holding an equal value.
    virtual bool Remove(T value) { return Remove(Find(value)); }

    // The next node is read before each call, so the function may remove the current value.
    virtual void ForEach(void (*function)(T))
    {
        for (Node* node = head_; node != nullptr;) {
            Node* next = node->next;
            function(FromStored(node->value));
            node = next;
        }
    }

    virtual bool Contains(T value) const
    {
        for (Node* node = head_; node != nullptr; node = node->next) {
            if (IsEqual(FromStored(node->value), value))
                return true;
        }
        return false;
    }

    virtual Iterator Find(T value) const { return FindNext(Head(), value); }

    // Starts with the node at `from` itself: to find a later occurrence, advance first.
    virtual Iterator FindNext(Iterator from, T value) const
    {
        for (Node* node = from.node_; node != nullptr; node = node->next) {
            if (IsEqual(FromStored(node->value), value))
                return Iterator(node);
        }
        return Iterator();
    }

    Iterator Head() const { return Iterator(head_); }
    Iterator Tail() const { return Iterator(tail_); }

    // Range-for support. The loop advances after the body, so a body that may remove the
    // current value must run on a locked list (or walk with a post-increment iterator).
    Iterator begin() const { return Head(); }
    Iterator end() const { return Iterator(); }

    bool IsLocked() const { return locked_; }

    // Changes whenever a value is added or a node unlinked, and no two changes of any lists
    // share one: a copy of the values taken under a stamp is still right while it holds.
    uint64_t GetStamp() const { return stamp_; }

    // Locking does not nest: one Unlock ends it.
    void Lock() { locked_ = true; }

    // Clears the flag, then purges the marked nodes head to tail in one pass.
    void Unlock()
    {
        locked_ = false;
        for (Iterator it = Head(); it;) {
            if (it.node_->removed)
                Remove(it++);
            else
                ++it;
        }
    }

    // Appends and inserts ignore the locked flag: a locked walk reaches a value appended
    // before it has passed the old tail.
    void Append(T value)
    {
        Node* node = NewNode(ToStored(value), tail_, nullptr);
        if (tail_ != nullptr)
            tail_->next = node;
        else
            head_ = node;
        tail_ = node;
        ++size_;
        Touch();
    }

    void Insert(T value)
    {
        Node* node = NewNode(ToStored(value), nullptr, head_);
        if (head_ != nullptr)
            head_->prev = node;
        else
            tail_ = node;
        head_ = node;
        ++size_;
        Touch();
    }

    // The position must be one of this list's nodes; a null position means past the end, so the
    // value is appended (at the head of an empty list, as Insert would put it).
    void InsertBefore(T value, Iterator position)
    {
        Node* at = position.node_;
        if (at == head_) {
            Insert(value);
            return;
        }
        if (at == nullptr) {
            Append(value);
            return;
        }
        Node* node = NewNode(ToStored(value), at->prev, at);
        at->prev->next = node;
        at->prev = node;
        ++size_;
        Touch();
    }

    void InsertBefore(T value, T other) { InsertBefore(value, Find(other)); }

    bool RemoveHead()
    {
        if (head_ == nullptr)
            return false;
        if (locked_)
            head_->removed = true;
        else
            Unlink(head_);
        return true;
    }

    bool RemoveTail()
    {
        if (tail_ == nullptr)
            return false;
        if (locked_)
            tail_->removed = true;
        else
            Unlink(tail_);
        return true;
    }

    // Appends the other list's values, head to tail. Only as many values as the other list held
    // at the start are taken, so merging a list into itself doubles it instead of never ending.
    void Merge(const CList& other)
    {
        Node* node = other.head_;
        for (int n = other.size_; n > 0 && node != nullptr; --n, node = node->next)
            Append(FromStored(node->value));
    }

private:
    template <class U>
    friend void DeleteAll(CList<U*>& list);
    template <class U>
    friend void DeleteAllArrayed(CList<U*>& list);

    void Unlink(Node* node)
    {
        if (node->prev != nullptr)
            node->prev->next = node->next;
        else
            head_ = node->next;
        if (node->next != nullptr)
            node->next->prev = node->prev;
        else
            tail_ = node->prev;
        FreeNode(node);
        --size_;
        Touch();
    }

    // An empty list has no node to unlink: it keeps its stamp, so the many short-lived empty
    // lists of the day leave their type's stamp standing.
    void FreeNodes()
    {
        if (head_ == nullptr)
            return;
        for (Node* node = head_; node != nullptr;) {
            Node* next = node->next;
            FreeNode(node);
            node = next;
        }
        head_ = nullptr;
        tail_ = nullptr;
        size_ = 0;
        Touch();
    }

    void Touch()
    {
        stamp_ = gListStamps.fetch_add(1, std::memory_order_relaxed) + 1;
        gListStampOf<T>.store(stamp_, std::memory_order_relaxed);
    }

    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    int32_t size_ = 0;
    bool locked_ = false;
    uint64_t stamp_ = 0;
};

// Deletes every pointed-to object (through its virtual destructor) and empties the list,
// regardless of the locked flag and the removal marks.
template <class U>
void DeleteAll(CList<U*>& list)
{
    for (auto* node = list.head_; node != nullptr; node = node->next)
        delete node->value;
    list.FreeNodes();
}

// The same for values allocated with new[] (the lists of C strings).
template <class U>
void DeleteAllArrayed(CList<U*>& list)
{
    for (auto* node = list.head_; node != nullptr; node = node->next)
        delete[] node->value;
    list.FreeNodes();
}
