/*
 * Turns division templates into script blocks and back. Reading goes statement by statement:
 * ParseFields of the land or naval kind offers each key to ParseCommonField first, then tries its
 * own keys, and reports what neither takes. Writing brackets the kind's own values between
 * StartScript and EndScript, which put out the shared ones. Float values of zero are left out,
 * which agrees with the zero defaults of a new template. A new value therefore needs a line on
 * both the reading and the writing side.
 */
#include "military/division_template.h"

#include "engine/text_helpers.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_statement_block.h"
#include "script/cl_symbol.h"
#include "script/parser.h"

#include <iterator>

namespace {

void AppendFloat(CLStatementBlock* list, const char* key, float value)
{
    // A left-out key reads back as zero only into a new template; parsing over a filled one keeps
    // the old value.
    if (value != 0.0f)
        list->Float(key, value);
}

// A country saves 40 templates: one node each, not two a value.
CLStatementBlock* StartScript(const CDivisionTemplate& model)
{
    auto* list = new CLStatementBlock;
    // The cost is written even when it is zero, unlike the numbers that follow.
    list->Node("cost", model._Cost.GetScript());
    if (model._nBuildTime != 0)
        list->Integer("buildtime", model._nBuildTime);
    AppendFloat(list, "maxspeed", model._vMaxSpeed);
    AppendFloat(list, "supplyconsumption", model._vSupplyConsumption);
    return list;
}

// Kept apart from StartScript so that the kind's own values land between the two groups. The
// longer spellings written here are among those ParseCommonField accepts.
void EndScript(CLStatementBlock* list, const CDivisionTemplate& model)
{
    AppendFloat(list, "defaultorganisation", model._vOrganisation);
    AppendFloat(list, "max_elan", model._vElan);
    AppendFloat(list, "reliability", model._vReliability);
}

bool Is(const char* key, const char* name)
{
    return stricmp(key, name) == 0;
}

// A number value; anything else is the kind's unknown-key error.
float Number(CQZParser& parser, const CToken& value, const char* error)
{
    if (value.type != TOK_NUMBER)
        parser.ParseError(error);
    return qsk_atof(value.text);
}

} // namespace

// False means the key was not recognised and nothing was changed, so the caller may go on to its
// own keys. The spelling "defence" is taken for naval templates only; in a land block it falls
// through to the unknown-key error.
bool CDivisionTemplate::ParseCommonField(CQZParser& parser, const char* key, const CToken& value)
{
    const char* error = IsLand() ? "Unknown Type in LandDivision" : "Unknown Type in NavalDivision";
    if (Is(key, "cost")) {
        if (value.type != TOK_LBRACE)
            parser.ParseError(error);
        // The opening brace has already been consumed as the value token, so the price reads on
        // from inside its block.
        _Cost.ParseFields(parser);
    } else if (Is(key, "buildtime"))
        _nBuildTime = ScriptAtoi(value.text);
    else if (Is(key, "maxspeed") || Is(key, "speed"))
        _vMaxSpeed = Number(parser, value, error);
    else if (Is(key, "supplyconsumption"))
        _vSupplyConsumption = Number(parser, value, error);
    else if (Is(key, "organisation") || Is(key, "defaultorganisation"))
        _vOrganisation = Number(parser, value, error);
    else if (Is(key, "elan") || Is(key, "max_elan"))
        _vElan = Number(parser, value, error);
    else if (Is(key, "reliability"))
        _vReliability = Number(parser, value, error);
    else if (Is(key, "defense") || (IsNaval() && Is(key, "defence")))
        _vDefense = Number(parser, value, error);
    else
        return false;
    return true;
}

int CLandDivisionTemplate::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken& value) {
        const char* key = parser.GetNameToken().text;
        const char* error = "Unknown Type in LandDivision";
        if (ParseCommonField(parser, key, value))
            return;
        if (Is(key, "shock_attack"))
            _vShockAttack = Number(parser, value, error);
        else if (Is(key, "fire_attack"))
            _vFireAttack = Number(parser, value, error);
        else if (Is(key, "transportweight"))
            _vTransportWeight = Number(parser, value, error);
        else
            parser.ParseError(error);
    });
}

int CNavalDivisionTemplate::ParseFields(CQZParser& parser)
{
    // Each row ties a key to a member of this very object. The lambda refers to the table, which
    // works because ParseStatements runs it before the table goes out of scope.
    const struct {
        const char* key;
        float* field;
    } keys[] = {{"detection", &_vDetection},
                {"visibility", &_vVisibility},
                {"gun_attack", &_vGunAttack},
                {"torpedo_attack", &_vTorpedoAttack},
                {"shorebombardment", &_vShoreBombardment},
                {"transportcapability", &_vTransportCapability},
                {"range", &_vRange}};
    return parser.ParseStatements([&](int, const CToken& value) {
        const char* key = parser.GetNameToken().text;
        const char* error = "Unknown Type in NavalDivision";
        if (ParseCommonField(parser, key, value))
            return;
        for (size_t i = 0; i < std::size(keys); ++i) {
            if (Is(key, keys[i].key)) {
                *keys[i].field = Number(parser, value, error);
                // Leaves the lambda for this statement only; falling out of the loop instead would
                // report a known key as an error.
                return;
            }
        }
        parser.ParseError(error);
    });
}

CLScript* CLandDivisionTemplate::GetScript() const
{
    CLStatementBlock* list = StartScript(*this);
    AppendFloat(list, "defense", _vDefense);
    AppendFloat(list, "shock_attack", _vShockAttack);
    AppendFloat(list, "fire_attack", _vFireAttack);
    AppendFloat(list, "transportweight", _vTransportWeight);
    EndScript(list, *this);
    return list;
}

CLScript* CNavalDivisionTemplate::GetScript() const
{
    CLStatementBlock* list = StartScript(*this);
    AppendFloat(list, "detection", _vDetection);
    AppendFloat(list, "visibility", _vVisibility);
    // Defense is read with the shared keys, but each kind writes it itself to give it its own
    // place in the block.
    AppendFloat(list, "defense", _vDefense);
    AppendFloat(list, "gun_attack", _vGunAttack);
    AppendFloat(list, "torpedo_attack", _vTorpedoAttack);
    AppendFloat(list, "shorebombardment", _vShoreBombardment);
    AppendFloat(list, "transportcapability", _vTransportCapability);
    AppendFloat(list, "range", _vRange);
    EndScript(list, *this);
    return list;
}
