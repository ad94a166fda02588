/*
 * Turns script text into technology groups, areas, applications and research projects, and writes
 * them back as script nodes. Reading is nested: a group's ParseFields hands an area block to the
 * area, which hands its application blocks to new applications, and the category and area identity
 * are passed down on the way. A project reads its fields in the base class, then looks up the
 * application it names, so applications have to be loaded before projects. Groups, areas and
 * applications are written as their identity alone, while a project writes the same six keys that
 * it reads.
 */
#include "country/country.h"
#include "engine/text_helpers.h"
#include "history/game_event.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_literals.h"
#include "script/cl_symbol.h"
#include "script/parser.h"
#include "script/new_text.h"
#include "world/technology.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* kTechFileError = "unknown lhs in tech file";
constexpr const char* kProjectError = "unknown lhs in scenario file (tech project)";

bool Is(const CToken& token, const char* word)
{
    // Keywords match in any letter case.
    return stricmp(token.text, word) == 0;
}

// A text key's text, or the key itself when the table does not know it.
std::string Text(const CToken& value)
{
    // The key is converted into a local buffer, so the function returns a std::string copy and not
    // a pointer into it.
    char key[1024];
    ConvertFromUnicode(value.text, key, sizeof key);
    const char* text = TextStrings.GetString(key);
    // Null and this placeholder line both count as an unknown key; either way the key itself is
    // returned.
    if (text == nullptr || stricmp(text, "UNKNOWN STRING WANTED\n") == 0)
        return key;
    return text;
}

// A block where the key wants one, a plain value elsewhere.
void Expect(CQZParser& parser, bool block, const char* message)
{
    // With block false, an opening brace makes true != false and is rejected; with block true,
    // anything but a brace is.
    if ((parser.GetValueToken().type == TOK_LBRACE) != block)
        parser.ParseError(message);
}

// A plain integer identity of kind 17.
void CreateTechnologyID(CIdentity& object, CQZParser& parser, const CToken& value)
{
    Expect(parser, false, kTechFileError);
    const int number = ScriptAtoi(value.text);
    // Zero passes, but a negative number or a value that is not a number token is an error.
    if (value.type != TOK_NUMBER || number < 0)
        parser.ParseError(kTechFileError);
    object.Create(kTechnologyKind, static_cast<unsigned long>(number));
}

// Only the identity goes out, since names, costs and effects are read from the technology files.
CLScript* IdentityOnly(const CQZID& id)
{
    auto* list = new CLSList;
    list->Append(new CLSymbol("id", id.GetScript()));
    return list;
}

} // namespace

// ---- technology files --------------------------------------------------------------------

int CTechnology::ParseFields(CQZParser& parser)
{
    _Desc.clear();
    return parser.ParseStatements([&](int, const CToken& value) {
        const CToken& name = parser.GetNameToken();
        if (Is(name, "area")) {
            Expect(parser, true, kTechFileError);
            // Five slots: a sixth area has nowhere to go.
            if (_nAreas >= kTechAreas)
                parser.ParseError("too many areas in tech file");
            CTechnologyArea& area = _Areas[_nAreas];
            // The slot takes the old count as its index and the count moves on before the block is
            // read: the first area gets index 0 and leaves _nAreas at 1.
            area._nIndex = _nAreas++;
            // The group's category is copied at this moment, so its "category" statement has to
            // stand before its areas in the file.
            area._nCategory = _nCategory;
            area.ParseFields(parser);
            return;
        }
        Expect(parser, false, kTechFileError);
        if (Is(name, "name")) {
            SetName(Text(value).c_str());
        } else if (Is(name, "desc")) {
            _Desc = Text(value);
        } else if (Is(name, "category")) {
            // The position in this list is the category's number: "commerce" gives 2, in the same
            // order as GetGroup numbers the groups.
            static const char* const kCategories[kTechGroups] = {"army", "navy", "commerce",
                                                                 "culture", "industry"};
            for (int i = 0; i < kTechGroups; ++i)
                if (Is(value, kCategories[i]))
                    _nCategory = i;
        } else if (Is(name, "id")) {
            CreateTechnologyID(*this, parser, value);
        } else {
            parser.ParseError(kTechFileError);
        }
    });
}

int CTechnologyArea::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken& value) {
        const CToken& name = parser.GetNameToken();
        if (Is(name, "application")) {
            Expect(parser, true, kTechFileError);
            auto* app = new CTechnologyApp;
            // In the list before reading, so that a fatal error inside loses nothing to a leak.
            _Applications.Append(app);
            app->ParseFields(parser);
            // An application block has no category key, so it takes the one the group gave this
            // area.
            app->_nCategory = _nCategory;
            // Copies the identity the area has at this point, so the area's "id" has to come
            // before its applications.
            app->_Area = GetID();
            return;
        }
        Expect(parser, false, kTechFileError);
        if (Is(name, "name"))
            SetName(Text(value).c_str());
        else if (Is(name, "desc"))
            _Desc = Text(value);
        else if (Is(name, "id"))
            CreateTechnologyID(*this, parser, value);
        else
            parser.ParseError(kTechFileError);
    });
}

// Keys that open blocks are dealt with first and return early; the keys after them have to carry a
// plain value.
int CTechnologyApp::ParseFields(CQZParser& parser)
{
    _Desc.clear();
    return parser.ParseStatements([&](int, const CToken& value) {
        const CToken& name = parser.GetNameToken();
        if (Is(name, "required")) {
            Expect(parser, true, kTechFileError);
            // Any result but 0 from the list reader counts as a failed block.
            if (parser.ParseIDList(kTechnologyKind, _Required) != 0)
                parser.ParseError(kTechFileError);
            return;
        }
        if (Is(name, "effects")) {
            Expect(parser, true, kTechFileError);
            // Made at the first effects block, so an application without one keeps a null pointer;
            // a second block is parsed into the same list.
            if (_pEffects == nullptr)
                _pEffects = std::make_unique<CQZCommandList>();
            CQZGameEvent::ParseCommandList(parser, _pEffects.get());
            return;
        }
        // A chance is accepted but not stored. Its block has to be skipped whole, or the
        // statements inside would be read as the application's own.
        if (Is(name, "chance")) {
            if (value.type == TOK_LBRACE)
                parser.SkipBlock();
            return;
        }
        Expect(parser, false, kTechFileError);
        if (Is(name, "name"))
            SetName(Text(value).c_str());
        else if (Is(name, "desc"))
            _Desc = Text(value);
        else if (Is(name, "cost"))
            _vCost = qsk_atof(value.text);
        else if (Is(name, "time"))
            _vTime = qsk_atof(value.text);
        else if (Is(name, "pos_offset"))
            _vPosOffset = qsk_atof(value.text);
        else if (Is(name, "neg_offset"))
            _vNegOffset = qsk_atof(value.text);
        else if (Is(name, "year"))
            _nYear = ScriptAtoi(value.text);
        else if (Is(name, "id"))
            CreateTechnologyID(*this, parser, value);
        else
            parser.ParseError(kTechFileError);
    });
}

CLScript* CTechnology::GetScript() const
{
    return IdentityOnly(GetID());
}

CLScript* CTechnologyArea::GetScript() const
{
    return IdentityOnly(GetID());
}

CLScript* CTechnologyApp::GetScript() const
{
    return IdentityOnly(GetID());
}

// ---- research projects -------------------------------------------------------------------

CLScript* CTechnologyProject::GetScript() const
{
    auto* list = new CLSList;
    auto add = [&](const char* key, CLScript* value) { list->Append(new CLSymbol(key, value)); };
    add("id", GetID().GetScript());
    add("project", _Project.GetScript());
    add("date", _Date.GetScript());
    // Converting a float that does not fit an int is undefined behaviour, so NaN, infinities and
    // sizes of 2.0e9 or more are written as 0. Otherwise the cast below drops the fraction: 12.7
    // becomes 12.
    const float cost = std::isfinite(_vCost) && std::fabs(_vCost) < 2.0e9f ? _vCost : 0.0f;
    add("cost", new CLInteger(static_cast<int>(cost)));
    // Progress keeps its fraction, unlike the cost.
    add("progress", new CLFloat(_vDone));
    add("status", new CLString(_bProgressing ? "ongoing" : "halted"));
    return list;
}

int CTechnologyProject::ParseFields(CQZParser& parser)
{
    const int result = parser.ParseStatements([&](int, const CToken& value) {
        const CToken& name = parser.GetNameToken();
        // These three keys open blocks that their own readers consume; cost, progress and status
        // are single values.
        const bool wantsBlock = Is(name, "id") || Is(name, "project") || Is(name, "date");
        Expect(parser, wantsBlock, kProjectError);
        if (Is(name, "id")) {
            CQZID id;
            id.ParseFields(parser);
            // As a country's, the identity would be written as a tag and never read again.
            if (id.type == kNoKind || id.type == kCountryKind)
                parser.ParseError(kProjectError);
            Create(DynamicID(id));
        } else if (Is(name, "project")) {
            // Cleared first so that a repeated key leaves nothing of the earlier identity.
            _Project = NOID;
            _Project.ParseFields(parser);
        } else if (Is(name, "date")) {
            _Date.ParseFields(parser);
        } else if (Is(name, "cost")) {
            _vCost = qsk_atof(value.text);
        } else if (Is(name, "progress")) {
            _vDone = qsk_atof(value.text);
        } else if (Is(name, "status")) {
            // Any word other than "ongoing" means halted.
            _bProgressing = Is(value, "ongoing");
        } else {
            parser.ParseError(kProjectError);
        }
    });
    // A block without an id still needs one: it gets an identity of the technology kind, with its
    // number taken from a unique dynamic identity.
    if (GetID() == NOID)
        Create(DynamicID(CQZID(kTechnologyKind, GetUniqueDynamicID().number)));
    return result;
}

int CTechApplicationProject::ParseFields(CQZParser& parser)
{
    // The base reader has to run first, because it fills the _Project that the lookup uses.
    const int result = CTechnologyProject::ParseFields(parser);
    // The day's research reads the application: a project of none could never be kept.
    _pApplication = CTechnologyApp::Find(_Project);
    if (_pApplication == nullptr)
        parser.ParseError("unknown technology in scenario file (tech project)");
    return result;
}
