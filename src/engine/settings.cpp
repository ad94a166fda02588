/*
 * Keeps the user's settings record, moves it to and from its file, and holds the scenario options
 * by tag. Reading and writing share one walk over the fields through a 692-byte buffer. A record
 * that was read is checked in a local copy and replaces the live one only when sound. The game
 * view is called with the record before it is written and after it is loaded, so its message
 * settings travel along. Setters change memory only; a save must follow for the file to have them.
 */
#include "engine/settings.h"

#include "engine/byte_io.h"
#include "engine/file.h"
#include "engine/game_view.h"
#include "engine/reset.h"
#include "engine/text_copy.h"
#include "engine/text_helpers.h"
#include "platform/win32/stricmp.h"
#include "script/new_text.h"
#include "script/parser.h"

#include <cassert>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

CSettings* gpSettings = nullptr;

namespace {

constexpr int32_t kHeader[3] = {256, kSettingsRecordSize, kSettingsMessageTypes};
constexpr const char* kSettingsFile = "config.qz";

// Deleting null does nothing, so this also holds when no settings were made; clearing the pointer
// keeps a second reset from deleting the object twice.
const CResetRegistration kResetSettings(ResetStage::kSettings, "settings", [] {
    delete gpSettings;
    gpSettings = nullptr;
});

// The record's file form, one walk over the fields for both directions so that the two cannot
// drift apart: fields in order, integers little-endian, padding as zeros.
void Field(CByteWriter& out, int32_t& value)
{
    out.I32(value);
}

void Field(CByteReader& in, int32_t& value)
{
    value = in.I32();
}

void Field(CByteWriter& out, void* field, size_t size)
{
    out.Bytes(field, size);
}

void Field(CByteReader& in, void* field, size_t size)
{
    in.Bytes(field, size);
}

void Padding(CByteWriter& out, size_t size)
{
    out.Zeros(size);
}

void Padding(CByteReader& in, size_t size)
{
    in.Skip(size);
}

// The type of Io picks the Field and Padding overloads and with them the direction. Adding, moving
// or resizing a field here changes the file format for both.
template <typename Io>
void TransferRecord(CSettingsRecord& record, Io& io)
{
    for (int32_t& value : record.header)
        Field(io, value);
    Field(io, record.reserved);
    Field(io, record.messageLog, sizeof record.messageLog);
    Field(io, record.messageBox, sizeof record.messageBox);
    Field(io, record.messagePause, sizeof record.messagePause);
    Field(io, record.playerName, sizeof record.playerName);
    Field(io, record.lastIp, sizeof record.lastIp);
    // The position is 16 + 3 * 154 + 64 + 32 = 574 here; two bytes bring the integers to 576, a
    // multiple of four.
    Padding(io, 2);
    for (int32_t* value :
         {&record.aiAggressiveness, &record.difficulty, &record.gameSpeed, &record.fogOfWar,
          &record.effectsVolume, &record.musicVolume, &record.autosave, &record.showHints,
          &record.nextHint, &record.unitCounters, &record.autoPopsToResources,
          &record.autoPopsToFactories, &record.autoConvoys, &record.autoTrade,
          &record.autoCreateLeaders, &record.autoAssignLeaders})
        Field(io, *value);
    Field(io, record.autoTradeGood, sizeof record.autoTradeGood);
    // Sixteen integers and 49 flags after 576 end at 689; three more bytes make the 692 that the
    // assert expects.
    Padding(io, 3);
    assert(io.Position() == kSettingsRecordSize);
}

bool Terminated(const char* field, size_t size)
{
    // Searches within the field only, so a text that fills it without a NUL is found out before
    // string functions run past its end.
    return std::memchr(field, '\0', size) != nullptr;
}

bool InRange(int32_t value, int32_t low, int32_t high)
{
    return value >= low && value <= high;
}

// The header must be ours and every text and index-like value must be usable as it stands.
bool IsSound(const CSettingsRecord& record)
{
    // The header holds the record size and the message type count, so a file laid out for other
    // values is refused as a whole.
    for (int i = 0; i < 3; ++i) {
        if (record.header[i] != kHeader[i])
            return false;
    }
    // Both ends of a range count: a gameSpeed of 7 passes, while 8 refuses the whole record rather
    // than being clamped.
    return Terminated(record.playerName, sizeof record.playerName) &&
           Terminated(record.lastIp, sizeof record.lastIp) &&
           InRange(record.aiAggressiveness, 0, 4) && InRange(record.difficulty, 0, 4) &&
           InRange(record.gameSpeed, 0, 7) && InRange(record.effectsVolume, 0, 100) &&
           InRange(record.musicVolume, 0, 100) && InRange(record.autosave, 0, 4);
}

} // namespace

CParseOption::CParseOption(const char* tag, const char* name, bool status) : m_bStatus(status)
{
    SetTag(tag);
    SetName(name);
}

void CParseOption::SetTag(const char* tag)
{
    CopyText(m_szTag, tag);
}

void CParseOption::SetName(const char* name)
{
    CopyText(m_szName, name);
}

int CParseOption::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken&) {
        const CToken& name = parser.GetNameToken();
        const CToken& value = parser.GetValueToken();
        // A nested block is skipped whole; otherwise its inner statements would be taken for keys
        // of this option.
        if (value.type == TOK_LBRACE) {
            parser.SkipBlock();
        } else if (stricmp(name.text, "tag") == 0) {
            if (value.type == TOK_STRING)
                ConvertFromUnicode(value.text, m_szTag, sizeof m_szTag);
        } else if (stricmp(name.text, "name") == 0) {
            if (value.type == TOK_STRING) {
                // The text is first tried as a key of the text table. When that gives null or the
                // table's marker for an unknown string, the script's own text becomes the name.
                const char* text = TextStrings.GetString(value.text);
                if (text == nullptr || stricmp(text, "UNKNOWN STRING WANTED\n") == 0)
                    text = value.text;
                SetName(text);
            }
        } else if (stricmp(name.text, "status") == 0) {
            // Any value but "yes", in whatever letter case, turns the option off.
            m_bStatus = stricmp(value.text, "yes") == 0;
        }
    });
}

CSettings::CSettings() : m_pRecord(std::make_unique<CSettingsRecord>())
{
    // make_unique has zeroed the record; with the header set, it already passes IsSound.
    for (int i = 0; i < 3; ++i)
        m_pRecord->header[i] = kHeader[i];
}

CSettings::~CSettings()
{
    ClearParseOptions();
}

void CSettings::Init()
{
    CSettingsRecord record{};
    if (!ReadRecord(kSettingsFile, record)) {
        InitSettings();
        return;
    }
    *m_pRecord = record;
    GameView().MessageSettingsRead(*m_pRecord);
    SaveSettings();
}

void CSettings::InitSettings()
{
    CSettingsRecord& r = *m_pRecord;
    // This wipes the header too, so it must be set again below, or the next read would refuse the
    // saved file.
    r = CSettingsRecord{};
    for (int i = 0; i < 3; ++i)
        r.header[i] = kHeader[i];
    CopyText(r.playerName, "Player");
    r.aiAggressiveness = 1;
    r.difficulty = 2;
    r.gameSpeed = 2;
    r.fogOfWar = 1;
    r.effectsVolume = 100;
    r.musicVolume = 100;
    r.autosave = 0;
    r.showHints = 1;
    r.nextHint = 1;
    r.unitCounters = 0;
    r.autoPopsToResources = 1;
    r.autoPopsToFactories = 1;
    r.autoConvoys = 1;
    r.autoTrade = 0;
    r.autoCreateLeaders = 0;
    r.autoAssignLeaders = 0;
    std::memset(r.autoTradeGood, 1, sizeof r.autoTradeGood);
    SaveSettings();
}

void CSettings::SaveSettings()
{
    // Has to come before the write: what the view puts into the record afterwards would miss the
    // file.
    GameView().MessageSettingsWanted(*m_pRecord);
    WriteRecord(kSettingsFile);
}

bool CSettings::SetOptions(const char* file)
{
    GameView().MessageSettingsWanted(*m_pRecord);
    return WriteRecord(file);
}

void CSettings::GetOptions(const char* file)
{
    CSettingsRecord record{};
    if (!ReadRecord(file, record))
        return;
    *m_pRecord = record;
    GameView().MessageSettingsRead(*m_pRecord);
    // This writes "config.qz", so the settings of a loaded save become the user's own from then
    // on.
    SaveSettings();
}

void CSettings::SetPlayerName(const char* name)
{
    CopyText(m_pRecord->playerName, name);
}

void CSettings::SetLastIp(const char* ip)
{
    CopyText(m_pRecord->lastIp, ip);
}

CParseOption* CSettings::GetOption(const char* tag)
{
    if (tag == nullptr)
        return nullptr;
    for (CParseOption* option : m_ParseOptions) {
        if (option != nullptr && stricmp(option->GetTag(), tag) == 0)
            return option;
    }
    return nullptr;
}

bool CSettings::AddParseOption(CParseOption* option)
{
    if (option == nullptr)
        return false;
    // Letter case does not count: with "Fog" in the list, adding "fog" deletes the new option.
    // After a false answer for a duplicate the caller must not touch its pointer again.
    if (GetOption(option->GetTag()) != nullptr) {
        delete option;
        return false;
    }
    m_ParseOptions.Append(option);
    return true;
}

bool CSettings::IsParseOption(const char* tag)
{
    CParseOption* option = GetOption(tag);
    return option != nullptr && option->GetStatus();
}

void CSettings::ClearParseOptions()
{
    DeleteAll(m_ParseOptions);
}

// A failed write keeps the previous file.
bool CSettings::WriteRecord(const char* file)
{
    if (file == nullptr)
        return false;
    uint8_t bytes[kSettingsRecordSize];
    CByteWriter out(bytes, sizeof bytes);
    TransferRecord(*m_pRecord, out);

    CAtomicFile stored(file);
    stored.Write(bytes, sizeof bytes);
    return stored.Commit();
}

// Answers false for a missing, short or unsound record; `record` is then not to be used.
bool CSettings::ReadRecord(const char* file, CSettingsRecord& record)
{
    FILE* in = file != nullptr ? fopen_fixed(file, "rb") : nullptr;
    if (in == nullptr)
        return false;
    uint8_t bytes[kSettingsRecordSize];
    // A file shorter than 692 bytes fails here; of a longer one only the first 692 are looked at.
    bool complete = std::fread(bytes, 1, sizeof bytes, in) == sizeof bytes;
    std::fclose(in);
    if (!complete)
        return false;
    CByteReader reader(bytes, sizeof bytes);
    TransferRecord(record, reader);
    return !reader.IsBad() && IsSound(record);
}
