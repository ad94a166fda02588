#pragma once

#include "frontend/front_end_page_base.h"

#include <cstdint>

class CDropDown;
class CEditBox;
class CQZBtn;
class CSprite;

// Page 3: the player's name and the three ways into a multiplayer game.
class CFrontEndConnection : public CFrontEndPageBase {
public:
    static constexpr int kButtons = 4;
    static constexpr int kNameLength = 16;

    CFrontEndConnection();
    ~CFrontEndConnection() override;
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetThis() override { return 3; }
    int GetNext() override { return _nNext; }
    // The name the player typed; the controller stores it when the page finishes.
    const char* GetPlayerName() const { return _szPlayerName; }

    CQZBtn* _pButtons[kButtons] = {};
    CSprite* _pNameBox = nullptr;
    CEditBox* _pName = nullptr;
    int32_t _nNext = -1;
    char _szPlayerName[64] = {};

private:
    void TakeName();
};

// Page 4: the games the session finds on the local network.
class CFrontEndIpx : public CFrontEndPageBase {
public:
    CFrontEndIpx();
    ~CFrontEndIpx() override;
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetThis() override { return 4; }
    int GetNext() override { return _nNext; }

    void AddGame(const char* name, int index);
    void AddDisabledGame(const char* name);

    CQZBtn* _pHost = nullptr;
    CQZBtn* _pJoin = nullptr;
    CQZBtn* _pBack = nullptr;
    CSprite* _pGameBox = nullptr;
    int32_t _nNext = -1;
    CDropDown* _pGames = nullptr;

private:
    // Lists the sessions the last round found that the list does not hold yet.
    void ListFoundGames();
    int _nListed = 0;
};

// Page 5: host, or join the game at a typed address.
class CFrontEndTcpIp : public CFrontEndPageBase {
public:
    static constexpr int kAddressLength = 32;
    static constexpr int kSearchRounds = 101;
    static constexpr int kRoundMs = 100;

    CFrontEndTcpIp();
    ~CFrontEndTcpIp() override;
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetThis() override { return 5; }
    int GetNext() override { return _nNext; }

    CQZBtn* _pHost = nullptr;
    CQZBtn* _pJoin = nullptr;
    CQZBtn* _pBack = nullptr;
    CSprite* _pAddressBox = nullptr;
    CEditBox* _pAddress = nullptr;
    int32_t _nNext = -1;

private:
    // True when the client lobby may open.
    bool JoinAtAddress();
};

// The session object made anew: the old one shut down and deleted, the providers listed.
void ResetSessionObject();
// Whether a found session runs this build on the same data.
bool IsSameBuild(unsigned long user1, unsigned long user2);
