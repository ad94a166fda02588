#pragma once

#include <cstdint>

class CQZScenarioInformation;
class CSprite;
class CQZEvent;

// What the chosen nation is at the start of the chosen file: its name, shield, ranks and scores,
// and the small world map centred on its capital. It only draws.
class CFrontendInfo {
public:
    CFrontendInfo(CQZScenarioInformation* header, int nationIndex);
    virtual ~CFrontendInfo();
    CFrontendInfo(const CFrontendInfo&) = delete;
    CFrontendInfo& operator=(const CFrontendInfo&) = delete;

    virtual int Update(CQZEvent*) { return 0; }
    virtual int Draw(int type);

    // The flag frame's frame for an overall row index: 0 for the first eight ranks.
    static int FrameForRow(int row) { return row <= 7 ? 0 : 1; }
    int32_t GetCountry() const;

    CSprite* _pFlagFrame = nullptr;
    CSprite* _pShield = nullptr;
    CSprite* _pMapFrame = nullptr;
    CQZScenarioInformation* _pInfo = nullptr; // not owned
    int32_t _nNation = 0;
};
