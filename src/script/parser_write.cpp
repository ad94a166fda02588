/*
 * Writes a whole saved game as script text. CQZParser::Write builds a value tree for each
 * top-level object in turn, WriteTopLevel has the tree write itself back through the parser's
 * token writers, and the tree is freed before the next one is built. The first failed write stops
 * all further output, and only a run without failure reaches the lexer's Commit. The year-end
 * report and the interface have no object of their own to ask, so their trees are put together
 * here from the saved extras, the report hook and the game view.
 */
#include "country/country.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/text_helpers.h"
#include "history/game_event_server.h"
#include "military/combat.h"
#include "script/cl_integer_list.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/keywords.h"
#include "script/parser.h"

#include "script/eyr_hook.h"
#include "script/saved_extras.h"
#include "script/scenario_info.h"
#include "world/province.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// Keeps only the number of each identity and drops its type, so the list is written as bare
// numbers. The caller's symbol takes the new list.
CLIntegerList* NumbersOf(const CList<CQZID>& ids)
{
    std::vector<int32_t> numbers;
    numbers.reserve(static_cast<size_t>(ids.GetSize()));
    for (const CQZID& id : ids)
        numbers.push_back(static_cast<int>(id.number));
    return new CLIntegerList(std::move(numbers));
}

// Chooses whether a blank follows the text. A number token 12 goes out as "12 ", while a quote or
// the string inside it gets none, since a blank there would become part of the quoted text.
int Put(CLexer* lexer, CQZTokenType type, const char* text)
{
    if (lexer == nullptr)
        return -2;
    const bool exact = type == TOK_QUOTE || type == TOK_STRING || type == TOK_NEWLINE ||
                       type == TOK_INDENT || type == TOK_SPACE;
    return lexer->Put(text, !exact) ? 0 : -2;
}

} // namespace

int CQZParser::Write(const CToken& token)
{
    return Put(lexer, token.type, token.text);
}

int CQZParser::Write(CQZTokenType number)
{
    // Straight from the table of texts: a token's text buffer is far larger than any of them,
    // and every brace, blank and line of a save comes through here.
    const char* text = CLexer::GetString(number);
    return Put(lexer, number, text != nullptr ? text : "");
}

int CQZParser::WriteMany(CQZTokenType number, int count)
{
    // A count of zero or less writes nothing and succeeds, which the steps without blank lines
    // rely on.
    for (int i = 0; i < count; ++i) {
        if (int result = Write(number); result != 0)
            return result;
    }
    return 0;
}

int CQZParser::WriteRaw(const char* text, size_t length)
{
    if (lexer == nullptr)
        return -2;
    return lexer->PutRaw(text, length) ? 0 : -2;
}

// Blank lines come before the keyword, not after the value. The symbol is made ahead of them so
// that the early return frees the tree as well.
int CQZParser::WriteTopLevel(CQZTokenType keyword, CLScript* tree, int newlines)
{
    // The symbol takes the tree; deleting it frees the whole tree, also after a failure.
    std::unique_ptr<CLSymbol> symbol(new CLSymbol(keyword, tree));
    if (int result = WriteMany(TOK_NEWLINE, newlines); result != 0)
        return result;
    return symbol->Write(*this, 0);
}

int CQZParser::Write()
{
    int result = 0;
    // The tree argument is built before this is called, even after an earlier failure, so a step
    // that does not write must release it or it would leak.
    auto step = [&](CQZTokenType keyword, CLScript* tree, int newlines) {
        if (result == 0)
            result = WriteTopLevel(keyword, tree, newlines);
        else
            CLScript::Release(tree);
    };

    step(KW_name, new CLString(gGlobal._szGameName), 0);
    // Without a header read, the header of an empty scenario, as start-up makes one.
    std::unique_ptr<CQZScenarioInformation> empty;
    if (gGlobal._pScenarioInfo == nullptr)
        empty = std::make_unique<CQZScenarioInformation>();
    step(KW_header, (empty ? empty.get() : gGlobal._pScenarioInfo)->GetScript(), 0);
    step(KW_globaldata, gGlobal.GetScript(), 2);
    // Straight from the records, which every province number has: a save walks them twice.
    static_assert(kProvinceCount <= CProvince::kRecords);
    const CProvince* const records = CProvince::_pRecords;
    // Number 0 is included. Without province records the loop writes nothing and the save goes on.
    for (int number = 0; records != nullptr && number < kProvinceCount; ++number) {
        if (records[number].ShouldSave())
            step(KW_province, records[number].GetScript(), 2);
    }
    if (result == 0)
        result = Write(TOK_NEWLINE);
    for (const CQZCountry* country : CQZCountry::_pCountry) {
        if (country != nullptr)
            step(KW_country, country->GetScript(), 2);
    }
    step(KW_eyr, GetEYR(), 2);
    const CQZGameEventServer* server = gGlobal._pGameEventServer;
    // Stands in for the server's lists when there is no event server, so that history and
    // sleepevent are still written, as empty lists.
    const CList<CQZID> none;
    step(KW_history, NumbersOf(server != nullptr ? server->_History : none), 2);
    step(KW_sleepevent, NumbersOf(server != nullptr ? server->_SleepingEvents : none), 2);
    const std::vector<std::string> noFiles;
    for (const std::string& file : server != nullptr ? server->_EventFiles : noFiles) {
        // One char for each char of the name and one for the terminator.
        std::vector<char> stored(file.size() + 1);
        ConvertToUnicode(file.c_str(), stored.data(), stored.size());
        step(KW_event, new CLString(stored.data()), 0);
    }
    // The view belongs to one player's screen, and a multiplayer save leaves the block out.
    if (!CQZGame::IsMultiPlayer())
        step(KW_interface, GetInterface(), 2);
    // Combats are reached through the provinces that hold them, one statement for each combat.
    for (int number = 1; records != nullptr && number < kProvinceCount; ++number) {
        for (const CQZCombat* combat : records[number]._Combats)
            step(KW_combat, combat->GetScript(), 2);
    }

    if (result != 0)
        return result;
    if (lexer == nullptr || !lexer->Commit())
        return -2;
    return 0;
}

// Each page comes from the installed hook if it returns a tree, otherwise from the block kept when
// the file was read. A page never read gives an empty list, so the three keys are present in
// either case.
CLSList* CQZParser::GetEYR()
{
    saved::CExtras& world = saved::Extras();
    auto* list = new CLSList;
    const std::pair<CQZTokenType, const CRawBlock*> pages[] = {
        {KW_land, &world.eyrLand}, {KW_naval, &world.eyrNaval}, {KW_history, &world.eyrHistory}};
    for (const auto& [keyword, raw] : pages) {
        CLScript* tree = gEYRHook.IsInstalled() ? gEYRHook.getScript(keyword) : nullptr;
        list->Append(new CLSymbol(keyword, tree != nullptr ? tree : raw->GetScript()));
    }
    return list;
}

CLSList* CQZParser::GetInterface()
{
    saved::CExtras& world = saved::Extras();
    auto* list = new CLSList;
    list->Append(new CLSymbol(KW_mouse, world.mouse.GetScript()));
    list->Append(new CLSymbol(KW_map, world.mapFocus.GetScript()));
    list->Append(new CLSymbol(KW_mapmode, new CLInteger(world.colorCoding)));
    list->Append(new CLSymbol(KW_zoom, new CLInteger(world.zoomLevel)));
    if (CQZGame::IsTutorial())
        list->Append(new CLSymbol(KW_tutorial, new CLInteger(GameView().TutorialStepsWanted())));
    CList<CQZID> groups[kSavedUnitGroups];
    GameView().UnitGroupsWanted(groups, kSavedUnitGroups);
    // All ten groups are written, empty ones too. The keyword is found by adding the index, so the
    // group keywords must stay consecutive: index 0 gives group1 and index 9 gives group0.
    for (int index = 0; index < kSavedUnitGroups; ++index) {
        auto* group = new CLSList;
        for (const CQZID& id : groups[index])
            group->Append(new CLSymbol(KW_id, id.GetScript()));
        list->Append(new CLSymbol(KW_group1 + index, group));
    }
    return list;
}
