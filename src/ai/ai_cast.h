#pragma once

// A dynamic_cast for the agents' hot walks. The cast compares the classes' names along the
// hierarchy, hundreds of instructions a call; its answer depends only on the object's dynamic
// class (no class here inherits virtually), so it is asked once per class and remembered.

#include <cstddef>
#include <typeinfo>
#include <vector>

namespace ai_cast {

template <class To, class From>
To* Cast(From* object)
{
    if (object == nullptr)
        return nullptr;
    struct Known {
        const std::type_info* type;
        std::ptrdiff_t offset;
        bool is;
    };
    static std::vector<Known> known;
    static size_t last = 0;
    const std::type_info* type = &typeid(*object);
    const auto* bytes = reinterpret_cast<const char*>(object);
    const auto answer = [&](const Known& entry) -> To* {
        if (!entry.is)
            return nullptr;
        return reinterpret_cast<To*>(const_cast<char*>(bytes + entry.offset));
    };
    if (last < known.size() && known[last].type == type)
        return answer(known[last]);
    for (size_t i = 0; i < known.size(); ++i)
        if (known[i].type == type) {
            last = i;
            return answer(known[i]);
        }
    To* cast = dynamic_cast<To*>(object);
    const std::ptrdiff_t offset = cast == nullptr ? 0 : reinterpret_cast<const char*>(cast) - bytes;
    known.push_back({type, offset, cast != nullptr});
    last = known.size() - 1;
    return cast;
}

} // namespace ai_cast
