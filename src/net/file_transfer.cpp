/*
 * Moves a scenario file from the host to one client, one step per acknowledgement. The host object
 * opens the file and posts a begin event with its size; the client opens its output and
 * acknowledges, and each acknowledgement makes the host send the next chunk. Both sides count
 * bytes in their _Transfer and match events by the receiving player's row. The client must have
 * called Choose before the begin event arrives, and after the last byte it unpacks or renames what
 * it received.
 */
#include "net/file_transfer.h"

#include "engine/file.h"
#include "events/event_classes.h"
#include "events/int_event.h"
#include "events/net_event.h"
#include "events/posting.h"
#include "net/network.h"

#include <cstring>
#include <memory>

namespace {

// Null when the event carries fewer bytes than the record, so callers test the result before they
// read a field.
template <class Data>
const Data* RecordOf(const CQZEvent* event)
{
    if (event->GetDataSize() < sizeof(Data))
        return nullptr;
    return static_cast<const Data*>(event->GetData());
}

// The value sent is this machine's row, by which the CFrontFileHost serving this player picks out
// its own acknowledgements.
void Acknowledge()
{
    PostExternalEvent(new CQZIntEvent(CQZEVT_FILE_TRANSFER_ACK, ALLID, CNetwork::GetLocalPlayer()));
}

} // namespace

bool IsSafeScenarioName(const char* name)
{
    if (name == nullptr)
        return false;
    const std::string text = name;
    // Ten characters of folder and separator plus at least one of name: "scenarios/a" has 11 and
    // goes on, "scenarios/" has 10 and is refused.
    if (text.size() < 11 || text.find("..") != std::string::npos ||
        text.find(':') != std::string::npos)
        return false;
    std::string folder = text.substr(0, 10);
    for (char& c : folder)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folder == "scenarios\\" || folder == "scenarios/";
}

CFrontFileHost::CFrontFileHost(const char* name, int playerIndex, bool compress)
    : _bCompressed(compress), _nPlayerIndex(playerIndex)
{
    const std::string base = name != nullptr ? name : "";
    std::string file = base + ".qzg";
    if (compress) {
        if (_Transfer.packer.CompressFile(base.c_str(), true)) {
            file = base + ".bz2";
        } else {
            // A failed compression does not end the transfer: the plain .qzg is opened instead,
            // with the box text left set.
            _pMessageBox = "BZIP_COMPRESSION_FAILED";
            _bCompressed = false;
        }
    }
    std::snprintf(_szFileName, sizeof _szFileName, "%s", file.c_str());
    _pFile = fopen_fixed(_szFileName, "rb");
    if (_pFile == nullptr || std::fseek(_pFile, 0, SEEK_END) != 0) {
        _pMessageBox = "BZIP_COMPRESSION_FAILED";
        if (_pFile != nullptr)
            std::fclose(_pFile);
        _pFile = nullptr;
        return;
    }
    const long size = std::ftell(_pFile);
    std::rewind(_pFile);
    // A size that ftell could not give, or that is too large, becomes 0; the first acknowledgement
    // then ends the transfer without a chunk.
    _Transfer.size = size > 0 && size < INT32_MAX ? static_cast<int32_t>(size) : 0;
    PostExternalEvent(
        new CQZInitPacketEvent(CQZEVT_FILE_TRANSFER_BEGIN, ALLID, playerIndex, _Transfer.size));
}

CFrontFileHost::~CFrontFileHost()
{
    DeleteAndRemoveMessageBox();
    if (_pFile != nullptr)
        std::fclose(_pFile);
}

CQZReturnType CFrontFileHost::Update(CQZEvent* event)
{
    if (event->GetType() != CQZEVT_FILE_TRANSFER_ACK || _pFile == nullptr)
        return kNotHandled;
    const auto* record = RecordOf<CQZIntData>(event);
    if (record == nullptr || record->value != _nPlayerIndex)
        return kNotHandled;
    // The acknowledgement of the last chunk ends up here. A file of 5000 bytes goes out as 2048,
    // 2048 and 904 on the first three acknowledgements, and the fourth finds done equal to size.
    if (_Transfer.done >= _Transfer.size) {
        PostLocalEvent(new CQZGenericEvent(CQZEVT_LOBBY_REFRESH, ALLID));
        return 1;
    }
    const int remaining = _Transfer.size - _Transfer.done;
    const int length = remaining > kTransferChunk ? kTransferChunk : remaining;
    char chunk[kTransferChunk] = {};
    const int read = static_cast<int>(std::fread(chunk, 1, static_cast<size_t>(length), _pFile));
    _Transfer.done += length;
    CQZPacketEvent packet(CQZEVT_FILE_TRANSFER_CHUNK, ALLID, chunk, _nPlayerIndex, read);
    CQZNetEvent copy(&packet);
    if (CNetwork::pDP != nullptr && _nPlayerIndex >= 0 && _nPlayerIndex < kMaxPlayers)
        CNetwork::SendEvent(&copy, CNetwork::pDP->_Players[_nPlayerIndex].dpid);
    return kHandled;
}

CFrontFileClient::~CFrontFileClient()
{
    DeleteAndRemoveMessageBox();
    if (_pFile != nullptr)
        std::fclose(_pFile);
}

bool CFrontFileClient::Choose(const char* scenario)
{
    if (!IsSafeScenarioName(scenario))
        return false;
    _ChosenFileName = std::string(scenario) + ".qzg";
    return true;
}

// Closes the file before removing it, and leaves _pFile null so that later chunks of the same
// transfer are ignored.
void CFrontFileClient::Fail()
{
    if (_pFile != nullptr)
        std::fclose(_pFile);
    _pFile = nullptr;
    remove_fixed((_Base + ".bz2").c_str());
    _pMessageBox = "BZIP_DECOMPRESSION_FAILED";
}

CQZReturnType CFrontFileClient::Update(CQZEvent* event)
{
    switch (event->GetType()) {
    case CQZEVT_FILE_TRANSFER_BEGIN: {
        const auto* record = RecordOf<CQZInitPacketData>(event);
        if (record == nullptr || record->playerRow != CNetwork::GetLocalPlayer())
            return kHandled;
        // No acknowledgement goes out in this case, so the host sends no chunk.
        if (_ChosenFileName.size() < 4)
            return kHandled; // nothing asked for
        if (_pFile != nullptr)
            std::fclose(_pFile);
        _pFile = nullptr;
        _Transfer.size = record->fileSize;
        _Transfer.done = 0;
        // Takes off the ".qzg" that Choose added: "scenarios/a.qzg" gives "scenarios/a". The
        // choice is then cleared, so another begin event is ignored until Choose is called again.
        _Base = _ChosenFileName.substr(0, _ChosenFileName.size() - 4);
        _ChosenFileName.clear();
        if (_Transfer.size < 0) {
            Fail();
        } else {
            std::unique_ptr<char[]> packed(_Transfer.packer.PatchPackedFileName(_Base.c_str()));
            _pFile = fopen_fixed(packed.get(), "wb");
            if (_pFile == nullptr) {
                _pMessageBox = "BZIP_DECOMPRESSION_FAILED";
            } else if (_Transfer.size == 0) {
                std::fclose(_pFile);
                _pFile = nullptr;
                remove_fixed(packed.get());
            }
        }
        Acknowledge();
        return kHandled;
    }
    case CQZEVT_FILE_TRANSFER_CHUNK: {
        const auto* record = RecordOf<CQZPacketData>(event);
        if (record == nullptr || record->playerRow != CNetwork::GetLocalPlayer())
            return kHandled;
        if (_pFile == nullptr)
            return kHandled;
        const int32_t length = record->bytesUsed;
        // The tests run left to right, so fwrite is reached only with a length from 0 to 2048 that
        // does not pass the bytes still due. With 904 due, a length of 905 fails before anything
        // is written.
        if (length < 0 || length > kTransferChunk || length > _Transfer.size - _Transfer.done ||
            std::fwrite(record->chunk, 1, static_cast<size_t>(length), _pFile) !=
                static_cast<size_t>(length)) {
            Fail();
            Acknowledge();
            return kHandled;
        }
        _Transfer.done += length;
        if (_Transfer.done == _Transfer.size) {
            // Closing flushes the buffered bytes, which must be on disk before the file is
            // reopened to read its first three.
            std::fclose(_pFile);
            _pFile = nullptr;
            const std::string packed = _Base + ".bz2";
            // After a compression failure the host sends the plain file.
            char magic[3] = {};
            FILE* check = fopen_fixed(packed.c_str(), "rb");
            const bool bzip2 = check != nullptr && std::fread(magic, 1, 3, check) == 3 &&
                               std::memcmp(magic, "BZh", 3) == 0;
            if (check != nullptr)
                std::fclose(check);
            const bool restored = bzip2 ? _Transfer.packer.DecompressFile(_Base.c_str())
                                        : rename_fixed(packed.c_str(), (_Base + ".qzg").c_str());
            if (!restored) {
                remove_fixed(packed.c_str());
                _pMessageBox = "BZIP_DECOMPRESSION_FAILED";
            }
        }
        Acknowledge();
        return kHandled;
    }
    default:
        return kNotHandled;
    }
}
