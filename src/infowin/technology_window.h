#pragma once

#include "engine/object_id.h"
#include "infowin/information_window.h"
#include "ui/new_list_box.h"
#include "world/technology.h"

#include <cstdint>
#include <random>

class CQZClickableFrame;
class CQZFrame;
class CQZGenericButton;
class CSprite;

// One project that can be started now: its name (opens the invention page), the book icon with
// its effects and description, and the start button.
class CIWPotentialProjectSlot : public CNewListBoxEntry {
public:
    static constexpr int kWidth = 232;

    explicit CIWPotentialProjectSlot(CTechnologyObject* object);
    ~CIWPotentialProjectSlot() override;
    CIWPotentialProjectSlot(const CIWPotentialProjectSlot&) = delete;
    CIWPotentialProjectSlot& operator=(const CIWPotentialProjectSlot&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetHeight() override;
    int GetWidth() override { return kWidth; }
    const char* GetInstantRollover(int x, int y) override;
    const char* GetDelayedRollover(int x, int y) override;

    // The object, or null once it no longer resolves.
    CTechnologyObject* Object() const;
    void Place();

    CQZID _ID;
    CQZClickableFrame* _pName = nullptr;
    CSprite* _pBook = nullptr;
    CQZGenericButton* _pStart = nullptr;
};

// The side panel's window of player state 23: the intellectual establishment and its
// replacement, the projects to start or the running one, and the five groups' counts.
class CTechnologyWindow : public CInformationWindow {
public:
    static constexpr int kEstablishments = 6;
    static constexpr float kFireCost = 10.0f;
    static constexpr int kGroupInventions = 30;

    explicit CTechnologyWindow(CQZPlayer* player);
    ~CTechnologyWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void EndState() override {}
    void HandleButtonPressed(int id) override;
    char* GetInstantRollover(int x, int y) override;
    char* GetDelayedRollover(int x, int y) override;
    void RefreshListBoxes();

    // The running project, or null.
    const CTechApplicationProject* Running() const;
    // The researched inventions by the category of their area; other categories are skipped.
    void CountResearched(int (&counts)[kTechGroups]) const;
    // The bar's fill in pixels for a bar of that width, the object's time and the days left.
    static int FillWidth(int barWidth, float researchDays, int daysLeft);
    // Another establishment than the current one, from the window's own generator.
    int DrawEstablishment(int current);
    // Replaces the establishment for 10 prestige: one 364 and one 411 of -10.
    void Fire();
    void PlaceGroups();

    CNewListBox* _pPotential = nullptr;
    CNewListBox* _pEffects = nullptr;
    CQZClickableFrame* _pGroups[kTechGroups] = {};
    CSprite* _pGroupIcons[kTechGroups] = {};
    CSprite* _pProgress = nullptr;
    CQZFrame* _pEstablishment = nullptr;
    CQZGenericButton* _pFire = nullptr;
    // Only this machine's choice: the establishment travels in the 364, the simulation's
    // generator is left alone.
    std::minstd_rand _Generator;
};
