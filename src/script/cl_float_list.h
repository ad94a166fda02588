#pragma once

#include "script/cl_list.h"

#include <utility>
#include <vector>

// A list of numbers in one node, written as a list of number nodes is: every country's
// preferences hold lists of weights that would otherwise cost two nodes a number.
class CLFloatList : public CLList {
public:
    static constexpr CLType kType = 103;

    explicit CLFloatList(std::vector<float> values) : CLList(kType), m_Values(std::move(values)) {}
    const std::vector<float>& GetValues() const { return m_Values; }
    int Write(CQZParser& parser, int depth) override;
    CLScript* Copy() const override { return new CLFloatList(m_Values); }

private:
    std::vector<float> m_Values;
};
