/*
 * Reads the commands of scripted events. ParseCommandList walks the statements of a block, makes a
 * CQZCommand for each nested command and lets ParseFields fill it. ParseFields finds the type
 * number through the keyword table and sends the other fields through GetWhich, which turns a word
 * into a number by asking a row of finders in a fixed order. The type read so far steers that
 * order, so it has to stand before the fields that depend on it. Free text ends up in _Text, and a
 * word that no finder or table knows is reported as a parse error.
 */
#include "history/command.h"
#include "history/game_event.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/text_copy.h"
#include "engine/text_helpers.h"
#include "military/division.h"
#include "platform/win32/stricmp.h"
#include "script/new_text.h"
#include "script/parser.h"
#include "script/token.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/goods.h"
#include "world/ideology.h"
#include "world/province_project.h"
#include "world/religion.h"
#include "world/workforce.h"

#include <cstring>
#include <string>

namespace {

// Transcribed once; tests/history/command_test.cpp checks the counts, the uniqueness and the
// type numbers that have no keyword.
constexpr CQZCommandKeyword kKeywords[] = {
    {"revolt", 0},
    {"revoltrisk", 1},
    {"alliance", 6},
    {"inherit", 7},
    {"surrender", 8},
    {"manpowerpool", 9},
    {"leader", 10},
    {"wakeleader", 10},
    {"country", 11},
    {"relation", 12},
    {"population", 13},
    {"province_manpower", 14},
    {"mine", 15},
    {"trigger", 17},
    {"vp", 18},
    {"capital", 20},
    {"addcore", 22},
    {"removecore", 23},
    {"secedeprovince", 24},
    {"receiveprovince", 25},
    {"control", 26},
    {"province_revoltrisk", 27},
    {"sleepleader", 28},
    {"sleepevent", 30},
    {"war", 31},
    {"independence", 32},
    {"set_leader_skill", 33},
    {"resistance", 34},
    {"civil_war", 35},
    {"hold_election", 36},
    {"set_ruling_party", 37},
    {"set_party_ideology", 38},
    {"set_party_policy", 39},
    {"gain_tech", 41},
    {"railroad", 43},
    {"land_fort", 45},
    {"convoy", 46},
    {"canal", 47},
    {"add_pop", 48},
    {"receivestate", 49},
    {"crime_fighting_eff", 50},
    {"controlstate", 51},
    {"civilized", 52},
    {"prestige", 54},
    {"peace", 55},
    {"access", 56},
    {"make_satellite", 57},
    {"make_dominion", 58},
    {"coup_nation", 59},
    {"switch_allegiance", 60},
    {"delete_unit", 61},
    {"establishment", 62},
    {"ban_party", 63},
    {"allow_party", 64},
    {"sleep_party", 65},
    {"wake_party", 66},
    {"secedestate", 67},
    {"gain_building", 68},
    {"remove_building", 69},
    {"remove_corruption", 70},
    {"constitution", 71},
    {"executive_designation", 72},
    {"party_system", 73},
    {"national_value", 74},
    {"voting_rights", 75},
    {"press_rights", 76},
    {"political_parties", 77},
    {"trade_unions", 78},
    {"public_meetings", 79},
    {"maximum_workhours", 80},
    {"minimum_wages", 81},
    {"safety_regulations", 82},
    {"health_care", 83},
    {"unemployment_subsidies", 84},
    {"pension_funds", 85},
    {"resource", 86},
    {"resource_perc", 87},
    {"resource_type", 88},
    {"resource_value", 89},
    {"fort_level", 90},
    {"prov_owner_war", 91},
    {"break_guarantee", 92},
    {"neutrality", 93},
    {"army_revolt", 94},
    {"force_ruling_party", 95},
    {"railroad_level", 96},
    {"railroad_cost_mod", 97},
    {"activate_building_type", 98},
    {"production_modifier", 99},
    {"activate_torpedo_attack", 100},
    {"TA_to_hit", 101},
    {"GA_to_hit", 102},
    {"pop_growth_mod", 103},
    {"attrition_mod", 104},
    {"work_hour_eff", 105},
    {"barrel_exploits", 106},
    {"infantry_exploits", 107},
    {"gas_attack", 108},
    {"gas_protection", 109},
    {"bond_sale_mod", 110},
    {"tax_eff", 111},
    {"tariff_eff", 112},
    {"loan_interest_rate", 113},
    {"loan_repayment_eff", 114},
    {"may_inc_capacity", 115},
    {"may_dec_capacity", 116},
    {"capacity_cost_mod", 117},
    {"factory_cost_mod", 118},
    {"capitalist_bonus", 119},
    {"aristocrat_bonus", 120},
    {"account_eff", 121},
    {"strata_income_mod", 122},
    {"convert_pop_type", 123},
    {"event_chance", 125},
    {"minority_emigration", 126},
    {"prestige_mod", 127},
    {"colonial_migration", 129},
    {"colony_creation_prestige_mod", 130},
    {"same_culture_prov_prestige_mod", 131},
    {"defense_spending_prestige_mod", 132},
    {"tech_prestige", 133},
    {"pop_militancy", 134},
    {"pop_consciousness", 135},
    {"pop_cash", 136},
    {"pop_ideology", 137},
    {"add_countryculture", 138},
    {"remove_countryculture", 139},
    {"set_religion", 140},
    {"leadership", 141},
    {"literacy", 142},
    {"unit_revolt", 143},
    {"life_sustainability", 144},
    {"pop_research_mod", 145},
    {"pop_dominant_issue", 146},
    {"social_anthropology", 147},
    {"vote_on_ideology", 148},
    {"treasury", 149},
    {"make_colony", 150},
    {"change_ai_chance", 152},
    {"education_modifier", 153},
    {"research_points", 154},
    {"social_reform_cost_mod", 155},
    {"political_reform_cost_mod", 156},
    {"plurality", 157},
    {"national_trauma", 158},
    {"separatism", 159},
    {"revanchism", 160},
    {"rebel_spawn_rate", 161},
    {"terminate_loans", 162},
    {"guarantee", 163},
    {"diplomatic_efficiency", 164},
    {"shock_attack", 165},
    {"fire_attack", 166},
    {"defense", 167},
    {"build_cost", 168},
    {"build_time", 169},
    {"manpower", 170},
    {"speed", 171},
    {"max_organization", 172},
    {"supplyconsumption", 173},
    {"max_elan", 174},
    {"reliability", 175},
    {"gun_attack", 176},
    {"torpedo_attack", 177},
    {"shore_bombardment", 178},
    {"range", 179},
    {"visibility", 180},
    {"detection", 181},
    {"transport_capacity", 182},
    {"minesweeper", 183},
    {"minelayer", 184},
    {"new_model", 185},
    {"activate_division_type", 186},
    {"deactivate_division_type", 187},
    {"research_cost", 188},
    {"research_time", 189},
    {"research_pos_offset", 190},
    {"research_neg_offset", 191},
    {"deactivate", 192},
    {"ai", 193},
    {"flagname", 194},
    {"build_division", 195},
    {"construct", 196},
    {"add_division", 197},
    {"start_research", 198},
    {"prio_research", 199},
    {"leave_alliance", 200},
    {"end_satellite", 201},
    {"end_satellite_mastery", 202},
    {"end_dominion", 203},
    {"end_dominion_mastery", 204},
    {"end_access", 205},
    {"setflag", 206},
    {"incflag", 207},
    {"clrflag", 208},
    {"local_setflag", 209},
    {"local_incflag", 210},
    {"local_clrflag", 211},
    {"badboy", 212},
    {"set_slavery", 213},
    {"increase_minimum_colonization_life_rating", 214},
    {"pop_change_income", 215},
};

// The words every type without a vocabulary of its own knows.
constexpr CQZCommandKeyword kFixedWords[] = {
    {"elite", 0},
    {"no", 0},
    {"land", 0},
    {"now", 0},
    {"laissez_faire", 0},
    {"education", 0},
    {"yes", 1},
    {"naval", 1},
    {"on_upgrade", 1},
    {"interventionism", 1},
    {"police", 1},
    {"state_capitalism", 2},
    {"social", 2},
    {"us", 2},
    {"planned_economy", 3},
    {"defense", 3},
    {"them", 3},
    {"free_trade", 4},
    {"theoretical", 4},
    {"protectionism", 5},
    {"application", 5},
    {"moralism", 6},
    {"total", 6},
    {"pluralism", 7},
    {"supplies", 7},
    {"secularized", 8},
    {"rich", 8},
    {"atheism", 9},
    {"middle", 9},
    {"slavery", 10},
    {"low", 10},
    {"cultural_majority", 11},
    {"residence", 11},
    {"cultural_minority", 12},
    {"limited_citizenship", 12},
    {"religious_majority", 13},
    {"full_citizenship", 13},
    {"religious_minority", 14},
    {"jingoism", 14},
    {"pro_military", 15},
    {"anti_military", 16},
    {"pacifism", 17},
};

// The type numbers that GetWhich treats specially. They must match the keyword table: 80 is
// maximum_workhours, 86 to 89 are the resource commands, 193 is ai, 194 is flagname, and 206 to
// 211 are the flag commands with their local forms. The two ranges rely on these numbers being
// consecutive.
enum : int {
    kMaximumWorkhours = 80,
    kFirstGoodsCommand = 86,
    kLastGoodsCommand = 89,
    kAICommand = 193,
    kFlagNameCommand = 194,
    kFirstFlagCommand = 206,
    kLastFlagCommand = 211,
};

// Punctuation never names anything: a block or a brace where a word belongs.
bool IsWord(const CToken& token)
{
    // Relies on the order of the token types: everything from TOK_EQUALS to TOK_COMMA counts as
    // punctuation.
    return token.type != TOK_NONE && (token.type < TOK_EQUALS || token.type > TOK_COMMA);
}

int32_t Truncated(float value)
{
    // Converting a float outside the int range is undefined, so such a value becomes 0. The test
    // is written as a negation so that NaN, which fails every comparison, gives 0 too. Inside the
    // range the fraction is dropped toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (!(value > -2147483648.0f && value < 2147483648.0f))
        return 0;
    return static_cast<int32_t>(value);
}

// The answer of a type's own finder, its number for none included; false for the other types.
bool OwnVocabulary(int type, const CToken& token, int& found)
{
    // The numbers are those of the keyword table: 62 is establishment, 71 constitution, 98
    // activate_building_type. True means the type has its own finder, not that the word was found;
    // the finder's answer goes out through found either way.
    switch (type) {
    case 62:
        found = CQZCountry::FindEstablishmentType(token);
        return true;
    case 71:
        found = CQZCountry::FindGovernmentType(token);
        return true;
    case 72:
        found = CQZCountry::FindEDType(token);
        return true;
    case 73:
        found = CQZCountry::FindPartySystemType(token);
        return true;
    case 74:
        found = CQZCountry::FindNationalValueType(token);
        return true;
    case 75:
        found = CQZCountry::FindVotingRightsType(token);
        return true;
    case 76:
        found = CQZCountry::FindPressRightsType(token);
        return true;
    case 77:
        found = CQZCountry::FindPoliticalPartiesType(token);
        return true;
    case 78:
        found = CQZCountry::FindTradeUnionsType(token);
        return true;
    // The five types from minimum_wages to pension_funds share one finder for their levels.
    case 81:
    case 82:
    case 83:
    case 84:
    case 85:
        found = CQZCountry::FindSocialReformType(token);
        return true;
    case 98:
    case 99:
        found = CBuilding::FindType(token);
        return true;
    case 145:
        found = CQZWorkforce::FindType(token);
        return true;
    case 161:
        found = CQZIdeology::FindType(token);
        return true;
    default:
        return false;
    }
}

} // namespace

std::span<const CQZCommandKeyword> CQZCommand::GetKeywords()
{
    // The table is static, so the span stays valid for the whole run.
    return kKeywords;
}

// Compares without regard to case and answers -1 for null or an unknown word. Several words may
// share a number: leader and wakeleader both give 10.
int CQZCommand::GetCommandType(const char* keyword)
{
    if (keyword == nullptr)
        return -1;
    for (const CQZCommandKeyword& entry : kKeywords) {
        if (stricmp(keyword, entry.text) == 0)
            return entry.type;
    }
    return -1;
}

int CQZCommand::GetCommandType(CQZParser& parser, const CToken& token)
{
    // Only a keyword names a type: a number, a quoted text or punctuation never does.
    const bool keyword = token.type > TOK_COMMENT && token.type != TOK_NUMBER &&
                         token.type != TOK_FLOAT && token.type != TOK_BOOL &&
                         token.type != TOK_STRING && token.type != TOK_END;
    const int type = keyword ? GetCommandType(token.text) : -1;
    // Tokens that cannot be keywords were given -1 above, so they end in the same error as an
    // unknown word.
    if (type < 0)
        parser.ParseError("Illegal Command Type");
    return type;
}

// Takes the first entry with the number, so 10 gives "leader" and never "wakeleader": going from
// keyword to type and back may change the word. A number without a keyword, such as 2, gives an
// empty text.
const char* CQZCommand::GetKeyword(int type)
{
    for (const CQZCommandKeyword& entry : kKeywords) {
        if (entry.type == type)
            return entry.text;
    }
    return "";
}

// Turns the word of a field into a number; the first lookup that knows the word wins. The order is
// therefore part of the script format, and moving a finder can change the meaning of a word that
// two of them know. Each finder has its own value for "not found", which is why the tests differ.
float CQZCommand::GetWhich(CQZParser& parser, const CToken& token)
{
    if (!IsWord(token))
        parser.ParseError("Unrecognisable which or value");
    // Keeps the word itself in _Text and gives 0 as the number. A command has one such text, so a
    // later field that also keeps its word replaces the earlier one.
    auto keepText = [this, &token] {
        char text[kTextSize];
        CopyText(text, token.text);
        _Text = text;
        return 0.0f;
    };
    if (_nType == kMaximumWorkhours) {
        const int hours = ScriptAtoi(token.text);
        // Turns hours into a level, fewer hours giving a higher one: 14 gives (16 - 14) / 2 = 1,
        // 12 gives 2, 8 gives 4, and more than 14 gives 0. The division drops the half, so 13
        // gives 1 like 14. Zero and negative numbers pass through unchanged.
        if (hours > 14)
            return 0.0f;
        return static_cast<float>(hours >= 1 ? (16 - hours) / 2 : hours);
    }
    // For the resource commands a good comes before a country tag, so a word that is both means
    // the good. If no good matches, the search goes on below, which lets these commands take plain
    // numbers as well.
    if (_nType >= kFirstGoodsCommand && _nType <= kLastGoodsCommand) {
        if (const int good = CGoods::FindType(token); good != 0)
            return static_cast<float>(good);
    }
    // Comes before the texts and numbers below, so a word that is a country's tag gives the
    // country's number even for the ai, flagname and flag commands.
    if (const CQZCountryID country = CCountryDB::TagToID(token.text); country != 0)
        return static_cast<float>(country);
    // Placed before the number test: for these two types even a number is kept as text.
    if (_nType == kAICommand || _nType == kFlagNameCommand)
        return keepText();
    if (token.type == TOK_NUMBER)
        return qsk_atof(token.text);
    // Placed after the number test, so a flag command can carry both kinds: a flag's name goes to
    // _Text, while a 2 given as its value stays the number 2.
    if (_nType >= kFirstFlagCommand && _nType <= kLastFlagCommand)
        return keepText();
    // The type's own finder has the last word: its answer is returned even when it means "none",
    // and the general finders below are not asked.
    if (int found = 0; OwnVocabulary(_nType, token, found))
        return static_cast<float>(found);

    if (const TARQDivisionType type = CDivision::FindType(token); type != DIV_NONE)
        return static_cast<float>(type);
    if (const TARQDivisionExtra extra = CDivision::FindExtra(token); extra != EXTRA_INVALID) {
        // The number alone does not show whether it came from the division types or the extras, so
        // the flag records it. It holds for the whole command, whichever field set it.
        _bExtra = true;
        return static_cast<float>(extra);
    }
    if (const int workforce = CQZWorkforce::FindType(token); workforce != WF_NONE)
        return static_cast<float>(workforce);
    if (const int ideology = CQZIdeology::FindType(token); ideology != kNoIdeology)
        return static_cast<float>(ideology);
    if (const QZReligionType religion = CQZReligion::FindType(token); religion != kNoReligion)
        return static_cast<float>(religion);
    // For the resource commands this lookup has already failed above; it serves the other types.
    if (const int good = CGoods::FindType(token); good != 0)
        return static_cast<float>(good);
    if (const int culture = CQZCulture::Which(token.text); culture != 0)
        return static_cast<float>(culture);
    if (const int building = CBuilding::FindType(token); building != kNoBuilding)
        return static_cast<float>(building);
    if (const CQZProvinceProject project = CProvinceProject::FindType(token); project != PP_NONE)
        return static_cast<float>(project);

    // Comes last, so a fixed word counts only if no finder above claimed it. Words of different
    // settings share numbers, as "no" and "land" both give 0; the command's type tells what is
    // meant.
    for (const CQZCommandKeyword& word : kFixedWords) {
        if (stricmp(token.text, word.text) == 0)
            return static_cast<float>(word.type);
    }
    parser.ParseError("Unrecognisable which or value");
}

// Resets every field first, so that a command parsed again keeps nothing from before and fields
// absent from the script read 0. Then it handles one "key = value" statement at a time, with the
// key taken from the parser's name token and compared without regard to case.
int CQZCommand::ParseFields(CQZParser& parser)
{
    _nType = -1;
    _vValue = _vValueRead = 0.0f;
    _nWhich = _nWhen = _nWhere = 0;
    _nWhichRead = _nWhenRead = _nWhereRead = 0;
    _nTypeToken = _nWhichToken = _nValueToken = _nWhenToken = _nWhereToken = 0;
    _bExtra = false;
    _Text.clear();
    return parser.ParseStatements([&](int, const CToken& value) {
        const char* key = parser.GetNameToken().text;
        if (stricmp(key, "type") == 0) {
            // GetWhich reads this number for the fields that follow. With "type =
            // maximum_workhours value = 8" the value becomes 4; with the value first the type is
            // still -1, none of the type's own rules apply, and it stays 8.
            _nType = GetCommandType(parser, value);
            _nTypeToken = value.type;
        } else if (stricmp(key, "value") == 0) {
            // The only field that keeps its fraction; the other three are cut to whole numbers.
            // Each field is stored twice, and both copies start out equal.
            _vValue = _vValueRead = GetWhich(parser, value);
            // The token's type is kept because a written number and a name turned into a number
            // can give the same value, and this tells them apart.
            _nValueToken = value.type;
        } else if (stricmp(key, "which") == 0) {
            // A number that does not fit an int is stored as 0 by Truncated.
            _nWhich = _nWhichRead = Truncated(GetWhich(parser, value));
            _nWhichToken = value.type;
        } else if (stricmp(key, "when") == 0) {
            _nWhen = _nWhenRead = Truncated(GetWhich(parser, value));
            _nWhenToken = value.type;
        } else if (stricmp(key, "where") == 0) {
            _nWhere = _nWhereRead = Truncated(GetWhich(parser, value));
            _nWhereToken = value.type;
        } else {
            parser.ParseError("unknown lhs in command");
        }
    });
}

// The list owns its commands. They are deleted while the entries can still be walked, and the
// entries are removed afterwards.
CQZCommandList::~CQZCommandList()
{
    for (CQZCommand* command : *this)
        delete command;
    RemoveAll();
}

int CQZGameEvent::ParseCommandList(CQZParser& parser, CQZCommandList* list)
{
    // What TextStrings gives for an unknown key, line break included. The comparison below is
    // exact, so the two texts must stay identical.
    static constexpr char kUnknownText[] = "UNKNOWN STRING WANTED\n";
    return parser.ParseStatements([&](int, const CToken& value) {
        const char* key = parser.GetNameToken().text;
        // The brace is required: a command followed by a plain word goes on to the error at the
        // end.
        if (stricmp(key, "command") == 0 && value.type == TOK_LBRACE) {
            auto* command = new CQZCommand;
            // Appended before it is parsed, so the list already owns the command if parsing is
            // broken off halfway.
            list->Append(command);
            // Reads the nested block from the same parser, inside the callback; the outer
            // statements continue after its closing brace.
            command->ParseFields(parser);
        } else if (stricmp(key, "name") == 0 && IsWord(value)) {
            // This name is a marker and is not looked up as a text key. It is stored in capitals
            // however the script spells it.
            if (stricmp(value.text, "AI_EVENT") == 0) {
                list->_Name = "AI_EVENT";
            } else {
                const char* text = TextStrings.GetString(value.text);
                // A name without an entry in the texts is shown as written, so scripts may use a
                // text key or the plain name.
                list->_Name = std::strcmp(text, kUnknownText) != 0 ? text : value.text;
            }
        } else if (stricmp(key, "ai_chance") == 0 && IsWord(value)) {
            list->_nAIChance = ScriptAtoi(value.text);
        } else {
            parser.ParseError("unknown lhs in command");
        }
    });
}
