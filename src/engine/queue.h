#pragma once

#include "engine/list.h"

// First in, first out, on a list: values are pushed at the tail and popped from the head.
template <class T>
class CQueue : public CList<T> {
public:
    using typename CList<T>::Iterator;
    using typename CList<T>::Reference;

    // The head position; null when empty.
    virtual Iterator Peek() const { return this->Head(); }

    virtual void Push(T value) { this->Append(value); }

    // An own copy of the head value (empty when the queue is) and the head node is removed.
    virtual Reference Pop()
    {
        Reference front(this->Head());
        this->RemoveHead();
        return front;
    }
};
