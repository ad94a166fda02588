#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/list.h"

// What every pending insert of a ternary tree begins with, whatever its data type: the batch
// sort reads only this.
struct CTernaryLockKey {
    char* key;     // own copy (strdup)
    bool inserted; // already put into the tree by this Unlock
};

// qsort-style comparison of two pending inserts (pointers to CTernaryLockKey) by key text,
// ignoring case.
int cmpLockData(const void* a, const void* b);

// A map from C-string keys to values of T, comparing keys without regard to case.
//
// Added in file order, thousands of keys would make a lopsided tree; so a loader locks the
// tree, adds everything (collected, not yet findable), and Unlock sorts the batch and inserts
// it median first.
template <class T>
class CTernary {
protected:
    struct Node {
        T data;     // null/zero where no key ends
        char split; // in the case of the key that made the node
        Node* lower;
        Node* higher;
        Node* equal;
    };

public:
    struct LockData : CTernaryLockKey {
        T data;
    };

    CTernary() = default;
    CTernary(const CTernary&) = delete;
    CTernary& operator=(const CTernary&) = delete;

    // Frees the nodes, not the data: owners of their data call DeleteAll first.
    virtual ~CTernary() { RemoveAll(); }

    // Pending inserts are not found until Unlock.
    virtual T Get(const char* key) { return Find(&root_, key); }

    // Does not nest: one Unlock ends any number of Lock calls.
    virtual void Lock() { locked_ = true; }

    virtual void Unlock()
    {
        locked_ = false;
        if (pending_.IsEmpty())
            return;

        std::vector<CTernaryLockKey*> items;
        items.reserve(static_cast<size_t>(pending_.GetSize()));
        for (LockData* record : pending_)
            items.push_back(record);
        // A stable sort, so that keys equal but for case keep the order of adding on every
        // machine.
        std::stable_sort(items.begin(), items.end(),
                         [](const CTernaryLockKey* a, const CTernaryLockKey* b) {
                             return cmpLockData(&a, &b) < 0;
                         });

        // Median-first passes keep the tree shallow: for n = 7 the order is 3, 1, 5, 0, 2, 4, 6.
        const size_t n = items.size();
        size_t step = (n + 1) / 2;
        size_t start = n / 2;
        while (step > 0) {
            for (size_t i = start; i < n; i += step)
                InsertPending(items[i]);
            start /= 2;
            step = step <= 2 ? step / 2 : (step + 1) / 2;
        }
        for (size_t i = 0; i < n; ++i)
            InsertPending(items[i]);

        FreePending();
    }

    virtual void Erase() { RemoveAll(); }

    // Visits the data of every key in ascending order of the keys compared without case.
    virtual void ForEach(void (*function)(T))
    {
        // Explicit stack: a tree filled unlocked in sorted order can be very deep.
        std::vector<std::pair<Node*, bool>> stack;
        stack.emplace_back(root_, false);
        while (!stack.empty()) {
            auto [node, lowerDone] = stack.back();
            stack.pop_back();
            if (node == nullptr)
                continue;
            if (!lowerDone) {
                stack.emplace_back(node, true);
                stack.emplace_back(node->lower, false);
                continue;
            }
            if (node->data)
                function(node->data);
            stack.emplace_back(node->higher, false);
            stack.emplace_back(node->equal, false);
        }
    }

    virtual void Add(const char* key, T data)
    {
        if (locked_)
            AddLocked(key, data);
        else
            Insert(&root_, key, data);
    }

    // Empties the tree and deletes every datum through DeleteData.
    virtual void DeleteAll()
    {
        DeleteNode(root_);
        root_ = nullptr;
        FreePending();
        count_ = 0;
    }

    // Frees a node and its three subtrees; the data is left alone.
    virtual void RemoveNode(Node* node) { FreeSubtree(node, false); }

    // The same, deleting each node's data through DeleteData first.
    virtual void DeleteNode(Node* node) { FreeSubtree(node, true); }

    // Deletes one datum (non-array delete; a text table of new[] strings overrides this).
    virtual void DeleteData(T data)
    {
        if constexpr (std::is_pointer_v<T>)
            delete data;
        else
            (void)data;
    }

    // Frees every node (data untouched) and drops every pending insert.
    void RemoveAll()
    {
        RemoveNode(root_);
        root_ = nullptr;
        FreePending();
        count_ = 0;
    }

    // Inserts at once from the given link, replacing (not deleting) data already stored for the
    // key. An empty or null key is ignored: it names no node.
    void Insert(Node** link, const char* key, T data)
    {
        if (key == nullptr || *key == '\0')
            return;
        for (;;) {
            Node* node = *link;
            if (node == nullptr) {
                node = new Node{T{}, *key, nullptr, nullptr, nullptr};
                *link = node;
            }
            const int c = Lower(*key);
            const int split = Lower(node->split);
            if (c < split) {
                link = &node->lower;
            } else if (c > split) {
                link = &node->higher;
            } else if (*++key == '\0') {
                node->data = data;
                break;
            } else {
                link = &node->equal;
            }
        }
        ++count_;
    }

    // The data stored for the key, or null/zero.
    T Find(Node* const* link, const char* key) const
    {
        if (key == nullptr || *key == '\0')
            return T{};
        for (Node* node = *link; node != nullptr;) {
            const int c = Lower(*key);
            const int split = Lower(node->split);
            if (c < split) {
                node = node->lower;
            } else if (c > split) {
                node = node->higher;
            } else if (*++key == '\0') {
                return node->data;
            } else {
                node = node->equal;
            }
        }
        return T{};
    }

    // Collects a pair for the next Unlock.
    void AddLocked(const char* key, T data)
    {
        LockData* record = new LockData;
        record->key = strdup(key != nullptr ? key : "");
        record->inserted = false;
        record->data = data;
        pending_.Append(record);
    }

    bool IsLocked() const { return locked_; }

    // Insertions made into the tree; a key inserted twice counts twice.
    int GetCount() const { return count_; }

protected:
    // Only A to Z are folded; every other byte compares as it is, as a signed char.
    static int Lower(char c)
    {
        const int v = static_cast<signed char>(c);
        return v >= 'A' && v <= 'Z' ? v - 'A' + 'a' : v;
    }

    Node* root_ = nullptr;
    bool locked_ = false;
    int32_t count_ = 0;
    CList<LockData*> pending_;

private:
    void InsertPending(CTernaryLockKey* item)
    {
        if (item->inserted)
            return;
        LockData* record = static_cast<LockData*>(item);
        Insert(&root_, record->key, record->data);
        record->inserted = true;
    }

    void FreePending()
    {
        for (LockData* record : pending_) {
            free(record->key);
            delete record;
        }
        pending_.RemoveAll();
    }

    void FreeSubtree(Node* node, bool deleteData)
    {
        std::vector<Node*> stack;
        stack.push_back(node);
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            if (n == nullptr)
                continue;
            stack.push_back(n->equal);
            stack.push_back(n->lower);
            stack.push_back(n->higher);
            if (deleteData && n->data)
                DeleteData(n->data);
            delete n;
        }
    }
};
