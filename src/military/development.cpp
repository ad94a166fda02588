/*
 * Handles a division on order: whether its date has come, what supply it costs to maintain, and
 * how it is read from and written to script. The date tests compare the stored date with the
 * game's current one. The upkeep is summed from division templates found by type, model and extra,
 * partly through the owning country. ParseFields and GetScript share the same keys and the same
 * quality words, so a change to one needs the matching change to the other.
 */
#include "military/development.h"

#include "country/country.h"
#include "engine/game.h"
#include "engine/identity.h"
#include "engine/text_helpers.h"
#include "military/division_template.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/parser.h"
#include "world/culture.h"

namespace {

bool Is(const char* key, const char* name)
{
    return stricmp(key, name) == 0;
}

const char* const kQualityTokens[4] = {"regular", "reserve", "colonial", "natives"};

} // namespace

bool CDevelopment::IsFinished() const
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr && *today >= _Date;
}

// True on the ready day only, while IsFinished stays true from that day on. Both are false while
// the game has no current date.
bool CDevelopment::IsJustFinished() const
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr && *today == _Date;
}

float CDevelopment::GetMaintenanceCost() const
{
    // The factors multiply: a reserve division with an extra gets 1.2 * 0.9 = 1.08, so a summed
    // consumption of 10 costs 10.8. Regular quality leaves the factor as it is.
    float factor = _nExtra != EXTRA_NONE ? 1.2f : 1.0f;
    if (_nQuality == QUALITY_RESERVE)
        factor *= 0.9f;
    else if (_nQuality == QUALITY_COLONIAL)
        factor *= 0.5f;
    else if (_nQuality == QUALITY_NATIVE)
        factor *= 0.2f;
    float s = 0.0f;
    if (const CDivisionTemplate* model = CQZCountry::FindTemplate(_nType, _nModel))
        s += model->_vSupplyConsumption;
    // The upgrade and extra templates belong to the country, so without one only the model's own
    // consumption counts. A template that is not found adds nothing.
    if (_pCountry != nullptr) {
        if (const CDivisionTemplate* upgrade = _pCountry->FindUpgradeTemplate(_nType))
            s += upgrade->_vSupplyConsumption;
        if (const CDivisionTemplate* extra = _pCountry->FindExtra(_nExtra))
            s += extra->_vSupplyConsumption;
    }
    return s * factor;
}

int CDevelopment::ParseFields(CQZParser& parser)
{
    // Type and extra start afresh, so a block that leaves them out gives infantry without an
    // extra. The other fields keep what they held before.
    _nType = DIV_INFANTRY;
    _nExtra = EXTRA_NONE;
    bool readID = false;
    const int result = parser.ParseStatements([&](int, const CToken& value) {
        const char* key = parser.GetNameToken().text;
        const bool block = value.type == TOK_LBRACE;
        if (Is(key, "cost") && block) {
            _Cost.ParseFields(parser);
        } else if (Is(key, "name")) {
            SetName(value.text);
        } else if (Is(key, "location")) {
            _nLocation = ScriptAtoi(value.text);
        } else if (Is(key, "date") && block) {
            _Date.ParseFields(parser);
        } else if (Is(key, "type")) {
            _nType = CDivision::FindType(value);
            if (_nType == DIV_NONE)
                parser.ParseError("Unknown division type for development");
        } else if (Is(key, "extra")) {
            _nExtra = CDivision::FindExtra(value);
            if (_nExtra == EXTRA_INVALID)
                parser.ParseError("Unknown division extra for development");
        } else if (Is(key, "quality")) {
            // The index in the token table is the enum value, so the table's order must follow
            // QZDivisionQuality. An unknown word leaves the quality unchanged.
            for (int quality = 0; quality < 4; ++quality) {
                if (Is(value.text, kQualityTokens[quality]))
                    _nQuality = QZDivisionQuality(quality);
            }
        } else if (Is(key, "culture")) {
            _nCulture = CQZCulture::Which(value.text);
        } else if (Is(key, "progress")) {
            _vProgress = qsk_atof(value.text);
        } else if (Is(key, "model")) {
            _nModel = ScriptAtoi(value.text);
        } else if (Is(key, "id") && block) {
            CQZID id;
            id.ParseFields(parser);
            Create(DynamicID(id));
            readID = true;
        } else {
            parser.ParseError("Unknown variable in Development ");
        }
    });
    // A block without an id still needs an identity, so it takes one from the shared IDs.
    if (!readID)
        Create(DynamicID(CIdentity::GetSharedID()));
    return result;
}

CLScript* CDevelopment::GetScript() const
{
    auto* list = new CLSList;
    list->Append(new CLSymbol("id", GetID().GetScript()));
    list->Append(new CLSymbol("name", new CLString(CQZObj::GetName())));
    list->Append(new CLSymbol("type", new CLIdentifier(CDivision::GetToken(_nType))));
    list->Append(new CLSymbol("extra", new CLIdentifier(CDivision::GetToken(_nExtra))));
    list->Append(new CLSymbol("progress", new CLFloat(_vProgress)));
    list->Append(new CLSymbol("location", new CLInteger(_nLocation)));
    list->Append(new CLSymbol("model", new CLInteger(_nModel)));
    list->Append(new CLSymbol("cost", _Cost.GetScript()));
    list->Append(new CLSymbol("date", _Date.GetScript()));
    const char* culture = CQZCulture::GetTag(_nCulture);
    list->Append(new CLSymbol("culture", new CLIdentifier(culture != nullptr ? culture : "")));
    if (_nQuality >= 0 && _nQuality < 4)
        list->Append(new CLSymbol("quality", new CLIdentifier(kQualityTokens[_nQuality])));
    return list;
}
