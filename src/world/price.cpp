/*
 * Does the arithmetic of prices, weighs and charges them against a country, turns them into
 * display text and script form, and holds the named economic constants. The binary operators copy
 * their left side and run the compound ones, so the rule for a component stands in one place.
 * CanAfford and GetAffordError only look, while Use changes the country and tests nothing, so the
 * test has to come first. The constants get their defaults at program load and again on a reset;
 * ReadPriceTables then lays the data files over them.
 */
#include "world/price.h"

#include "country/country.h"
#include "engine/edition.h"
#include "engine/player_session.h"
#include "engine/reset.h"
#include "engine/text_format.h"
#include "engine/text_helpers.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_literals.h"
#include "script/cl_statement_block.h"
#include "script/cl_symbol.h"
#include "script/new_text.h"
#include "script/parser.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/pop.h"
#include "world/province_project.h"
#include "world/workforce.h"
#include "world/world_market.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

// ---- arithmetic --------------------------------------------------------------------------

void CPrice::Clear()
{
    *this = CPrice();
}

CPrice CPrice::operator+(const CPrice& other) const
{
    CPrice sum = *this;
    return sum += other;
}

CPrice CPrice::operator-(const CPrice& other) const
{
    CPrice difference = *this;
    return difference -= other;
}

CPrice& CPrice::operator+=(const CPrice& other)
{
    _vCash += other._vCash;
    _vManpower += other._vManpower;
    _vLeadership += other._vLeadership;
    for (int good = 0; good < kPriceGoods; ++good)
        _vGoods[good] += other._vGoods[good];
    return *this;
}

CPrice& CPrice::operator-=(const CPrice& other)
{
    _vCash -= other._vCash;
    _vManpower -= other._vManpower;
    _vLeadership -= other._vLeadership;
    for (int good = 0; good < kPriceGoods; ++good)
        _vGoods[good] -= other._vGoods[good];
    return *this;
}

CPrice CPrice::operator*(float factor) const
{
    CPrice product = *this;
    return product *= factor;
}

CPrice& CPrice::operator*=(float factor)
{
    _vCash *= factor;
    _vManpower *= factor;
    _vLeadership *= factor;
    for (float& amount : _vGoods)
        amount *= factor;
    return *this;
}

// A NaN in the other price compares false and is passed over, while a NaN already held here stays.
void CPrice::SetMax(const CPrice& other)
{
    // Written as a select, the same for NaN and signed zeros, so it runs four goods at a time.
    for (int good = 0; good < kPriceGoods; ++good)
        _vGoods[good] = other._vGoods[good] > _vGoods[good] ? other._vGoods[good] : _vGoods[good];
}

// A negative or NaN component differs from 0, so such a price is not zero even though the tests
// against a country pass over it.
bool CPrice::IsZero() const
{
    if (_vCash != 0 || _vManpower != 0 || _vLeadership != 0)
        return false;
    for (float amount : _vGoods) {
        if (amount != 0)
            return false;
    }
    return true;
}

// ---- against a country -------------------------------------------------------------------

bool CPrice::CanAfford(const CQZCountry* country, bool withCash) const
{
    if (country == nullptr)
        return false;
    const CQZCountry& e = *country;
    // The first comparison lets a price that asks for no cash pass a country in debt: with a price
    // of 0 and -50 held, 0 > -50 alone would refuse it. The tests below follow the same pattern.
    if (withCash && _vCash > 0 && _vCash > e._vCash)
        return false;
    if (_vLeadership > 0 && _vLeadership > e._vLeadership)
        return false;
    if (_vManpower > 0 && _vManpower > e._vManpower)
        return false;
    for (int good = 0; good < kPriceGoods; ++good) {
        if (_vGoods[good] > 0 && _vGoods[good] > e._vResources[good])
            return false;
    }
    return true;
}

// A null country counts as holding nothing, so the whole positive price comes back. A debt adds to
// the lack: a price of 100 against 30 held lacks 70, against -20 held it lacks 120.
CPrice CPrice::GetAffordError(const CQZCountry* country) const
{
    auto lack = [](float wanted, float held) {
        return wanted > 0 && wanted > held ? wanted - held : 0.0f;
    };
    const bool any = country != nullptr;
    CPrice error;
    error._vCash = lack(_vCash, any ? country->_vCash : 0);
    error._vLeadership = lack(_vLeadership, any ? country->_vLeadership : 0);
    error._vManpower = lack(_vManpower, any ? country->_vManpower : 0);
    for (int good = 0; good < kPriceGoods; ++good)
        error._vGoods[good] = lack(_vGoods[good], any ? country->_vResources[good] : 0);
    return error;
}

// With a factor of 0.5, a price of 100 cash and 10 of a good books an expense of 50 and takes all
// 10 of the good. Cash, manpower and leadership are passed on whatever their sign; goods of 0 or
// less are left out, so a negative amount adds nothing to the stock.
void CPrice::Use(CQZCountry* country, float factor, ExpenseType type) const
{
    if (country == nullptr)
        return;
    country->AddExpense(type, _vCash * factor);
    country->AddManPower(-(_vManpower * factor));
    country->AddLeadership(-(_vLeadership * factor));
    for (int good = 0; good < kPriceGoods; ++good) {
        if (_vGoods[good] > 0)
            country->AddResource(good, -_vGoods[good]);
    }
}

// Each good is held against the pool by itself and nothing is set aside, so two prices that both
// pass may still be more than the pool can serve together.
bool CPrice::CanGetFromWorldMarket() const
{
    for (int good = 0; good < kPriceGoods; ++good) {
        if (_vGoods[good] > 0 && _vGoods[good] > CWorldMarket::GetPool(good))
            return false;
    }
    return true;
}

// ---- texts -------------------------------------------------------------------------------

namespace {

// Both description methods return this buffer, so a caller that needs two texts at once has to
// copy the first.
char gDesc[4096];

void Append(std::string& text, const char* key, float value)
{
    char piece[512];
    FormatText(piece, TextStrings.GetString(key), {value});
    text += piece;
}

// The formats go straight to snprintf: cashFormat has to take one double, goodFormat a double and
// then a string, in that order. Components of 0 or less leave no trace in the text.
const char* Describe(const CPrice& price, const char* cashFormat, const char* goodFormat)
{
    std::string text;
    char piece[512];
    if (price._vCash > 0) {
        std::snprintf(piece, sizeof piece, cashFormat, static_cast<double>(price._vCash));
        text += piece;
    }
    if (price._vLeadership > 0)
        Append(text, "LEADERSHIP_COST", price._vLeadership);
    if (price._vManpower > 0)
        Append(text, "MANPOWER_COST", price._vManpower);
    for (int good = 0; good < kPriceGoods; ++good) {
        if (price._vGoods[good] > 0) {
            // The name is a text of the table, never a format.
            std::snprintf(piece, sizeof piece, goodFormat, static_cast<double>(price._vGoods[good]),
                          CGoods::GetName(good));
            text += piece;
        }
    }
    // A longer text is cut at 4095 bytes, which leaves the last byte of the buffer for the
    // terminator.
    const size_t n = std::min(text.size(), sizeof gDesc - 1);
    std::memcpy(gDesc, text.data(), n);
    gDesc[n] = '\0';
    return gDesc;
}

} // namespace

const char* CPrice::GetDesc() const
{
    return Describe(*this, "%.2f $\n", "%.2f %s\n");
}

// Only the cash and goods formats differ from GetDesc. The leadership and manpower pieces come
// from the same table texts in both, with whatever line breaks those hold.
const char* CPrice::GetDescNB() const
{
    return Describe(*this, "%.2f $", "%.2f %s ");
}

// ---- script form -------------------------------------------------------------------------

int CPrice::ParseFields(CQZParser& parser)
{
    // A component that the block does not name keeps the amount it had, so a price that is read
    // into a second time carries old values over unless it is cleared first.
    return parser.ParseStatements([&](int, const CToken& value) {
        const char* key = parser.GetNameToken().text;
        if (value.type == TOK_LBRACE)
            parser.ParseError("Error in price");
        const float amount = qsk_atof(value.text);
        if (stricmp(key, "cash") == 0) {
            _vCash = amount;
        } else if (stricmp(key, "leadership") == 0) {
            _vLeadership = amount;
        } else if (stricmp(key, "manpower") == 0) {
            _vManpower = amount;
        } else {
            // FindType's 0 is the slot for no good, so it doubles as the sign of an unknown key
            // and slot 0 is not filled from a script.
            const int good = CGoods::FindType(key);
            if (good == 0)
                parser.ParseError("Error in price");
            _vGoods[good] = amount;
        }
    });
}

CLScript* CPrice::GetScript() const
{
    // Every unit template of every country writes one, mostly of a few goods: one node, and a
    // good's name only for those written.
    auto* block = new CLStatementBlock;
    // An amount of 0 or less is left out, so a negative one does not survive being written: read
    // back into a fresh price it is 0.
    if (_vCash > 0)
        block->Float("cash", _vCash);
    if (_vLeadership > 0)
        block->Float("leadership", _vLeadership);
    if (_vManpower > 0)
        block->Float("manpower", _vManpower);
    // The goods of this edition: the base edition writes no radio.
    for (int good = 0; good <= edition::kLastGood; ++good) {
        if (_vGoods[good] > 0)
            block->Float(CGoods::GetToken(good), _vGoods[good]);
    }
    return block;
}

// ---- the economic constants --------------------------------------------------------------

float CPriceDB::_vMobilizeSize;
float CPriceDB::_vFactoryCrime;
float CPriceDB::_vReform;
float CPriceDB::_vBaseTaxEff;
float CPriceDB::_vBaseTradeEff;
float CPriceDB::_vStateBonds;
float CPriceDB::_vCrime;
float CPriceDB::_vExperience;
float CPriceDB::_vPrimitivePenalty;
float CPriceDB::_vOfficerCost;
float CPriceDB::_vBaseIncome;
float CPriceDB::_vMilitary;
float CPriceDB::_vLiteracy;
float CPriceDB::_vFortTimeMult;
float CPriceDB::_vBaseIncomeModifier;
float CPriceDB::_vFactoryMinPriceLaissezFaire;
float CPriceDB::_vFactoryMinPriceInterventionism;
float CPriceDB::_vFactoryMinPriceInStateCapitalism;
float CPriceDB::_vFactoryMinPriceInPlannedEconomy;
float CPriceDB::_vFactoryExtraCost;
float CPriceDB::_vNumberOfStateBonds;
float CPriceDB::_vMobMax;

namespace {

// Ties a statement's name to the variable it sets and to the default that Reset gives back. A null
// key marks a constant that the file cannot set.
struct Constant {
    const char* key;
    float* value;
    float initial;
};

// The entries are constant expressions, so the table is complete before any initialiser runs code;
// the Reset at program load depends on that. A constant left out here would stay 0 and could not
// be read from the file.
const Constant kConstants[] = {
    {"mobilization", &CPriceDB::_vMobilizeSize, 5},
    {"factory_crime", &CPriceDB::_vFactoryCrime, 1},
    {"reform", &CPriceDB::_vReform, 1},
    {"tax_eff", &CPriceDB::_vBaseTaxEff, 0.15f},
    {"tariff_eff", &CPriceDB::_vBaseTradeEff, 0.27f},
    {"state_bonds", &CPriceDB::_vStateBonds, 1000},
    {"police", &CPriceDB::_vCrime, 1},
    {"experience", &CPriceDB::_vExperience, 1},
    {"primitive", &CPriceDB::_vPrimitivePenalty, 0.33f},
    {"leader", &CPriceDB::_vOfficerCost, 20},
    {"income", &CPriceDB::_vBaseIncome, 1},
    {"military", &CPriceDB::_vMilitary, 1},
    {"literacy", &CPriceDB::_vLiteracy, 0.25f},
    {"land_fort", &CPriceDB::_vFortTimeMult, 0.2f},
    {"income_modifier", &CPriceDB::_vBaseIncomeModifier, 0},
    {"factory_min_price_laissez_faire", &CPriceDB::_vFactoryMinPriceLaissezFaire, 200},
    {"factory_min_price_interventionism", &CPriceDB::_vFactoryMinPriceInterventionism, 400},
    {"factory_min_price_state_capitalism", &CPriceDB::_vFactoryMinPriceInStateCapitalism, 2000},
    {"factory_min_price_planned_economy", &CPriceDB::_vFactoryMinPriceInPlannedEconomy, 9999999},
    {"factory_extra_cost", &CPriceDB::_vFactoryExtraCost, 0},
    {"number_of_state_bonds", &CPriceDB::_vNumberOfStateBonds, 5},
    {nullptr, &CPriceDB::_vMobMax, 0.15f},
};

// The defaults hold from program load.
const bool kDefaultsSet = (CPriceDB::Reset(), true);

// Values read from the file would otherwise outlive a reset and show up wherever the next file
// does not name them.
const CResetRegistration kResetConstants(ResetStage::kValues, "economic constants",
                                         [] { CPriceDB::Reset(); });

} // namespace

void CPriceDB::Reset()
{
    for (const Constant& constant : kConstants)
        *constant.value = constant.initial;
}

// Lays the file over what the constants hold at the time; it does not call Reset, so a name
// missing from the file keeps its present value.
void CPriceDB::InitDB()
{
    CQZParser parser("db\\economy\\misc.txt", "r");
    for (;;) {
        const int result = parser.ParseSimpleStatement();
        if (result == -1)
            return;
        // The brace has to be taken from the lexer here, or the loop would meet the same one
        // again.
        if (result == 0) {
            // A stray closing brace ends nothing here.
            parser.lexer->getTok();
            continue;
        }
        // The block is skipped whole so that a name inside it is not mistaken for a constant of
        // the top level.
        if (parser.GetValueToken().type == TOK_LBRACE) {
            parser.SkipBlock();
            continue;
        }
        // A name that matches no row changes nothing, and a repeated one overwrites, so its last
        // statement wins. The null key is tested first because stricmp needs two strings.
        for (const Constant& constant : kConstants) {
            if (constant.key != nullptr && stricmp(parser.GetNameToken().text, constant.key) == 0)
                *constant.value = qsk_atof(parser.GetValueToken().text);
        }
    }
}

void ReadPriceTables()
{
    CPriceDB::InitDB();
    CBuilding::InitPriceDB();
    CQZWorkforce::InitPriceDB();
    CPop::InitPriceDB();
    CProvinceProject::InitPriceDB();
}
