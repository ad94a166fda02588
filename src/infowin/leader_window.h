#pragma once

#include "engine/object_id.h"
#include "infowin/information_window.h"
#include "ui/new_list_box.h"

class CQZBtn;
class CQZClickableFrame;
class CQZGenericButton;
class CQZLeader;
class CQZUnit;
class CSprite;

// One of the player's leaders: a click makes him the target unit's commander.
class CIWLeaderSlot : public CNewListBoxEntry {
public:
    CIWLeaderSlot(CQZLeader* leader, DynamicID target);
    ~CIWLeaderSlot() override;
    CIWLeaderSlot(const CIWLeaderSlot&) = delete;
    CIWLeaderSlot& operator=(const CIWLeaderSlot&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    const char* GetInstantRollover(int x, int y) override;
    int GetHeight() override;
    int GetWidth() override { return 200; }
    CQZLeader* GetLeader() const;
    // The row's pictures are made when it is first shown: a list of hundreds shows a few.
    void MakePictures();

    CQZID _Leader;
    DynamicID _Target;
    CQZClickableFrame* _pFrame = nullptr;
    CSprite* _pPicture = nullptr;
    CQZBtn* _pDismiss = nullptr;
};

// Player state 11: the selected unit's commander and the player's leaders to choose from, or,
// with nothing selected, every commander; new leaders and the two leader automations.
class CLeaderWindow : public CInformationWindow {
public:
    explicit CLeaderWindow(CQZPlayer* player);
    ~CLeaderWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void EndState() override;
    char* GetInstantRollover(int x, int y) override;
    void RefreshLeaderList();
    // The leader drawn at the top: the held one, or the built-in one of the unit it stands for.
    CQZLeader* GetShownLeader() const;
    CQZUnit* GetTarget() const;
    // The leader passes the kind filter of the list.
    bool Listed(const CQZLeader& leader) const;

    CQZID _Leader;
    // The unit whose built-in leader is shown, when it has no leader of its own.
    DynamicID _LeaderUnit;
    DynamicID _Target;
    bool _bGeneral = true;
    CNewListBox* _pLeaders = nullptr;
    CQZGenericButton* _pNewGeneral = nullptr;
    CQZGenericButton* _pNewAdmiral = nullptr;
    CSprite* _pCurrentFrame = nullptr;
    CSprite* _pLeadershipFrame = nullptr;
    CSprite* _pPicture = nullptr;
    CQZBtn* _pAutoCreate = nullptr;
    CQZBtn* _pAutoAssign = nullptr;
};
