/*
 * Checks incoming lobby messages and turns them into plain values, and draws the player rows and
 * chat lines of the lobby. The readers share one pattern: RecordOf tests that the data exists and
 * is long enough, each reader then tests the fields it restricts, and the outputs are written
 * after the last test, so a refused message leaves the caller's variables as they were. A player
 * row stores no country; it looks that up in the shared session table at each draw. Outgoing chat
 * leaves as a global event and is not put into a list here.
 */
#include "frontend/front_end_lobby.h"

#include "country/country_db.h"
#include "engine/file.h"
#include "engine/settings.h"
#include "engine/text_format.h"
#include "events/event_classes.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "events/record_helpers.h"
#include "frontend/front_end_lanthor.h"
#include "net/network.h"
#include "script/new_text.h"
#include "ui/edit_box.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/input_codes.h"
#include "ui/video.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kNameBuffer = 256;
// The shortened name needs room for up to 254 copied characters plus the dots and the terminator,
// 258 bytes in all, so this must stay larger than the name buffer.
constexpr int kShownBuffer = 266;
constexpr int kLineWidth = 346;
constexpr int kBanBoxNumber = 666;

CFont* LobbyFont()
{
    return gpFontDB != nullptr ? gpFontDB->GetFont("gfx\\fonts\\proforma12.bmp") : nullptr;
}

// The result is false in every case, which lets a reader log and fail in one return statement. A
// null event is logged as type -1.
bool Refuse(const CQZEvent* event, const char* why)
{
    std::fprintf(stderr, "Lobby message %d dropped: %s\n", event != nullptr ? event->GetType() : -1,
                 why);
    return false;
}

// The size test is a minimum, so records followed by text or flags pass too. The result points
// into the event's own data and must not outlive it.
template <class Data>
const Data* RecordOf(const CQZEvent* event)
{
    if (event == nullptr || event->GetData() == nullptr || event->GetDataSize() < sizeof(Data))
        return nullptr;
    return static_cast<const Data*>(event->GetData());
}

} // namespace

// Both buffers start zeroed, so a null name gives an empty row, and a name longer than 255
// characters is cut before it is measured.
CPlayerEntry::CPlayerEntry(CFont* font, const char* name, int index)
    : _nIndex(index), _pFont(font), _pName(new char[kNameBuffer]()),
      _pShownName(new char[kShownBuffer]())
{
    if (name != nullptr)
        std::snprintf(_pName, kNameBuffer, "%s", name);
    ScaleString(_pName);
    _bSelectable = true;
}

CPlayerEntry::~CPlayerEntry()
{
    delete[] _pName;
    delete[] _pShownName;
}

// Copies characters while summing their glyph widths, and puts dots in place of the first one that
// exceeds the limit. Were the limit 100 and each glyph 10 wide, ten characters would stay and the
// eleventh would become the dots. The limit covers the copied characters, not the dots. Without a
// font the width stays 0 and nothing is shortened.
void CPlayerEntry::ScaleString(const char* text)
{
    int width = 0;
    int length = 0;
    for (const char* p = text; p != nullptr && *p != '\0' && length < kNameBuffer - 1; ++p) {
        if (_pFont != nullptr) {
            // The cast keeps characters above 127 from becoming negative glyph numbers where char
            // is signed. A character without a glyph counts as a full cell.
            const CCharRLE* glyph = _pFont->GetGlyph(static_cast<unsigned char>(*p));
            width += glyph != nullptr ? glyph->_nWidth : _pFont->GetCellWidth();
        }
        if (width > kNameWidth) {
            // Four bytes, because the terminator is copied along with the dots.
            std::memcpy(_pShownName + length, "...", 4);
            return;
        }
        _pShownName[length++] = *p;
    }
    _pShownName[length] = '\0';
}

int CPlayerEntry::GetWidth()
{
    return _pFont != nullptr ? _pFont->Length(_pShownName) : 0;
}

int CPlayerEntry::GetHeight()
{
    return _pFont != nullptr ? _pFont->GetCellHeight() : 0;
}

// The edges count as inside. The clickable area follows the shortened name plus 20 pixels, not the
// full row width, so a click on the country at the right can miss.
bool CPlayerEntry::IsWithin(int x, int y)
{
    return _nY <= y && y <= _nY + GetHeight() && _nX <= x && x <= _nX + GetWidth() + 20;
}

// A button release inside the row only ever sets the selection; a release elsewhere does not clear
// it. The event is reported as not handled even after a hit.
CQZReturnType CPlayerEntry::Update(CQZEvent* event)
{
    if (event != nullptr && event->GetType() == CQZEVT_MOUSELBUP) {
        const CPoint at = EventPoint(event);
        if (IsWithin(at.x, at.y))
            _bSelected = true;
    }
    return kNotHandled;
}

int CPlayerEntry::Draw(CQZDrawType)
{
    CImage* target = CVideo::pBackBuffer;
    if (_pFont == nullptr || target == nullptr)
        return 0;
    const int height = _pFont->GetCellHeight();
    // The shade goes down before the text, since it alters whatever is already in the back buffer.
    if (_bSelected) {
        CRect shade(_nX, _nY, _nX + kRowWidth, _nY + height);
        target->GammaRect(&shade, 20);
    }
    // A colour of 0 means none was set and is drawn as white.
    const unsigned short own = _nColour != 0 ? _nColour : CVideo::TrueToHigh(255, 255, 255);
    _pFont->Print(_pShownName, _nX, _nY, target, own);
    CDirectPlay* session = CNetwork::pDP;
    // The index is tested before the table is read. A missing session or an index outside the
    // table gives -1, which is drawn like a player who has not chosen.
    const int32_t country = session != nullptr && _nIndex >= 0 && _nIndex < kMaxPlayers
                                ? session->_Players[_nIndex].country
                                : -1;
    if (country == -1 || country < 1 || country >= kCountryCount) {
        _pFont->PrintRight(TextStrings.GetString("FESTR_NOSELECTION"), _nX + kRowWidth, _nY, target,
                           CVideo::TrueToHigh(192, 64, 0));
    } else {
        std::string name = CCountryDB::IDToName(country);
        // toupper is undefined for negative values, hence the cast to unsigned char first.
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        _pFont->PrintRight(name.c_str(), _nX + kRowWidth, _nY, target, own);
    }
    return 0;
}

CBanMsg::CBanMsg()
    : CMessageBox(TextStrings.GetString("BAN_HEADER"), TextStrings.GetString("BAN_TEXT"),
                  kBanBoxNumber)
{
}

CBanMsg::~CBanMsg() = default;

CQZReturnType CBanMsg::Update(CQZEvent* event)
{
    return CMessageBox::Update(event);
}

namespace lobby {

// The text follows the fixed part of the record at kChatTextAt. Its stated length is cut to the
// bytes that really arrived: a count of 200 with 50 bytes present reads at most 50.
bool ReadChat(const CQZEvent* event, int localRow, int& row, std::string& text)
{
    const auto* record = RecordOf<CQZChatEventData>(event);
    if (record == nullptr)
        return Refuse(event, "no chat record");
    const size_t bytes = event->GetDataSize();
    const char* start = reinterpret_cast<const char*>(record) + kChatTextAt;
    const size_t room = bytes > kChatTextAt ? bytes - kChatTextAt : 0;
    const size_t count = std::min<size_t>(room, record->count24);
    // The text ends at the first zero byte, or at the full count if there is none, so the sender
    // need not terminate it.
    const char* end = static_cast<const char*>(std::memchr(start, '\0', count));
    text.assign(start, end != nullptr ? end : start + count);
    // The row in the record is only a claim, kept if the event comes from this machine and names
    // -1 or the local row. With local row 2, origin 2 may speak as -1, origin 5 claiming -1
    // becomes 5, and origin -1 becomes kMaxPlayers.
    row = record->int20;
    const int origin = event->_nOriginPlayer;
    // Only this machine's session layer speaks as -1; everyone else speaks as himself, and a
    // sender the table does not hold as nobody's row.
    if (origin != localRow || (row != -1 && row != localRow))
        row = origin >= 0 ? origin : kMaxPlayers;
    return true;
}

bool ReadScenario(const CQZEvent* event, Scenario& scenario)
{
    const auto* record = RecordOf<CQZSetScenarioEventData>(event);
    if (record == nullptr)
        return Refuse(event, "no scenario record");
    // The terminator must lie within the name field, or building the string would run on into the
    // fields after it. An empty name is refused as well.
    const char* end = static_cast<const char*>(std::memchr(record->fileName, '\0', kFileNameBytes));
    if (end == nullptr || end == record->fileName)
        return Refuse(event, "a file name without its end");
    if (record->value152 < 0)
        return Refuse(event, "a negative file size");
    scenario.seed = record->randomSeed;
    scenario.name.assign(record->fileName, end);
    scenario.size = record->value152;
    scenario.checksum = record->checksum;
    return true;
}

bool ReadCountry(const CQZEvent* event, Country& country)
{
    const auto* record = RecordOf<CQZSetCountryEventData>(event);
    if (record == nullptr)
        return Refuse(event, "no country record");
    const int32_t c = record->country24;
    // -1 stands for no choice and passes; otherwise the range is 1 to kCountryCount - 1, so 0 is
    // refused.
    if (c != -1 && (c < 1 || c >= kCountryCount))
        return Refuse(event, "names no country");
    country.player = record->value20;
    country.country = c;
    country.confirmed = record->fromHost != 0;
    return true;
}

bool ReadOptions(const CQZEvent* event, int32_t (&values)[kOptionCount])
{
    const auto* record = RecordOf<CQZSetOptionsEventData>(event);
    if (record == nullptr)
        return Refuse(event, "no options record");
    // The options are not contiguous in the record: the fifth comes from word 9, and words 4 to 8
    // are ignored. The three tables share one index and must be changed together.
    static constexpr int kWords[kOptionCount] = {0, 1, 2, 3, 9};
    static constexpr int kLow[kOptionCount] = {0, 0, 2, 0, 0};
    static constexpr int kHigh[kOptionCount] = {4, 4, 7, 1, 1};
    // Values are gathered here first, so a bad fifth option cannot leave the caller with four new
    // ones and one old.
    int32_t read[kOptionCount];
    for (int i = 0; i < kOptionCount; ++i) {
        // The bounds are compared as signed numbers: 0xFFFFFFFF turns into -1 and fails the lower
        // bound. The third option takes 2 to 7, so 1 is refused.
        read[i] = static_cast<int32_t>(record->values20[kWords[i]]);
        if (read[i] < kLow[i] || read[i] > kHigh[i])
            return Refuse(event, "an option outside its table");
    }
    std::copy(std::begin(read), std::end(read), std::begin(values));
    return true;
}

// Each flag is one byte after the fixed part, and any nonzero byte reads as true. The count is cut
// to the bytes present, so the caller may get fewer states than the record announces.
bool ReadParseOptions(const CQZEvent* event, std::vector<bool>& states)
{
    const auto* record = RecordOf<CQZOptionsEventData>(event);
    if (record == nullptr)
        return Refuse(event, "no options record");
    const size_t bytes = event->GetDataSize();
    const size_t room = bytes > kOptionsFlagsAt ? bytes - kOptionsFlagsAt : 0;
    const size_t count = std::min<size_t>(room, record->count20);
    const auto* flags = reinterpret_cast<const unsigned char*>(record) + kOptionsFlagsAt;
    states.assign(flags, flags + count);
    return true;
}

bool ReadPlayerRow(const CQZEvent* event, DPPLAYERSend& row)
{
    const auto* record = RecordOf<CQZSendPlayerEventData>(event);
    if (record == nullptr)
        return Refuse(event, "no player row");
    if (record->value20 < 0 || record->value20 >= kMaxPlayers ||
        std::memchr(record->playerName, 0, sizeof record->playerName) == nullptr)
        return Refuse(event, "a row outside the table");
    // Equal sizes keep the copy below inside the record and make the terminator test above hold
    // for the copied name.
    static_assert(sizeof row.name == sizeof record->playerName);
    row.index = record->value20;
    row.dpid = static_cast<uint32_t>(record->value24);
    row.playerWord = static_cast<uint32_t>(record->value28);
    std::memcpy(row.name, record->playerName, sizeof row.name);
    row.flags = static_cast<uint32_t>(record->value96);
    row.country = record->country100;
    row.playerCount = record->value104;
    return true;
}

bool ReadRow(const CQZEvent* event, int& row)
{
    // The record is read as a plain integer, and this ties the remove-player record to the same
    // size so that one length test suits both.
    static_assert(sizeof(CQZIntData) == sizeof(CQZRemovePlayerEventData));
    const auto* record = RecordOf<CQZIntData>(event);
    if (record == nullptr)
        return Refuse(event, "no row");
    if (record->value < 0 || record->value >= kMaxPlayers)
        return Refuse(event, "a row outside the table");
    row = record->value;
    return true;
}

// Adds every byte as a signed number to the seed, wrapping at 32 bits. With seed 10, the bytes
// 0x05 and 0xFF give 10 + 5 - 1 = 14. Both ends must use the same seed and signedness to agree. On
// failure the outputs keep their values.
bool FileChecksum(const char* path, int32_t seed, int32_t& size, int32_t& checksum)
{
    FILE* file = fopen_fixed(path, "rb");
    if (file == nullptr)
        return false;
    uint32_t sum = static_cast<uint32_t>(seed);
    int64_t count = 0;
    unsigned char buffer[8192];
    size_t read;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        for (size_t i = 0; i < read; ++i)
            sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(buffer[i])));
        count += static_cast<int64_t>(read);
    }
    std::fclose(file);
    // The count is 64 bits wide so that a file too large for the 32-bit size is noticed rather
    // than wrapped.
    if (count > INT32_MAX)
        return false;
    size = static_cast<int32_t>(count);
    checksum = static_cast<int32_t>(sum);
    return true;
}

// An empty or negative whole counts as finished, which also avoids dividing by zero. Fractions are
// dropped: 300 of 800 gives 37. Anything past the whole stays at 100.
int Percent(int64_t done, int64_t whole)
{
    if (whole <= 0)
        return 100;
    return static_cast<int>(std::clamp<int64_t>(done * 100 / whole, 0, 100));
}

// The local row is tested first, so if it is itself -1 its lines are white, not green.
unsigned short ChatColour(int row, int localRow)
{
    if (row == localRow)
        return CVideo::TrueToHigh(255, 255, 255);
    if (row == -1)
        return CVideo::TrueToHigh(0, 255, 0);
    return CVideo::TrueToHigh(255, 255, 0);
}

void AddGreenLine(CNewListBox* chat, const char* text)
{
    CFont* font = LobbyFont();
    if (chat == nullptr || font == nullptr)
        return;
    chat->AddEntry(
        new CNewListBoxString(font, text, kLineWidth, CVideo::TrueToHigh(0, 255, 0), false, true));
    chat->ScrollDown();
}

// Says nothing when the value did not change or has no entry in the table. valueCount must be the
// number of keys in valueKeys, as it is the only bound on the lookup.
void AddSettingLine(CNewListBox* chat, int newValue, int oldValue, const char** valueKeys,
                    int valueCount, const char* optionKey)
{
    if (newValue == oldValue || valueKeys == nullptr || newValue < 0 || newValue >= valueCount)
        return;
    const std::string format = std::string(TextStrings.GetString("FECLI_HOSTSET1")) +
                               TextStrings.GetString("FECLI_HOSTSET2");
    char line[512];
    FormatText(line, format.c_str(),
               {TextStrings.GetString(optionKey), TextStrings.GetString(valueKeys[newValue])});
    AddGreenLine(chat, line);
}

void AddChatLine(CNewListBox* chat, const char* text, unsigned short colour)
{
    if (chat == nullptr)
        return;
    // The scroll position is saved before the text is added and put back afterwards, so ScrollDown
    // starts from where the reader was. If nothing was visible before, the restored position is
    // empty and ResetPos supplies one.
    const auto first = chat->GetFirstVisible();
    chat->AddText(text, colour);
    chat->_FirstVisible = first;
    if (!chat->_FirstVisible)
        chat->ResetPos();
    chat->ScrollDown();
}

// Needs a valid edit box. Without settings the name is empty, giving "<> : hello", and the line is
// cut at 511 characters. The box is cleared only after its text has been copied into the event's
// line.
void PostChatLine(CEditBox* edit)
{
    const char* name = gpSettings != nullptr ? gpSettings->GetRecord().playerName : "";
    char line[512];
    std::snprintf(line, sizeof line, "<%s> : %s", name, edit->GetString());
    PostGlobalEvent(new CQZChatEvent(line, CNetwork::GetLocalPlayer(), ALLID));
    edit->ClearString();
    edit->_bEntered = false;
}

// The page receives the game-started event while it is still whole, and is deleted afterwards. The
// caller's pointer is then cleared through the reference, so a second call does nothing.
void LeaveLanthor(CFrontEndLanthor*& lobby)
{
    if (lobby == nullptr)
        return;
    CQZGenericEvent started(CQZEVT_GAME_STARTED, ALLID);
    lobby->Update(&started);
    delete lobby;
    lobby = nullptr;
}

} // namespace lobby
