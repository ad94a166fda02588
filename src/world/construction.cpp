/*
 * Keeps one piece of work in a province: reads it from a script block, writes it back and reports
 * how far it has got. The constructor takes today as the start date, and parsing then replaces the
 * fields that the block names. If the block gave an end date, parsing finishes by scheduling an
 * expiry event with the province and the work's own identity. Progress isn't stored as it grows:
 * it is worked out from the game date at each call.
 */
#include "world/construction.h"

#include "country/country_db.h"
#include "engine/game.h"
#include "events/event_classes_province.h"
#include "events/event_type.h"
#include "events/posting.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/parser.h"

namespace {

// Case-blind, so "StartDate" and "startdate" are the same key.
bool Is(const CToken& token, const char* word)
{
    return stricmp(token.text, word) == 0;
}

// Raised before it is handed out, so the first construction gets 1 and later ones never share a
// number.
uint64_t gConstructionSerials = 0;

} // namespace

CQZConstruction::CQZConstruction() : _nSerial(++gConstructionSerials)
{
    if (const CDate* today = CQZGame::GetCurrentDate())
        _StartDate = *today;
}

CQZConstruction::~CQZConstruction() = default;

// Whole days, with no clamping: a start on day 100 and an end on day 150 give 40 on day 120, but
// 120 on day 160 and a negative number before day 100.
int CQZConstruction::GetProgress() const
{
    const CDate* today = CQZGame::GetCurrentDate();
    const int now = today != nullptr ? today->GetDayNumber() : 0;
    const int span = _EndDate.GetDayNumber() - _StartDate.GetDayNumber();
    // Work that ends the day it starts is done.
    if (span == 0)
        return 100;
    // Multiplied before the division, since 20 / 50 in integers would already be 0.
    return (now - _StartDate.GetDayNumber()) * 100 / span;
}

CLScript* CQZConstruction::GetScript() const
{
    auto* list = new CLSList;
    auto add = [&](const char* key, CLScript* value) { list->Append(new CLSymbol(key, value)); };
    add("id", GetID().GetScript());
    add("action", new CLInteger(_nAction));
    add("province", new CLInteger(_nProvince));
    add("flags", new CLInteger(_nMapModes));
    add("startdate", _StartDate.GetScript());
    add("enddate", _EndDate.GetScript());
    add("x", new CLInteger(_Position.x));
    add("y", new CLInteger(_Position.y));
    // Written as the tag, not the number; ParseFields turns it back with TagToID.
    add("tag", new CLIdentifier(CCountryDB::IDToTag(_nCountry)));
    return list;
}

int CQZConstruction::ParseFields(CQZParser& parser)
{
    // Collected here because x and y come as separate keys in any order; one that is left out
    // counts as 0.
    int x = 0;
    int y = 0;
    bool ends = false;
    const int result = parser.ParseStatements([&](int, const CToken& value) {
        const CToken& name = parser.GetNameToken();
        const bool block = value.type == TOK_LBRACE;
        const bool wantsBlock = Is(name, "id") || Is(name, "startdate") || Is(name, "enddate");
        // One comparison catches both mistakes: a plain value where a block is due, and a block
        // where a plain value is due.
        if (block != wantsBlock)
            parser.ParseError("construction: Unexpected field");
        if (Is(name, "id")) {
            CQZID id;
            id.ParseFields(parser);
            // Without its kind, or as a country's (written as a tag), the identity could be
            // written but never read again.
            if (id.type == kNoKind || id.type == kCountryKind)
                parser.ParseError("construction: Unexpected field");
            // The expiry event takes this identity from GetID(), another reason to schedule only
            // after the whole block is read.
            Create(DynamicID(id));
        } else if (Is(name, "action")) {
            _nAction = ScriptAtoi(value.text);
        } else if (Is(name, "level")) {
            _nLevel = ScriptAtoi(value.text);
        } else if (Is(name, "province")) {
            _nProvince = ScriptAtoi(value.text);
        } else if (Is(name, "flags")) {
            _nMapModes = ScriptAtoi(value.text);
        } else if (Is(name, "startdate")) {
            _StartDate.ParseFields(parser);
        } else if (Is(name, "enddate")) {
            _EndDate.ParseFields(parser);
            ends = true;
        } else if (Is(name, "x")) {
            x = ScriptAtoi(value.text);
        } else if (Is(name, "y")) {
            y = ScriptAtoi(value.text);
        } else if (Is(name, "success")) {
            _bSuccess = Is(value, "yes");
        } else if (Is(name, "tag")) {
            _nCountry = CCountryDB::TagToID(value.text);
        } else {
            parser.ParseError("construction: Unexpected field");
        }
    });
    MoveTo(x, y);
    // Scheduled at the closing brace, so that a province named after the end date counts.
    if (ends) {
        ScheduleLocalEvent(new CQZConstructionSpriteEvent(CQZEVT_EXPIRE_CONSTRUCTION,
                                                          CQZID(kProvinceKind, _nProvince), GetID(),
                                                          _nProvince),
                           _EndDate);
    }
    return result;
}

CQZReturnType CQZConstructionList::Update(CQZEvent* event)
{
    for (CQZConstruction* construction : *this)
        construction->Update(event);
    return 0;
}
