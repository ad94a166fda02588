#pragma once

#include <vector>

// A vector whose block outlives the call: taken from the spare on entry, handed back on exit,
// so that a call made while another runs only makes a block of its own.
template <class T>
class Reused {
public:
    explicit Reused(std::vector<T>& spare) : spare_(spare)
    {
        items_.swap(spare_);
        items_.clear();
    }
    ~Reused() { spare_.swap(items_); }
    Reused(const Reused&) = delete;
    Reused& operator=(const Reused&) = delete;
    std::vector<T>& operator*() { return items_; }

private:
    std::vector<T>& spare_;
    std::vector<T> items_;
};
