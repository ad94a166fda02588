/*
 * Lets the player release a country from his own land as a vassal. InitState asks the player for
 * the possible countries and makes a row for each, with its shield and the provinces it could
 * take; choosing a row recolours the map and centres it on that country's capital. The grant
 * button then acts on the chosen country, whose number is kept in _nSelected, with 0 for none.
 * InitState and EndState must run in pairs, because one pushes the map mode and the other pops it.
 */
#include "infowin/vassal_window.h"

#include "country/country_db.h"
#include "country/creation_info.h"
#include "engine/global.h"
#include "engine/text_format.h"
#include "infowin/proposal_window_aids.h"
#include "mapscreen/game_map.h"
#include "mapscreen/map_base.h"
#include "mapscreen/player.h"
#include "ui/frame.h"
#include "world/province.h"

using namespace proposal;

namespace {

constexpr int kVassalColouring = 10;
constexpr size_t kTextLimit = 4096;

} // namespace

// Builds the title and, after it, the names of the provinces from the country's minimum and extra
// lists that the owner holds now.
std::string CPossibleVassal::Describe(CQZCountryID country, CQZCountryID owner)
{
    char title[1024];
    FormatText(title, Text("LIBVAS_TITLE"), {CCountryDB::IDToName(country)});
    std::string text = title;
    // The number is used as an index just below, so one out of range gets the title alone.
    if (country <= 0 || country >= kCountryCount)
        return text;
    const CQZCountryCreationInfo& info = gGlobal._RevoltData[country];
    // Collected before joining, since the last name needs a different joint. Three names give the
    // first, a comma, the second, the INVAND text and the third; two are joined by INVAND alone.
    std::vector<const char*> names;
    for (const CList<int>* list : {&info._Minimum, &info._Extra})
        for (int number : *list)
            if (const CProvince* province = CProvince::GetProvince(number);
                province != nullptr && number > 0 && province->GetOwner() == owner)
                names.push_back(province->GetName());
    for (size_t i = 0; i < names.size() && text.size() < kTextLimit; ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? Text("INVAND") : ", ";
        text += names[i];
    }
    // The loop checks the length before it adds a name, so the last one can run past the limit and
    // is cut here.
    if (text.size() > kTextLimit)
        text.resize(kTextLimit);
    return text;
}

// The text is composed once, so a later change of ownership shows only after InitState has rebuilt
// the rows.
CPossibleVassal::CPossibleVassal(CQZCountryID country, CQZCountryID owner) : _nCountry(country)
{
    _pFrame = new CQZClickableFrame(204, 160, "");
    _pShield = new CSprite(CQZCountry::GetShieldName(country));
    _pShield->SetTotalFrames(kShieldFrames);
    _pShield->SetFrame(0);
    _pShield->SetLocalPalette(CPalette::FindPalette("shield palette.bmp"));
    _pText = new CNewListBox(_pFrame->GetWidth() - _pShield->GetWidth() - 20,
                             _pFrame->GetHeight() - 6, LISTBOX_STANDARD, 0);
    _pText->SetFont(Font(kRegular));
    _pText->AddText(Describe(country, owner).c_str(), 0);
}

CPossibleVassal::~CPossibleVassal()
{
    delete _pFrame;
    delete _pShield;
    delete _pText;
}

int CPossibleVassal::GetHeight()
{
    return _pFrame->GetHeight() - 2;
}

int CPossibleVassal::GetWidth()
{
    return _pFrame->GetWidth();
}

// The parts are moved first so that they test the mouse against the row's present place. The frame
// sees only what the text box leaves, and the row itself reports every event as not handled.
CQZReturnType CPossibleVassal::Update(CQZEvent* event)
{
    _pFrame->MoveTo(_nX, _nY);
    _pText->MoveTo(_nX + _pShield->GetWidth() + 8, _nY + 4);
    if (_pText->Update(event) == kNotHandled)
        _pFrame->Update(event);
    return kNotHandled;
}

int CPossibleVassal::Draw(CQZDrawType type)
{
    _pFrame->MoveTo(_nX, _nY);
    _pFrame->Draw(type);
    _pShield->MoveTo(_nX + 4, _nY + 4);
    _pShield->Draw(type);
    _pText->MoveTo(_nX + _pShield->GetWidth() + 8, _nY + 4);
    _pText->Draw(type);
    return 0;
}

CVassalWindow::CVassalWindow(CQZPlayer* player) : CInformationWindow(player)
{
    _pList = new CNewListBox(204, 450, LISTBOX_STANDARD, 0);
    _pGrant = new CQZGenericButton(Text("VASSAL_GRANT"), Font(kBold), 0);
}

CVassalWindow::~CVassalWindow()
{
    delete _pList;
    delete _pGrant;
}

// Starts from a new list and no selection, so neither a row nor a choice from an earlier opening
// carries over.
void CVassalWindow::InitState()
{
    delete _pList;
    _pList = new CNewListBox(204, 450, LISTBOX_STANDARD, 0);
    _nSelected = 0;
    CQZCountryList candidates;
    _pPlayer->BuildPossibleVassalList(candidates);
    for (CQZCountryID country : candidates)
        _pList->AddEntry(new CPossibleVassal(country, _pPlayer->GetNumber()));
    _pPlayer->SetHeader(Text("HEAD_VASSAL"));
    _pPlayer->PushCurrentMapMode();
}

void CVassalWindow::EndState()
{
    _pPlayer->PopCurrentMapMode();
}

CQZReturnType CVassalWindow::Update(CQZEvent* event)
{
    const CQZReturnType listed = _pList->Update(event);
    // Looked at after the list has had the event, and before its answer is returned, so a click
    // that the list handles still moves the map. Comparing with _nSelected keeps this work to
    // actual changes of choice.
    if (const auto* row = dynamic_cast<CPossibleVassal*>(_pList->_pSelected);
        row != nullptr && row->_nCountry != _nSelected) {
        _nSelected = row->_nCountry;
        CGameMap::SetColorCoding(_nSelected, kVassalColouring);
        const int capital = gGlobal._RevoltData[_nSelected]._nCapital;
        if (capital > 0 && capital < kProvinceCount) {
            const CPoint centre = CGameMap::GetCenterPoint(capital);
            CGameMapBase::SetFocus(centre.x, centre.y);
        }
        _pPlayer->GenerateFogOfWar();
        CGameMap::InvalidateMap();
        _pPlayer->RefreshFogOfWar();
    }
    if (listed != kNotHandled)
        return listed;
    _pGrant->Enable();
    // A country that is already alive cannot be released, and without a choice there is nothing to
    // grant.
    if (_nSelected == 0 || Live(_nSelected) != nullptr)
        _pGrant->Disable();
    bool granted = false;
    const CQZReturnType answer = Press(_pGrant, event, granted);
    if (granted) {
        _pPlayer->LiberateVassal(_nSelected, false, true);
        _pPlayer->ResetPrevious();
        return kHandled;
    }
    if (answer != kNotHandled)
        return answer;
    return CInformationWindow::Update(event);
}

int CVassalWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const int x0 = _nX;
    const int y0 = _nY;
    const int w = GetWidth();
    _pList->MoveTo(x0 + 20, y0 + 32);
    _pList->Draw(type);
    // Worked out again here, so the button looks right even if the country's state has changed
    // since the last event.
    _pGrant->Enable();
    if (_nSelected == 0 || Live(_nSelected) != nullptr)
        _pGrant->Disable();
    _pGrant->MoveTo(x0 + (w - _pGrant->GetWidth()) / 2, y0 + 550);
    _pGrant->Draw(type);
    char line[1024];
    if (_nSelected != 0)
        FormatText(line, Text("VASSAL_CURRENT"), {CCountryDB::IDToName(_nSelected)});
    else
        FormatText(line, Text("VASSAL_NONE"), {});
    Font(kBold)->PrintCenter(line, x0 + w / 2, y0 + 520, CVideo::pBackBuffer, White());
    return 0;
}
