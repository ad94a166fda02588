#pragma once

#include "engine/list.h"

// Last in, first out, on a list: the head is the top. Values are pushed with the list's Insert.
template <class T>
class CStack : public CList<T> {
public:
    // The top value, removed from the stack. An empty stack gives a null (zero) value.
    T Pop()
    {
        auto top = this->Head();
        if (!top)
            return T{};
        T value = *top;
        this->Remove(top);
        return value;
    }
};
