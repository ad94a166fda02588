/*
 * Gives map units their pictures, chosen by nationality, type, action, direction and level. The
 * first sprite constructed reads a folder of sprite files into a shared hash table of prototypes,
 * with the keys taken from each file name. Every sprite owns its own picture. Changing a key looks
 * up the matching prototype and copies its settings into that picture, and when none matches the
 * old picture stays. ShutDown empties the table, and the next sprite constructed fills it again.
 */
#include "mapscreen/unit_sprite.h"

#include "country/country_db.h"
#include "engine/reset.h"
#include "engine/text_copy.h"
#include "frontend/safe_header.h"
#include "military/unit.h"
#include "platform/shell/simple_sound.h"
#include "platform/support/logging.h"
#include "platform/win32/paths.h"
#include "platform/win32/stricmp.h"
#include "script/parser.h"
#include "ui/sprite.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

CHashTable<UnitSpriteDescriptor, CUnitSprite, true>* CUnitSprite::_pHashTable = nullptr;
int CUnitSprite::ReferenceCount = 0;

namespace {

constexpr unsigned long kBuckets = 511;

// A second game, or a test, reads the folder again with its first unit picture.
const CResetRegistration kReset(ResetStage::kValues, "unit sprite prototypes",
                                [] { CUnitSprite::ShutDown(); });

// The position in each table is stored as the key itself, so the order must agree with the
// enumerators of UnitType, UnitAction and UnitDirection.
const char* const kTypeTags[] = {
    "army",      "battleship",        "cruiser",          "dreadnought", "monitor",
    "ironclad",  "manowar",           "heavy_cruiser",    "frigate",     "commerce_raider",
    "submarine", "steamer_transport", "clipper_transport"};
const char* const kActionTags[] = {"stand", "walk", "fire", "die"};
const char* const kDirectionTags[] = {"n", "ne", "e", "se", "s", "sw", "w", "nw", "l", "r"};

Korva::Logging& Log()
{
    static Korva::Logging log("net.meridane.map.units", nullptr, 3);
    return log;
}

// The value after the first "<letter>-" of the name, up to the next "." or blank; empty when
// the name has none.
std::string KeyValue(const char* name, char letter)
{
    for (const char* p = name; p[0] != '\0'; ++p) {
        if (p[0] == letter && p[1] == '-') {
            const char* start = p + 2;
            const size_t length = std::strcspn(start, ". ");
            return std::string(start, length);
        }
    }
    return {};
}

// Compares without regard to case. A missing key arrives as an empty string, matches no tag and
// gives none.
template <size_t N>
int Lookup(const char* const (&tags)[N], const std::string& value, int none)
{
    for (size_t i = 0; i < N; ++i) {
        if (stricmp(value.c_str(), tags[i]) == 0)
            return static_cast<int>(i);
    }
    return none;
}

} // namespace

unsigned long UnitSpriteDescriptor::GetHashValue(unsigned long buckets) const
{
    // Different keys may share a sum: type 8 with nationality 0 adds as much as type 0 with
    // nationality 1. Type 1, nationality 2, action 1, direction 3 and level 1 give 945, which is
    // 434 modulo 511. Unsigned arithmetic keeps the index from going negative.
    const unsigned sum = static_cast<unsigned>(type) + static_cast<unsigned>(nationality) * 8u +
                         static_cast<unsigned>(action) * 32u +
                         static_cast<unsigned>(direction) * 128u +
                         static_cast<unsigned>(level) * 512u;
    return (sum % kBuckets) % (buckets == 0 ? 1 : buckets);
}

// The table has to be ready before SetAll looks for the default prototype, and _pPicture has to
// exist before SetSprite writes to it. Prototypes pass through here too, so ReferenceCount
// includes them.
CUnitSprite::CUnitSprite()
{
    ++ReferenceCount;
    // The first picture of a run (or the first after a shut-down) reads the folder.
    if (_pHashTable == nullptr)
        Init();
    TickleQTSoundtrack();
    _pPicture = new CSpriteWorld;
    TickleQTSoundtrack();
    SetAll(0, kUnitTypeNone, kUnitActionNone, kUnitDirectionNone, 1);
}

CUnitSprite::~CUnitSprite()
{
    delete _pPicture;
    --ReferenceCount;
}

void CUnitSprite::Init()
{
    // The table pointer must be set before loading. LoadSprites constructs sprites, and with a
    // null pointer each of them would call Init again without end.
    _pHashTable = new CHashTable<UnitSpriteDescriptor, CUnitSprite, true>(kBuckets);
    LoadSprites();
}

// A second call does nothing. Until the table is rebuilt GetDesired returns null, so existing
// sprites keep the picture they have.
void CUnitSprite::ShutDown()
{
    if (_pHashTable == nullptr)
        return;
    _pHashTable->DeleteAll();
    delete _pHashTable;
    _pHashTable = nullptr;
}

bool CUnitSprite::IsSpriteFileName(const char* name)
{
    const size_t length = std::strlen(name);
    // At least five characters leave one in front of ".spr" and make it valid to read name[2].
    if (length < 5 || name[2] == '@' || name[2] == '#')
        return false;
    return stricmp(name + length - 4, ".spr") == 0;
}

// The name t-army.c-fra.a-walk.d-ne.l-2.spr gives type 0, action 1, direction 1 and level 2, and
// looks up the country tag "fra". Keys may come in any order, and absent ones take their defaults.
void CUnitSprite::SetKeysFromName(const char* name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const char* text = lower.c_str();
    const std::string nationality = KeyValue(text, 'c');
    const std::string level = KeyValue(text, 'l');
    _nType = Lookup(kTypeTags, KeyValue(text, 't'), kUnitTypeNone);
    _nAction = Lookup(kActionTags, KeyValue(text, 'a'), kUnitActionNone);
    _nDirection = Lookup(kDirectionTags, KeyValue(text, 'd'), kUnitDirectionNone);
    _nNationality = nationality.empty() ? 0 : CCountryDB::TagToID(nationality.c_str());
    _nLevel = 1;
    // A level that does not start with a number falls back to 1, the same as a missing one.
    if (!level.empty() && std::sscanf(level.c_str(), "%d", &_nLevel) != 1)
        _nLevel = 1;
}

// Returns how many prototypes were added. A file that cannot be used is skipped, so one bad sprite
// does not stop the rest; a missing folder gives 0.
int CUnitSprite::LoadSprites(const char* folder)
{
    const std::string system = Windows::GetFileSystemSuitablePath(folder);
    DIR* dir = opendir(system.c_str());
    if (dir == nullptr) {
        Log().warn("no unit sprite folder %s: units keep the default picture", folder);
        return 0;
    }
    int loaded = 0;
    while (const dirent* entry = readdir(dir)) {
        struct stat info;
        // Leaves out subfolders and the "." and ".." entries. The check needs the system form of
        // the path, while the parser below gets the game's form.
        if (stat((system + "/" + entry->d_name).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        char name[256];
        if (!CopyText(name, Windows::GetGameSuitablePath(entry->d_name)))
            continue;
        if (!IsSpriteFileName(name))
            continue;
        char path[256];
        const int written = std::snprintf(path, sizeof path, "%s/%s", folder, name);
        if (written < 0 || written >= static_cast<int>(sizeof path)) {
            Log().warn("unit sprite name too long, skipped: %s", name);
            continue;
        }
        auto* prototype = new CUnitSprite;
        prototype->SetKeysFromName(name);
        std::string failure;
        const bool read = ReadOutsideFile(
            [&] {
                CQZParser parser(path, "r");
                prototype->_pPicture->ParseFields(parser);
            },
            failure);
        if (!read) {
            Log().warn("unit sprite %s not read: %s", path, failure.c_str());
            delete prototype;
            continue;
        }
        // The keys must be final before this call, because the table files the prototype under
        // them. From here it is the table's, and ShutDown disposes of it.
        _pHashTable->Add(prototype);
        prototype->RestartTiming();
        ++loaded;
    }
    closedir(dir);
    return loaded;
}

// Starts the current frame's time afresh without changing the frame. SetSprite calls it after
// SetFrequency, so that the new rate is used.
void CUnitSprite::RestartTiming()
{
    _pPicture->_nTickCount = 0;
    _pPicture->_nTicksPerFrame = _pPicture->GetFrequency();
    _pPicture->_bFinished = false;
}

// Asks for the exact combination of all five keys; no nearby one is tried.
CUnitSprite* CUnitSprite::GetDesired() const
{
    return _pHashTable != nullptr ? _pHashTable->Find(GetKeys()) : nullptr;
}

// Copies a prototype's settings into this sprite's own picture. Null, the result of a failed
// lookup, changes nothing.
void CUnitSprite::SetSprite(const CUnitSprite* prototype)
{
    if (prototype == nullptr || prototype == this)
        return;
    const CSpriteWorld& from = *prototype->_pPicture;
    CSpriteWorld& to = *_pPicture;
    // Saved before the picture changes, so an animation goes on where it was: frame 5 stays 5 in a
    // picture of six frames, but becomes 0 in one of four.
    const int frame = to._nCurrentFrame;
    // The image is shared by file name: the same one is kept as it is.
    if (to._pImage != from._pImage)
        to.AllocateBitmap(from.GetFileName());
    // At least one frame, since the next line divides by this count: an image 320 wide with 8
    // frames has frames 40 wide.
    to._nTotalFrames = std::max(from._nTotalFrames, 1);
    to._nFrameWidth = to._pImage != nullptr ? to._pImage->GetWidth() / to._nTotalFrames : 0;
    to.SetFrame(frame < to._nTotalFrames ? frame : 0);
    to.SetOrgin(from._nOriginX, from._nOriginY);
    to._nOpacity = from._nOpacity;
    to.SetFrequency(prototype->_pPicture->_nFrequency);
    RestartTiming();
    // A palette set on this sprite wins over the prototype's, so it survives each change of
    // picture.
    to.SetLocalPalette(_pPalette != nullptr ? _pPalette : from.GetLocalPalette());
    if (from._bStatic)
        to.MakeStatic();
    else
        to.MakeNonStatic();
}

void CUnitSprite::SetAll(int32_t nationality, UnitType type, UnitAction action,
                         UnitDirection direction, int level)
{
    // All five keys are set before the single lookup, so no half changed combination is ever
    // shown.
    _nNationality = nationality;
    _nType = type;
    _nAction = action;
    _nDirection = direction;
    _nLevel = level;
    SetSprite(GetDesired());
}

// Like the other single setters, it keeps the remaining four keys and looks up the new combination
// at once.
void CUnitSprite::SetNationality(int32_t nationality)
{
    _nNationality = nationality;
    SetSprite(GetDesired());
}

void CUnitSprite::SetType(UnitType type)
{
    _nType = type;
    SetSprite(GetDesired());
}

void CUnitSprite::SetAction(UnitAction action)
{
    _nAction = action;
    SetSprite(GetDesired());
}

void CUnitSprite::SetDirection(UnitDirection direction)
{
    _nDirection = direction;
    SetSprite(GetDesired());
}

void CUnitSprite::SetLevel(int level)
{
    _nLevel = level;
    SetSprite(GetDesired());
}

// The pointer is remembered for later calls of SetSprite. After null, the next matching prototype
// brings its own palette back.
void CUnitSprite::SetPalette(CPalette* palette)
{
    _pPalette = palette;
    _pPicture->SetLocalPalette(palette);
}

int CUnitSprite::Draw(CQZDrawType type)
{
    return _pPicture->Draw(type);
}

CQZReturnType CUnitSprite::Update(CQZEvent* event)
{
    return _pPicture->Update(event);
}

bool CUnitSprite::Within(int x, int y)
{
    // A sprite without an image cannot be hit.
    return _pPicture->_pImage != nullptr && _pPicture->Within(x, y);
}

void CUnitSprite::MoveTo(int x, int y)
{
    _pPicture->MoveTo(x, y);
}

CPoint CUnitSprite::GetPosition() const
{
    return _pPicture->GetPosition();
}

UnitDirection CUnitSprite::GetDirection(CPoint from, CPoint to)
{
    // The model turns its units with the same rule.
    return CQZUnit::GetDirection(from, to);
}
