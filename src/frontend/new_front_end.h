#pragma once

#include "engine/program_state.h"
#include "platform/win32/windows_types.h"
#include "ui/drawable.h"

#include <cstdint>

class CFrontEndPageBase;
class CFrontEndLanthor;

// The front-end controller: owns the one current page, opens pages by id, keeps the back stack
// of the pages left forwards, and hands the chosen game and its seed to the main tick.
class CNewFrontEnd : public CDrawable {
public:
    static constexpr int kStackSize = 10;
    static constexpr int kMainMenu = 0;
    static constexpr int kNoPage = 10;
    static constexpr int kLastPage = 13;
    static constexpr int kStartGame = 14;
    static constexpr int kFirstSeed = 4711;

    CNewFrontEnd();
    ~CNewFrontEnd() override;
    CNewFrontEnd(const CNewFrontEnd&) = delete;
    CNewFrontEnd& operator=(const CNewFrontEnd&) = delete;

    // Opens the page of that id; callers empty the current page first. 10 and ids outside 0-13
    // build nothing.
    void Activate(int id);
    // Offers the event to the page and carries out its switch: the page's answer, 3 after a
    // switch, 0 without a page.
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    // Closes the current page; answers 0.
    int Deactivate();
    // From the online lobby page: 6 opens the client lobby, 7 the host lobby, each keeping the
    // online lobby page.
    void ActivateFromLanthor(int id, CFrontEndLanthor* lobby);

    // The product of the eight fields, wrapping.
    static int32_t SeedFromTime(const Windows::SYSTEMTIME& time);

    bool IsActive() const { return _bActive; }
    CFrontEndPageBase* GetPage() const { return _pCurrentPage; }
    // The id of the open page, or -1.
    int GetPageId() const;
    // Back to the state of program load.
    void Reset();

    CFrontEndPageBase* _pCurrentPage = nullptr;
    bool& _bActive = gFrontEndActive;
    int32_t _nStack[kStackSize] = {};
    int32_t _nStackCount = 0;
    char _szScenario[320] = {};
    int32_t _nSeed = kFirstSeed;

private:
    void ReplaceSeed();
    // Deletes the page and clears the active flag.
    void ClosePage();
    void Open(int id);
};

extern CNewFrontEnd gFrontEnd;

// The front end's part of the fan-out of events while no game runs.
CQZReturnType FrontEndUpdate(CQZEvent* event);
