#pragma once

#include "engine/list.h"

#include <cstdint>
#include <memory>

// Number of message types whose display settings the record keeps.
constexpr int kSettingsMessageTypes = 154;
// Number of good numbers (0 to 48) with an automatic trade flag.
constexpr int kSettingsGoods = 49;
// Size of the record in "config.qz" and in a save's option file.
constexpr int kSettingsRecordSize = 692;

// The user's settings, kept in this shape in memory and stored as the 692-byte little-endian
// record of "config.qz" (written and read field by field, padding as zeros).
struct CSettingsRecord {
    int32_t header[3]; // 256, the record size and the number of message types
    int32_t reserved;
    // The message handler's three display settings per message type.
    uint8_t messageLog[kSettingsMessageTypes];
    uint8_t messageBox[kSettingsMessageTypes];
    uint8_t messagePause[kSettingsMessageTypes];
    char playerName[64];      // NUL-terminated
    char lastIp[32];          // the last address typed on the TCP/IP or online lobby page
    int32_t aiAggressiveness; // 0-4
    int32_t difficulty;       // 0-4
    int32_t gameSpeed;        // 0-7, index of the game speeds
    int32_t fogOfWar;
    int32_t effectsVolume; // 0-100
    int32_t musicVolume;   // 0-100
    int32_t autosave;      // 0-4, one of the options page's autosave choices
    int32_t showHints;
    int32_t nextHint;
    int32_t unitCounters;
    int32_t autoPopsToResources;
    int32_t autoPopsToFactories;
    int32_t autoConvoys;
    int32_t autoTrade;
    int32_t autoCreateLeaders;
    int32_t autoAssignLeaders;
    uint8_t autoTradeGood[kSettingsGoods];
};

// One scenario option that the script's conditional sections ask about.
class CQZParser;

class CParseOption {
public:
    CParseOption() = default;
    CParseOption(const char* tag, const char* name, bool status);

    const char* GetTag() const { return m_szTag; }
    const char* GetName() const { return m_szName; }
    bool GetStatus() const { return m_bStatus; }

    // Texts longer than the fields (255 characters) are cut.
    void SetTag(const char* tag);
    void SetName(const char* name);
    void SetStatus(bool status) { m_bStatus = status; }

    // Reads an option block of a scenario header up to and including its closing brace; keys
    // other than "tag", "name" and "status" are skipped.
    int ParseFields(CQZParser& parser);

private:
    char m_szTag[256] = {};
    char m_szName[256] = {};
    bool m_bStatus = false;
};

class CSettings {
public:
    // The record starts zeroed with its header set; Init fills the rest.
    CSettings();
    ~CSettings();

    CSettings(const CSettings&) = delete;
    CSettings& operator=(const CSettings&) = delete;

    // Loads "config.qz"; a missing, cut or malformed file is replaced by the defaults.
    void Init();
    // Sets the defaults and saves them.
    void InitSettings();
    // Writes the record to "config.qz". The file is replaced only by a complete write.
    void SaveSettings();

    // Writes the record to a save's option file; false when it could not be written whole.
    bool SetOptions(const char* file);
    // Takes the record of a save's option file when it is sound, and saves it; else nothing.
    void GetOptions(const char* file);

    // Longer texts are cut to fit their fields (63 and 31 characters).
    void SetPlayerName(const char* name);
    void SetLastIp(const char* ip);

    // The first option with this tag, letter case ignored, or null.
    CParseOption* GetOption(const char* tag);
    // Takes ownership. An option whose tag is already there is deleted, and false is answered.
    bool AddParseOption(CParseOption* option);
    // The status of that option; false when there is none.
    bool IsParseOption(const char* tag);
    // Deletes every option.
    void ClearParseOptions();

    CSettingsRecord& GetRecord() { return *m_pRecord; }
    const CSettingsRecord& GetRecord() const { return *m_pRecord; }
    CList<CParseOption*>& GetParseOptions() { return m_ParseOptions; }

private:
    bool WriteRecord(const char* file);
    bool ReadRecord(const char* file, CSettingsRecord& record);

    std::unique_ptr<CSettingsRecord> m_pRecord;
    CList<CParseOption*> m_ParseOptions;
};

// The one settings object; made by start-up, saved and deleted by shutdown.
extern CSettings* gpSettings;
