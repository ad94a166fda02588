// The province's block in saved games and scenarios.
#include "country/country_db.h"
#include "engine/player_session.h"
#include "engine/text_helpers.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_literals.h"
#include "script/cl_symbol.h"
#include "script/parser.h"
#include "script/raw_block.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/pop.h"
#include "world/province.h"

namespace {

// Both ends are included; ParseFields accepts only building numbers in this range as corruption.
constexpr int kFirstCorruption = 50;
constexpr int kLastCorruption = 58;

// Indexed by _nClaimBuilding, where 0 means no claim and has no word. GetScript and ParseFields
// share the table, so a saved claim reads back as the same number.
const char* const kClaims[5] = {nullptr, "coaling_station", "mission", "fort", "trade_post"};

bool Is(const CToken& token, const char* word)
{
    return stricmp(token.text, word) == 0;
}

} // namespace

// The resource is written when its amount counts, and whenever it differs from the table's, as
// a reload starts from the table.
static bool ResourceDiffers(const CProvince& p)
{
    // Any amount other than 0 passes the first test. An amount of 0 is written only when the table
    // holds something else, as otherwise a reload would bring the table's amount back.
    return static_cast<float>(p._nResourceAmount) * 0.05f != 0.0f ||
           p._nResourceAmount != p._nTableResourceAmount;
}

// Left out only when both the value and the table's are 35. A value of 20 is written even if the
// table also says 20.
static bool LifeDiffers(const CProvince& p)
{
    return p._nLifeSustainability != 35 || p._nLifeSustainability != p._nTableLifeSustainability;
}

// False without a port, which is what lets GetScript use _pPort unchecked. A level of 0 is still
// written when the table says 2.
static bool HarbourDiffers(const CProvince& p)
{
    return p._pPort && (p._pPort->GetLevel() > 0 || p._pPort->GetLevel() != p._nTableHarbourLevel);
}

// Tells whether the province has anything worth a block. The tests largely mirror the conditions
// in GetScript, so a new saved field needs its test in both places, or a province that differs
// only in that field is skipped.
bool CProvince::ShouldSave() const
{
    if (_nNumber < 0)
        return false;
    // In a fantasy session every province with a number of 0 or more is saved, whatever its state.
    return gSessionCheats._bFantasy || _bCanal || !_Constructions.IsEmpty() ||
           _NationalismDate.year > 0 || _nProvinceRevoltRisk > 0 || _nOwner != _nController ||
           _nKeypoints > 0 || LifeDiffers(*this) || _nLifeSustainabilityMod != 0 || _pProject ||
           _nLandFortressLevel > 0 || _nCoastalFortressLevel > 0 || _nClaimant != 0 ||
           _nRailroadLevel != 0 || _ControlDate.year > 0 || !_Pops.IsEmpty() ||
           ResourceDiffers(*this) || _vOccupation != 0 || _nCorruption >= 0 ||
           HarbourDiffers(*this);
}

// Builds a new list for the caller, leaving out fields at their default to keep the block short.
// Each key written here needs a branch in ParseFields, which reports unknown names as errors.
CLScript* CProvince::GetScript() const
{
    auto* list = new CLSList;
    auto add = [&](const char* key, CLScript* value) { list->Append(new CLSymbol(key, value)); };
    add("id", new CLInteger(_nNumber));
    if (_NationalismDate.year > 0)
        add("nationalism", _NationalismDate.GetScript());
    if (_ControlDate.year > 0)
        add("control", _ControlDate.GetScript());
    if (_nRailroadLevel != 0)
        add("railroad_level", new CLInteger(_nRailroadLevel));
    if (_bCanal)
        add("canal", new CLBool(true));
    if (_vOccupation != 0)
        add("occupied", new CLFloat(_vOccupation));
    if (_nKeypoints > 0)
        add("points", new CLInteger(_nKeypoints));
    if (LifeDiffers(*this))
        add("life_sustainability", new CLInteger(_nLifeSustainability));
    if (_nLifeSustainabilityMod != 0)
        add("life_sustainability_mod", new CLInteger(_nLifeSustainabilityMod));
    if (_nLandFortressLevel > 0)
        add("landfort", new CLInteger(_nLandFortressLevel));
    if (_nCoastalFortressLevel > 0)
        add("coastalfort", new CLInteger(_nCoastalFortressLevel));
    // A negative number means no corruption, so 0 would count as a building here.
    if (_nCorruption >= 0)
        add("corruption", new CLIdentifier(CBuilding::GetToken(_nCorruption)));
    if (_nProvinceRevoltRisk > 0)
        add("province_revoltrisk", new CLInteger(_nProvinceRevoltRisk));
    if (_pProject)
        add("project", _pProject->GetScript());
    // The range check keeps the index inside kClaims and skips entry 0, which is null.
    if (_nClaimBuilding >= 1 && _nClaimBuilding <= 4)
        add("claim", new CLIdentifier(kClaims[_nClaimBuilding]));
    // Saved as a tag rather than a number; ParseFields turns it back with TagToID.
    if (_nClaimant != 0)
        add("claimant", new CLString(CCountryDB::IDToTag(_nClaimant)));
    // Constructions and pops repeat their key once per object, and ParseFields adds one object for
    // each, in the order they come.
    for (const CQZConstruction* construction : _Constructions)
        add("construction", construction->GetScript());
    for (const CPop* pop : _Pops)
        add("pop", pop->GetScript());
    // The kind and the amount go out together, so a reload never pairs a saved amount with the
    // table's resource.
    if (ResourceDiffers(*this)) {
        add("goods", new CLIdentifier(CGoods::GetToken(_nResource)));
        add("amount", new CLInteger(_nResourceAmount));
    }
    if (HarbourDiffers(*this))
        add("naval_base", new CLInteger(_pPort->GetLevel()));
    return list;
}

// Reads the fields of one province block into this object. Fields that are absent keep what they
// held before, so the table's values have to be in place first. Names match without regard to
// case, and their order is free.
int CProvince::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken& value) {
        const CToken& name = parser.GetNameToken();
        // A value that opens with a brace is a nested block; its own ParseFields then reads on
        // from the same parser. The helpers below check that each field has the form it needs.
        const bool block = value.type == TOK_LBRACE;
        auto blockValue = [&] {
            if (!block)
                parser.ParseError("Province : Unexpected field");
        };
        auto plain = [&] {
            if (block)
                parser.ParseError("Province : Unexpected field");
        };
        // Checks the form before converting, so a block is reported before its brace is read as a
        // number.
        auto integer = [&] {
            plain();
            return ScriptAtoi(value.text);
        };
        if (Is(name, "canal")) {
            plain();
            // Any word other than yes counts as no.
            _bCanal = Is(value, "yes");
        } else if (Is(name, "claim")) {
            plain();
            // Starts at 1 because entry 0 is null and must not reach the comparison. An unknown
            // word leaves the claim as it was.
            for (int claim = 1; claim <= 4; ++claim) {
                if (Is(value, kClaims[claim]))
                    _nClaimBuilding = claim;
            }
        } else if (Is(name, "claimant")) {
            plain();
            SetClaimant(CCountryDB::TagToID(value.text));
        } else if (Is(name, "life_sustainability")) {
            _nLifeSustainability = integer();
        } else if (Is(name, "life_sustainability_mod")) {
            _nLifeSustainabilityMod = integer();
        } else if (Is(name, "railroad_level")) {
            _nRailroadLevel = integer();
        } else if (Is(name, "province_revoltrisk")) {
            _nProvinceRevoltRisk = integer();
        } else if (Is(name, "amount")) {
            _nResourceAmount = integer();
        } else if (Is(name, "points")) {
            _nKeypoints = integer();
        } else if (Is(name, "occupied")) {
            plain();
            _vOccupation = qsk_atof(value.text);
        } else if (Is(name, "landfort")) {
            // Goes through the setter, as finished forts do, instead of writing the level
            // directly.
            SetLandFortressLevel(static_cast<float>(integer()));
        } else if (Is(name, "coastalfort")) {
            SetCoastalFortressLevel(static_cast<float>(integer()));
        } else if (Is(name, "corruption")) {
            plain();
            const int type = CBuilding::FindType(value);
            // Any other building would stand past the corruption tables.
            if (type < kFirstCorruption || type > kLastCorruption)
                parser.ParseError("Province : unknown corruption building");
            _nCorruption = type;
        } else if (Is(name, "control")) {
            blockValue();
            _ControlDate.ParseFields(parser);
        } else if (Is(name, "nationalism")) {
            blockValue();
            _NationalismDate.ParseFields(parser);
        } else if (Is(name, "construction")) {
            blockValue();
            auto* construction = new CQZConstruction;
            // The province's list holds the object before its fields are read.
            _Constructions.Append(construction);
            construction->ParseFields(parser);
        } else if (Is(name, "project")) {
            blockValue();
            // A second project block replaces the first, as there is a single slot.
            _pProject = std::make_unique<CProvinceProject>();
            _pProject->ParseFields(parser);
        } else if (Is(name, "pop")) {
            blockValue();
            // The workforce given here is only a starting value for the constructor; the block's
            // fields are read after the pop has joined the province.
            auto* pop = new CPop(WF_ARISTOCRATS);
            AddPop(pop);
            // A result other than 0 is taken to mean the text ended inside the pop's block.
            if (pop->ParseFields(parser) != 0)
                parser.ParseError("Unexpected end of file");
        } else if (Is(name, "goods")) {
            plain();
            _nResource = CGoods::FindType(value.text);
        } else if (Is(name, "naval_base")) {
            // Read even without a port, so a wrong form is still reported; the level is then
            // dropped.
            const int level = integer();
            if (_pPort)
                _pPort->SetLevel(level);
        } else if (Is(name, "terrain")) {
            // Accepted but not kept. A plain value needs nothing more, while a block has to be
            // skipped so that its contents are not taken for province fields.
            if (block)
                parser.SkipBlock();
        } else {
            parser.ParseError("Province : Unexpected field");
        }
    });
}
