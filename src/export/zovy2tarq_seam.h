#pragma once

// Stand-in for the scenario exporter until it lands: constructing it with a path writes the
// running game there as a scenario of the sibling war game. Noted "export <path>".
class CZovy2Tarq {
public:
    explicit CZovy2Tarq(const char* path);
    ~CZovy2Tarq() = default;
    CZovy2Tarq(const CZovy2Tarq&) = delete;
    CZovy2Tarq& operator=(const CZovy2Tarq&) = delete;
};
