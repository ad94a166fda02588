#pragma once

#include "engine/bzip.h"
#include "engine/return_type.h"

#include <cstdint>
#include <cstdio>
#include <string>

class CQZEvent;

// The lobby's file transfer: the host sends the scenario to a client that lacks it, compressed
// with bzip2, in chunks of at most 2048 bytes, one per acknowledgement.

inline constexpr int kTransferChunk = 2048;

// The transfer record of both sides.
struct CFrontFile {
    int32_t size = 0; // bytes of the file being transferred
    int32_t done = 0; // bytes sent or received so far
    CBzip packer;
};

// A scenario name that a host announced may become this machine's output path: only a
// relative name inside "scenarios", without "..", a root or a drive.
bool IsSafeScenarioName(const char* name);

// The sender side, one per receiving player.
class CFrontFileHost {
public:
    // The name is the file's path without extension. A file that cannot be opened is not
    // offered: no 272 goes out and the failure box shows.
    CFrontFileHost(const char* name, int playerIndex, bool compress);
    virtual ~CFrontFileHost();
    CFrontFileHost(const CFrontFileHost&) = delete;
    CFrontFileHost& operator=(const CFrontFileHost&) = delete;

    // Handles the acknowledgements of its player: 1 when the transfer is finished, 3 when a
    // chunk went out, 0 for everything else.
    CQZReturnType Update(CQZEvent* event);
    void DeleteAndRemoveMessageBox() { _pMessageBox = nullptr; }

    CFrontFile _Transfer;
    char _szFileName[512] = {};
    bool _bCompressed = false;
    int _nPlayerIndex = 0;
    FILE* _pFile = nullptr;
    // The text of the box on screen, or none (the lobby page shows it).
    const char* _pMessageBox = nullptr;
};

// The receiver side, a member of the client's lobby page.
class CFrontFileClient {
public:
    CFrontFileClient() = default;
    ~CFrontFileClient();
    CFrontFileClient(const CFrontFileClient&) = delete;
    CFrontFileClient& operator=(const CFrontFileClient&) = delete;

    // The lobby page's choice: the announced scenario's name, which gets ".qzg". False, and
    // nothing chosen, for a name that is not safe to write.
    bool Choose(const char* scenario);
    CQZReturnType Update(CQZEvent* event);
    void DeleteAndRemoveMessageBox() { _pMessageBox = nullptr; }

    CFrontFile _Transfer;
    FILE* _pFile = nullptr;
    const char* _pMessageBox = nullptr;
    // The front end's chosen file name: the scenario's name with ".qzg".
    std::string _ChosenFileName;

private:
    void Fail();
    std::string _Base; // the output's name without extension
};
