/*
 * Writes a country as a tree of script values and reads the same block back from a scenario or a
 * saved game. One key list yields both the enum and the spellings, so the writer and the reader's
 * dispatch share the same names. Reading first loads default AI settings on the host, then handles
 * the statements in file order, handing nested blocks to smaller parsers or to the objects that
 * own them, and finishes with steps that need the whole block. A saved game already contains the
 * effects of technologies and inventions, so these are executed only for a scenario, as is the
 * founding of alliances with an overlord.
 */
#include "country/country.h"

#include "engine/dynamic_object.h"
#include "engine/edition.h"
#include "engine/file.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/log.h"
#include "engine/text_copy.h"
#include "engine/text_helpers.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_type.h"
#include "events/posting.h"
#include "history/invention_events.h"
#include "military/development.h"
#include "military/division.h"
#include "military/division_models.h"
#include "military/division_template.h"
#include "military/leader.h"
#include "military/unit.h"
#include "military/upgrade_templates.h"
#include "military/war.h"
#include "platform/win32/stricmp.h"
#include "script/ai_prefs.h"
#include "script/cl_integer_list.h"
#include "script/cl_list.h"
#include "script/cl_literals.h"
#include "script/cl_statement_block.h"
#include "script/cl_symbol.h"
#include "script/keywords.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "script/scenario_info.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/goods.h"
#include "world/ideology.h"
#include "world/province.h"
#include "world/religion.h"
#include "world/state.h"
#include "world/technology.h"
#include "world/trade_deal.h"
#include "world/workforce.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The expansion's last good, which the base edition does not have.
constexpr int kRadio = 48;

// The keys of the block, in the order the writer writes them; the reader's only keys last.
// clang-format off
#define QZ_COUNTRY_KEYS(X) \
    X(ai) X(flagname) X(religion) X(culture) X(cash) X(badboy) X(war) X(lastpeace) \
    X(combatlosses) X(attritionlosses) X(disbandlosses) X(revolt) X(revoltrisk) X(revoltriskdate) \
    X(research_points) X(literacy) X(revanchism) X(separatism) X(national_trauma) X(mobilization) \
    X(mobilization_date) X(establishment) X(government) X(executive_designation) X(party_system) \
    X(national_value) X(voting_rights) X(press_rights) X(political_parties) X(trade_unions) \
    X(public_meetings) X(maximum_workhours) X(minimum_wages) X(safety_regulations) X(health_care) \
    X(unemployment_subsidies) X(pension_funds) X(minimum_colonization_life_rating) \
    X(last_campaign_start) X(minority_emigration) X(prestige_mod) X(research_mod) \
    X(colonial_migration) X(colony_creation_prestige_mod) X(same_culture_prov_prestige_mod) \
    X(defense_spending_prestige_mod) X(social_anthropology) X(vote_on_ideology) \
    X(pop_research_mod) X(account_eff) X(event_chance) X(rich) X(middle) X(poor) X(tradedeal) \
    X(ledger) X(loan) X(tariff) X(richtax) X(middletax) X(poortax) X(education) X(police) \
    X(social) X(defense) X(landmaintenance) X(navalmaintenance) X(railroad_level) X(fort_level) \
    X(railroad_cost_mod) X(TA_to_hit) X(GA_to_hit) X(pop_growth_mod) X(attrition_mod) \
    X(work_hour_eff) X(poorstrata) X(middlestrata) X(richstrata) X(bond_sale_mod) X(tax_eff) \
    X(tariff_eff) X(loan_interest_rate) X(loan_repayment_eff) X(capacity_cost_mod) \
    X(factory_cost_mod) X(capitalist_bonus) X(aristocrat_bonus) X(barrel_exploits) \
    X(infantry_exploits) X(gas_attack) X(gas_protection) X(may_inc_capacity) X(may_dec_capacity) \
    X(torpedo_attack) X(plurality) X(state_bonds) X(education_modifier) X(social_reform_cost_mod) \
    X(political_reform_cost_mod) X(diplomatic_efficiency) X(crime_fighting_eff) X(war_exhaustion) \
    X(research_cost_app) X(research_cost_theo) X(research_time_app) X(research_time_theo) \
    X(capital) X(primitive) X(slaves) X(satellite) X(dominion) X(civil_war) X(control) \
    X(defeated) X(leader) X(manpower) X(leadership) X(clipper_convoy) X(steamer_convoy) \
    X(resources) X(consumer) X(supply) X(research) X(production) X(transports) X(upgrade) \
    X(models) X(allowed_divisions) X(allowed_brigades) X(allowed_buildings) \
    X(building_efficiencies) X(rebel_spawn_rate) X(prestige) X(influence) X(diplomacy) \
    X(ruling_party) X(dormant_parties) X(banned_parties) X(slept_parties) X(woken_parties) \
    X(double_voting_parties) X(ownedprovinces) X(controlledprovinces) X(nationalprovinces) \
    X(techapps) X(inventions) X(deactivate) X(application) X(state) X(leadertable) X(landunit) \
    X(navalunit) X(landdivision) X(navaldivision) X(development) X(diplomaticdates) X(wardates) \
    X(vp) X(basevp) X(factory) X(archivedgameevents) X(replacement)
// clang-format on

enum class Key {
// The list is expanded twice, here and for the spellings, so an enum value is also the index of
// its text: ai is 0 and flagname is 1 in both. A new key goes into the list once and needs a case
// in ParseFields, or it is reported as unexpected.
#define QZ_KEY_ENUM(name) name,
    QZ_COUNTRY_KEYS(QZ_KEY_ENUM)
#undef QZ_KEY_ENUM
    none
};

// Each spelling is the key's identifier turned into text, so the identifiers must match the script
// words letter for letter, including the capitals in TA_to_hit.
const char* const kKeyNames[] = {
#define QZ_KEY_NAME(name) #name,
    QZ_COUNTRY_KEYS(QZ_KEY_NAME)
#undef QZ_KEY_NAME
};

// The key of a statement's name: by keyword number, built once from the spellings.
Key FindKey(int keyword)
{
    // A function-local static is initialised on the first call only, so the lexer's keyword lookup
    // for the whole list is done once and later calls are a single hash search.
    static const std::unordered_map<int, Key> table = [] {
        std::unordered_map<int, Key> keys;
        // emplace keeps the first entry for a number, so if two spellings had the same token type
        // the earlier key would win.
        for (size_t i = 0; i < std::size(kKeyNames); ++i)
            keys.emplace(CLexer::GetTokenType(kKeyNames[i]), static_cast<Key>(i));
        // TOK_STRING is the type of plain text, not of one particular keyword. Left in the table,
        // it would make an unrelated name match whichever spelling had been filed under it.
        keys.erase(TOK_STRING);
        return keys;
    }();
    auto found = table.find(keyword);
    return found != table.end() ? found->second : Key::none;
}

// Must not be called with Key::none, whose value is one past the last entry of the table.
const char* Name(Key key)
{
    return kKeyNames[static_cast<int>(key)];
}

constexpr int kLeaderPathSize = 300;

// Used by the reader where a value that is not a number should leave the field as it was, instead
// of being converted anyway.
bool IsNumber(const CToken& token)
{
    return token.type == TOK_NUMBER;
}

// Only the keyword yes counts as true. Any other token, including a number such as 1, reads as
// false.
bool IsYes(const CToken& token)
{
    return token.type == KW_yes;
}

float Float(const CToken& token)
{
    return qsk_atof(token.text);
}

// A path that stays inside the data folder: relative, without a drive and without "..".
bool IsRelativeInside(const char* path)
{
    // Refuses an empty name, a leading slash of either kind, and a colon at any position, which
    // covers drive letters.
    if (path[0] == '\0' || path[0] == '/' || path[0] == '\\' || std::strchr(path, ':') != nullptr)
        return false;
    const char* part = path;
    for (;;) {
        // Walks the path one part at a time, with both slash kinds as separators. For "db\x.txt"
        // the parts are "db", length 2 but not dots, and then "x.txt", which ends the text and
        // gives true.
        const size_t length = std::strcspn(part, "/\\");
        // Only a part that is exactly two dots is refused: "a/../b" fails, while "..a/b" passes
        // because its first part is three characters long.
        if (length == 2 && part[0] == '.' && part[1] == '.')
            return false;
        if (part[length] == '\0')
            return true;
        // Steps over the part and its one separator. The end of the text was ruled out just above,
        // so this cannot move past the terminator.
        part += length + 1;
    }
}

// Tests by opening for reading, so a file that exists but cannot be opened counts as absent.
bool FileExists(const char* path)
{
    FILE* file = fopen_fixed(path, "rb");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}

// With no scenario info at all the answer is false, and the reader then treats the block as a
// scenario and applies its effects.
bool IsSavedGame()
{
    return gGlobal._pScenarioInfo != nullptr && gGlobal._pScenarioInfo->_bSaved;
}

// Builders of the value tree.
CLScript* Number(float value)
{
    return new CLFloat(value);
}

CLScript* QuotedTag(CQZCountryID number)
{
    return new CLString(CCountryDB::IDToTag(number));
}

CLIntegerList* Numbers(const CList<int>& values)
{
    // The list is copied into a 32-bit vector of known size, which is then moved into the node, so
    // the tree does not refer back to the country's list.
    std::vector<int32_t> numbers;
    numbers.reserve(static_cast<size_t>(values.GetSize()));
    for (int value : values)
        numbers.push_back(value);
    return new CLIntegerList(std::move(numbers));
}

CLIntegerList* Numbers(const CList<CQZID>& ids)
{
    std::vector<int32_t> numbers;
    numbers.reserve(static_cast<size_t>(ids.GetSize()));
    // Only the number is written and the kind is dropped. The reader must therefore supply the
    // same kind for each key, as it does with kPartyKind for the party lists.
    for (const CQZID& id : ids)
        numbers.push_back(static_cast<int>(id.number));
    return new CLIntegerList(std::move(numbers));
}

CLSList* Dates(const CDate (&dates)[kCountryCount])
{
    auto* list = new CLSList;
    // Starts at 1, so number 0 never gets an entry, and runs up to and including the rebel
    // country.
    for (CQZCountryID number = 1; number <= kRebelCountry; ++number) {
        // A year of 0 or less means that no date is set. Such countries are left out, which keeps
        // the list short, and reading leaves their dates untouched.
        if (dates[number].year > 0)
            list->Append(
                new CLSymbol(new CLID(CQZID(kCountryKind, number)), dates[number].GetScript()));
    }
    return list;
}

// Words of the reform levels shared by the five social reforms.
const char* SocialWord(int level)
{
    // The stored level is the index, so 2 is written as "low". A level outside 0 to 4 is written
    // as "none" instead of reading past the table.
    static const char* const kWords[] = {"none", "trinkets", "low", "acceptable", "good"};
    return level >= 0 && level < 5 ? kWords[level] : "none";
}

// The table's size is deduced from the argument, so the range check follows the table when words
// are added. A value outside it gives the first word: 3 in a table of three party systems is
// written as "multi_party".
template <size_t N>
const char* WordOf(const char* const (&words)[N], int value)
{
    return value >= 0 && value < int(N) ? words[value] : words[0];
}

// In this and the following reform tables the position of a word is the number held in the
// country's field. Reordering a table, or inserting a word before the end, would write the wrong
// word for existing values.
const char* const kGovernments[] = {"democracy", "constitutional_monarchy", "monarchy",
                                    "presidential_dictatorship", "proletarian_dictatorship"};
const char* const kDesignations[] = {"parliamentarism", "hms_government", "laws_by_decree"};
const char* const kPartySystems[] = {"multi_party", "two_party", "one_party"};
const char* const kNationalValues[] = {"liberty", "order", "equality"};
const char* const kVotingRights[] = {"none", "landed", "wealth", "suffrage"};
const char* const kPressRights[] = {"state_press", "censorship", "free_press"};
const char* const kPoliticalParties[] = {"none_allowed", "right_to_ban", "all_allowed"};
const char* const kTradeUnions[] = {"none", "non_socialist", "socialist", "all"};
// Used for writing and for reading, so index and name cannot drift apart. The same four words are
// also keys of the country block itself, where they set different fields; here they count only
// inside account_eff.
const char* const kAccountKeys[kAccounts] = {"education", "police", "social", "defense"};

void IllegalProvince(CQZParser& parser, int province)
{
    // The fixed text is 21 characters and a 32-bit number needs at most 11, so 64 bytes are
    // enough.
    char message[64];
    std::snprintf(message, sizeof message, "Illegal province ID  %d", province);
    parser.ParseError(message);
}

const char* CountryName(CQZCountryID number)
{
    // Used in messages while countries are still being read, when the other country may not exist
    // yet. A number outside the table or an empty slot falls back to the name in the country
    // database.
    const CQZCountry* country =
        number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
    return country != nullptr ? country->GetName() : CCountryDB::IDToName(number);
}

// Reads a whole file through a lexer of its own into the kept text of a block owner.
void ReadWholeFile(CQZParser& parser, const char* path, CQZLeaderTable& into)
{
    // The parser reads through whatever lexer it holds, so exchanging the lexer redirects it to
    // another file while the outer one keeps its place. The outer lexer is put back before the
    // temporary one is destroyed at the end of the function; otherwise the parser would point at a
    // dead object.
    CLexer* own = parser.lexer;
    std::unique_ptr<CLexer> file(new CLexer(path, "r"));
    parser.lexer = file.get();
    into.ParseFields(parser);
    parser.lexer = own;
}

} // namespace

// Builds a new block and fills it in a fixed order, with nested blocks coming from the owned
// objects. Some fields are written only when they are set, which works because the reader leaves a
// field alone when its key is missing. Keys such as control, leader, state or landunit are
// repeated, once for each entry, and the reader adds one entry for each occurrence.
CLScript* CQZCountry::GetScript() const
{
    auto* block = new CLStatementBlock;
    block->Node(KW_tag, new CLID(CQZID(kCountryKind, GetID().number)));
    block->Node(Name(Key::ai), _pAI->GetScript());
    if (_szFlagName[0] != '\0')
        block->Node(Name(Key::flagname), new CLString(_szFlagName));
    block->Word(Name(Key::religion), CQZReligion::GetToken(_nReligion));
    block->Node(Name(Key::culture), _pCulture->GetScript());
    block->Float(Name(Key::cash), _vCash);
    if (_vBadboy != 0)
        block->Float(Name(Key::badboy), _vBadboy);
    block->Node(Name(Key::war), _LastWar.GetScript());
    block->Node(Name(Key::lastpeace), _LastPeace.GetScript());
    block->Node(Name(Key::combatlosses), _pCombatLosses->GetScript());
    block->Node(Name(Key::attritionlosses), _pAttritionLosses->GetScript());
    block->Node(Name(Key::disbandlosses), _pDisbandLosses->GetScript());
    block->Float(Name(Key::revolt), _vRevolt);
    block->Integer(Name(Key::revoltrisk), _nRevoltRisk);
    block->Node(Name(Key::revoltriskdate), _RevoltRiskDate.GetScript());
    block->Float(Name(Key::research_points), _vResearchPoints);
    block->Float(Name(Key::literacy), _vLiteracy);
    block->Flag(Name(Key::revanchism), _bRevanchism);
    block->Flag(Name(Key::separatism), _bSeparatism);
    block->Flag(Name(Key::national_trauma), _bNationalTrauma);
    block->Integer(Name(Key::mobilization), _nMobilization);
    block->Node(Name(Key::mobilization_date), _MobilizationDate.GetScript());
    block->Word(Name(Key::establishment), GetEstablishmentToken(_nEstablishment));
    block->Word(Name(Key::government), WordOf(kGovernments, _nGovernment));
    block->Word(Name(Key::executive_designation), WordOf(kDesignations, _nExecutiveDesignation));
    block->Word(Name(Key::party_system), WordOf(kPartySystems, _nPartySystem));
    block->Word(Name(Key::national_value), WordOf(kNationalValues, _nNationalValue));
    block->Word(Name(Key::voting_rights), WordOf(kVotingRights, _nVotingRights));
    block->Word(Name(Key::press_rights), WordOf(kPressRights, _nPressRights));
    block->Word(Name(Key::political_parties), WordOf(kPoliticalParties, _nPoliticalParties));
    block->Word(Name(Key::trade_unions), WordOf(kTradeUnions, _nTradeUnions));
    block->Flag(Name(Key::public_meetings), _bPublicMeetings);
    // The field holds a level, but the script holds hours. The reader turns the hours back into a
    // level with WorkhoursLevel, so the two conversions must remain each other's inverse.
    block->Integer(Name(Key::maximum_workhours),
                   WorkhoursOfLevel(REFMaximumWorkhours(_nMaximumWorkhours)));
    block->Word(Name(Key::minimum_wages), SocialWord(_nMinimumWages));
    block->Word(Name(Key::safety_regulations), SocialWord(_nSafetyRegulations));
    block->Word(Name(Key::health_care), SocialWord(_nHealthCare));
    block->Word(Name(Key::unemployment_subsidies), SocialWord(_nUnemploymentSubsidies));
    block->Word(Name(Key::pension_funds), SocialWord(_nPensionFunds));
    block->Float(Name(Key::minimum_colonization_life_rating), _vMinimumColonizationLifeRating);
    block->Node(Name(Key::last_campaign_start), _LastCampaignStart.GetScript());
    block->Float(Name(Key::minority_emigration), _vMinorityEmigration);
    block->Float(Name(Key::prestige_mod), _vPrestigeMod);
    block->Float(Name(Key::research_mod), _vResearchMod);
    block->Float(Name(Key::colonial_migration), _vColonialMigration);
    block->Float(Name(Key::colony_creation_prestige_mod), _vColonyCreationPrestigeMod);
    block->Float(Name(Key::same_culture_prov_prestige_mod), _vSameCultureProvPrestigeMod);
    block->Float(Name(Key::defense_spending_prestige_mod), _vDefenseSpendingPrestigeMod);
    block->Flag(Name(Key::social_anthropology), _bSocialAnthropology);
    block->Flag(Name(Key::vote_on_ideology), _bVoteOnIdeology);
    // Array fields become a nested block with one named value per index. Names rather than
    // positions tie each value to its type, so the reader accepts them in any order and may find
    // some missing.
    auto* research = new CLStatementBlock;
    for (int type = 0; type < kPopResearchTypes; ++type)
        research->Float(CQZWorkforce::GetToken(type), _vPopResearchMod[type]);
    block->Node(Name(Key::pop_research_mod), research);
    auto* accounts = new CLStatementBlock;
    for (int account = 0; account < kAccounts; ++account)
        accounts->Float(kAccountKeys[account], _vAccountEff[account]);
    block->Node(Name(Key::account_eff), accounts);
    auto* chances = new CLSList;
    // The event's number becomes the name of the entry and the chance its value, for example 1234
    // = 0.5. The reader accordingly takes the number from the name token.
    for (const CIDFloat* chance : _EventChances)
        chances->Append(
            new CLSymbol(std::to_string(chance->_ID.number).c_str(), Number(chance->_vValue)));
    block->Node(Name(Key::event_chance), chances);
    block->Float(Name(Key::rich), _vRich);
    block->Float(Name(Key::middle), _vMiddle);
    block->Float(Name(Key::poor), _vPoor);
    block->Node(Name(Key::tradedeal), _pTradeDeal->GetScript());
    block->Node(Name(Key::ledger), _pLedger->GetScript());
    block->Float(Name(Key::loan), _vLoan);
    block->Float(Name(Key::tariff), _vTariff);
    block->Float(Name(Key::richtax), _vRichTax);
    block->Float(Name(Key::middletax), _vMiddleTax);
    block->Float(Name(Key::poortax), _vPoorTax);
    block->Float(Name(Key::education), _vEducation);
    block->Float(Name(Key::police), _vPolice);
    block->Float(Name(Key::social), _vSocial);
    block->Float(Name(Key::defense), _vDefense);
    block->Float(Name(Key::landmaintenance), _vLandMaintenance);
    block->Float(Name(Key::navalmaintenance), _vNavalMaintenance);
    block->Integer(Name(Key::railroad_level), _nRailroadLevel);
    block->Integer(Name(Key::fort_level), _nFortLevel);
    block->Float(Name(Key::railroad_cost_mod), _vRailroadCostMod);
    block->Float(Name(Key::TA_to_hit), _vTAToHit);
    block->Float(Name(Key::GA_to_hit), _vGAToHit);
    block->Float(Name(Key::pop_growth_mod), _vPopGrowthMod);
    block->Float(Name(Key::attrition_mod), _vAttritionMod);
    block->Float(Name(Key::work_hour_eff), _vWorkHourEff);
    block->Float(Name(Key::poorstrata), _vPoorStrata);
    block->Float(Name(Key::middlestrata), _vMiddleStrata);
    block->Float(Name(Key::richstrata), _vRichStrata);
    block->Float(Name(Key::bond_sale_mod), _vBondSaleMod);
    block->Float(Name(Key::tax_eff), _vTaxEff);
    block->Float(Name(Key::tariff_eff), _vTariffEff);
    block->Float(Name(Key::loan_interest_rate), _vLoanInterestRate);
    block->Float(Name(Key::loan_repayment_eff), _vLoanRepaymentEff);
    block->Float(Name(Key::capacity_cost_mod), _vCapacityCostMod);
    block->Float(Name(Key::factory_cost_mod), _vFactoryCostMod);
    block->Float(Name(Key::capitalist_bonus), _vCapitalistBonus);
    block->Float(Name(Key::aristocrat_bonus), _vAristocratBonus);
    block->Float(Name(Key::barrel_exploits), _vBarrelExploits);
    block->Float(Name(Key::infantry_exploits), _vInfantryExploits);
    // The two gas flags are written only when true, unlike the capacity and torpedo flags below,
    // which appear with either value.
    if (_bGasAttack)
        block->Flag(Name(Key::gas_attack), true);
    if (_bGasProtection)
        block->Flag(Name(Key::gas_protection), true);
    block->Flag(Name(Key::may_inc_capacity), _bMayIncCapacity);
    block->Flag(Name(Key::may_dec_capacity), _bMayDecCapacity);
    block->Flag(Name(Key::torpedo_attack), _bTorpedoAttack);
    block->Float(Name(Key::plurality), _vPlurality);
    block->Float(Name(Key::state_bonds), _vStateBonds);
    block->Float(Name(Key::education_modifier), _vEducationModifier);
    block->Float(Name(Key::social_reform_cost_mod), _vSocialReformCostMod);
    block->Float(Name(Key::political_reform_cost_mod), _vPoliticalReformCostMod);
    block->Float(Name(Key::diplomatic_efficiency), _vDiplomaticEfficiency);
    block->Float(Name(Key::crime_fighting_eff), _vCrimeFightingEff);
    block->Float(Name(Key::war_exhaustion), _vWarExhaustion);
    block->Float(Name(Key::research_cost_app), _vResearchCostApp);
    block->Float(Name(Key::research_cost_theo), _vResearchCostTheo);
    block->Float(Name(Key::research_time_app), _vResearchTimeApp);
    block->Float(Name(Key::research_time_theo), _vResearchTimeTheo);
    block->Integer(Name(Key::capital), _nCapital);
    block->Flag(Name(Key::primitive), _bPrimitive);
    if (_bSlaves)
        block->Flag(Name(Key::slaves), true);
    // Country number 0 stands for no overlord, so neither key appears for a country without one.
    if (_pDiplomacy->_nSatellite != 0)
        block->Node(Name(Key::satellite), QuotedTag(_pDiplomacy->_nSatellite));
    if (_pDiplomacy->_nDominion != 0)
        block->Node(Name(Key::dominion), QuotedTag(_pDiplomacy->_nDominion));
    if (_nCivilWar > 0)
        block->Node(Name(Key::civil_war), QuotedTag(_nCivilWar));
    // One statement for each controlled country. The array is indexed by country number and the
    // reader sets one element per statement.
    for (CQZCountryID number = 0; number < kCountryCount; ++number) {
        if (_bControl[number])
            block->Node(Name(Key::control), QuotedTag(number));
    }
    auto* defeated = new CLSList;
    for (CQZCountryID number : _Defeated)
        defeated->Append(new CLID(CQZID(kCountryKind, static_cast<unsigned long>(number))));
    block->Node(Name(Key::defeated), defeated);
    // A commander is written in its unit's block.
    for (const auto& leader : _Leaders) {
        // The reader does the matching half: a leader found directly in the country block is given
        // a null unit.
        if (leader->_pUnit == nullptr)
            block->Node(Name(Key::leader), leader->GetScript());
    }
    block->Float(Name(Key::manpower), _vManpower);
    block->Float(Name(Key::leadership), _vLeadership);
    block->Float(Name(Key::clipper_convoy), _vClipperConvoy);
    block->Float(Name(Key::steamer_convoy), _vSteamerConvoy);
    auto* resources = new CLStatementBlock;
    // The goods of this edition. Radio, which the base edition lacks, only when held: a
    // scenario without radio stocks stays readable by the base edition.
    for (int good = 1; good <= edition::kLastGood; ++good) {
        if (good == kRadio && _vResources[good] == 0)
            continue;
        resources->Float(CGoods::GetToken(good), _vResources[good]);
    }
    block->Node(Name(Key::resources), resources);
    block->Float(Name(Key::consumer), _vConsumer);
    block->Float(Name(Key::supply), _vSupply);
    block->Float(Name(Key::research), _vResearch);
    block->Float(Name(Key::production), _vProduction);
    block->Float(Name(Key::transports), _vTransports);
    block->Node(Name(Key::upgrade), _pUpgradeTemplates->GetScript());
    block->Node(Name(Key::models), GetModelsScript());
    block->Node(Name(Key::allowed_divisions), GetAllowedDivisionScript());
    block->Node(Name(Key::allowed_brigades), GetAllowedBrigadeScript());
    block->Node(Name(Key::allowed_buildings), GetAllowedBuildingScript());
    block->Node(Name(Key::building_efficiencies), GetBuildingEfficiencyScript());
    block->Node(Name(Key::rebel_spawn_rate), GetRebelSpawnRateScript());
    block->Float(Name(Key::prestige), _vPrestige);
    block->Float(Name(Key::influence), _vInfluence);
    block->Node(Name(Key::diplomacy), _pDiplomacy->GetScript());
    // Only the number is stored. The reader adds the party kind and looks the object up again.
    block->Integer(Name(Key::ruling_party), static_cast<int>(_RulingParty.number));
    // The key and the field have different names here: dormant_parties holds the _Parties list,
    // and the reader fills the same list from it.
    block->Node(Name(Key::dormant_parties), Numbers(_Parties));
    block->Node(Name(Key::banned_parties), Numbers(_BannedParties));
    block->Node(Name(Key::slept_parties), Numbers(_SleptParties));
    block->Node(Name(Key::woken_parties), Numbers(_WokenParties));
    block->Node(Name(Key::double_voting_parties), Numbers(_DoubleVotingParties));
    block->Node(Name(Key::ownedprovinces), Numbers(_OwnedProvinces));
    block->Node(Name(Key::controlledprovinces), Numbers(_ControlledProvinces));
    block->Node(Name(Key::nationalprovinces), Numbers(_NationalProvinces));
    block->Node(Name(Key::techapps), Numbers(_TechApps));
    block->Node(Name(Key::inventions), Numbers(_Inventions));
    block->Node(Name(Key::deactivate), Numbers(_Deactivated));
    for (const auto& project : _Projects)
        block->Node(Name(Key::application), project->GetScript());
    for (const auto& state : _States)
        block->Node(Name(Key::state), state->GetScript());
    block->Node(Name(Key::leadertable), _pLeaderTable->GetScript());
    // Armies aboard a fleet are saved inside the fleet's block.
    for (const CQZUnit* unit : _UnitList) {
        // A unit that is not a CQZLandUnit is written as a naval unit, so a further unit class
        // would need a branch of its own here and in the reader.
        if (const auto* army = dynamic_cast<const CQZLandUnit*>(unit)) {
            if (army->_pFleet == nullptr)
                block->Node(Name(Key::landunit), unit->GetScript());
        } else {
            block->Node(Name(Key::navalunit), unit->GetScript());
        }
    }
    // These are the pool divisions, which belong to no unit. One that is neither land nor naval
    // gets no entry, because the reader has only these two keys to choose a class from.
    for (const auto& division : _Divisions) {
        if (division->IsLand())
            block->Node(Name(Key::landdivision), division->GetScript());
        else if (division->IsNaval())
            block->Node(Name(Key::navaldivision), division->GetScript());
    }
    for (const auto& development : _Developments)
        block->Node(Name(Key::development), development->GetScript());
    block->Node(Name(Key::diplomaticdates), Dates(_DiplomaticDates));
    block->Node(Name(Key::wardates), Dates(_WarDates));
    // Until states hold the factories and write them, the country keeps what it read.
    for (const auto& factory : _Factories)
        block->Node(Name(Key::factory), factory->GetScript());
    return block;
}

// One block holds two kinds of entry: a brigade type has a single model number, while a division
// type has a list of them. ParseModels tells them apart by looking the name up first as a division
// and then as a brigade.
CLScript* CQZCountry::GetModelsScript() const
{
    auto* list = new CLStatementBlock;
    for (int type = 0; type < kBrigadeTypes; ++type)
        list->Integer(CDivision::GetExtraToken(type), _nBrigadeModel[type]);
    for (int type = 0; type < kDivisionTypes; ++type)
        list->Node(CDivision::GetTypeToken(type), GetDivisionModelsScript(type));
    return list;
}

CLScript* CQZCountry::GetDivisionModelsScript(int divisionType) const
{
    // Gives an empty list rather than null for a bad type, so the result can always be placed in a
    // block.
    if (divisionType < 0 || divisionType >= kDivisionTypes)
        return new CLIntegerList({});
    return Numbers(_DivisionModels[divisionType]);
}

// Writes a flag for every division type, false ones included, so reading the block back sets the
// whole array and not just the allowed types.
CLScript* CQZCountry::GetAllowedDivisionScript() const
{
    auto* list = new CLStatementBlock;
    for (int type = 0; type < kDivisionTypes; ++type)
        list->Flag(CDivision::GetTypeToken(type), _bAllowedDivision[type]);
    return list;
}

// Brigades take their names from the extra tokens of CDivision, not from the type tokens, and the
// reader looks them up with FindExtra to match.
CLScript* CQZCountry::GetAllowedBrigadeScript() const
{
    auto* list = new CLStatementBlock;
    for (int type = 0; type < kBrigadeTypes; ++type)
        list->Flag(CDivision::GetExtraToken(type), _bAllowedBrigade[type]);
    return list;
}

// Writes only the flags. The goods these buildings make available in the world are not stored
// here; they are worked out again when the block is read.
CLScript* CQZCountry::GetAllowedBuildingScript() const
{
    auto* list = new CLStatementBlock;
    for (int type = 0; type < kBuildingTypes; ++type)
        list->Flag(CBuilding::GetToken(type), _bAllowedBuilding[type]);
    return list;
}

CLScript* CQZCountry::GetBuildingEfficiencyScript() const
{
    auto* list = new CLStatementBlock;
    // The bound is a separate constant from the one for allowed buildings. The reader checks
    // against the same one, so the two must change together.
    for (int type = 0; type < kEfficiencyBuildingTypes; ++type)
        list->Float(CBuilding::GetToken(type), _vBuildingEff[type]);
    return list;
}

// Indexed by ideology, with the ideology's token as the name, which the reader turns back into the
// index.
CLScript* CQZCountry::GetRebelSpawnRateScript() const
{
    auto* list = new CLStatementBlock;
    for (int ideology = 0; ideology < kIdeologies; ++ideology)
        list->Float(CQZIdeology::GetToken(ideology), _vRebelSpawnRate[ideology]);
    return list;
}

// ParseStatements calls the lambda for each statement of the block with the value, while the name
// is fetched from the parser. Only types named in the block change; the others keep their flag.
int CQZCountry::ParseAllowedDivisions(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken& value) {
        const int type = CDivision::FindType(parser.GetNameToken());
        if (type >= kDivisionTypes)
            parser.ParseError("Error in division types allowed");
        _bAllowedDivision[type] = IsYes(value);
    });
}

// Works like the division flags, except that the name is looked up among the extras and checked
// against the number of brigade types.
int CQZCountry::ParseAllowedBrigades(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken& value) {
        const int type = CDivision::FindExtra(parser.GetNameToken());
        if (type >= kBrigadeTypes)
            parser.ParseError("Error in brigade types allowed");
        _bAllowedBrigade[type] = IsYes(value);
    });
}

int CQZCountry::ParseAllowedBuildings(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken& value) {
        const int type = CBuilding::FindType(parser.GetNameToken());
        // The index is used for a write straight after this test, so ParseError is relied on not
        // to return for a bad name.
        if (type < 0 || type >= kBuildingTypes)
            parser.ParseError("Error in building types allowed");
        _bAllowedBuilding[type] = IsYes(value);
        // The output good of an allowed building becomes available in the world.
        if (IsYes(value)) {
            const int good = CBuilding::GetOutput(type);
            // Skips outputs of 0 or less and those beyond the world table. The flag is shared by
            // all countries and is only ever set here: one country allowing the building is
            // enough, and a "no" elsewhere does not clear it.
            if (good > 0 && good < kWorldGoods)
                gGlobal._bGoodsAvailable[good] = true;
        }
    });
}

// The name selects the ideology, and a name that is no ideology ends in an error rather than a
// skipped entry. Rates that are not mentioned stay as they were.
int CQZCountry::ParseRebelSpawnRates(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken& value) {
        const int ideology = CQZIdeology::FindType(parser.GetNameToken());
        if (ideology < 0 || ideology >= kIdeologies)
            parser.ParseError("Error in rebel spawn rates.");
        _vRebelSpawnRate[ideology] = Float(value);
    });
}

// Accepts only the first kEfficiencyBuildingTypes building types, so a valid building name beyond
// that range is also an error here.
int CQZCountry::ParseBuildingEfficiencies(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken& value) {
        const int type = CBuilding::FindType(parser.GetNameToken());
        if (type < 0 || type >= kEfficiencyBuildingTypes)
            parser.ParseError("Error in building efficiencies.");
        _vBuildingEff[type] = Float(value);
    });
}

int CQZCountry::ParseModels(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken& value) {
        const CToken& name = parser.GetNameToken();
        const int division = CDivision::FindType(name);
        // A result below kDivisionTypes means that the name is a division type. Anything else is
        // not yet an error, because the name may still be a brigade.
        if (division < kDivisionTypes) {
            if (value.type != TOK_LBRACE)
                parser.ParseError("Parse error in country division models!");
            // The numbers go into a temporary list first, so each can be checked against the
            // defined models before it is added to the country's list. That list is extended, not
            // replaced.
            CList<int> read;
            parser.ParseListValues(read);
            CList<int>& models = _DivisionModels[division];
            for (int model : read) {
                if (!DefinesDivisionModel(division, model)) {
                    char message[96];
                    std::snprintf(message, sizeof message, "Illegal model %d for %s", model,
                                  CDivision::GetTypeToken(division));
                    parser.ParseError(message);
                }
                // Model 0 is added only if the list does not hold it yet, so a list that already
                // starts with 0 does not get it twice: {0} followed by reading 0 1 2 gives 0 1 2.
                if (model != 0 || !models.Contains(0))
                    models.Append(model);
            }
            // Leaves only the lambda, so parsing goes on with the next statement and the brigade
            // lookup below is skipped.
            return;
        }
        const int brigade = CDivision::FindExtra(name);
        if (brigade >= kBrigadeTypes)
            parser.ParseError("Parse error in country division models!");
        _nBrigadeModel[brigade] = ScriptAtoi(value.text);
    });
}

int CQZCountry::ParseResources(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken& value) {
        const int good = CGoods::FindType(parser.GetNameToken().text);
        // Slot 0 is no good, so the valid range is 1 to kGoodSlots - 1. Goods missing from the
        // block keep their stock, which matters for radio, since the writer leaves it out when
        // there is none.
        if (good <= 0 || good >= kGoodSlots)
            parser.ParseError("Error in resource parsing");
        _vResources[good] = Float(value);
    });
}

// The names are workforce types, but only the first kPopResearchTypes of them have a modifier. A
// workforce name beyond that range is an error.
int CQZCountry::ParsePopResearchModifiers(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken& value) {
        const int type = CQZWorkforce::FindType(parser.GetNameToken());
        if (type < 0 || type >= kPopResearchTypes)
            parser.ParseError("Error in pop research modifier parsing.");
        _vPopResearchMod[type] = Float(value);
    });
}

int CQZCountry::ParseAccountEfficiencies(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken& value) {
        // The names are compared as text, ignoring case, because they are a small local table and
        // not a type with its own lookup. The return inside the loop ends only this statement;
        // reaching the line after the loop means that no name matched.
        for (int account = 0; account < kAccounts; ++account) {
            if (stricmp(parser.GetNameToken().text, kAccountKeys[account]) == 0) {
                _vAccountEff[account] = Float(value);
                return;
            }
        }
        parser.ParseError("Error in account efficiency parsing.");
    });
}

// Fallback for a country whose block gives no leaders. The tag is the file's extension, so tag ABC
// reads db\leaders\leaders.ABC. A missing file is accepted and leaves the table empty.
void CQZCountry::ParseHistoricalLeaders(CQZParser& parser)
{
    char path[kLeaderPathSize];
    std::snprintf(path, sizeof path, "db\\leaders\\leaders.%s", _szTag);
    if (!FileExists(path))
        return;
    ReadWholeFile(parser, path, *_pLeaderTable);
}

// Returns -2 only for a name that is null or not a plain file name. A machine that is not the
// host, a missing file and a completed read all give 0, so 0 does not prove that settings were
// loaded.
int CQZCountry::LoadAIPrefs(const char* name)
{
    if (!CQZGame::IsHost())
        return 0;
    // The name becomes a path below the AI folder.
    if (name == nullptr || !IsPlainFileName(name))
        return -2;
    char path[kLeaderPathSize];
    std::snprintf(path, sizeof path, "ai\\%s", name);
    if (!FileExists(path))
        return 0;
    // Uses a parser of its own, so a call made in the middle of a country block does not disturb
    // the position of the parser reading that block.
    CQZParser parser(path, "r");
    _pAI->ParseFields(parser);
    return 0;
}

// Reads one country block into this object. Statements may come in any order and a missing key
// leaves its field unchanged. Some keys act beyond this object: provinces receive their owner,
// goods become available, and events may be posted. The work after the loop depends on what was
// read and must stay behind it.
int CQZCountry::ParseFields(CQZParser& parser)
{
    // The defaults come first so that an ai key in the block is applied on top of them.
    if (CQZGame::IsHost())
        LoadAIPrefs("default.ai");
    bool leaderTableRead = false;
    bool vpRead = false;
    // Taken once before the loop: it decides for the whole block whether technologies, inventions
    // and overlords still have to take effect or already have.
    const bool saved = IsSavedGame();

    parser.ParseStatements([&](int keyword, const CToken& value) {
        // An opening brace as value means that the content is still to be read, so the case must
        // pass the parser on to something that consumes the block.
        const bool block = value.type == TOK_LBRACE;
        const bool number = IsNumber(value);
        auto needBlock = [&](const char* message) {
            if (!block)
                parser.ParseError(message);
        };
        // Adds the numbers to the country's list and also returns them by themselves. Callers can
        // then act on just the provinces of this statement, even if the list already held others.
        // Numbers start at 1 here, and one out of range is an error.
        auto provinces = [&](CList<int>& list) {
            CList<int> read;
            parser.ParseListValues(read);
            std::vector<int> numbers;
            for (int province : read) {
                if (province < 1 || province > kLastProvinceNumber)
                    IllegalProvince(parser, province);
                list.Append(province);
                numbers.push_back(province);
            }
            return numbers;
        };
        switch (FindKey(keyword)) {
        case Key::ai:
            // Two forms are accepted: a block, which is what the writer produces, or the name of a
            // file in the AI folder. The block is read on every machine, while the file is read
            // only by the host.
            if (block) {
                _pAI->ParseFields(parser);
            } else if (value.type == TOK_STRING) {
                // The name becomes a path below the AI folder.
                if (!IsPlainFileName(value.text))
                    parser.ParseError("Illegal AI file name");
                LoadAIPrefs(value.text);
            } else {
                parser.ParseError("No filename");
            }
            break;
        case Key::flagname:
            // Flag and shield file names are made from it.
            if (value.text[0] != '\0' && !IsPlainFileName(value.text))
                parser.ParseError("Illegal flag name");
            SetFlagNameExtension(value.text);
            break;
        case Key::religion: {
            const QZReligionType religion = CQZReligion::FindType(value);
            if (religion == kNoReligion)
                AssertRelease("Unknown religion '%s'", value.text);
            _nReligion = religion;
            break;
        }
        case Key::culture:
            _pCulture->ParseFields(parser);
            break;
        case Key::cash:
            _vCash = Float(value);
            break;
        case Key::badboy:
            // Here and in the other cases with this test, a value that is not a number is passed
            // over without an error and the old value stays.
            if (number)
                _vBadboy = Float(value);
            break;
        case Key::war:
            _LastWar.ParseFields(parser);
            break;
        case Key::mobilization_date:
            _MobilizationDate.ParseFields(parser);
            break;
        case Key::lastpeace:
            // Checked first because the date reads its fields from inside a block.
            needBlock("No Left curly");
            _LastPeace.ParseFields(parser);
            break;
        case Key::last_campaign_start:
            needBlock("No Left curly");
            _LastCampaignStart.ParseFields(parser);
            break;
        case Key::revoltriskdate:
            needBlock("No Left curly");
            _RevoltRiskDate.ParseFields(parser);
            break;
        case Key::combatlosses:
            _pCombatLosses->ParseFields(parser);
            break;
        case Key::attritionlosses:
            _pAttritionLosses->ParseFields(parser);
            break;
        case Key::disbandlosses:
            _pDisbandLosses->ParseFields(parser);
            break;
        case Key::revolt:
            if (number)
                _vRevolt = Float(value);
            break;
        case Key::revoltrisk:
            if (number)
                _nRevoltRisk = ScriptAtoi(value.text);
            break;
        case Key::research_points:
            _vResearchPoints = Float(value);
            break;
        case Key::literacy:
            _vLiteracy = Float(value);
            break;
        case Key::revanchism:
            _bRevanchism = IsYes(value);
            break;
        case Key::separatism:
            _bSeparatism = IsYes(value);
            break;
        case Key::national_trauma:
            _bNationalTrauma = IsYes(value);
            break;
        case Key::mobilization:
            _nMobilization = ScriptAtoi(value.text);
            break;
        case Key::establishment:
            _nEstablishment = FindEstablishmentType(value);
            break;
        case Key::government:
            _nGovernment = FindGovernmentType(value);
            break;
        case Key::executive_designation:
            _nExecutiveDesignation = FindEDType(value);
            break;
        case Key::party_system:
            _nPartySystem = FindPartySystemType(value);
            break;
        case Key::national_value:
            _nNationalValue = FindNationalValueType(value);
            break;
        case Key::voting_rights:
            _nVotingRights = FindVotingRightsType(value);
            break;
        case Key::press_rights:
            _nPressRights = FindPressRightsType(value);
            break;
        case Key::political_parties:
            _nPoliticalParties = FindPoliticalPartiesType(value);
            break;
        case Key::trade_unions:
            _nTradeUnions = FindTradeUnionsType(value);
            break;
        case Key::public_meetings:
            _bPublicMeetings = IsYes(value);
            break;
        case Key::maximum_workhours:
            // The script gives hours and the field keeps the level they stand for, the reverse of
            // what the writer does.
            if (number)
                _nMaximumWorkhours = WorkhoursLevel(ScriptAtoi(value.text));
            break;
        case Key::minimum_wages:
            _nMinimumWages = FindSocialReformType(value);
            break;
        case Key::safety_regulations:
            _nSafetyRegulations = FindSocialReformType(value);
            break;
        case Key::health_care:
            _nHealthCare = FindSocialReformType(value);
            break;
        case Key::unemployment_subsidies:
            _nUnemploymentSubsidies = FindSocialReformType(value);
            break;
        case Key::pension_funds:
            _nPensionFunds = FindSocialReformType(value);
            break;
        case Key::minimum_colonization_life_rating:
            _vMinimumColonizationLifeRating = Float(value);
            break;
        case Key::minority_emigration:
            _vMinorityEmigration = Float(value);
            break;
        case Key::prestige_mod:
            _vPrestigeMod = Float(value);
            break;
        case Key::research_mod:
            _vResearchMod = Float(value);
            break;
        case Key::colonial_migration:
            _vColonialMigration = Float(value);
            break;
        case Key::colony_creation_prestige_mod:
            _vColonyCreationPrestigeMod = Float(value);
            break;
        case Key::same_culture_prov_prestige_mod:
            _vSameCultureProvPrestigeMod = Float(value);
            break;
        case Key::defense_spending_prestige_mod:
            _vDefenseSpendingPrestigeMod = Float(value);
            break;
        case Key::social_anthropology:
            _bSocialAnthropology = IsYes(value);
            break;
        case Key::vote_on_ideology:
            _bVoteOnIdeology = IsYes(value);
            break;
        case Key::pop_research_mod:
            ParsePopResearchModifiers(parser);
            break;
        case Key::account_eff:
            ParseAccountEfficiencies(parser);
            break;
        case Key::event_chance:
            // The list holds plain pointers that it was given with new, so the objects are deleted
            // before RemoveAll drops the pointers. The block replaces the earlier chances as a
            // whole, unlike the lists that are only added to.
            for (CIDFloat* chance : _EventChances)
                delete chance;
            _EventChances.RemoveAll();
            parser.ParseStatements([&](int, const CToken& chanceValue) {
                auto* chance = new CIDFloat;
                // The event number is the statement's name. Going through uint32_t keeps a number
                // with the top bit set from being sign-extended where unsigned long has 64 bits:
                // -1 becomes 4294967295.
                chance->_ID =
                    CQZID(kGameEventKind, static_cast<unsigned long>(static_cast<uint32_t>(
                                              ScriptAtoi(parser.GetNameToken().text))));
                chance->_vValue = Float(chanceValue);
                _EventChances.Append(chance);
            });
            break;
        case Key::rich:
            _vRich = Float(value);
            break;
        case Key::middle:
            _vMiddle = Float(value);
            break;
        case Key::poor:
            _vPoor = Float(value);
            break;
        case Key::tradedeal:
            _pTradeDeal->ParseFields(parser);
            break;
        case Key::ledger:
            _pLedger->ParseFields(parser);
            break;
        case Key::loan:
            _vLoan = Float(value);
            break;
        case Key::tariff:
            _vTariff = Float(value);
            break;
        case Key::richtax:
            _vRichTax = Float(value);
            break;
        case Key::middletax:
            _vMiddleTax = Float(value);
            break;
        case Key::poortax:
            _vPoorTax = Float(value);
            break;
        case Key::education:
            _vEducation = Float(value);
            break;
        case Key::police:
            _vPolice = Float(value);
            break;
        case Key::social:
            _vSocial = Float(value);
            break;
        case Key::defense:
            _vDefense = Float(value);
            break;
        case Key::landmaintenance:
            if (number)
                _vLandMaintenance = Float(value);
            break;
        case Key::navalmaintenance:
            if (number)
                _vNavalMaintenance = Float(value);
            break;
        case Key::railroad_level:
            _nRailroadLevel = ScriptAtoi(value.text);
            break;
        case Key::fort_level:
            _nFortLevel = ScriptAtoi(value.text);
            break;
        case Key::railroad_cost_mod:
            _vRailroadCostMod = Float(value);
            break;
        case Key::TA_to_hit:
            _vTAToHit = Float(value);
            break;
        case Key::GA_to_hit:
            _vGAToHit = Float(value);
            break;
        case Key::pop_growth_mod:
            // Growth is capped on reading: 1.05 is stored as 1.02, while 0.98 is kept.
            _vPopGrowthMod = std::min(Float(value), 1.02f);
            break;
        case Key::attrition_mod:
            _vAttritionMod = Float(value);
            break;
        case Key::work_hour_eff:
            _vWorkHourEff = Float(value);
            break;
        case Key::poorstrata:
            // The three strata values have a floor of 0.25: a stored 0.1 is raised to 0.25, and
            // anything higher is kept as it is.
            _vPoorStrata = std::max(Float(value), 0.25f);
            break;
        case Key::middlestrata:
            _vMiddleStrata = std::max(Float(value), 0.25f);
            break;
        case Key::richstrata:
            _vRichStrata = std::max(Float(value), 0.25f);
            break;
        case Key::bond_sale_mod:
            _vBondSaleMod = Float(value);
            break;
        case Key::tax_eff:
            _vTaxEff = Float(value);
            break;
        case Key::tariff_eff:
            _vTariffEff = Float(value);
            break;
        case Key::loan_interest_rate:
            _vLoanInterestRate = Float(value);
            break;
        case Key::loan_repayment_eff:
            _vLoanRepaymentEff = Float(value);
            break;
        case Key::capacity_cost_mod:
            _vCapacityCostMod = Float(value);
            break;
        case Key::factory_cost_mod:
            _vFactoryCostMod = Float(value);
            break;
        case Key::capitalist_bonus:
            _vCapitalistBonus = Float(value);
            break;
        case Key::aristocrat_bonus:
            _vAristocratBonus = Float(value);
            break;
        case Key::barrel_exploits:
            _vBarrelExploits = Float(value);
            break;
        case Key::infantry_exploits:
            _vInfantryExploits = Float(value);
            break;
        case Key::gas_attack:
            _bGasAttack = IsYes(value);
            break;
        case Key::gas_protection:
            _bGasProtection = IsYes(value);
            break;
        case Key::may_inc_capacity:
            _bMayIncCapacity = IsYes(value);
            break;
        case Key::may_dec_capacity:
            _bMayDecCapacity = IsYes(value);
            break;
        case Key::torpedo_attack:
            _bTorpedoAttack = IsYes(value);
            break;
        case Key::plurality:
            _vPlurality = Float(value);
            break;
        case Key::state_bonds:
            _vStateBonds = Float(value);
            break;
        case Key::education_modifier:
            _vEducationModifier = Float(value);
            break;
        case Key::social_reform_cost_mod:
            _vSocialReformCostMod = Float(value);
            break;
        case Key::political_reform_cost_mod:
            _vPoliticalReformCostMod = Float(value);
            break;
        case Key::diplomatic_efficiency:
            _vDiplomaticEfficiency = Float(value);
            break;
        case Key::crime_fighting_eff:
            _vCrimeFightingEff = Float(value);
            break;
        case Key::war_exhaustion:
            _vWarExhaustion = Float(value);
            break;
        case Key::research_cost_app:
            _vResearchCostApp = Float(value);
            break;
        case Key::research_cost_theo:
            _vResearchCostTheo = Float(value);
            break;
        case Key::research_time_app:
            _vResearchTimeApp = Float(value);
            break;
        case Key::research_time_theo:
            _vResearchTimeTheo = Float(value);
            break;
        case Key::capital:
            if (number) {
                // Read into a local first so that the range is checked before the field changes.
                // Unlike the province lists, 0 is accepted here.
                const int capital = ScriptAtoi(value.text);
                // The capital indexes the province table.
                if (capital < 0 || capital > kLastProvinceNumber)
                    parser.ParseError("Illegal capital");
                _nCapital = capital;
            }
            break;
        case Key::primitive:
            _bPrimitive = IsYes(value);
            break;
        case Key::slaves:
            _bSlaves = IsYes(value);
            break;
        case Key::satellite:
        case Key::dominion: {
            const CQZCountryID overlord = CCountryDB::TagToID(value.text);
            // Both keys share this case, so the key is looked up again to choose the field that
            // receives the overlord.
            const bool satellite = FindKey(keyword) == Key::satellite;
            (satellite ? _pDiplomacy->_nSatellite : _pDiplomacy->_nDominion) = overlord;
            // Only a scenario needs this. The host alone posts the events, since each of them is
            // global, and a country already allied with its overlord is left alone.
            if (!saved && CQZGame::IsHost() && overlord != 0 && !IsAllied(overlord)) {
                const CDate today =
                    CQZGame::GetCurrentDate() != nullptr ? *CQZGame::GetCurrentDate() : CDate();
                // The identity is drawn before either event is posted, because both must name the
                // same alliance: the first founds it with this country and the second brings the
                // overlord in. Their order must not be swapped.
                const DynamicID alliance = CQZDynamicObject::GetUniqueDynamicID();
                const CQZID self(kCountryKind, GetID().number);
                PostGlobalEvent(new CQZCreateAllianceEvent(CQZEVT_CREATE_ALLIANCE, self, today,
                                                           alliance, GetNumber(), true, 0));
                PostGlobalEvent(
                    new CQZAllianceEvent(CQZEVT_EXEC_JOIN_ALLIANCE, self, alliance, overlord));
            }
            break;
        }
        case Key::civil_war:
            _nCivilWar = CCountryDB::TagToID(value.text);
            break;
        case Key::control:
            // The key appears once for each controlled country, so every statement sets one
            // element and none is cleared.
            _bControl[CCountryDB::TagToID(value.text)] = 1;
            break;
        case Key::defeated:
            parser.ParseCountryListValues(_Defeated);
            break;
        case Key::leader: {
            needBlock("No left curly");
            // Held by a unique_ptr until it is in the list, so a leader whose block fails to parse
            // is freed when the scope is left.
            auto leader = std::make_unique<CQZLeader>();
            leader->ParseFields(parser);
            leader->SetCountry(this);
            // A leader in the country block has no command; commanders are written in their unit's
            // block, as GetScript does.
            leader->SetUnit(nullptr);
            _Leaders.push_back(std::move(leader));
            break;
        }
        case Key::manpower:
            if (number)
                _vManpower = Float(value);
            break;
        case Key::leadership:
            _vLeadership = Float(value);
            break;
        case Key::clipper_convoy:
            _vClipperConvoy = Float(value);
            break;
        case Key::steamer_convoy:
            _vSteamerConvoy = Float(value);
            break;
        case Key::resources:
            ParseResources(parser);
            break;
        case Key::consumer:
            _vConsumer = Float(value);
            break;
        case Key::supply:
            _vSupply = Float(value);
            break;
        case Key::research:
            _vResearch = Float(value);
            break;
        case Key::production:
            _vProduction = Float(value);
            break;
        case Key::transports:
            if (number)
                _vTransports = Float(value);
            break;
        case Key::upgrade:
            _pUpgradeTemplates->ParseFields(parser);
            break;
        case Key::models:
            ParseModels(parser);
            break;
        case Key::allowed_divisions:
            ParseAllowedDivisions(parser);
            break;
        case Key::allowed_brigades:
            ParseAllowedBrigades(parser);
            break;
        case Key::allowed_buildings:
            ParseAllowedBuildings(parser);
            break;
        case Key::building_efficiencies:
            ParseBuildingEfficiencies(parser);
            break;
        case Key::rebel_spawn_rate:
            ParseRebelSpawnRates(parser);
            break;
        case Key::prestige:
            _vPrestige = Float(value);
            break;
        case Key::influence:
            _vInfluence = Float(value);
            break;
        case Key::diplomacy:
            needBlock("No Left curly");
            _pDiplomacy->ParseFields(parser);
            break;
        case Key::ruling_party:
            if (number) {
                // The number was written as a signed int, so it goes through uint32_t to get back
                // its original value before the party kind is added.
                _RulingParty = CQZID(kPartyKind, static_cast<unsigned long>(static_cast<uint32_t>(
                                                     ScriptAtoi(value.text))));
                // The pointer is looked up now and not on later use, so it can only find a party
                // that is already registered when this statement is read.
                _pRulingParty = CIdentity::GetObjectFromID(_RulingParty);
            }
            break;
        case Key::dormant_parties:
            parser.ParseIDList(kPartyKind, _Parties);
            break;
        case Key::banned_parties:
            parser.ParseIDList(kPartyKind, _BannedParties);
            break;
        case Key::slept_parties:
            parser.ParseIDList(kPartyKind, _SleptParties);
            break;
        case Key::woken_parties:
            parser.ParseIDList(kPartyKind, _WokenParties);
            break;
        case Key::double_voting_parties:
            parser.ParseIDList(kPartyKind, _DoubleVotingParties);
            break;
        case Key::ownedprovinces:
            // Works only on the provinces named in this statement. A number without a province
            // object stays in the country's list but has no owner to set.
            for (int id : provinces(_OwnedProvinces)) {
                CProvince* province = CProvince::GetProvince(id);
                if (province == nullptr)
                    continue;
                // Two countries claiming the same province is reported with both names. The test
                // works because owner 0 stands for none.
                if (province->GetOwner() != 0)
                    AssertRelease("%s (%d) is already owned by %s when %s wants it.",
                                  province->_Name.c_str(), id, CountryName(province->GetOwner()),
                                  GetName());
                province->SetOwner(GetNumber());
            }
            break;
        case Key::controlledprovinces:
            for (int id : provinces(_ControlledProvinces)) {
                CProvince* province = CProvince::GetProvince(id);
                if (province == nullptr)
                    continue;
                if (province->GetController() != 0)
                    AssertRelease("%s (%d) is already controlled by %s when %s wants it.",
                                  province->_Name.c_str(), id,
                                  CountryName(province->GetController()), GetName());
                // Sets the first controller through InitController, kept apart from ownership,
                // since a province may be owned by one country and controlled by another.
                province->InitController(GetNumber());
            }
            break;
        case Key::nationalprovinces:
            // Claims change nothing in the provinces themselves, so the returned numbers are not
            // used.
            provinces(_NationalProvinces);
            break;
        case Key::techapps: {
            // Reading into a temporary list means that effects run only for the technologies in
            // this statement, not again for those already in _TechApps.
            CList<CQZID> read;
            parser.ParseIDList(kTechnologyKind, read);
            for (const CQZID& id : read) {
                _TechApps.Append(id);
                // A scenario's technologies take effect here; a saved game's effects are in it.
                if (CTechnologyApp* app = saved ? nullptr : CTechnologyApp::Find(id))
                    app->ExecuteLocal(this);
            }
            break;
        }
        case Key::inventions: {
            // Handled like the technologies: every identity is recorded, but the effect is
            // executed only for a scenario, since a saved game already carries it.
            CList<CQZID> read;
            parser.ParseIDList(kGameEventKind, read);
            for (const CQZID& id : read) {
                _Inventions.Append(id);
                if (!saved)
                    ExecuteInventionLocally(id, *this);
            }
            break;
        }
        case Key::deactivate:
            parser.ParseIDList(kTechnologyKind, _Deactivated);
            break;
        case Key::application: {
            // The project is given its country in the constructor, before its fields are read, and
            // joins the end of the list, so the written order of priority survives.
            auto project = std::make_unique<CTechApplicationProject>(this);
            project->ParseFields(parser);
            _Projects.push_back(std::move(project));
            break;
        }
        case Key::state: {
            auto state = std::make_unique<CState>();
            // The owner is set before reading, so it is already in place while the state's fields
            // are parsed.
            state->_pOwner = this;
            state->ParseFields(parser);
            _States.push_back(std::move(state));
            break;
        }
        case Key::factory: {
            // Follows the same steps as a state. The list is written back as it was read, one
            // factory block for each entry.
            auto factory = std::make_unique<CBuilding>();
            factory->_pOwner = this;
            factory->ParseFields(parser);
            _Factories.push_back(std::move(factory));
            break;
        }
        case Key::leadertable:
            // Set for either form of the key, so the historical leader file is not used after the
            // loop even if the table read here turns out empty.
            leaderTableRead = true;
            if (block) {
                _pLeaderTable->ParseFields(parser);
            } else if (value.type == TOK_STRING) {
                // A second lexer opens the name on every machine.
                if (!IsRelativeInside(value.text))
                    parser.ParseError("Illegal leader table file name");
                // The name is checked before the conversion, and the converted copy is what gets
                // opened. The buffer size is passed along to limit its length.
                char path[kLeaderPathSize];
                ConvertFromUnicode(value.text, path, sizeof path);
                ReadWholeFile(parser, path, *_pLeaderTable);
            } else {
                parser.ParseError("No filename ");
            }
            break;
        case Key::landunit:
        case Key::navalunit: {
            needBlock("No Left curly");
            CQZUnit* unit = nullptr;
            // The key decides the class, as the block is read by the object itself and the object
            // must exist first.
            if (FindKey(keyword) == Key::navalunit)
                unit = new CQZNavalUnit;
            else
                unit = new CQZLandUnit;
            // The country is known to the unit before its fields are read.
            unit->SetCountry(this);
            // In the list before it reads, so that a fatal error in its block loses nothing.
            _UnitList.Append(unit);
            unit->ParseFields(parser);
            unit->SetNotUnderDevelopment();
            // Placed on the map only now, because _nLocation gets its value from the unit's own
            // block.
            unit->SetInProvince(unit->_nLocation);
            break;
        }
        case Key::landdivision:
        case Key::navaldivision: {
            needBlock("No left curly");
            std::unique_ptr<CDivision> division;
            // The two classes differ only in what is created; the rest of the reading is shared.
            // The division ends up in the pool, not in a unit.
            if (FindKey(keyword) == Key::navaldivision)
                division = std::make_unique<CNavalDivision>();
            else
                division = std::make_unique<CLandDivision>();
            division->SetCountry(this);
            division->ParseFields(parser);
            _Divisions.push_back(std::move(division));
            // Goes with each addition to the pool, here as in the deployment handler, so that
            // whatever follows the pool learns of the new entry.
            MarkPoolChanged();
            break;
        }
        case Key::development: {
            needBlock("No left curly");
            auto development = std::make_unique<CDevelopment>();
            development->ParseFields(parser);
            // A development does not store its country in its block, so the link is set here once
            // it has been read.
            development->_pCountry = this;
            _Developments.push_back(std::move(development));
            MarkDevelopmentsChanged();
            break;
        }
        case Key::diplomaticdates:
        case Key::wardates: {
            // A reference to the whole array lets one loop serve both keys. The name of each entry
            // is a country tag whose number selects the element, and countries that are not listed
            // keep their date.
            CDate(&dates)[kCountryCount] =
                FindKey(keyword) == Key::wardates ? _WarDates : _DiplomaticDates;
            parser.ParseStatements([&](int, const CToken&) {
                dates[CCountryDB::TagToID(parser.GetNameToken().text)].ParseFields(parser);
            });
            break;
        }
        case Key::vp:
            // Only the first numeric value counts: 10 followed by 20 leaves 10. A value that is
            // not a number does not use up this one chance.
            if (number && !vpRead) {
                _vVP = Float(value);
                vpRead = true;
            }
            break;
        case Key::basevp:
            needBlock("No Left curly");
            _BaseVP.ParseFields(parser);
            break;
        case Key::archivedgameevents:
            // The list parser reports failure by a result other than 0, which is turned into a
            // script error naming the field.
            if (parser.ParseTimeIDList(kGameEventKind, _ArchivedGameEvents) != 0)
                parser.ParseError("country.archivedgameevents");
            break;
        case Key::replacement:
            // A block holding one block: up to the second closing brace.
            for (int closed = 0; closed < 2;) {
                // A token type of 0 marks the end of the input. Without this test a file that
                // stops inside the block would keep the loop running forever.
                if (parser.lexer->getTok() == 0)
                    parser.ParseError("Unexpected end of file");
                if (parser.lexer->GetToken().type == TOK_RBRACE)
                    ++closed;
            }
            break;
        case Key::none:
            // An unknown name is an error and is not skipped, so each key that GetScript writes
            // needs a case above.
            parser.ParseError("Country : Unexpected field");
        }
    });

    // The historical file is a last resort. An explicit leadertable key prevents it, and so does a
    // table that already holds leaders from before this call.
    if (!leaderTableRead && _pLeaderTable->IsEmpty())
        ParseHistoricalLeaders(parser);
    // Both calls wait until the loop is done because keys come in any order, so the capital, the
    // provinces and the technologies are certain to have been read only here.
    SetCapital();
    CalculateTechIndAndEcoLevel();
    // The units read before this country that it controls showed their owner's flag until now.
    for (CQZCountry* other : _pCountry)
        if (other != nullptr && other != this)
            for (CQZUnit* unit : other->_UnitList)
                if (unit->_nController == GetNumber() && !unit->_bRetreatFlag)
                    unit->ShowRegularFlag();
    return 0;
}
