/*
 * Reads the start of a scenario or save file and shows its playable nations as a row of shields to
 * choose from. The constructor has CheckForCountries read the name, header and country tags into
 * the world state, and only then makes shields from the header's nation order. Update offers an
 * event first to an open change menu, then looks for a country change, then tries the shield
 * buttons. The menu changes nothing itself: it posts an event, and the panel that receives it
 * calls ChangeCountry. HoldsCountries and ReadsAsGame examine a file apart from any panel.
 */
#include "frontend/frontend_scenario.h"

#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/lobby_choices.h"
#include "engine/settings.h"
#include "engine/text_format.h"
#include "engine/text_helpers.h"
#include "events/event_classes_general.h"
#include "events/event_table.h"
#include "events/posting.h"
#include "frontend/front_end_widgets.h"
#include "frontend/safe_header.h"
#include "net/network.h"
#include "script/keywords.h"
#include "script/new_text.h"
#include "script/parser.h"
#include "script/scenario_info.h"
#include "ui/font.h"
#include "ui/input_codes.h"
#include "ui/palette.h"
#include "ui/sprite.h"
#include "ui/video.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Null without a font database; the drawing code tests for that and leaves the text out.
CFont* FontOf(const char* file)
{
    return gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
}

// Country 0 stands for no country, so the range runs from 1 to kCountryCount - 1. It guards
// numbers that come from events and from the header's selectable list.
bool IsPlayableNumber(CQZCountryID country)
{
    return country >= 1 && country < kCountryCount;
}

// Reads the name and the header with which a scenario or save begins, and nothing more: a file
// that begins otherwise would have its other statements take effect in the front end. False,
// with the reason, when the file does not begin so; a parse error is the caller's to catch.
bool ReadNameAndHeader(CQZParser& parser, const char* path, std::string& message)
{
    // Peeking leaves the token in place, so a file with another beginning is refused before any
    // statement of it is parsed.
    if (parser.lexer == nullptr || parser.lexer->peek().type != KW_name) {
        message = std::string("no name at the start of ") + path;
        return false;
    }
    parser.ParseOnlyName();
    // ParseTopLevelObj takes whichever statement comes next, so the keyword has to be known to be
    // the header before the call.
    if (parser.lexer->peek().type != KW_header) {
        message = std::string("no header in ") + path;
        return false;
    }
    parser.ParseTopLevelObj();
    return true;
}

// The file's country blocks include those wanted, and one at least: a save cut between two
// statements reads to its end as a game without them. False with the reason.
bool HoldsTheCountries(const std::vector<CQZCountryID>& held,
                       const std::vector<CQZCountryID>& wanted, const char* path,
                       std::string& message)
{
    if (held.empty()) {
        message = std::string("no country in ") + path;
        return false;
    }
    // With 3 and 7 held and 7 and 9 wanted, 7 is found and 9 is not, so the message carries the
    // tag of 9. An empty wanted list passes as soon as one country is held.
    for (CQZCountryID country : wanted) {
        if (std::find(held.begin(), held.end(), country) == held.end()) {
            message = std::string("no country ") + CCountryDB::IDToTag(country) + " in " + path;
            return false;
        }
    }
    return true;
}

} // namespace

bool CFrontendScenario::HoldsCountries(const char* path, CQZCountryID player,
                                       std::string& message)
{
    // Set only by the last step of the read, so a read that breaks off midway leaves it false.
    bool ok = false;
    const bool read = ReadOutsideFile(
        [&] {
            CQZParser parser(path, "r");
            std::vector<CQZCountryID> held;
            parser.ReadCountryTags(held);
            // Player 0 gives an empty list, which asks only that the file hold some country.
            const std::vector<CQZCountryID> wanted =
                player != 0 ? std::vector<CQZCountryID>{player} : std::vector<CQZCountryID>{};
            ok = HoldsTheCountries(held, wanted, path, message);
        },
        message);
    return read && ok;
}

bool CFrontendScenario::ReadsAsGame(const char* path, std::string& gameName, std::string& message)
{
    // The header read here is thrown away: the chosen file's stays the world state's.
    CQZScenarioInformation* const kept = gGlobal._pScenarioInfo;
    // With the pointer cleared, the delete after the read can only hit a header made by this read,
    // never the chosen file's.
    gGlobal._pScenarioInfo = nullptr;
    // So are the rank tables the header fills: the chosen file's start the game.
    CRankInfo* const tables = &gGlobal._Ranks[0][0];
    // The rank tables are copied as one flat run of kRankTableCount * kRankEntries entries,
    // starting at the first entry of the first table.
    const std::vector<CRankInfo> ranks(tables, tables + kRankTableCount * kRankEntries);
    bool ok = false;
    const bool read = ReadOutsideFile(
        [&] {
            CQZParser parser(path, "r");
            ok = ReadNameAndHeader(parser, path, message);
            gameName = parser.GetGameName();
        },
        message);
    // Restoring happens for good and bad files alike, so no return may be put between the read and
    // the last copy. The temporary header goes first, while the world state still points to it.
    delete gGlobal._pScenarioInfo;
    gGlobal._pScenarioInfo = kept;
    std::copy(ranks.begin(), ranks.end(), tables);
    return read && ok;
}

CQZNewCountryEntry::CQZNewCountryEntry(CQZCountryID country)
    : _nCountry(country), _pName(CCountryDB::IDToName(country)),
      _pShield(new CSprite(CQZCountry::GetShieldName(country)))
{
    // The shield picture holds four frames side by side; the row keeps to the first.
    _pShield->SetTotalFrames(4);
    _pShield->SetFrame(0);
    _pShield->SetLocalPalette(CPalette::FindPalette("shield palette.bmp"));
    _bSelectable = true;
}

CQZNewCountryEntry::~CQZNewCountryEntry()
{
    delete _pShield;
}

int CQZNewCountryEntry::GetHeight()
{
    // The extra pixel keeps the shields of neighbouring rows apart.
    return _pShield->GetHeight() + 1;
}

int CQZNewCountryEntry::Draw(CQZDrawType type)
{
    _pShield->MoveTo(_nX, _nY);
    _pShield->Draw(type);
    if (CFont* font = FontOf("gfx\\fonts\\Quenterre30.bmp"))
        font->PrintDrop(_pName, _nX + _pShield->GetWidth() + 10, _nY + 10, CVideo::pBackBuffer,
                        _bHighlighted ? CVideo::TrueToHigh(208, 232, 248)
                                      : CVideo::TrueToHigh(255, 255, 255));
    return 0;
}

CQZCountryChangeMenu::CQZCountryChangeMenu(CQZCountryID country, CQZCountryList& selectable,
                                           CFrontendScenario* panel)
    : _nCountry(country), _pPanel(panel),
      _pPlate(new CSprite("gfx\\interface\\frontend\\plate.bmp"))
{
    // The list leaves 40 pixels free at the left and right of the plate, and 36 above and 42
    // below, which match the offsets used in Draw.
    _pList =
        new CNewListBox(_pPlate->GetWidth() - 80, _pPlate->GetHeight() - 78, LISTBOX_NOSHADOW, 0);
    // The present country heads the list although the panel shows it, so the host can pick it and
    // keep things as they are.
    _pList->AddEntry(new CQZNewCountryEntry(country));
    // A country that already has a shield is left out, so that two shields cannot be given the
    // same nation from this menu.
    for (CQZCountryID other : selectable) {
        bool shown = false;
        for (int i = 0; i < panel->GetCount(); ++i)
            shown = shown || panel->GetNation(i) == other;
        if (!shown && IsPlayableNumber(other))
            _pList->AddEntry(new CQZNewCountryEntry(other));
    }
}

CQZCountryChangeMenu::~CQZCountryChangeMenu()
{
    delete _pList;
    delete _pPlate;
}

CQZReturnType CQZCountryChangeMenu::Update(CQZEvent* event)
{
    const CQZReturnType answer = _pList->Update(event);
    if (auto* row = static_cast<CQZNewCountryEntry*>(_pList->_pSelected)) {
        // The new country goes first and the old one second, the order in which the panel's Update
        // reads them back. Posting to ALLID instead of calling the panel lets the other machines
        // make the same change.
        PostGlobalEvent(new CQZTwoCountryEvent(CQZEVT_FRONTEND_COUNTRY_CHANGE, ALLID,
                                               row->_nCountry, _nCountry, true, true));
        return kRemoveMe;
    }
    if (event != nullptr && event->GetType() == CQZEVT_MOUSELBUP) {
        // Only a release outside the plate closes the menu; one on the plate that picks no row
        // leaves it open.
        const CPoint at = EventPoint(event);
        if (!_pPlate->Within(at.x, at.y))
            return kRemoveMe;
    }
    return answer;
}

int CQZCountryChangeMenu::Draw(CQZDrawType type)
{
    // The plate is centred on x 512. The list starts 40 pixels right of its left edge (552 - 512)
    // and 36 below its top (148 - 112).
    _pPlate->MoveTo(512 - _pPlate->GetWidth() / 2, 112);
    _pList->MoveTo(552 - _pPlate->GetWidth() / 2, 148);
    _pPlate->Draw(type);
    _pList->Draw(type);
    return 0;
}

CFrontendScenario::CFrontendScenario(const char* fileName)
    : _FileName(fileName != nullptr ? fileName : "")
{
    const std::string path = _FileName + ".qzg";
    // The moves chosen for another file must not move this one's nations.
    for (int32_t& choice : CFrontEnd::_CurrentCountries)
        choice = 0;
    // The read replaces the world state's header, so _pInfo is taken only afterwards. After a
    // failed read it is null, the count stays 0 and no shield is made.
    _bRead = CheckForCountries(path.c_str());
    _pInfo = _bRead ? gGlobal._pScenarioInfo : nullptr;
    _nCount = 0;
    if (_pInfo != nullptr) {
        // Only 20 shields fit: a longer header shows its first 20.
        _nCount = _pInfo->_nNationCount < kShieldSlots ? _pInfo->_nNationCount : kShieldSlots;
        for (int j = 0; j < _nCount; ++j)
            _pShields[j] = MakeShield(j, _pInfo->_NationOrder[j]);
    }
    _pBorder = new CSprite("gfx\\interface\\shield_border.bmp");
    // A saved game brings its own settings along; for a scenario that is not a save the settings
    // record is left alone.
    if (_pInfo != nullptr && _pInfo->_bSaved)
        InitSettings();
}

CFrontendScenario::~CFrontendScenario()
{
    // Slots past _nCount are null, which delete accepts. _pInfo is left out because it belongs to
    // the world state.
    delete _pChangeMenu;
    for (CFEShieldButton* shield : _pShields)
        delete shield;
    delete _pBorder;
    delete _pParser;
}

CFEShieldButton* CFrontendScenario::MakeShield(int index, CQZCountryID country)
{
    auto* shield = new CFEShieldButton(CQZCountry::GetShieldName(country), country);
    // Shields stand 64 pixels apart from x 296: index 0 at 296, index 3 at 488.
    shield->MoveTo(296 + 64 * index, 22);
    shield->SetLocalPalette(CPalette::FindPalette("shield palette.bmp"));
    shield->_bReleaseOnMouseUp = false;
    return shield;
}

CFEShieldButton* CFrontendScenario::GetShield(int index) const
{
    // The range test also covers _nSelected at -1, so Draw can pass the selection in unchecked and
    // get null for none.
    return index >= 0 && index < _nCount ? _pShields[index] : nullptr;
}

CQZCountryID CFrontendScenario::GetNation(int index) const
{
    const CFEShieldButton* shield = GetShield(index);
    return shield != nullptr ? shield->_nCountry : 0;
}

// State from a file read earlier is cleared before the new one is opened, so the two cannot mix.
// After a success the parser and the header stay; any failure removes both, even when the header
// parsed and only a country was missing.
bool CFrontendScenario::CheckForCountries(const char* path)
{
    CQZGame::ClearGlobalGameVariables();
    delete _pParser;
    _pParser = nullptr;
    if (gpSettings != nullptr)
        gpSettings->ClearParseOptions();
    delete gGlobal._pScenarioInfo;
    gGlobal._pScenarioInfo = nullptr;
    bool ok = false;
    const bool read = ReadOutsideFile(
        [&] {
            _pParser = new CQZParser(path, "r");
            ok = ReadNameAndHeader(*_pParser, path, _Error);
            const CQZScenarioInformation* header = gGlobal._pScenarioInfo;
            if (ok && header != nullptr) {
                std::vector<CQZCountryID> held, offered;
                _pParser->ReadCountryTags(held);
                // All nations in the header are checked, including those beyond the 20 that get a
                // shield.
                for (int i = 0; i < header->_nNationCount; ++i)
                    offered.push_back(header->_NationOrder[i]);
                ok = HoldsTheCountries(held, offered, path, _Error);
            }
        },
        _Error);
    if (read && ok && gGlobal._pScenarioInfo != nullptr)
        return true;
    // Here the read went through but left no header object, so no earlier step has supplied a
    // reason.
    if (read && ok)
        _Error = std::string("no header in ") + path;
    std::fprintf(stderr, "Not read: %s\n", _Error.c_str());
    delete _pParser;
    _pParser = nullptr;
    delete gGlobal._pScenarioInfo;
    gGlobal._pScenarioInfo = nullptr;
    return false;
}

void CFrontendScenario::InitSettings()
{
    if (gpSettings == nullptr || _pInfo == nullptr)
        return;
    CSettingsRecord& record = gpSettings->GetRecord();
    // In the header -1 means the file sets no value, and the player's own setting then stays. The
    // same holds for the three below.
    if (_pInfo->_nAIAggressiveness != -1)
        record.aiAggressiveness = _pInfo->_nAIAggressiveness;
    if (_pInfo->_nDifficulty != -1)
        record.difficulty = _pInfo->_nDifficulty;
    if (_pInfo->_nFogOfWar != -1)
        record.fogOfWar = _pInfo->_nFogOfWar;
    if (_pInfo->_nGameSpeed != -1)
        record.gameSpeed = _pInfo->_nGameSpeed;
}

void CFrontendScenario::SetSelected(CQZCountryID country)
{
    for (int i = 0; i < _nCount; ++i) {
        if (_pShields[i]->_nCountry == country) {
            _pShields[i]->Down();
            _nSelected = i;
            return;
        }
    }
    // Reached when no shield shows the country: the selection is cleared, and disabled shields are
    // not touched.
    for (int i = 0; i < _nCount; ++i)
        if (!_pShields[i]->_bDisabled)
            _pShields[i]->Up();
    _nSelected = -1;
}

void CFrontendScenario::SetDisabled(int index, bool locked)
{
    if (CFEShieldButton* shield = GetShield(index))
        shield->_bLocked = locked;
}

void CFrontendScenario::ChangeCountry(CQZCountryID newCountry, CQZCountryID oldCountry)
{
    if (_pInfo != nullptr) {
        // The game reads the same file again: each machine moves the nation there too.
        if (newCountry != oldCountry && _pInfo->IsPlayable(oldCountry))
            for (int p = 0; p < _pInfo->_nNationCount && p < CFrontEnd::kPositions; ++p)
                if (_pInfo->_NationOrder[p] == oldCountry)
                    CFrontEnd::_CurrentCountries[p] = newCountry;
        // The loop above finds positions by the old country, so it has to run before the header
        // takes the change.
        _pInfo->ChangeCountry(newCountry, oldCountry);
    }
    for (int i = 0; i < _nCount; ++i) {
        if (_pShields[i]->_nCountry != oldCountry)
            continue;
        // The button is about to be replaced by one that nobody has pressed, so the selection must
        // not go on pointing at this slot.
        if (_nSelected == i)
            _nSelected = -1;
        delete _pShields[i];
        _pShields[i] = MakeShield(i, newCountry);
    }
}

CQZReturnType CFrontendScenario::Update(CQZEvent* event)
{
    if (_pChangeMenu != nullptr) {
        const CQZReturnType answer = _pChangeMenu->Update(event);
        // The menu's kRemoveMe is meant for the panel alone; passed on, it would ask the caller to
        // remove the panel.
        if (answer == kRemoveMe) {
            delete _pChangeMenu;
            _pChangeMenu = nullptr;
            return kHandled;
        }
        return answer;
    }
    if (event != nullptr && event->GetType() == CQZEVT_FRONTEND_COUNTRY_CHANGE) {
        const auto* change = static_cast<CQZTwoCountryEvent*>(event)->GetRecord();
        // The event names countries from another machine: only real ones are taken.
        if (IsPlayableNumber(change->country20) && IsPlayableNumber(change->country24))
            ChangeCountry(change->country20, change->country24);
        // A change with a number out of range is dropped, yet the event still counts as handled.
        return kHandled;
    }
    return UpdateButtons(event);
}

CQZReturnType CFrontendScenario::UpdateButtons(CQZEvent* event)
{
    CDirectPlay* session = CNetwork::pDP;
    if (CNetwork::IsConnected() && session != nullptr) {
        const int rows = session->_nPlayers < kMaxPlayers ? session->_nPlayers : kMaxPlayers;
        // A shield is disabled while another player holds its country. The break matters: if
        // player 1 holds it and player 2 does not, going on to player 2 would enable it again. The
        // local player is skipped so that one's own choice stays usable.
        for (int s = 0; s < _nCount; ++s) {
            for (int i = 0; i < rows; ++i) {
                if (i == session->_nLocalPlayer)
                    continue;
                if (session->_Players[i].country == _pShields[s]->_nCountry) {
                    _pShields[s]->Disable();
                    break;
                }
                _pShields[s]->Enable();
            }
        }
    }
    for (int i = 0; i < _nCount; ++i) {
        CFEShieldButton* shield = _pShields[i];
        if (shield->_bDisabled)
            continue;
        // A right click on a shield opens the change menu, for the host only. A disabled shield
        // never gets this far, so a nation held by another player cannot be exchanged from here.
        if (event != nullptr && event->GetType() == CQZEVT_MOUSERBUP && CQZGame::IsHost() &&
            _pInfo != nullptr) {
            const CPoint at = EventPoint(event);
            if (shield->Within(at.x, at.y)) {
                delete _pChangeMenu;
                _pChangeMenu =
                    new CQZCountryChangeMenu(shield->_nCountry, _pInfo->_Selectable, this);
                return kHandled;
            }
        }
        if (shield->Update(event) != kNotHandled) {
            // At most one nation is chosen: pressing a shield raises the other enabled ones, and
            // releasing the chosen one leaves no selection.
            if (shield->isDown()) {
                for (int k = 0; k < _nCount; ++k)
                    if (k != i && !_pShields[k]->_bDisabled)
                        _pShields[k]->Up();
                _nSelected = i;
            } else {
                _nSelected = -1;
            }
            return kHandled;
        }
    }
    return kNotHandled;
}

int CFrontendScenario::Draw(CQZDrawType type)
{
    // The selected shield is held back and drawn after the others, on top of its border, which
    // starts 2 pixels further left and up.
    for (int i = 0; i < _nCount; ++i)
        if (i != _nSelected)
            _pShields[i]->Draw(type);
    if (CFEShieldButton* selected = GetShield(_nSelected)) {
        const CPoint at = selected->GetPosition();
        _pBorder->MoveTo(at.x - 2, at.y - 2);
        _pBorder->Draw(type);
        selected->Draw(type);
    }
    if (_pChangeMenu != nullptr)
        _pChangeMenu->Draw(type);
    // The date is printed at y 120, where an open menu's plate (from y 112) would lie, so it waits
    // until the menu has gone.
    if (_nSelected == -1 && _pChangeMenu == nullptr && _pInfo != nullptr) {
        char date[128];
        ConvertToLocaleDate(date, _pInfo->_StartDate);
        char text[256];
        FormatText(text, TextStrings.GetString("FESTR_STARTDATE"), {date});
        if (CFont* font = FontOf("gfx\\fonts\\Quenterre36.bmp"))
            font->PrintCenter(text, 594, 120, CVideo::pBackBuffer,
                              CVideo::TrueToHigh(255, 255, 255));
    }
    return 0;
}
