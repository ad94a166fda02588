#pragma once

#include <cstdint>

class CQZParser;

// The statistics of one model of a division or brigade type. Stand-in until the armed forces
// land: the block after "model =" is read and not kept.
class CDivisionTemplate {
public:
    virtual ~CDivisionTemplate() = default;
    virtual int ParseFields(CQZParser& parser);

    int32_t _nType = 0;
    int32_t _nModel = 0;
};

class CLandDivisionTemplate : public CDivisionTemplate {};
class CNavalDivisionTemplate : public CDivisionTemplate {};
