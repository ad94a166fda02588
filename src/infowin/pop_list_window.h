#pragma once

#include "engine/object_id.h"
#include "infowin/information_window.h"
#include "ui/new_list_box.h"

class CPop;
class CQZClickableFrame;
class CSprite;

// One pop of the list: looked up by its identity on every use, never kept as a pointer.
class CIWPopSlot : public CNewListBoxEntry {
public:
    static constexpr int kWidth = 200;

    explicit CIWPopSlot(CPop* pop);
    ~CIWPopSlot() override;
    CIWPopSlot(const CIWPopSlot&) = delete;
    CIWPopSlot& operator=(const CIWPopSlot&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetHeight() override;
    int GetWidth() override { return kWidth; }
    const char* GetInstantRollover(int x, int y) override;
    const char* GetDelayedRollover(int, int) override { return nullptr; }

    // The pop, or null once it has gone.
    CPop* Pop() const;
    // The employment line: dashes for a type that never works, the employer, or the text of
    // "UNEMPLOYED".
    static const char* Employment(const CPop& pop);
    // "+" for a rise, else nothing: a change of 0 shows as "0.00".
    static const char* Sign(float change) { return change > 0 ? "+" : ""; }

    DynamicID _PopID;
    CQZClickableFrame* _pFrame = nullptr;
    CSprite* _pIcon = nullptr;
};

// The side panel's window of player state 39: every pop of the selected province, in its order.
class CPopListWindow : public CInformationWindow {
public:
    explicit CPopListWindow(CQZPlayer* player);
    ~CPopListWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void HandleButtonPressed(int id) override;
    char* GetInstantRollover(int x, int y) override;
    char* GetDelayedRollover(int x, int y) override;
    void RefreshListBox();

    CNewListBox* _pList = nullptr;
};
