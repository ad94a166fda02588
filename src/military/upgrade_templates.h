#pragma once

#include "military/division.h"

class CDivisionTemplate;
class CLScript;
class CQZParser;

inline constexpr int kUpgradeTemplates = kDivisionTypes + kBrigadeTypes;

// A country's 41 upgrade templates: one per division type (land for 0 to 3, naval from 4), then
// one per brigade type (land for 0 to 10, naval from 11); technology adds to them.
class CUpgradeTemplates {
public:
    CUpgradeTemplates();
    ~CUpgradeTemplates();
    CUpgradeTemplates(const CUpgradeTemplates&) = delete;
    CUpgradeTemplates& operator=(const CUpgradeTemplates&) = delete;

    CDivisionTemplate* Find(TARQDivisionType type) const;
    CDivisionTemplate* FindExtra(TARQDivisionExtra extra) const;

    // One template block under each type keyword, then under each brigade keyword.
    CLScript* GetScript() const;
    // Reads "keyword = { template }" statements up to and including the closing brace; a key
    // that is neither a type nor a brigade is fatal.
    int ParseFields(CQZParser& parser);

    CDivisionTemplate* _pTemplates[kUpgradeTemplates] = {};
};
