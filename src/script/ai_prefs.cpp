/*
 * Reads AI preferences from script statements into a set of nested records and writes them back.
 * CQZPreferences::ParseFields stores plain values itself; for a block it checks the opening brace
 * and hands the same parser to the record concerned. Each list is emptied before it is filled, so
 * a repeated block replaces the earlier one instead of adding to it. Fields that a block leaves
 * out are not reset, apart from the colony's area lists. The GetScript methods build the matching
 * script nodes in an order of their own, which is possible because reading goes by key.
 */
#include "script/ai_prefs.h"

#include "engine/text_helpers.h"
#include "platform/win32/stricmp.h"
#include "script/cl_float_list.h"
#include "script/cl_list.h"
#include "script/cl_statement_block.h"
#include "script/cl_symbol.h"
#include "script/parser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

constexpr int kLastProvince = 2863;

// The position in this table is the row of _vWeights, for reading as well as writing. Moving a key
// alone would attach the weights to another reform.
const char* const kReformKeys[kReformKinds] = {
    "voting_rights",          "press_rights",      "political_parties", "trade_unions",
    "public_meetings",        "maximum_workhours", "minimum_wages",     "safety_regulations",
    "unemployment_subsidies", "health_care",       "pension_funds"};
// Writing swaps health care and unemployment subsidies.
const int kReformWriteOrder[kReformKinds] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 8, 10};

// These tables are tied to arrays by position as well: key i fills _vFactors[i], _vLand[i] or
// _vNaval[i]. Normalise also depends on infantry being first and transport being last.
const char* const kInvasionKeys[9] = {"base",   "random", "coastal", "beach",        "distance",
                                      "pocket", "island", "enemy",   "adjacentenemy"};
const char* const kLandKeys[4] = {"infantry", "cavalry", "dragoon", "irregular"};
const char* const kNavalKeys[4] = {"line", "fast", "submarine", "transport"};
// The position is the stored number that TARQFrontPrefs::ParseFields assigns: 0 for even, 1 for
// reactive, 2 for defensive.
const char* const kDistributions[3] = {"even", "reactive", "defensive"};

// Letter case is ignored, but the whole word must match, so "fortress" does not catch
// "fortress_pref" and the order of the tests is free.
bool Is(const CToken& token, const char* word)
{
    return stricmp(token.text, word) == 0;
}

// A value that must be one token.
const CToken& Scalar(CQZParser& parser, const char* message)
{
    // This is the right-hand side of the statement just read. A left brace there means the script
    // opened a block where a single value belongs.
    const CToken& value = parser.GetValueToken();
    if (value.type == TOK_LBRACE)
        parser.ParseError(message);
    return value;
}

float Number(CQZParser& parser, const char* message)
{
    return qsk_atof(Scalar(parser, message).text);
}

int Integer(CQZParser& parser, const char* message)
{
    return ScriptAtoi(Scalar(parser, message).text);
}

void OpenBlock(CQZParser& parser)
{
    // The counterpart of Scalar: here the right-hand side must be the brace, and the reader that
    // follows starts inside the block.
    if (parser.GetValueToken().type != TOK_LBRACE)
        parser.ParseError("No left curly");
}

bool IsProvince(int number)
{
    // Province numbers count from 1, so 0 is refused like any negative number.
    return number >= 1 && number <= kLastProvince;
}

template <class T>
void Empty(CList<T*>& list)
{
    // Frees the entries that the readers made with new. It runs from destructors and before each
    // refill, because the lists hold bare pointers.
    DeleteAll(list);
}

// province number = integer statements.
void ReadProvinceValues(CQZParser& parser, CProvinceValues& list)
{
    OpenBlock(parser);
    Empty(list);
    parser.ParseStatements([&](int, const CToken&) {
        // The left side is a province number here, not a field name. The value is read before the
        // range test, so a block on the right is an error even for a province that is then
        // dropped. With the limit at 2863, "2863 = 5" is kept, while "2864 = 5" and "0 = 5" are
        // read and forgotten. A province named twice gets two entries.
        const int province = ScriptAtoi(parser.GetNameToken().text);
        const int value = Integer(parser, "ai-prefs : Unexpected field");
        if (IsProvince(province))
            list.Append(new TARQProvinceValue{province, value});
    });
}

// province number = number statements.
void ReadProvinceFloats(CQZParser& parser, CProvinceFloats& list)
{
    OpenBlock(parser);
    Empty(list);
    parser.ParseStatements([&](int, const CToken&) {
        // The same rules as for the integer list, except that the value may have a fraction.
        const int province = ScriptAtoi(parser.GetNameToken().text);
        const float value = Number(parser, "ai-prefs : Unexpected field");
        if (IsProvince(province))
            list.Append(new TARQProvinceFloat{province, value});
    });
}

// tag = integer statements.
void ReadCountryStatements(CQZParser& parser, CCountryValues& list)
{
    OpenBlock(parser);
    Empty(list);
    parser.ParseStatements([&](int, const CToken&) {
        // A tag that gives no country number above 0 is passed over without an error, though its
        // value must still be a single token.
        const CQZCountryID country = CCountryDB::TagToID(parser.GetNameToken().text);
        const int value = Integer(parser, "ai-prefs : Unexpected field");
        if (country > 0)
            list.Append(new TARQCountryValue{country, value});
    });
}

// The next token of a list, which must not end the input or open a block.
const CToken& ListToken(CQZParser& parser)
{
    // The token is only looked at, so the caller has to take it with getTok once its text has been
    // used, or the next round would see the same one again. The test for the end of input keeps an
    // unclosed list from running on.
    const CToken& next = parser.lexer->peek();
    if (next.type == TOK_END)
        parser.ParseError("Unexpected end of file");
    if (next.type == TOK_LBRACE)
        parser.ParseError("Unexpected block in list");
    return next;
}

CLSList* ProvinceValuesScript(const CProvinceValues& list)
{
    auto* block = new CLSList;
    // Long enough for any int: "-2147483648" and its terminator take 12 bytes.
    char number[16];
    for (const TARQProvinceValue* entry : list) {
        std::snprintf(number, sizeof number, "%d", entry->province);
        block->Append(new CLSymbol(number, new CLInteger(entry->value)));
    }
    return block;
}

CLSList* ProvinceFloatsScript(const CProvinceFloats& list)
{
    auto* block = new CLSList;
    char number[16];
    for (const TARQProvinceFloat* entry : list) {
        std::snprintf(number, sizeof number, "%d", entry->province);
        block->Append(new CLSymbol(number, new CLFloat(entry->value)));
    }
    return block;
}

CLSList* CountryValuesScript(const CCountryValues& list)
{
    auto* block = new CLSList;
    // The value is written out even where ParseCountryList filled in 1 for a bare tag. Both
    // country readers accept the "tag = value" form.
    for (const TARQCountryValue* entry : list)
        block->Append(
            new CLSymbol(CCountryDB::IDToTag(entry->country), new CLInteger(entry->value)));
    return block;
}

int FirstValue(const CCountryValues& list, CQZCountryID country)
{
    // The first entry of a country decides, so a later duplicate has no effect. A country that is
    // not listed gives 0, which sets it apart from one listed without a number, for which
    // ParseCountryList stores 1.
    for (const TARQCountryValue* entry : list) {
        if (entry->country == country)
            return entry->value;
    }
    return 0;
}

} // namespace

// ---- reforms -----------------------------------------------------------------------------

CQZReformPrefs::CQZReformPrefs()
{
    // Choices for which the script gives no number stay at weight 1.
    for (auto& reform : _vWeights)
        for (float& weight : reform)
            weight = 1.0f;
}

int CQZReformPrefs::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken&) {
        // The search leaves kind at kReformKinds when no key matches. The code below uses kind as
        // an index, so it relies on ParseError not returning.
        int kind = 0;
        while (kind < kReformKinds && !Is(parser.GetNameToken(), kReformKeys[kind]))
            ++kind;
        if (kind == kReformKinds || parser.GetValueToken().type != TOK_LBRACE)
            parser.ParseError("unknown lhs in CQZReformPrefs");
        // count runs on past kReformChoices while storing stops there, so surplus numbers are read
        // up to the brace without spilling into the next reform's row. A shorter list leaves the
        // later weights as they were: two numbers change choices 0 and 1 only. Commas between the
        // numbers are optional.
        int count = 0;
        for (;;) {
            const CToken& next = ListToken(parser);
            if (next.type == TOK_RBRACE) {
                // The closing brace has to be taken here, so that the enclosing ParseStatements
                // goes on with the next reform.
                parser.lexer->getTok();
                break;
            }
            if (next.type == TOK_NUMBER) {
                if (count < kReformChoices)
                    _vWeights[kind][count] = qsk_atof(next.text);
                ++count;
            } else if (next.type != TOK_COMMA) {
                parser.ParseError("Not a number in list");
            }
            parser.lexer->getTok();
        }
    });
}

CLScript* CQZReformPrefs::GetScript() const
{
    auto* list = new CLStatementBlock;
    // One index picks both the key and its row of weights, so the changed order moves whole pairs
    // and each reform keeps its own numbers.
    for (int index : kReformWriteOrder) {
        list->Node(kReformKeys[index],
                   new CLFloatList({std::begin(_vWeights[index]), std::end(_vWeights[index])}));
    }
    return list;
}

// ---- colony ------------------------------------------------------------------------------

int CQZColonyPrefs::ParseFields(CQZParser& parser)
{
    // Both lists are cleared at the start, not when their keys turn up: a colony block that holds
    // only a size leaves them empty. _Size behaves the other way and keeps its old value when the
    // key is missing.
    _Primary.RemoveAll();
    _Secondary.RemoveAll();
    return parser.ParseStatements([&](int, const CToken&) {
        const CToken& name = parser.GetNameToken();
        if (Is(name, "size")) {
            _vSize = Number(parser, "unknown lhs in CQZColonyPrefs");
        } else if (Is(name, "primary") || Is(name, "secondary")) {
            OpenBlock(parser);
            // The two keys share one loop, and this reference decides which list it fills. The
            // lists hold plain values, so RemoveAll is enough and there are no entries to free.
            CList<QZArea>& areas = Is(name, "primary") ? _Primary : _Secondary;
            areas.RemoveAll();
            for (;;) {
                const CToken& next = ListToken(parser);
                if (next.type == TOK_RBRACE) {
                    parser.lexer->getTok();
                    break;
                }
                // Commas only separate. Each other token before the brace is taken as an area
                // name, and its text is converted and looked up before getTok moves past it.
                if (next.type != TOK_COMMA) {
                    char area[CToken::kTextSize];
                    ConvertFromUnicode(next.text, area, sizeof area);
                    areas.Append(static_cast<QZArea>(CQZAreaDB::WhichArea(area)));
                }
                parser.lexer->getTok();
            }
        } else {
            parser.ParseError("unknown lhs in CQZColonyPrefs");
        }
    });
}

CLScript* CQZColonyPrefs::GetScript() const
{
    auto* list = new CLStatementBlock;
    list->Float("size", _vSize);
    // The address of the list tells which of the two is in hand, and so under which key it is
    // written.
    for (const CList<QZArea>* areas : {&_Primary, &_Secondary}) {
        auto* block = new CLSList;
        for (QZArea area : *areas) {
            char stored[64];
            ConvertToUnicode(CQZAreaDB::GetAreaTag(area), stored, sizeof stored);
            block->Append(new CLString(stored));
        }
        list->Node(areas == &_Primary ? "primary" : "secondary", block);
    }
    return list;
}

// ---- invasion and admiral ----------------------------------------------------------------

CQZInvasionPrefs::~CQZInvasionPrefs()
{
    // The targets are heap entries made by ReadProvinceValues and belong to this record.
    Empty(_Targets);
}

int CQZInvasionPrefs::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken&) {
        const CToken& name = parser.GetNameToken();
        // This test must come before the search: "target" is not in kInvasionKeys, so the search
        // would report it as unknown.
        if (Is(name, "target")) {
            ReadProvinceValues(parser, _Targets);
            return;
        }
        // The position of the key is the position of the factor: "coastal = 2" sets _vFactors[2].
        // An index of 9 means that no key matched.
        int index = 0;
        while (index < 9 && !Is(name, kInvasionKeys[index]))
            ++index;
        if (index == 9)
            parser.ParseError("ai-prefs : Unexpected field");
        _vFactors[index] = Number(parser, "ai-prefs : Unexpected field");
    });
}

CLScript* CQZInvasionPrefs::GetScript() const
{
    auto* list = new CLStatementBlock;
    for (int i = 0; i < 9; ++i)
        list->Float(kInvasionKeys[i], _vFactors[i]);
    list->Node("target", ProvinceValuesScript(_Targets));
    return list;
}

CQZAdmiralPrefs::~CQZAdmiralPrefs()
{
    Empty(_Targets);
}

int CQZAdmiralPrefs::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken&) {
        // Target is the one key accepted here, and its list has the same form as the invasion
        // targets.
        if (!Is(parser.GetNameToken(), "target"))
            parser.ParseError("ai-prefs : Unexpected field");
        ReadProvinceValues(parser, _Targets);
    });
}

CLScript* CQZAdmiralPrefs::GetScript() const
{
    auto* list = new CLStatementBlock;
    list->Node("target", ProvinceValuesScript(_Targets));
    return list;
}

// ---- garrison ----------------------------------------------------------------------------

void CQZGarrisonPrefs::Cleanup()
{
    // These three lists own their entries. The plain numbers of the record are left as they are,
    // and another list of heap entries would have to be added here.
    Empty(_CountryPriorities);
    Empty(_ProvincePriorities);
    Empty(_AreaMultipliers);
}

int CQZGarrisonPrefs::ParseFields(CQZParser& parser)
{
    static constexpr char kError[] = "unknown lhs in garrisonprefs";
    return parser.ParseStatements([&](int, const CToken&) {
        // The statements may come in any order. A key given twice keeps its last number, or, for
        // the three lists, the contents of its last block.
        const CToken& name = parser.GetNameToken();
        if (Is(name, "capital"))
            _nCapital = Integer(parser, kError);
        else if (Is(name, "human_border"))
            _nHumanBorder = Integer(parser, kError);
        else if (Is(name, "war_target"))
            _nWarTarget = Integer(parser, kError);
        else if (Is(name, "claim_threat"))
            _nClaimThreat = Integer(parser, kError);
        else if (Is(name, "militancy_multiplier"))
            _vMilitancyMultiplier = Number(parser, kError);
        else if (Is(name, "country_priorities"))
            ReadCountryStatements(parser, _CountryPriorities);
        else if (Is(name, "province_priorities"))
            ReadProvinceValues(parser, _ProvincePriorities);
        else if (Is(name, "war_zone_odds"))
            _vWarZoneOdds = Number(parser, kError);
        else if (Is(name, "home_multiplier"))
            _vHomeMultiplier = Number(parser, kError);
        else if (Is(name, "overseas_multiplier"))
            _vOverseasMultiplier = Number(parser, kError);
        else if (Is(name, "home_peace_cap"))
            _nHomePeaceCap = Integer(parser, kError);
        else if (Is(name, "area_multiplier"))
            ReadProvinceFloats(parser, _AreaMultipliers);
        else
            parser.ParseError(kError);
    });
}

CLScript* CQZGarrisonPrefs::GetScript() const
{
    auto* list = new CLStatementBlock;
    list->Integer("capital", _nCapital);
    list->Integer("human_border", _nHumanBorder);
    list->Integer("war_target", _nWarTarget);
    list->Integer("claim_threat", _nClaimThreat);
    list->Float("war_zone_odds", _vWarZoneOdds);
    list->Float("home_multiplier", _vHomeMultiplier);
    list->Float("militancy_multiplier", _vMilitancyMultiplier);
    list->Float("overseas_multiplier", _vOverseasMultiplier);
    list->Integer("home_peace_cap", _nHomePeaceCap);
    list->Node("country_priorities", CountryValuesScript(_CountryPriorities));
    list->Node("province_priorities", ProvinceValuesScript(_ProvincePriorities));
    list->Node("area_multiplier", ProvinceFloatsScript(_AreaMultipliers));
    return list;
}

// ---- military ----------------------------------------------------------------------------

CQZMilitaryPrefs::CQZMilitaryPrefs()
{
    // The index is the brigade number, the same one that FindExtra returns and GetExtraToken
    // takes. Brigade 2 starts at 20, for example, and a brigade the script does not name keeps its
    // default.
    static constexpr float kDefaults[kBrigadeTypes] = {0, 0, 20, 0,  0,  0,  5, 5,
                                                       5, 5, 5,  10, 10, 10, 0, 0};
    for (int i = 0; i < kBrigadeTypes; ++i)
        _vBrigades[i] = kDefaults[i];
}

// Brings the land and the naval mix to a sum of 100 each. A surplus is cut from the first share
// on, each giving what it can: 60, 50, 20, 0 becomes 30, 50, 20, 0, while 10, 80, 40, 0 becomes 0,
// 60, 40, 0, because the first share can cover only 10 of the surplus of 30 and the second pays
// the other 20.
void CQZMilitaryPrefs::Normalise()
{
    for (float* mix : {_vLand, _vNaval}) {
        // The opponents divide by the mix: a share that is no number counts as none.
        for (int i = 0; i < 4; ++i) {
            if (!std::isfinite(mix[i]))
                mix[i] = 0;
        }
        float sum = mix[0] + mix[1] + mix[2] + mix[3];
        // A pass that takes nothing off would take nothing off again. A huge share swallows
        // the small ones in the running sum, which then falls below 100: nothing is added back
        // then, and the sum is taken anew after each pass.
        for (bool taken = true; sum > 100 && taken;) {
            taken = false;
            for (int i = 0; i < 4; ++i) {
                // The cut is limited by the share itself, so a positive share stops at zero. A
                // negative share gives a negative cut: it rises to zero and enlarges the surplus
                // that the next ones pay. With -10, 120, 0, 0 the sum is 110; the first step makes
                // it 0 and 120, and the second takes 20 off, leaving 0, 100, 0, 0.
                const float excess = std::min(std::max(sum - 100, 0.0f), mix[i]);
                const float value = mix[i];
                mix[i] -= excess;
                sum -= excess;
                // The stored values are compared, not the cut tested for zero: a small cut from a
                // very large float can round away and change nothing, and the loop would then
                // never end.
                taken = taken || mix[i] != value;
            }
            sum = mix[0] + mix[1] + mix[2] + mix[3];
        }
        // A shortfall goes to one share, infantry on land and transport at sea. Naval shares of
        // 10, 20, 0, 0 become 10, 20, 0, 70, and a mix of zeros becomes 100 of that one share, so
        // the sum is not left at zero.
        if (sum < 100)
            mix[mix == _vLand ? 0 : 3] += 100 - sum;
    }
}

int CQZMilitaryPrefs::ParseFields(CQZParser& parser)
{
    parser.ParseStatements([&](int, const CToken&) {
        const CToken& name = parser.GetNameToken();
        const CToken& value = parser.GetValueToken();
        // This is tested before the name, so even a known key has no effect when it is given a
        // block. If the block were not skipped, its contents would be read as statements of this
        // record.
        if (value.type == TOK_LBRACE) {
            // Unknown keys are skipped, blocks included.
            parser.SkipBlock();
            return;
        }
        bool known = true;
        // The tests before the tables handle the single fields. "mob_inf_perc = 25" is held as
        // 0.25 and multiplied by 100 again when written; for the build scheme, a word other than
        // "yes" means no.
        if (Is(name, "relative_build_scheme"))
            _bRelativeBuildScheme = Is(value, "yes");
        else if (Is(name, "desired_army_size"))
            _nDesiredArmySize = ScriptAtoi(value.text);
        else if (Is(name, "desired_navy_size"))
            _nDesiredNavySize = ScriptAtoi(value.text);
        else if (Is(name, "mob_inf_perc"))
            _vMobInfantryShare = qsk_atof(value.text) / 100;
        else
            known = false;
        // The condition on known ends the search once a key has matched, and skips it altogether
        // if one of the tests above did.
        for (int i = 0; !known && i < 4; ++i) {
            if (Is(name, kLandKeys[i])) {
                _vLand[i] = qsk_atof(value.text);
                known = true;
            } else if (Is(name, kNavalKeys[i])) {
                _vNaval[i] = qsk_atof(value.text);
                known = true;
            }
        }
        // Brigade names are tried last. A result at or beyond kBrigadeTypes means that the name is
        // unknown, and the statement is then ignored, where the other records here raise an error.
        if (!known) {
            const int brigade = CDivision::FindExtra(name);
            if (brigade < kBrigadeTypes)
                _vBrigades[brigade] = qsk_atof(value.text);
        }
    });
    // This has to wait for the last statement. The shares arrive one by one, and levelling after
    // each would adjust the mix against old values about to be replaced. Shares the block does not
    // name take part with the values they had.
    Normalise();
    return 0;
}

CLScript* CQZMilitaryPrefs::GetScript() const
{
    auto* list = new CLStatementBlock;
    list->Flag("relative_build_scheme", _bRelativeBuildScheme);
    list->Integer("desired_army_size", _nDesiredArmySize);
    list->Integer("desired_navy_size", _nDesiredNavySize);
    list->Float("mob_inf_perc", _vMobInfantryShare * 100);
    for (int i = 0; i < 4; ++i)
        list->Float(kLandKeys[i], _vLand[i]);
    for (int i = 0; i < 4; ++i)
        list->Float(kNavalKeys[i], _vNaval[i]);
    // The loop starts at 1, so brigade 0 is not written.
    for (int brigade = 1; brigade < kBrigadeTypes; ++brigade)
        list->Float(CDivision::GetExtraToken(brigade), _vBrigades[brigade]);
    return list;
}

// ---- front -------------------------------------------------------------------------------

TARQFrontPrefs::~TARQFrontPrefs()
{
    // Both lists hold heap entries, made by ReadCountryStatements and ReadProvinceFloats.
    Empty(_EnemyHandicaps);
    Empty(_StateMultipliers);
}

int TARQFrontPrefs::ParseFields(CQZParser& parser)
{
    static constexpr char kError[] = "unknown lhs in frontprefs";
    return parser.ParseStatements([&](int, const CToken&) {
        const CToken& name = parser.GetNameToken();
        if (Is(name, "enemy_reinf_days")) {
            _nEnemyReinfDays = Integer(parser, kError);
        } else if (Is(name, "reserve_prop")) {
            _vReserveProp = Number(parser, kError);
        } else if (Is(name, "panic_ratio_vs_ai")) {
            _vPanicRatioVsAI = Number(parser, kError);
        } else if (Is(name, "panic_ratio_vs_human")) {
            _vPanicRatioVsHuman = Number(parser, kError);
        } else if (Is(name, "base_attack_odds")) {
            _vBaseAttackOdds = Number(parser, kError);
        } else if (Is(name, "min_attack_odds")) {
            _vMinAttackOdds = Number(parser, kError);
        } else if (Is(name, "max_attack_odds")) {
            _vMaxAttackOdds = Number(parser, kError);
        } else if (Is(name, "reinforce_odds")) {
            _vReinforceOdds = Number(parser, kError);
        } else if (Is(name, "withdraw_odds")) {
            _vWithdrawOdds = Number(parser, kError);
        } else if (Is(name, "recklessness")) {
            // A number outside 0 to 3 is dropped without an error and the earlier value stays, so
            // 4 does not turn into 3.
            const int value = Integer(parser, kError);
            if (value >= 0 && value <= 3)
                _nRecklessness = value;
        } else if (Is(name, "distrib_vs_ai") || Is(name, "distrib_vs_human")) {
            const CToken& value = Scalar(parser, kError);
            // Words other than "even" and "reactive" give 2, so what is stored here is a valid
            // index into kDistributions when GetScript writes the word. The conditional on the
            // left of the assignment below selects which of the two fields is set.
            const int distribution = Is(value, "even") ? 0 : Is(value, "reactive") ? 1 : 2;
            (Is(name, "distrib_vs_ai") ? _nDistribVsAI : _nDistribVsHuman) = distribution;
        } else if (Is(name, "enemy_handicap")) {
            ReadCountryStatements(parser, _EnemyHandicaps);
        } else if (Is(name, "state_multiplier")) {
            ReadProvinceFloats(parser, _StateMultipliers);
        } else {
            parser.ParseError(kError);
        }
    });
}

CLScript* TARQFrontPrefs::GetScript() const
{
    auto* list = new CLStatementBlock;
    list->Integer("recklessness", _nRecklessness);
    list->Integer("enemy_reinf_days", _nEnemyReinfDays);
    list->Float("reserve_prop", _vReserveProp);
    list->Float("panic_ratio_vs_ai", _vPanicRatioVsAI);
    list->Float("panic_ratio_vs_human", _vPanicRatioVsHuman);
    list->Float("base_attack_odds", _vBaseAttackOdds);
    list->Float("min_attack_odds", _vMinAttackOdds);
    list->Float("max_attack_odds", _vMaxAttackOdds);
    list->Float("reinforce_odds", _vReinforceOdds);
    list->Float("withdraw_odds", _vWithdrawOdds);
    list->Word("distrib_vs_ai", kDistributions[_nDistribVsAI]);
    list->Word("distrib_vs_human", kDistributions[_nDistribVsHuman]);
    list->Node("enemy_handicap", CountryValuesScript(_EnemyHandicaps));
    list->Node("state_multiplier", ProvinceFloatsScript(_StateMultipliers));
    return list;
}

// ---- construction, railroad, peace, factory ----------------------------------------------

TARQConstructionPrefs::~TARQConstructionPrefs()
{
    Empty(_Fortresses);
}

int TARQConstructionPrefs::ParseFields(CQZParser& parser)
{
    static constexpr char kError[] = "unknown lhs in construction prefs";
    return parser.ParseStatements([&](int, const CToken&) {
        const CToken& name = parser.GetNameToken();
        if (Is(name, "fortress")) {
            ReadProvinceFloats(parser, _Fortresses);
        } else if (Is(name, "fort_borders")) {
            OpenBlock(parser);
            // The borders are plain country numbers, so RemoveAll does here what Empty does for
            // lists of entries. Clearing first makes a second fort_borders block replace the
            // first.
            _FortBorders.RemoveAll();
            parser.ParseCountryListValues(_FortBorders);
        } else if (Is(name, "fortress_pref")) {
            _vFortressPref = Number(parser, kError);
        } else if (Is(name, "railroad_pref")) {
            _vRailroadPref = Number(parser, kError);
        } else if (Is(name, "colonize_pref")) {
            _vColonizePref = Number(parser, kError);
        } else if (Is(name, "factory_pref")) {
            _vFactoryPref = Number(parser, kError);
        } else {
            parser.ParseError(kError);
        }
    });
}

CLScript* TARQConstructionPrefs::GetScript() const
{
    auto* list = new CLStatementBlock;
    list->Float("fortress_pref", _vFortressPref);
    list->Float("railroad_pref", _vRailroadPref);
    list->Float("colonize_pref", _vColonizePref);
    list->Float("factory_pref", _vFactoryPref);
    auto* borders = new CLSList;
    // Borders are written as bare country identities with no value, unlike the "tag = value" form
    // of the enemy handicaps.
    for (CQZCountryID country : _FortBorders)
        borders->Append(new CLID(CQZID(kCountryKind, static_cast<unsigned long>(country))));
    list->Node("fort_borders", borders);
    list->Node("fortress", ProvinceFloatsScript(_Fortresses));
    return list;
}

CQZRailroadPrefs::~CQZRailroadPrefs()
{
    Empty(_Targets);
}

int CQZRailroadPrefs::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken&) {
        const CToken& name = parser.GetNameToken();
        // Railroad targets carry float values, while the invasion and admiral records read
        // integers under the same key, so the readers are not interchangeable.
        if (Is(name, "target"))
            ReadProvinceFloats(parser, _Targets);
        else if (Is(name, "max"))
            _nMax = Integer(parser, "ai-prefs : Unexpected field");
        else
            parser.ParseError("ai-prefs : Unexpected field");
    });
}

CLScript* CQZRailroadPrefs::GetScript() const
{
    auto* list = new CLStatementBlock;
    list->Integer("max", _nMax);
    list->Node("target", ProvinceFloatsScript(_Targets));
    return list;
}

int CQZPeacePrefs::ParseFields(CQZParser& parser)
{
    static constexpr char kError[] = "unknown lhs in CQZPeacePrefs";
    return parser.ParseStatements([&](int, const CToken&) {
        const CToken& name = parser.GetNameToken();
        if (Is(name, "quiet_factor"))
            _vQuietFactor = Number(parser, kError);
        else if (Is(name, "ferocity"))
            _vFerocity = Number(parser, kError);
        else
            parser.ParseError(kError);
    });
}

CLScript* CQZPeacePrefs::GetScript() const
{
    auto* list = new CLStatementBlock;
    // This ferocity is stored and written. The key of the same name directly in the preferences is
    // only checked for being a single token and then dropped.
    list->Float("ferocity", _vFerocity);
    list->Float("quiet_factor", _vQuietFactor);
    return list;
}

CQZFactoryPrefs::CQZFactoryPrefs()
{
    // A factory block that names some building types leaves the others at weight 1.
    for (float& weight : _vWeights)
        weight = 1.0f;
}

int CQZFactoryPrefs::ParseFields(CQZParser& parser)
{
    static constexpr char kError[] = "unknown lhs in CQZFactoryPrefs";
    return parser.ParseStatements([&](int, const CToken&) {
        // The key is the name of a building type, and the number found for it is the index of its
        // weight. Numbers from 50 up are refused before the array is touched.
        const int type = CBuilding::FindType(parser.GetNameToken());
        if (type >= 50)
            parser.ParseError(kError);
        _vWeights[type] = Number(parser, kError);
    });
}

CLScript* CQZFactoryPrefs::GetScript() const
{
    auto* list = new CLStatementBlock;
    // Weights are written for types 0 to 49 even when they still hold the default. The limit must
    // agree with the one in ParseFields.
    for (int type = 0; type < 50; ++type)
        list->Float(CBuilding::GetToken(type), _vWeights[type]);
    return list;
}

// ---- the whole record --------------------------------------------------------------------

CQZPreferences::~CQZPreferences()
{
    // Only the lists held directly are freed here. Nested records such as _Invasion and _Front
    // free theirs in their own destructors, and _TechPrefs holds its entries by value.
    Empty(_Targets);
    Empty(_Eradicate);
    Empty(_Befriend);
    Empty(_Protect);
}

int CQZPreferences::GetEradicateVal(CQZCountryID country) const
{
    // This list is filled from the script key "combat", not from a key of its own name.
    return FirstValue(_Eradicate, country);
}

int CQZPreferences::GetBefriendVal(CQZCountryID country) const
{
    return FirstValue(_Befriend, country);
}

int CQZPreferences::GetProtectVal(CQZCountryID country) const
{
    return FirstValue(_Protect, country);
}

void CQZPreferences::ParseCountryList(CQZParser& parser, CCountryValues& list)
{
    // Reads a looser form than ReadCountryStatements: a list of tags in which each tag may, but
    // need not, be followed by an equals sign and a number.
    OpenBlock(parser);
    Empty(list);
    for (;;) {
        const CToken& next = ListToken(parser);
        if (next.type == TOK_RBRACE) {
            parser.lexer->getTok();
            return;
        }
        // next is the token still waiting in the lexer, so its text is turned into a country
        // number before getTok takes it.
        const CQZCountryID country = CCountryDB::TagToID(next.text);
        parser.lexer->getTok();
        if (country <= 0)
            continue;
        // A bare tag stores 1, and a tag followed by "= 3" stores 3. The equals sign is only
        // peeked at, so after a bare tag the next tag is still there for the following round.
        int value = 1;
        if (parser.lexer->peek().type == TOK_EQUALS) {
            parser.lexer->getTok();
            const CToken& number = ListToken(parser);
            // ListToken lets a right brace through because it normally ends the list, but after an
            // equals sign a value is due.
            if (number.type == TOK_RBRACE)
                parser.ParseError("Missing value in list");
            value = ScriptAtoi(number.text);
            parser.lexer->getTok();
        }
        list.Append(new TARQCountryValue{country, value});
    }
}

void CQZPreferences::ParseTechList(CQZParser& parser)
{
    OpenBlock(parser);
    _TechPrefs.RemoveAll();
    for (;;) {
        const CToken& next = ListToken(parser);
        if (next.type == TOK_RBRACE) {
            parser.lexer->getTok();
            return;
        }
        // The same form as the country list, with technology numbers in place of tags and 1 as the
        // weight of a bare number.
        const int number = ScriptAtoi(next.text);
        parser.lexer->getTok();
        float weight = 1.0f;
        if (parser.lexer->peek().type == TOK_EQUALS) {
            parser.lexer->getTok();
            const CToken& value = ListToken(parser);
            if (value.type == TOK_RBRACE)
                parser.ParseError("Missing value in list");
            weight = static_cast<float>(ScriptAtoi(value.text));
            parser.lexer->getTok();
        }
        // The script gives just the number. The kind is added here to make a full identity, which
        // is also what the search for duplicates compares.
        const CQZID tech(kTechnologyKind, static_cast<unsigned long>(number));
        // The first mention wins: "7 = 2" followed by "7 = 5" leaves one entry of weight 2.
        // ParseCountryList, by contrast, appends duplicates and leaves the choice to FirstValue.
        bool listed = false;
        for (const TARQTechFloat& entry : _TechPrefs)
            listed = listed || entry.tech == tech;
        if (!listed)
            _TechPrefs.Append(TARQTechFloat{tech, weight});
    }
}

void CQZPreferences::ParseTechStuff(CQZParser& parser)
{
    // The position is the index into _vTechGroups. GetTechScript has a table of its own in the
    // same order, and the two must be changed together.
    static const char* const kGroups[5] = {"army", "navy", "commerce", "culture", "industry"};
    OpenBlock(parser);
    parser.ParseStatements([&](int, const CToken&) {
        const CToken& name = parser.GetNameToken();
        // The preference list allows bare numbers without an equals sign, so it has a reader of
        // its own instead of being read as statements.
        if (Is(name, "preference")) {
            ParseTechList(parser);
            return;
        }
        int group = 0;
        while (group < 5 && !Is(name, kGroups[group]))
            ++group;
        if (group == 5)
            parser.ParseError("ai-prefs : Unexpected field");
        _vTechGroups[group] = static_cast<float>(Integer(parser, "ai-prefs : Unexpected field"));
    });
}

int CQZPreferences::ParseFields(CQZParser& parser)
{
    static constexpr char kError[] = "ai-prefs : Unexpected field";
    for (;;) {
        // A result of 1 means that a statement is ready to be examined. A result of -1 ends the
        // reading with 0, and other results go to EndOfBlock, whose answer is passed to the
        // caller.
        const int result = parser.ParseSimpleStatement();
        if (result == -1)
            return 0;
        if (result != 1)
            return parser.EndOfBlock(result);
        const CToken& name = parser.GetNameToken();
        // Works for any record that has a ParseFields taking the parser. The record must read up
        // to its closing brace, or the rest of its block would be taken for statements of this
        // level. Its return value is not used.
        auto block = [&](auto& record) {
            OpenBlock(parser);
            record.ParseFields(parser);
        };
        // At most one branch runs for each statement. Two keys are less obvious: "combat" fills
        // _Eradicate, and "ferocity" is accepted but its value is not kept. Unlike in the military
        // block, an unknown key is an error.
        if (Is(name, "technology"))
            ParseTechStuff(parser);
        else if (Is(name, "flags"))
            block(_Flags);
        else if (Is(name, "war"))
            _nWar = Integer(parser, kError);
        else if (Is(name, "strat_redeploy_threshold"))
            _nStratRedeployThreshold = Integer(parser, kError);
        else if (Is(name, "max_front_ratio"))
            _vMaxFrontRatio = Number(parser, kError);
        else if (Is(name, "max_garrison_prop"))
            _vMaxGarrisonProp = Number(parser, kError);
        else if (Is(name, "min_garrison_prop"))
            _vMinGarrisonProp = Number(parser, kError);
        else if (Is(name, "neutrality"))
            _vNeutrality = Number(parser, kError);
        else if (Is(name, "reform"))
            block(_Reform);
        else if (Is(name, "colony"))
            block(_Colony);
        else if (Is(name, "invasion"))
            block(_Invasion);
        else if (Is(name, "admiral"))
            block(_Admiral);
        else if (Is(name, "garrison"))
            block(_Garrison);
        else if (Is(name, "military"))
            block(_Military);
        else if (Is(name, "front"))
            block(_Front);
        else if (Is(name, "construction"))
            block(_Construction);
        else if (Is(name, "railroad"))
            block(_Railroad);
        else if (Is(name, "peace"))
            block(_Peace);
        else if (Is(name, "factory"))
            block(_Factory);
        else if (Is(name, "target"))
            ReadProvinceValues(parser, _Targets);
        else if (Is(name, "combat"))
            ParseCountryList(parser, _Eradicate);
        else if (Is(name, "befriend"))
            ParseCountryList(parser, _Befriend);
        else if (Is(name, "protect"))
            ParseCountryList(parser, _Protect);
        else if (Is(name, "ferocity"))
            Scalar(parser, kError);
        else
            parser.ParseError(kError);
    }
}

CLScript* CQZPreferences::GetTechScript() const
{
    static const char* const kGroups[5] = {"army", "navy", "commerce", "culture", "industry"};
    auto* list = new CLStatementBlock;
    auto* preferences = new CLSList;
    // An unsigned value has at most ten digits where it is 32 bits wide, so number and terminator
    // fit.
    char number[16];
    for (const TARQTechFloat& entry : _TechPrefs) {
        std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(entry.tech.number));
        preferences->Append(new CLSymbol(number, new CLFloat(entry.weight)));
    }
    // This is the block that ParseTechStuff hands to ParseTechList. Each technology is written
    // with its weight, so the bare form does not appear in the output.
    list->Node("preference", preferences);
    for (int group = 0; group < 5; ++group)
        list->Float(kGroups[group], _vTechGroups[group]);
    return list;
}

CLScript* CQZPreferences::GetScript() const
{
    auto* list = new CLStatementBlock;
    list->Float("max_front_ratio", _vMaxFrontRatio);
    list->Float("max_garrison_prop", _vMaxGarrisonProp);
    list->Float("min_garrison_prop", _vMinGarrisonProp);
    list->Float("neutrality", _vNeutrality);
    list->Integer("war", _nWar);
    // _Eradicate must go out under "combat", since ParseFields knows no key "eradicate" and would
    // report it as an error.
    list->Node("combat", CountryValuesScript(_Eradicate));
    list->Node("protect", CountryValuesScript(_Protect));
    list->Node("befriend", CountryValuesScript(_Befriend));
    list->Node("target", ProvinceValuesScript(_Targets));
    // Each nested record builds its own block, and this level adds the key that ParseFields tests
    // for. A record added here needs a branch there too, or the written script could not be read
    // back.
    list->Node("admiral", _Admiral.GetScript());
    list->Node("invasion", _Invasion.GetScript());
    list->Node("garrison", _Garrison.GetScript());
    list->Node("military", _Military.GetScript());
    list->Node("front", _Front.GetScript());
    list->Node("construction", _Construction.GetScript());
    list->Node("technology", GetTechScript());
    list->Node("factory", _Factory.GetScript());
    list->Node("railroad", _Railroad.GetScript());
    list->Node("reform", _Reform.GetScript());
    list->Node("colony", _Colony.GetScript());
    list->Node("peace", _Peace.GetScript());
    list->Node("flags", _Flags.GetScript());
    return list;
}
