#pragma once

#include <sanitizer/asan_interface.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

// A chained hash table of pointers to elements that carry their own key. The bucket count is
// fixed by the creator; the table never resizes and never owns its elements (except through
// DeleteAll).
//
// What the table needs of its types:
//   - the key K: `key.GetHashValue(unsigned long buckets)`, the key's bucket (reduced modulo the
//     bucket count; the table reduces it once more, so a key may also return its whole hash),
//     and `a == b`;
//   - the element T: a free function `HashKeyOf(const T&)` returning its key, found by
//     argument-dependent lookup (elements derived from a keyed base share the base's).
// With FixedKeys an element's key never changes while it is in the table (it leaves the table
// before it takes another): each entry keeps a copy, so a search reads no element.
// The entries of removed elements serve the next ones (objects come and go every day); they are
// freed when the table is emptied.
template <class K, class T, bool FixedKeys = false>
class CHashTable {
    struct NoKey {};
    struct Entry {
        T* element;
        Entry* next;
        [[no_unique_address]] std::conditional_t<FixedKeys, K, NoKey> key;
    };
    static const K& KeyOf(const Entry& entry)
    {
        if constexpr (FixedKeys)
            return entry.key;
        else
            return HashKeyOf(*entry.element);
    }

public:
    // At least one bucket, so that the bucket index is always defined.
    explicit CHashTable(unsigned long buckets)
        : bucketCount_(buckets == 0 ? 1u : static_cast<uint32_t>(buckets)),
          buckets_(std::make_unique<Entry*[]>(bucketCount_)), wordCount_((bucketCount_ + 63) / 64),
          used_(std::make_unique<uint64_t[]>(wordCount_))
    {
    }

    CHashTable(const CHashTable&) = delete;
    CHashTable& operator=(const CHashTable&) = delete;

    ~CHashTable() { RemoveAll(); }

    int GetSize() const { return count_; }
    uint32_t GetBucketCount() const { return bucketCount_; }

    // No duplicate check: an element with a key already present is found before the older one.
    void Add(T* element)
    {
        const K& key = HashKeyOf(*element);
        const uint32_t bucket = BucketOf(key);
        Entry*& head = buckets_[bucket];
        used_[bucket / 64] |= uint64_t{1} << (bucket % 64);
        void* block = TakeSpare();
        if constexpr (FixedKeys)
            head = ::new (block) Entry{element, head, key};
        else
            head = ::new (block) Entry{element, head, {}};
        ++count_;
    }

    T* Find(const K& key) const
    {
        for (Entry* entry = buckets_[BucketOf(key)]; entry != nullptr; entry = entry->next) {
            if (KeyOf(*entry) == key)
                return entry->element;
        }
        return nullptr;
    }

    // Removes the first entry with an equal key; the element itself is untouched.
    bool Remove(const K& key)
    {
        const uint32_t bucket = BucketOf(key);
        for (Entry** link = &buckets_[bucket]; *link != nullptr; link = &(*link)->next) {
            if (KeyOf(**link) == key) {
                Unlink(link, bucket);
                return true;
            }
        }
        return false;
    }

    // Removes the entry holding this very element.
    bool Remove(T* element)
    {
        const uint32_t bucket = BucketOf(HashKeyOf(*element));
        for (Entry** link = &buckets_[bucket]; *link != nullptr; link = &(*link)->next) {
            if ((*link)->element == element) {
                Unlink(link, bucket);
                return true;
            }
        }
        return false;
    }

    // Visits every element, bucket by bucket from the first, each chain from its head: the
    // order depends only on the keys and the order of adding, never on addresses.
    void ForEach(void (*function)(T*)) const
    {
        for (uint32_t b = NextUsed(0); b < bucketCount_; b = NextUsed(b + 1)) {
            for (Entry* entry = buckets_[b]; entry != nullptr;) {
                Entry* next = entry->next;
                function(entry->element);
                entry = next;
            }
        }
    }

    void RemoveAll() { Clear(false); }

    // Deletes the elements too (the caches, which own theirs).
    void DeleteAll() { Clear(true); }

private:
    uint32_t BucketOf(const K& key) const
    {
        return static_cast<uint32_t>(key.GetHashValue(bucketCount_)) % bucketCount_;
    }

    // The first bucket from b on whose chain is not empty, read as it stands; bucketCount_ for
    // none.
    uint32_t NextUsed(uint32_t b) const
    {
        for (uint32_t w = b / 64; w < wordCount_; ++w) {
            uint64_t bits = used_[w];
            if (w == b / 64)
                bits &= ~uint64_t{0} << (b % 64);
            if (bits != 0)
                return 64 * w + static_cast<uint32_t>(std::countr_zero(bits));
        }
        return bucketCount_;
    }

    void* TakeSpare()
    {
        Entry* entry = spare_;
        if (entry == nullptr)
            return ::operator new(sizeof(Entry));
        spare_ = entry->next;
        ASAN_UNPOISON_MEMORY_REGION(&entry->element, sizeof(entry->element));
        return entry;
    }

    // A kept entry's element stays poisoned, so the sanitizer still sees one used after its
    // removal; its link stays readable, so the leak checker follows the chain of spares.
    void GiveSpare(Entry* entry)
    {
        entry->~Entry();
        Entry* next = spare_;
        ::new (static_cast<void*>(entry)) Entry{nullptr, next, {}};
        ASAN_POISON_MEMORY_REGION(&entry->element, sizeof(entry->element));
        spare_ = entry;
    }

    void FreeSpares()
    {
        while (Entry* entry = spare_) {
            ASAN_UNPOISON_MEMORY_REGION(&entry->element, sizeof(entry->element));
            spare_ = entry->next;
            entry->~Entry();
            ::operator delete(entry);
        }
    }

    void Unlink(Entry** link, uint32_t bucket)
    {
        Entry* entry = *link;
        *link = entry->next;
        GiveSpare(entry);
        --count_;
        if (buckets_[bucket] == nullptr)
            used_[bucket / 64] &= ~(uint64_t{1} << (bucket % 64));
    }

    void Clear(bool deleteElements)
    {
        for (uint32_t b = NextUsed(0); b < bucketCount_; b = NextUsed(b + 1)) {
            for (Entry* entry = buckets_[b]; entry != nullptr;) {
                Entry* next = entry->next;
                if (deleteElements)
                    delete entry->element;
                entry->~Entry();
                ::operator delete(entry);
                entry = next;
            }
            buckets_[b] = nullptr;
            used_[b / 64] &= ~(uint64_t{1} << (b % 64));
        }
        count_ = 0;
        FreeSpares();
    }

    int32_t count_ = 0;
    uint32_t bucketCount_;
    std::unique_ptr<Entry*[]> buckets_;
    // One bit a bucket, set while its chain is not empty: the walks pass empty ones by the word.
    uint32_t wordCount_;
    std::unique_ptr<uint64_t[]> used_;
    Entry* spare_ = nullptr;
};
