#pragma once

#include "script/cl_list.h"

#include <cstdint>
#include <utility>
#include <vector>

// A list of integers in one node, written as a list of integer nodes is: the long number lists
// of a saved game's header would otherwise cost a node per number.
class CLIntegerList : public CLList {
public:
    static constexpr CLType kType = 101;

    explicit CLIntegerList(std::vector<int32_t> values) : CLList(kType), m_Values(std::move(values))
    {
    }
    const std::vector<int32_t>& GetValues() const { return m_Values; }
    int Write(CQZParser& parser, int depth) override;
    CLScript* Copy() const override { return new CLIntegerList(m_Values); }

private:
    std::vector<int32_t> m_Values;
};
