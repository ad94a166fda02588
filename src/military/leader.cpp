/*
 * Keeps the leaders of armies and fleets: their traits, texts, pictures, and their reading and
 * writing as script. A leader stores only a personality and a background number; InitDB loads the
 * tables that turn these into modifiers, and until it has run they are zero. Leaders come into
 * being from script through ParseFields, from an event through Init, or with traits drawn by
 * Randomize. The leader table owns the leaders it reads and also hands each one to the leader
 * server. Several texts are returned in static buffers, which later calls overwrite.
 */
#include "military/leader.h"

#include "country/country.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/text_copy.h"
#include "events/event_classes_country.h"
#include "events/posting.h"
#include "military/leader_server.h"
#include "military/text_fill.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/excel_parse.h"
#include "script/parser.h"
#include "script/new_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

// Raised by the constructor and lowered by the destructor.
int32_t CQZLeader::leader_counter = 0;
// Shared by all leaders and indexed by trait number, then by modifier. Filled by InitDB.
float CQZLeader::_PersonalityMod[kPersonalities][kLeaderModifiers] = {};
float CQZLeader::_BackgroundMod[kBackgrounds][kLeaderModifiers] = {};

namespace {

// The position of a token is the number a leader stores and also its row in the effects table, so
// an entry moved here must be moved there too. A list shorter than kPersonalities would end in
// null pointers, which the searches would hand to stricmp. The tokens are written to script as
// they are spelled, so correcting a spelling would make older script unreadable.
const char* const kPersonalityTokens[kPersonalities] = {"none",
                                                        "aggressive",
                                                        "relentless",
                                                        "active",
                                                        "earnest",
                                                        "persistent",
                                                        "balanced",
                                                        "cautious",
                                                        "coolminded",
                                                        "inspiring",
                                                        "gallant",
                                                        "arrogant",
                                                        "vainglorious",
                                                        "brutish",
                                                        "bigoted",
                                                        "impetuous",
                                                        "polite",
                                                        "tactful",
                                                        "diplomatic",
                                                        "glory_hound",
                                                        "vicious",
                                                        "hellbent",
                                                        "deeply_religious",
                                                        "imperious",
                                                        "choleric",
                                                        "fanatic",
                                                        "irate",
                                                        "wrathful",
                                                        "calm",
                                                        "reserved",
                                                        "harsh",
                                                        "merciless",
                                                        "implacable",
                                                        "careful",
                                                        "meticulous",
                                                        "openminded",
                                                        "charismatic",
                                                        "impulsive",
                                                        "intuitive",
                                                        "resourceful",
                                                        "romantic",
                                                        "brash",
                                                        "daring",
                                                        "soldierly",
                                                        "disciplined",
                                                        "unflinching",
                                                        "bold",
                                                        "audacious",
                                                        "heroic",
                                                        "stout",
                                                        "stalwart",
                                                        "stouthearted",
                                                        "steadfast",
                                                        "chivalrous",
                                                        "ballsy",
                                                        "aweless",
                                                        "dauntless",
                                                        "confident",
                                                        "manful",
                                                        "doughty",
                                                        "gutsy",
                                                        "spirited",
                                                        "resolute",
                                                        "defiant",
                                                        "able",
                                                        "competent",
                                                        "expert",
                                                        "smart",
                                                        "intelligent",
                                                        "brilliant",
                                                        "sharp",
                                                        "keen",
                                                        "clever",
                                                        "skilled",
                                                        "efficient",
                                                        "au_fait",
                                                        "indifferent",
                                                        "mediocre",
                                                        "lackluster",
                                                        "timid",
                                                        "chickenhearted",
                                                        "lilylivered",
                                                        "soft",
                                                        "spineless",
                                                        "unmanly",
                                                        "yellow",
                                                        "pusillanimous",
                                                        "coward",
                                                        "craven",
                                                        "bastard",
                                                        "shirker",
                                                        "scared",
                                                        "maladroit",
                                                        "undisciplined",
                                                        "incapable",
                                                        "inept",
                                                        "inefficient",
                                                        "perverse",
                                                        "unruly",
                                                        "disorderly",
                                                        "careless",
                                                        "wretched",
                                                        "pisspoor",
                                                        "unsound",
                                                        "strange",
                                                        "shringing_violet"};

// Ordered like the personalities: position, stored number and table row are the same. Entry 0
// stands for no background and is what a number out of range falls back to.
const char* const kBackgroundTokens[kBackgrounds] = {"none",
                                                     "war_college",
                                                     "cavalry_school",
                                                     "engineer",
                                                     "armchair_general",
                                                     "bureaucrat",
                                                     "generals_aide",
                                                     "amateur",
                                                     "madman",
                                                     "aristocrat",
                                                     "drillmaster",
                                                     "butcher",
                                                     "exranker",
                                                     "adventurer",
                                                     "debutante",
                                                     "colonial",
                                                     "disgraced",
                                                     "priest",
                                                     "rising_star",
                                                     "politician",
                                                     "poet",
                                                     "cartographer",
                                                     "professor",
                                                     "old_school",
                                                     "eccentric_genius",
                                                     "gifted_administrator",
                                                     "innovative_tactician",
                                                     "expert_raider",
                                                     "natural_born_leader",
                                                     "megalomaniac",
                                                     "hated",
                                                     "cursed_luck",
                                                     "clueless",
                                                     "diplomat",
                                                     "powerful_friends",
                                                     "immoral",
                                                     "womanizer",
                                                     "warmonger",
                                                     "corrupt",
                                                     "bootlicker",
                                                     "sycophant",
                                                     "toady",
                                                     "yesman",
                                                     "brownnoser",
                                                     "spoiled",
                                                     "school_of_defense",
                                                     "school_of_offense",
                                                     "school_of_the_bayonet",
                                                     "school_of_firepower",
                                                     "artillerist",
                                                     "uncommonly_young",
                                                     "sucker",
                                                     "sad_sack",
                                                     "unfit",
                                                     "unqualified",
                                                     "pawn",
                                                     "elderly",
                                                     "incompetent"};

bool Is(const char* key, const char* name)
{
    return stricmp(key, name) == 0;
}

// "PREFIX_KEYWORD" in one of two rotating buffers, so that two keys can be used at once.
const char* UpperKey(const char* prefix, const char* keyword)
{
    // A third call overwrites the first result, so a key is to be used at once and not kept. The
    // shared state also rules out calls from two threads at a time.
    static char keys[2][96];
    static int next = 0;
    char* key = keys[next];
    next ^= 1;
    std::snprintf(key, sizeof keys[0], "%s%s", prefix, keyword);
    // Plain ASCII arithmetic, so the keys come out the same whatever the locale; underscores and
    // digits stay.
    for (char* p = key; *p != '\0'; ++p) {
        if (*p >= 'a' && *p <= 'z')
            *p = static_cast<char>(*p - 'a' + 'A');
    }
    return key;
}

// Reads one trait table into rows; fewer rows than the table has values is a data error.
void ReadTraits(const char* path, float (*rows)[kLeaderModifiers], int count)
{
    CExcelParse table(path);
    // One row more than there are traits, because the first row is a heading.
    if (table.CountRows() < count + 1)
        AssertRelease("%s has fewer than %d rows of leader traits.", path, count);
    table.skip_rows(1);
    for (int row = 0; row < count; ++row) {
        // The first column is passed over, so rows are matched by position alone and not by any
        // label in them.
        table.skip_entries(1);
        for (int value = 0; value < kLeaderModifiers; ++value) {
            // Starts at 0, so an entry from which no number is stored has no effect.
            int number = 0;
            table.parse_int(&number);
            rows[row][value] = static_cast<float>(number);
        }
        table.skip_rows(1);
    }
}

} // namespace

CQZLeader::CQZLeader()
{
    ++leader_counter;
}

CQZLeader::~CQZLeader()
{
    --leader_counter;
    // The picture name is the leader's own copy, made in SetPictureName.
    delete[] _pPicture;
}

// The personality's and the background's values are simply added: 3 from one and -1 from the other
// make 2. A trait or index out of range adds 0, so a leader left with -1 by a failed lookup can
// still be asked.
float CQZLeader::Mod(int index) const
{
    if (index < 0 || index >= kLeaderModifiers)
        return 0.0f;
    const float personality = _nPersonality >= 0 && _nPersonality < kPersonalities
                                  ? _PersonalityMod[_nPersonality][index]
                                  : 0.0f;
    const float background = _nBackground >= 0 && _nBackground < kBackgrounds
                                 ? _BackgroundMod[_nBackground][index]
                                 : 0.0f;
    return personality + background;
}

// One number for ranking leaders, with defence weighing most. Shock 1, fire 2 and defence 3 alone
// give 5 + 10 + 30 = 45, while a point of speed adds just 0.1.
float CQZLeader::GetCompareScore() const
{
    return 5.0f * GetShockModifier() + 5.0f * GetFireModifier() + 10.0f * GetDefenceModifier() +
           GetElanModifier() + GetOrgModifier() + 3.0f * GetReliabilityModifier() +
           0.1f * GetSpeedModifier() + 0.2f * GetTerrainModifier() + 0.2f * GetAttritionModifier() +
           0.2f * GetExpModifier();
}

const char* CQZLeader::GetModifierDescription() const
{
    // Overwritten by the next call for any leader, so the text must be used or copied before then.
    static char text[1024];
    text[0] = '\0';
    const bool admiral = _nCategory == kAdmiral;
    // The order here is the order of the lines shown. An admiral has the same values as a general;
    // only the labels of shock and fire differ.
    const struct {
        const char* key;
        float value;
    } rows[] = {{admiral ? "LMTT_TORPEDO" : "LMTT_SHOCK", GetShockModifier()},
                {"LMTT_DEFENCE", GetDefenceModifier()},
                {"LMTT_ELAN", GetElanModifier()},
                {"LMTT_ORG", GetOrgModifier()},
                {"LMTT_REL", GetReliabilityModifier()},
                {"LMTT_SPEED", GetSpeedModifier()},
                {"LMTT_TERRAIN", GetTerrainModifier()},
                {"LMTT_ATTRITION", GetAttritionModifier()},
                {admiral ? "LMTT_GUN" : "LMTT_FIRE", GetFireModifier()},
                {"LMTT_EXP", GetExpModifier()}};
    for (const auto& row : rows) {
        // Modifiers without effect get no line. The plus sign is supplied here because a printed
        // negative number already carries its own minus.
        if (row.value != 0.0f)
            AppendFilled(text, sizeof text, TextStrings.GetString(row.key),
                         row.value >= 0.0f ? "+" : "", row.value);
    }
    return text;
}

const char* CQZLeader::GetInfo() const
{
    // A buffer apart from that of GetModifierDescription, whose text is appended below while this
    // one is being built.
    static char LeaderInfo[2048];
    LeaderInfo[0] = '\0';
    AppendFilled(LeaderInfo, sizeof LeaderInfo, "%s\n", CQZObj::GetName(), 0);
    AppendText(LeaderInfo, sizeof LeaderInfo, GetPersonalityName());
    AppendText(LeaderInfo, sizeof LeaderInfo, " / ");
    AppendText(LeaderInfo, sizeof LeaderInfo, GetBackgroundName());
    AppendText(LeaderInfo, sizeof LeaderInfo, "\n");
    AppendText(LeaderInfo, sizeof LeaderInfo, GetModifierDescription());
    return LeaderInfo;
}

// Turns a trait number into the key of its display text: the token in capitals behind a prefix, so
// "glory_hound" gives "PERS_GLORY_HOUND". Three tokens have text keys spelled differently and are
// picked out first. Number 0 and numbers out of range give "NONE".
const char* CQZLeader::GetPersonalityKey(QZLeaderPersonality value)
{
    if (value <= 0 || value >= kPersonalities)
        return "NONE";
    if (Is(kPersonalityTokens[value], "persistent"))
        return "PERS_PERSISTANT";
    if (Is(kPersonalityTokens[value], "mediocre"))
        return "PERS_MEDIOCORE";
    if (Is(kPersonalityTokens[value], "shringing_violet"))
        return "PERS_SHRINKING_VIOLET";
    // The key lives in UpperKey's rotating buffers and lasts only until the second call after this
    // one.
    return UpperKey("PERS_", kPersonalityTokens[value]);
}

// Works like GetPersonalityKey, with two tokens whose text keys do not follow from their names.
// "war_college" takes the plain way and gives "BACKGROUND_WAR_COLLEGE".
const char* CQZLeader::GetBackgroundKey(QZLeaderBackground value)
{
    if (value <= 0 || value >= kBackgrounds)
        return "NONE";
    if (Is(kBackgroundTokens[value], "bureaucrat"))
        return "BACKGROUND_BUREAUCRAT_SPEED";
    if (Is(kBackgroundTokens[value], "womanizer"))
        return "BACKGROUND_WHOREMONGER";
    return UpperKey("BACKGROUND_", kBackgroundTokens[value]);
}

const char* CQZLeader::GetPersonalityName() const
{
    return TextStrings.GetString(GetPersonalityKey(_nPersonality));
}

const char* CQZLeader::GetBackgroundName() const
{
    return TextStrings.GetString(GetBackgroundKey(_nBackground));
}

CToken CQZLeader::GetPersonalityToken(QZLeaderPersonality value)
{
    // A number out of range becomes "none", so that the script written from it can be read back.
    return CToken(kPersonalityTokens[value >= 0 && value < kPersonalities ? value : 0]);
}

CToken CQZLeader::GetBackgroundToken(QZLeaderBackground value)
{
    return CToken(kBackgroundTokens[value >= 0 && value < kBackgrounds ? value : 0]);
}

// Returns -1 for an unknown word and 0 for "none", so a caller must test for below zero and not
// for zero. Case is ignored.
QZLeaderPersonality CQZLeader::FindPersonalityType(const CToken& token)
{
    for (int value = 0; value < kPersonalities; ++value) {
        if (Is(token.text, kPersonalityTokens[value]))
            return value;
    }
    return -1;
}

// The counterpart of GetBackgroundToken, with the same -1 for an unknown word.
QZLeaderBackground CQZLeader::FindBackgroundType(const CToken& token)
{
    for (int value = 0; value < kBackgrounds; ++value) {
        if (Is(token.text, kBackgroundTokens[value]))
            return value;
    }
    return -1;
}

const char* CQZLeader::GetTypeName() const
{
    return TextStrings.GetString(_nCategory == kAdmiral ? "ADMIRAL" : "GENERAL");
}

// Null when no picture is set. Otherwise the path stands in a static buffer that the next call
// reuses, so two leaders' paths cannot be held side by side.
const char* CQZLeader::GetPictureName() const
{
    if (_pPicture == nullptr)
        return nullptr;
    static char path[320];
    std::snprintf(path, sizeof path, "gfx\\interface\\generals\\%s.bmp", _pPicture);
    return path;
}

// Keeps a copy of the name, and null clears it. The name must not be the leader's own _pPicture,
// which is freed before the copying starts.
void CQZLeader::SetPictureName(const char* name)
{
    delete[] _pPicture;
    // Cleared before the allocation, so that a failing new leaves no pointer to freed memory
    // behind for the destructor.
    _pPicture = nullptr;
    if (name == nullptr)
        return;
    const size_t length = std::strlen(name);
    // One more than the length, for the closing zero that the memcpy below takes along.
    _pPicture = new char[length + 1];
    std::memcpy(_pPicture, name, length + 1);
}

// The number comes from the leader's ID, so the same leader gets the same picture each time. ID 15
// gives generic_admiral4 for an admiral (15 % 11) and generic15 for a general (15 % 22). ID and
// category must therefore be set before the call.
void CQZLeader::SetGenericPicture()
{
    char name[32];
    if (_nCategory == kAdmiral)
        std::snprintf(name, sizeof name, "generic_admiral%u", GetID().number % 11);
    else
        std::snprintf(name, sizeof name, "generic%u", GetID().number % 22);
    SetPictureName(name);
}

// Setting null drops the pointer but keeps the last country number, which Kill uses.
void CQZLeader::SetCountry(CQZCountry* country)
{
    _pCountry = country;
    if (country != nullptr)
        _nCountry = country->GetNumber();
}

CQZLeader* CQZLeader::GetLeader(const CQZID& id)
{
    // The cast gives null when the ID belongs to an object of another class.
    return dynamic_cast<CQZLeader*>(CIdentity::GetObjectFromID(id));
}

// Draws traits and a picture, and gives the leader fifteen years from today. Without a current
// date the dates stay as they were. The picture depends on ID and category, so both have to be in
// place already.
void CQZLeader::Randomize(CQZCountryID)
{
    if (const CDate* today = CQZGame::GetCurrentDate()) {
        _StartDate = *today;
        _DeathDate = *today;
        _DeathDate.AddYears(15);
    }
    // Drawn again until it is not 0, since a random leader is meant to have a real personality;
    // the background below is drawn the same way.
    do
        _nPersonality = std::rand() % kPersonalities;
    while (_nPersonality == 0);
    do
        _nBackground = std::rand() % kBackgrounds;
    while (_nBackground == 0);
    SetGenericPicture();
}

// Fills a leader from the data of a creation event. The ID is created first and the picture chosen
// last, because the picture is worked out from the ID and the category.
void CQZLeader::Init(const CQZCreateLeaderEventData* data)
{
    Create(data->id32);
    // The name field in the event may be full to its last byte without a closing zero, so the copy
    // has one byte more and sets the zero itself.
    char name[sizeof data->name + 1];
    std::memcpy(name, data->name, sizeof data->name);
    name[sizeof data->name] = '\0';
    SetName(name);
    // Trait numbers from the event that do not fit the tables become 0, which keeps later indexing
    // within bounds.
    _nPersonality =
        data->personality >= 0 && data->personality < kPersonalities ? data->personality : 0;
    _nBackground = data->background >= 0 && data->background < kBackgrounds ? data->background : 0;
    _nCategory = data->category;
    _DeathDate = data->deathDate.Get();
    _StartDate = data->startDate.Get();
    SetGenericPicture();
}

// Does not remove the leader itself but schedules an event that names country and leader by ID. It
// is dated today, or with a default date if the game has none.
void CQZLeader::Kill()
{
    const CDate* today = CQZGame::GetCurrentDate();
    ScheduleGlobalEvent(
        new CQZLeaderEvent(CQZEVT_KILL_LEADER, CQZID(kCountryKind, _nCountry), GetID()),
        today != nullptr ? *today : CDate());
}

// Both files must list their rows in the order of the token arrays above. Until this has run, Mod
// returns 0 for every leader.
void CQZLeader::InitDB()
{
    ReadTraits("db\\leaders\\personality_effects.csv", _PersonalityMod, kPersonalities);
    ReadTraits("db\\leaders\\background_effects.csv", _BackgroundMod, kBackgrounds);
}

// Writes what ParseFields reads back. The country is not among it, since the reader takes that
// from the parser. Location, dormancy and picture appear only when set.
CLScript* CQZLeader::GetScript() const
{
    auto* list = new CLSList;
    list->Append(new CLSymbol("id", GetID().GetScript()));
    list->Append(new CLSymbol("name", new CLString(CQZObj::GetName())));
    // A generic picture is saved like any other, so the leader keeps it after loading instead of
    // having one chosen again.
    if (_pPicture != nullptr)
        list->Append(new CLSymbol("picture", new CLString(_pPicture)));
    list->Append(
        new CLSymbol("category", new CLIdentifier(_nCategory == kAdmiral ? "admiral" : "general")));
    if (_nLocation != 0)
        list->Append(new CLSymbol("location", new CLInteger(_nLocation)));
    if (_bDormant)
        list->Append(new CLSymbol("dormant", new CLBool(true)));
    // Traits are written as words and not as numbers, with "none" for a number out of range.
    list->Append(
        new CLSymbol("personality", new CLIdentifier(GetPersonalityToken(_nPersonality).text)));
    list->Append(
        new CLSymbol("background", new CLIdentifier(GetBackgroundToken(_nBackground).text)));
    list->Append(new CLSymbol("date", _StartDate.GetScript()));
    list->Append(new CLSymbol("deathdate", _DeathDate.GetScript()));
    return list;
}

// Takes the fields in any order and accepts several spellings for some of them. Whatever depends
// on more than one field, such as the date check and the generic picture, waits until the whole
// block has been read.
int CQZLeader::ParseFields(CQZParser& parser)
{
    bool readID = false;
    const int result = parser.ParseStatements([&](int, const CToken& value) {
        const char* key = parser.GetNameToken().text;
        const bool block = value.type == TOK_LBRACE;
        char message[640];
        if (Is(key, "name")) {
            // Sized for the longest name allowed; CopyText is given the size so that a longer one
            // cannot overrun it.
            char name[kLeaderNameLength + 1];
            CopyText(name, sizeof name, value.text);
            SetName(name);
        } else if (Is(key, "location")) {
            _nLocation = static_cast<uint16_t>(ScriptAtoi(value.text));
        } else if (Is(key, "date") || Is(key, "startdate")) {
            if (!block)
                parser.ParseError("no left curly");
            // The brace was consumed as the value token, so the date reads the rest of its own
            // block.
            _StartDate.ParseFields(parser);
        } else if (Is(key, "deathdate") || Is(key, "enddate")) {
            if (!block)
                parser.ParseError("no left curly");
            _DeathDate.ParseFields(parser);
        } else if (Is(key, "category") || Is(key, "type")) {
            if (Is(value.text, "general"))
                _nCategory = kGeneral;
            else if (Is(value.text, "admiral"))
                _nCategory = kAdmiral;
            else
                parser.ParseError("unknown leader type");
        } else if (Is(key, "picture")) {
            SetPictureName(value.text);
        } else if (Is(key, "background")) {
            // The -1 of a failed search is stored before the error is raised; Mod and the token
            // and key lookups cope with such a number.
            _nBackground = FindBackgroundType(value);
            if (_nBackground < 0) {
                std::snprintf(message, sizeof message, "Unknown leader background '%s'",
                              value.text);
                parser.ParseError(message);
            }
        } else if (Is(key, "personality")) {
            _nPersonality = FindPersonalityType(value);
            if (_nPersonality < 0) {
                std::snprintf(message, sizeof message, "Unknown leader personality '%s'",
                              value.text);
                parser.ParseError(message);
            }
        } else if (Is(key, "dormant")) {
            // Only "yes" makes a leader dormant; any other word clears the flag.
            _bDormant = Is(value.text, "yes");
        } else if (Is(key, "id") && block) {
            // An ID counts only when given as a block; an "id" with a plain value ends in the
            // unexpected-field error below.
            CQZID id;
            id.ParseFields(parser);
            Create(id);
            readID = true;
        } else {
            parser.ParseError("Leader : unexpected field");
        }
    });
    // A leader without an ID in the script gets one here. This has to come before the generic
    // picture, which is derived from the ID.
    if (!readID)
        Create(CIdentity::GetSharedID());
    // A start later than the death is moved to the year before it: with a start in 1918 and a
    // death in 1916 it becomes 1915. Day and month stay.
    if (_StartDate > _DeathDate)
        _StartDate.year = static_cast<int16_t>(_DeathDate.year - 1);
    // The leader belongs to whichever country the parser is reading at the moment.
    SetCountry(parser.GetCurrentCountry());
    // Only for a leader whose block named no picture; category and ID are settled by now.
    if (_pPicture == nullptr)
        SetGenericPicture();
    return result;
}

// The table owns its leaders, so pointers to them held elsewhere end with it.
CQZLeaderTable::~CQZLeaderTable()
{
    DeleteAll(*this);
}

CLScript* CQZLeaderTable::GetScript() const
{
    auto* list = new CLSList;
    // Always writes this longer key, though the reader takes "leader" as well.
    for (CQZLeader* leader : *this)
        list->Append(new CLSymbol("historicalleader", leader->GetScript()));
    return list;
}

// Reads one leader block after another. A result of 1 is a statement to handle, -1 ends the
// reading with 0, and anything else is left to EndOfBlock to judge.
int CQZLeaderTable::ParseFields(CQZParser& parser)
{
    for (;;) {
        const int result = parser.ParseSimpleStatement();
        if (result == -1)
            return 0;
        if (result != 1)
            return parser.EndOfBlock(result);
        const char* key = parser.GetNameToken().text;
        if ((!Is(key, "leader") && !Is(key, "historicalleader")) ||
            parser.GetValueToken().type != TOK_LBRACE)
            parser.ParseError("LeaderTable : unexpected field");
        // Held by a smart pointer while being read, so that an exception out of ParseFields does
        // not leak the leader.
        auto leader = std::make_unique<CQZLeader>();
        leader->ParseFields(parser);
        CQZLeader* read = leader.release();
        // The leader is handed on only once fully read, with ID and country in place. Table and
        // server then share one pointer, which the table deletes.
        Append(read);
        CQZLeaderServer::AddLeader(read);
    }
}
