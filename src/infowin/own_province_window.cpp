/*
 * Shows one owned province with its resource building, transport, naval base, fort, terrain,
 * unrest and population, and lets the player expand or staff them. InitState settles which
 * province is shown and keeps its number in _nUsedID; the other methods look it up again through
 * Shown and give up on null. Update enables each button by the game's rules before offering it the
 * event, and Draw moves parts that don't apply off the screen so they can't be hit. The rollovers
 * repeat those rules step by step to name the reason why a button is grey.
 */
#include "engine/text_helpers.h"
#include "events/event.h"
#include "infowin/province_windows.h"
#include "infowin/window_aids.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "ui/button.h"
#include "ui/frame.h"
#include "ui/sound.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/owner_area.h"
#include "world/port.h"
#include "world/state.h"
#include "world/terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace window_aids;

namespace {

// The numbers of player states, as passed to SwitchState: this window, a building's details and
// the population list.
constexpr int kOwnState = 5;
constexpr int kFactoryInfoState = 16;
constexpr int kPopListState = 39;
constexpr int kAddWorkerSound = 22;
// Marks an unused worker place: worker types below it are real, and Draw skips this number and
// those above it.
constexpr int kNoWorker = 10;
constexpr size_t kRolloverSize = 2048;

// Shared by the instant and the delayed rollover texts, so a returned pointer holds its text until
// the next one is made.
char gRollover[kRolloverSize];

// Copies a text into the shared buffer, cut to 2047 characters; null is passed through and means
// no rollover.
char* Give(const char* text)
{
    if (text == nullptr)
        return nullptr;
    std::snprintf(gRollover, sizeof gRollover, "%s", text);
    return gRollover;
}

char* Formatted(const char* key, std::initializer_list<FormatArg> args)
{
    return Fill(gRollover, key, args);
}

// Returns a string object and not a pointer to the local buffer. Callers take c_str() inside the
// call that formats the text, while the temporary is still alive.
std::string Date(const CDate& date)
{
    char text[128];
    ConvertToLocaleDate(text, date);
    return text;
}

// A numbered key: the number's key up to `last`, the last one above.
char* Leveled(const char* stem, int level, int last)
{
    char key[64];
    // With the stem TRAIN_IRO, a level of 6 and a last key of 5, the key becomes TRAIN_IRO5. A
    // negative level uses key 0.
    std::snprintf(key, sizeof key, "%s%d", stem, std::clamp(level, 0, last));
    return Give(Text(key));
}

// Centres the sprite across x while top stays its upper edge: a sprite 50 wide at x 100 begins at
// 75.
void Centre(CSprite* sprite, int x, int top)
{
    sprite->MoveTo(x - sprite->GetWidth() / 2, top);
}

// Offers an event to a button if nobody has handled it yet. Update calls it for one button after
// another with the same answer, so once a button has handled the event the later ones don't see
// it, and their old press flags are cleared all the same.
bool Offered(CQZBtn* button, CQZEvent* event, CQZReturnType& answer)
{
    button->_bPressed = false;
    if (answer == kNotHandled)
        answer = button->Update(event);
    const bool pressed = button->_bPressed && !button->_bDisabled;
    button->_bPressed = false;
    return pressed;
}

} // namespace

// Puts the revolt score back after asking for the risk, so that showing the number in Draw, frame
// after frame, can't change the province.
float RevoltRiskOf(CProvince& province)
{
    const float score = province._vRevoltScore;
    const float risk = province.GetRevoltRisk();
    province._vRevoltScore = score;
    return risk;
}

// Appends to a terminated buffer whose full size, terminator included, is given. A text that
// doesn't fit is shortened to whole lines. With size 16 and 5 characters used there is room for
// 10; of "one\ntwo\nthree" the first 8 are taken, which is the first two lines.
void AppendBounded(char* buffer, size_t size, const char* text)
{
    if (buffer == nullptr || size == 0 || text == nullptr)
        return;
    const size_t used = std::strlen(buffer);
    // The buffer is already full, and without this test the subtraction below could wrap around,
    // as the sizes are unsigned.
    if (used + 1 >= size)
        return;
    const size_t room = size - 1 - used;
    size_t take = std::strlen(text);
    if (take > room) {
        // Cut after the last line end that fits; without one the text is left out.
        take = 0;
        // Searches backwards from the last character that would fit, so the first line end found
        // gives the longest piece.
        for (size_t i = room; i > 0; --i)
            if (text[i - 1] == '\n') {
                take = i;
                break;
            }
    }
    std::memcpy(buffer + used, text, take);
    // memcpy adds no terminator. At most this writes the last element of the buffer, and with
    // nothing taken it rewrites the terminator already there.
    buffer[used + take] = '\0';
}

CHProvinceWindow::CHProvinceWindow(CQZPlayer* player) : CInformationWindow(player)
{
    // Sets the number of frames only for real strips. The numbers given here are the ones the
    // clamps in Draw rely on, so change both together.
    const auto strip = [](const char* file, int frames) {
        auto* sprite = new CSprite(file);
        if (frames > 1)
            sprite->SetTotalFrames(frames);
        return sprite;
    };
    _pLife = strip("gfx\\interface\\liferating.bmp", 15);
    _pTopology = strip("gfx\\interface\\topology.bmp", 8);
    _pVegetation = strip("gfx\\interface\\vegetation.bmp", 6);
    _pRailroad = strip("gfx\\interface\\train.bmp", 7);
    _pHarbour = strip("gfx\\interface\\harbour_size.bmp", 6);
    _pFort = strip("gfx\\interface\\fortifications.bmp", 7);
    _pShadow = strip("gfx\\interface\\pops_shadow.bmp", 1);
    _pGoods = strip("gfx\\interface\\big_resources.bmp", 49);
    _pCorruption = strip("gfx\\interface\\corruption_buildings.bmp", 9);
    _pTerrainFrame = new CQZFrame(114, 132, Text("HP_TERRAIN"));
    _pRailroadFrame = new CQZFrame(90, 80, Text("HP_TRANS"));
    _pNavalFrame = new CQZFrame(90, 80, Text("HP_NAVALBASE"));
    _pLifeFrame = new CQZFrame(114, 40, Text("HPOP_LIFE"));
    _pGoodsBox = new CQZClickableFrame(214, 95, "");
    _pPlainGoodsBox = new CQZFrame(214, 95, "");
    _pPopulationBox = new CQZClickableFrame(224, 70, "");
    _pCrimeFrame = new CQZFrame(214, 56, "");
    _pGrowthFrame = new CQZFrame(100, 28, "");
    _pImmigrationFrame = new CQZFrame(100, 28, "");
    CFont* font = Font(kRegular);
    const auto button = [font](const char* key, int hotKey) {
        auto* made = new CQZGenericButton(Text(key), font, 0);
        made->_nHotKey = hotKey;
        return made;
    };
    _pExpandRGO = button("EXPANDRGO", 'e');
    _pAddWorker = button("ADDWORKER", 'a');
    _pRailroadButton = button("IMPROVE_RAILROAD", 'r');
    _pFortButton = button("EXPAND_FORT", 'f');
    // Shares its caption with the railroad button, but gets -1 in place of a letter as its hot
    // key.
    _pNavalButton = button("IMPROVE_RAILROAD", -1);
}

CHProvinceWindow::~CHProvinceWindow()
{
    // The casts bring sprites, frames and buttons to one pointer type, which a braced list in a
    // loop needs. A part added to the constructor has to be added here too.
    for (CSprite* sprite : {static_cast<CSprite*>(_pLife),
                            _pTopology,
                            _pVegetation,
                            _pRailroad,
                            _pHarbour,
                            _pFort,
                            _pShadow,
                            _pGoods,
                            _pCorruption,
                            static_cast<CSprite*>(_pTerrainFrame),
                            static_cast<CSprite*>(_pRailroadFrame),
                            static_cast<CSprite*>(_pNavalFrame),
                            static_cast<CSprite*>(_pLifeFrame),
                            static_cast<CSprite*>(_pGoodsBox),
                            static_cast<CSprite*>(_pPlainGoodsBox),
                            static_cast<CSprite*>(_pPopulationBox),
                            static_cast<CSprite*>(_pCrimeFrame),
                            static_cast<CSprite*>(_pGrowthFrame),
                            static_cast<CSprite*>(_pImmigrationFrame),
                            static_cast<CSprite*>(_pExpandRGO),
                            static_cast<CSprite*>(_pAddWorker),
                            static_cast<CSprite*>(_pRailroadButton),
                            static_cast<CSprite*>(_pFortButton),
                            static_cast<CSprite*>(_pNavalButton)})
        delete sprite;
}

// The province is looked up by number each time and not kept as a pointer, so callers must be
// ready for null.
CProvince* CHProvinceWindow::Shown() const
{
    return ProvinceOf(_nUsedID);
}

// Rounds to two decimals, so 1.236 becomes 1.24. A loss of -0.004 becomes plain 0, which keeps
// Draw from putting its plus sign in front of a printed minus.
float CHProvinceWindow::ShownShare(float share)
{
    // Adding 0 turns the negative zero of a rounded small loss into 0.
    return std::round(share * 100.0f) / 100.0f + 0.0f;
}

// Chooses the province in a fixed order: the one named by _UsedID, else the map's selection, else
// the player's capital. A missing or unowned province isn't shown at all.
void CHProvinceWindow::InitState()
{
    if (_pPlayer->_UsedID != NOID)
        CGameMap::Select(static_cast<int>(_pPlayer->_UsedID.number));
    // Stored before the fallback to the capital, so it keeps the selection as it was, even 0.
    _pPlayer->_nLastShownProvince = CGameMapProvince::nSelected;
    if (CGameMapProvince::nSelected == 0)
        if (const CProvince* capital = _pPlayer->GetCapitalProvince())
            CGameMap::Select(capital->GetNumber());
    const CProvince* province = ProvinceOf(CGameMapProvince::nSelected);
    if (province == nullptr || province->GetOwner() == 0) {
        // The number is cleared before leaving for state 0, and the return skips the rest, which
        // needs a province.
        _nUsedID = 0;
        _pPlayer->SwitchState(0, true);
        return;
    }
    _nUsedID = province->GetNumber();
    _pPlayer->SetHeader(province->GetName());
    // Takes the first building type whose output is the province's resource; if none makes it,
    // kNoBuilding stays.
    _nRGOType = kNoBuilding;
    for (int type = 0; type < kBuildingKinds; ++type)
        if (CBuilding::_Output[type] == province->_nResource) {
            _nRGOType = type;
            break;
        }
    CGameMap::SetColorCoding(CGameMapBase::MapMode.country, CGameMapBase::MapMode.coding);
}

// True when the ruling policy at index 0 has the value 0. Update then keeps the player from
// expanding railroads, and RailroadRollover gives this as the reason.
bool CHProvinceWindow::LaissezFaire() const
{
    return _pPlayer->GetRulingPolicy(0) == 0;
}

// Goes to the next or previous province of the same state and starts over at the ends. Map
// selection, window and map view are all brought to the new province.
void CHProvinceWindow::Step(int direction)
{
    const CProvince* shown = ProvinceOf(CGameMapProvince::nSelected);
    // An empty state is ruled out here, because the count of its members is the divisor further
    // down.
    if (shown == nullptr || shown->_pState == nullptr || shown->_pState->IsEmpty())
        return;
    std::vector<const CProvince*> members;
    for (const CProvince* member : *shown->_pState)
        members.push_back(member);
    const auto at = std::find(members.begin(), members.end(), shown);
    const int count = static_cast<int>(members.size());
    const int index = at == members.end() ? 0 : static_cast<int>(at - members.begin());
    // A remainder can be negative in C++, so the count is added before the second one. With 4
    // members, going back from index 0 gives -1, then 3; going on from index 3 gives 4 and then 0.
    const CProvince* next = members[size_t(((index + direction) % count + count) % count)];
    // The selection changes before the state is entered again, because InitState reads it to find
    // the province.
    CGameMap::Select(next->GetNumber());
    _pPlayer->SwitchState(kOwnState, true);
    const CPoint centre = CGameMap::GetCenterPoint(next->GetNumber());
    CGameMapBase::SetFocus(centre.x, centre.y);
    CGameMap::InvalidateMap();
}

// Judges and offers the buttons in order, and hands the event to the base window only if none of
// them took it.
CQZReturnType CHProvinceWindow::Update(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    // A new month or a refresh enters the state again, which rebuilds the window for the changed
    // province.
    if (event->GetType() == CQZEVT_TIMER_MONTH || event->GetType() == CQZEVT_REFRESHWINDOWS) {
        _pPlayer->SwitchState(kOwnState, true);
        return kNotHandled;
    }
    CProvince* province = Shown();
    if (province == nullptr)
        return CInformationWindow::Update(event);
    CQZReturnType answer = kNotHandled;
    if (CBuilding* rgo = province->_pRGO) {
        CPop* best = province->_pState != nullptr ? province->_pState->GetBestPopFor(rgo) : nullptr;
        _pAddWorker->Enable();
        // The null test comes first, so CanAddWorker never gets a missing pop. The greyed button
        // also keeps AddWorker below from being reached without one.
        if (best == nullptr || !_pPlayer->CanAddWorker(rgo, best))
            _pAddWorker->Disable();
        if (Offered(_pAddWorker, event, answer)) {
            _pPlayer->AddWorker(rgo, best);
            if (gpSound != nullptr)
                gpSound->Play(kAddWorkerSound);
            return kNotHandled;
        }
        _pExpandRGO->Enable();
        if (!_pPlayer->CanExpandFactory(rgo))
            _pExpandRGO->Disable();
        if (Offered(_pExpandRGO, event, answer))
            _pPlayer->ExpandFactory(rgo);
        // The goods box leads to the building's own window. Its id is left in _UsedID before the
        // switch, so that the next state can find it.
        if (Offered(_pGoodsBox, event, answer)) {
            _pPlayer->_UsedID = rgo->GetID();
            _pPlayer->SwitchState(kFactoryInfoState, false);
            return kHandled;
        }
    } else {
        // Without a resource building there is nothing to expand: the button stays grey.
        _pExpandRGO->Disable();
    }
    _pRailroadButton->Enable();
    if (!_pPlayer->CanExpandRailroad(*province, false, false) || LaissezFaire())
        _pRailroadButton->Disable();
    _pNavalButton->Enable();
    if (!_pPlayer->CanExpandNavalBase(*province, false, false))
        _pNavalButton->Disable();
    _pFortButton->Enable();
    if (!_pPlayer->CanStartProvinceProject(PP_FORT, province->GetNumber(), true, false, true))
        _pFortButton->Disable();
    // The rules are asked again at the moment of the press and not taken from the button's look
    // alone, as an action earlier in this event may have changed what is possible.
    if (Offered(_pRailroadButton, event, answer) &&
        _pPlayer->CanExpandRailroad(*province, false, false) && !LaissezFaire())
        _pPlayer->ExpandRailroad(*province, false, false);
    if (Offered(_pNavalButton, event, answer) &&
        _pPlayer->CanExpandNavalBase(*province, false, false))
        _pPlayer->ExpandNavalBase(*province, false);
    if (Offered(_pFortButton, event, answer))
        _pPlayer->StartProvinceProject(PP_FORT, province->GetNumber(), false);
    // Only a press here or on the goods box leaves the window by a change of state, so both return
    // at once.
    if (Offered(_pPopulationBox, event, answer)) {
        _pPlayer->SwitchState(kPopListState, false);
        return kHandled;
    }
    return answer == kNotHandled ? CInformationWindow::Update(event) : answer;
}

// Builds the extra percentage lines below the efficiency and infrastructure of the province, as
// pairs of text key and number. Which lines appear depends on whether the province is linked by
// land to its owner's capital, judged by a shared owner area, and on the ports in that area.
std::vector<std::pair<std::string, float>>
CHProvinceWindow::AreaLines(const CProvince& province) const
{
    std::vector<std::pair<std::string, float>> lines;
    const CState* state = province._pState;
    const CQZOwnerArea* area = province._pOwnerArea;
    // A province without a state or an area counts as 0 there, so the averages below need no
    // further null tests.
    const float stateAverage = state != nullptr ? state->_vInfrastructure : 0.0f;
    const float areaAverage = area != nullptr ? area->_vInfrastructure : 0.0f;
    const CQZCountry* owner = Live(province.GetOwner());
    const CProvince* capital = owner != nullptr ? owner->GetCapitalProvince() : nullptr;
    if (capital != nullptr && capital->_pOwnerArea == area) {
        const bool capitalState = capital->_pState == state;
        // In the capital's own state the state's average counts alone. Elsewhere in the area it is
        // the mean of both: 0.4 for the state and 0.2 for the area give 50 times 0.6, so 30
        // percent.
        lines.emplace_back("PROV_AREA_INFRA", capitalState ? 100.0f * stateAverage
                                                           : 50.0f * (stateAverage + areaAverage));
        return lines;
    }
    const CProvince* port = nullptr;
    int ports = 0, blockaded = 0;
    if (area != nullptr) {
        // Counts the area's ports and the blockaded ones, and remembers the first port met.
        for (const CProvince* member : area->_Provinces) {
            if (member->HasPort()) {
                ++ports;
                blockaded += member->_bBlockaded ? 1 : 0;
                if (port == nullptr)
                    port = member;
            }
        }
        // Without a port the area's first province stands in, but only for the question of who
        // owns it; the port lines further down test HasPort and are left out.
        if (port == nullptr && !area->_Provinces.IsEmpty())
            port = *area->_Provinces.Head();
    }
    if (!province.HasPort()) {
        const bool ours = port != nullptr && port->GetOwner() == _pPlayer->GetNumber();
        lines.emplace_back("PROV_AREA_INFRA",
                           ours ? 100.0f * stateAverage : 50.0f * (stateAverage + areaAverage));
    }
    if (port != nullptr && port->HasPort()) {
        // The share of blockaded ports, so 1 of 4 gives 25.
        lines.emplace_back("PROV_AREA_BLOCKADE", ports > 0 ? 100.0f * blockaded / ports : 0.0f);
        lines.emplace_back("PROV_SEAEFF",
                           owner != nullptr ? 100.0f * owner->GetSeaEfficiency() : 0.0f);
    }
    return lines;
}

// Draws the panel from top to bottom and sets the position of each part on the way. Update and the
// rollovers test the mouse against these positions.
int CHProvinceWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    CProvince* p = Shown();
    if (p == nullptr)
        return 0;
    const int x = _nX, y = _nY, w = GetWidth();
    CFont* font = Font(kRegular);
    CImage* back = CVideo::pBackBuffer;
    const bool rgo = p->_pRGO != nullptr;
    char text[256];

    // The box can be clicked only if there is a building to open. The clickable one is first
    // parked off the screen, so without a building it can't catch a press at its old place.
    CSprite* box = rgo ? static_cast<CSprite*>(_pGoodsBox) : _pPlainGoodsBox;
    _pGoodsBox->MoveTo(-1000, -1000);
    box->MoveTo(x + 16, y + 26);
    box->Draw(0);
    _pGoods->SetFrame(std::clamp(p->_nResource, 0, 48));
    _pGoods->MoveTo(x + 24, y + 32);
    _pGoods->Draw(0);
    // The amount is shown at a twentieth, so 20 reads as 1.0.
    std::snprintf(text, sizeof text, "%.1f", p->_nResourceAmount * 0.05);
    CFont* big = Font(kBig36);
    big->PrintDrop(text, x + 78, y + 46, back, White());
    if (const char* name = CGoods::GetName(p->_nResource))
        font->PrintCenter(name, x + 60, y + 84, back, Label());
    for (int place : {144, 184}) {
        _pShadow->MoveTo(x + place, y + 32);
        _pShadow->Draw(0);
    }
    if (rgo) {
        std::snprintf(text, sizeof text, "%.f", p->_pRGO->_fLevel);
        font->PrintCenter(text, x + 28, y + 54, back, White());
        // Both types start as kNoWorker, so a place that isn't filled in is skipped by the loop.
        int type1 = kNoWorker, count1 = 0, type2 = kNoWorker, count2 = 0;
        p->_pRGO->GetWorkerInformation(type1, count1, type2, count2);
        const int types[2] = {type1, type2}, counts[2] = {count1, count2};
        for (int i = 0; i < 2; ++i) {
            if (types[i] < 0 || types[i] >= kNoWorker)
                continue;
            ShowPop(types[i], CPoint(x + 144 + 40 * i, y + 32));
            std::snprintf(text, sizeof text, "%d", counts[i]);
            font->Print(text, x + 152 + 40 * i, y + 66, back, White());
        }
    }
    Centre(_pExpandRGO, x + 60, y + 96);
    _pExpandRGO->Draw(0);
    if (rgo) {
        Centre(_pAddWorker, x + 180, y + 96);
        _pAddWorker->Draw(0);
    } else {
        _pAddWorker->MoveTo(-1000, -1000);
    }

    // Prints one line with its caption on the left and its number on the right. The format yields
    // a backslash before the percent sign, so 12.5 is passed to the font as 12.5\%.
    const auto value = [&](const char* key, float number, int top) {
        std::snprintf(text, sizeof text, "%.1f\\%%", number);
        font->Print(Text(key), x + 16, top, back, kBlack);
        font->PrintRight(text, x + 216, top, back, White());
    };
    value("PROV_PE", 100.0f * p->GetProductionEfficiency(), y + 148);
    value("PROV_INFRA", 100.0f * p->GetInfrastructure(), y + 162);
    // The extra lines start at 176 and are 14 apart. AreaLines gives at most three, at 176, 190
    // and 204, which ends above the frames at 216.
    int top = y + 176;
    for (const auto& [key, number] : AreaLines(*p)) {
        value(key.c_str(), number, top);
        top += 14;
    }

    _pRailroadFrame->MoveTo(x + 16, y + 216);
    _pRailroadFrame->Draw(0);
    _pRailroad->SetFrame(std::clamp(p->_nRailroadLevel, 0, 6));
    _pRailroad->MoveTo(x + 22, y + 232);
    _pRailroad->Draw(0);
    Centre(_pRailroadButton, x + 59, y + 268);
    _pRailroadButton->Draw(0);
    _pNavalFrame->MoveTo(x + 16, y + 307);
    _pNavalFrame->Draw(0);
    // Off the screen unless a base is drawn, so its rollover can't answer where nothing is shown.
    _pHarbour->MoveTo(-1000, -1000);
    if (p->_pPort != nullptr) {
        if (p->_pPort->_nLevel > 0) {
            // Frames count from 0 and levels from 1: level 1 uses frame 0 and level 6 frame 5.
            _pHarbour->SetFrame(std::clamp(p->_pPort->_nLevel - 1, 0, 5));
            _pHarbour->MoveTo(x + 22, y + 323);
            _pHarbour->Draw(0);
        }
        // Centred by the width of the railroad button, so the left edges of the two buttons line
        // up.
        _pNavalButton->MoveTo(x + 59 - _pRailroadButton->GetWidth() / 2, y + 359);
        _pNavalButton->Draw(0);
    } else {
        _pNavalButton->MoveTo(-1000, -1000);
    }
    _pTerrainFrame->MoveTo(x + 116, y + 216);
    _pTerrainFrame->Draw(0);
    _pTopology->SetFrame(std::clamp(p->_nTopology, 0, 7));
    _pTopology->MoveTo(x + 124, y + 219);
    _pTopology->Draw(0);
    _pVegetation->SetFrame(std::clamp(p->_nVegetation, 0, 5));
    _pVegetation->MoveTo(x + 172, y + 219);
    _pVegetation->Draw(0);
    _pFort->SetFrame(std::clamp(p->GetLandFortressLevel(), 0, 6));
    _pFort->MoveTo(x + 146, y + 273);
    _pFort->Draw(0);
    Centre(_pFortButton, x + 174, y + 325);
    _pFortButton->Draw(0);
    _pLifeFrame->MoveTo(x + 116, y + 348);
    _pLifeFrame->Draw(0);
    _pLife->SetFrame(p->GetLifeFrame());
    _pLife->MoveTo(x + 120, y + 363);
    _pLife->Draw(0);

    _pCrimeFrame->MoveTo(-1000, -1000);
    // Foreign control or a started occupation takes the place of crime and revolt risk. The crime
    // frame was moved away just before, so its rollover is off as well.
    if (p->GetController() != p->GetOwner() || p->_vOccupation > 0) {
        ShowOccupation(p->GetNumber(), CPoint(x + 16, y + 390));
    } else {
        _pCrimeFrame->MoveTo(x + 16, y + 392);
        _pCrimeFrame->Draw(0);
        if (CBuilding::IsCorruption(p->_nCorruption)) {
            // Corruption buildings are numbered from 50, so 50 is frame 0 and 53 is frame 3.
            _pCorruption->SetFrame(p->_nCorruption - 50);
            _pCorruption->MoveTo(x + 24, y + 400);
            _pCorruption->Draw(0);
            if (const char* name = CBuilding::GetName(p->_nCorruption))
                font->Print(name, x + 56, y + 408, back, kBlack);
        } else {
            font->PrintCenter(Text("NOCRIMES"), x + w / 2, y + 404, back, kBlack);
        }
        std::snprintf(text, sizeof text, "%s %.2f\\%%", Text("N_REVOLTRISK"), RevoltRiskOf(*p));
        font->PrintCenter(text, x + w / 2, y + 424, back, kBlack);
    }

    _pGrowthFrame->MoveTo(x + 16, y + 455);
    _pGrowthFrame->Draw(0);
    _pImmigrationFrame->MoveTo(x + 16 + w / 2 - 10, y + 455);
    _pImmigrationFrame->Draw(0);
    const float total = p->GetTotalPopulation();
    // An empty province has no shares to show, and the test also prevents a division by zero.
    if (total != 0.0f) {
        // A share in percent of the population: 25 newcomers among 10000 give 0.25.
        const float immigration = ShownShare(100.0f * p->GetImmigration() / total);
        const float growth = ShownShare(100.0f * p->_vLastGrowth / total);
        // Only the plus sign has to be added, as a negative number brings its own minus.
        FormatText(text, Text("HP_POPINFO"), {growth >= 0 ? "+" : "", growth});
        font->PrintRight(text, x + 94, y + 460, back, White());
        ShowDirection(x + 94, y + 460, growth);
        FormatText(text, Text("HP_IMMINFO"), {immigration >= 0 ? "+" : "", immigration});
        font->PrintRight(text, x + 206, y + 460, back, White());
        ShowDirection(x + 206, y + 460, immigration);
    }
    _pPopulationBox->MoveTo(x + 11, y + 490);
    _pPopulationBox->Draw(0);
    ShowAll(*p, CPoint(x + 12, y + 490), false);
    return 0;
}

// Gives the first reason that applies: policy, then permission, a running project, the level, and
// last the missing means. The order matters, as the last text is right only once the others are
// ruled out.
const char* CHProvinceWindow::RailroadRollover(const CProvince& province)
{
    const CPrice price = _pPlayer->GetRailRoadExpansionPrice(province);
    if (LaissezFaire())
        return Formatted("RAIL_IRO_LAISSEZ_FAIRE", {price.GetDesc()});
    if (_pPlayer->CanExpandRailroad(province, false, false))
        return Formatted("RAIL_IRO_0", {price.GetDesc()});
    const CPrice shortfall = price.GetAffordError(_pPlayer);
    if (const CProvinceProject* project = province._pProject.get()) {
        // The same kind of project is named with its date; another kind just gets the text that
        // the province is busy.
        if (project->_nType == PP_RAILROAD)
            return Formatted("RAIL_IRO_4", {province.GetName(), Date(project->_Date).c_str()});
        return Give(Text("RAIL_IRO_3"));
    }
    if (province._nRailroadLevel >= _pPlayer->_nRailroadLevel)
        return Give(Text("RAIL_IRO_1"));
    return Formatted("RAIL_IRO_2", {shortfall.GetDesc()});
}

// Follows the steps of RailroadRollover without the policy, which doesn't restrict naval bases.
const char* CHProvinceWindow::NavalRollover(const CProvince& province)
{
    const CPrice price = _pPlayer->GetNavalBaseExpansionPrice(province);
    if (_pPlayer->CanExpandNavalBase(province, false, false))
        return Formatted("NAVALBASE_IRO_0", {price.GetDesc()});
    const CPrice shortfall = price.GetAffordError(_pPlayer);
    if (const CProvinceProject* project = province._pProject.get()) {
        if (project->_nType == PP_NAVAL_BASE)
            return Formatted("NAVALBASE_IRO_4", {province.GetName(), Date(project->_Date).c_str()});
        return Give(Text("NAVALBASE_IRO_3"));
    }
    // A province without a port counts as level 0. The limit is the player's railroad level, which
    // serves for naval bases too.
    const int level = province._pPort != nullptr ? province._pPort->_nLevel : 0;
    if (level >= _pPlayer->_nRailroadLevel)
        return Give(Text("NAVALBASE_IRO_1"));
    return Formatted("NAVALBASE_IRO_2", {shortfall.GetDesc()});
}

const char* CHProvinceWindow::FortRollover(const CProvince& province)
{
    const CPrice price = _pPlayer->GetProvinceProjectCost(PP_FORT, province.GetNumber());
    if (_pPlayer->CanStartProvinceProject(PP_FORT, province.GetNumber(), true, false, true))
        return Formatted("FORT_IRO_0", {price.GetDesc()});
    const CPrice shortfall = price.GetAffordError(_pPlayer);
    if (const CProvinceProject* project = province._pProject.get()) {
        if (project->_nType == PP_FORT)
            return Formatted("FORT_IRO_4", {province.GetName(), Date(project->_Date).c_str()});
        return Give(Text("RAIL_IRO_3"));
    }
    // Compares the level that would be built: with a fort of 2 and a player's limit of 2, the next
    // would be 3, so the text for the limit appears.
    if (_pPlayer->_nFortLevel < province.GetLandFortressLevel() + 1)
        return Give(Text("FORT_IRO_1"));
    return Formatted("FORT_IRO_2", {shortfall.GetDesc()});
}

// Needs a province with a resource building, which GetInstantRollover checks before the call. The
// texts follow the order: possible, inactive, already expanding, primitive country, too expensive.
const char* CHProvinceWindow::RGORollover(const CProvince& province)
{
    const CBuilding* rgo = province._pRGO;
    const CPrice price = CBuilding::GetExpansionCost(rgo->_nType, _pPlayer);
    if (_pPlayer->CanExpandFactory(rgo))
        return Formatted("RGO_IRO_0", {price.GetDesc()});
    if (!rgo->IsActive())
        return Give(Text("RGO_IRO_1"));
    if (rgo->IsExpanding())
        return Formatted("RGO_IRO_2", {Date(rgo->_Date).c_str()});
    if (_pPlayer->_bPrimitive)
        return Give(Text("RGO_IRO_3"));
    return Formatted("RGO_IRO_4", {price.GetAffordError(_pPlayer).GetDesc()});
}

// Reads both the building and the state without a test, so the caller has to make sure of both.
const char* CHProvinceWindow::WorkerRollover(const CProvince& province)
{
    const CBuilding* rgo = province._pRGO;
    const CPop* best = province._pState->GetBestPopFor(rgo);
    if (best == nullptr || !rgo->CanHaveWorker(best))
        return Give(Text("RGOW_IRO_1"));
    if (rgo->IsExpanding())
        return Give(Text("RGOW_IRO_2"));
    // A building holds five workers for each level, so one of level 2 is full at 10.
    if (static_cast<float>(rgo->GetNumberOfWorkers()) >= 5.0f * rgo->_fLevel)
        return Give(Text("RGOW_IRO_3"));
    // Nothing stands in the way here, so there is no text; only an inactive building still gets
    // its reason.
    if (rgo->IsActive())
        return nullptr;
    return Give(Text("RGOW_IRO_4"));
}

// Takes the first part under the mouse. Parts that depend on a port or a building are asked only
// if the province has one, since their texts read it.
char* CHProvinceWindow::GetInstantRollover(int x, int y)
{
    CProvince* p = Shown();
    if (p == nullptr)
        return nullptr;
    // The helpers return this file's own writable buffer or null, so casting the const away is
    // sound.
    if (_pRailroadButton->Within(x, y))
        return const_cast<char*>(RailroadRollover(*p));
    if (p->_pPort != nullptr && _pNavalButton->Within(x, y))
        return const_cast<char*>(NavalRollover(*p));
    if (_pTopology->Within(x, y))
        return Give(CTerrain::GetTopologyName(p->_nTopology));
    if (_pVegetation->Within(x, y))
        return Give(CTerrain::GetVegetationName(p->_nVegetation));
    if (_pFort->Within(x, y))
        return Leveled("FORT_IRO", p->GetLandFortressLevel(), 6);
    if (_pGoods->Within(x, y))
        return Give(CGoods::GetInformation(_pPlayer, p->_nResource));
    // The strip has pictures for levels 0 to 6 but the texts end at 5, so level 6 shares the text
    // of level 5.
    if (_pRailroad->Within(x, y))
        return Leveled("TRAIN_IRO", p->_nRailroadLevel, 5);
    if (p->_pPort != nullptr && _pHarbour->Within(x, y))
        return Leveled("NAVALBASE_IRO", p->_pPort->_nLevel, 5);
    if (_pFortButton->Within(x, y))
        return const_cast<char*>(FortRollover(*p));
    if (_pLifeFrame->Within(x, y) || _pLife->Within(x, y)) {
        std::snprintf(gRollover, sizeof gRollover, "%s: %d\\%%", Text("HPOP_LIFE"),
                      p->_nLifeSustainability);
        return gRollover;
    }
    if (_pImmigrationFrame->Within(x, y))
        return Give(p->GetImmigrationIRO());
    if (CBuilding::IsCorruption(p->_nCorruption) && _pCrimeFrame->Within(x, y))
        return Give(CBuilding::GetDesc(p->_nCorruption));
    if (p->_pRGO != nullptr && _pExpandRGO->Within(x, y))
        return const_cast<char*>(RGORollover(*p));
    // Both pointers are tested because WorkerRollover uses the building and its state unchecked.
    if (p->_pRGO != nullptr && p->_pState != nullptr && _pAddWorker->Within(x, y))
        return const_cast<char*>(WorkerRollover(*p));
    return nullptr;
}

// Adds longer explanations for just four parts: the railroad and naval buttons and the two terrain
// pictures. Elsewhere null means there is no delayed text.
char* CHProvinceWindow::GetDelayedRollover(int x, int y)
{
    CProvince* p = Shown();
    if (p == nullptr)
        return nullptr;
    if (_pRailroadButton->Within(x, y))
        return Give(Text("RAIL_DRO_0"));
    if (p->_pPort != nullptr && _pNavalButton->Within(x, y))
        return Give(Text("NAVALBASE_DRO_0"));
    if (_pTopology->Within(x, y))
        return Give(CTerrain::GetTopologyDesc(p->_nTopology));
    if (_pVegetation->Within(x, y))
        return Give(CTerrain::GetVegetationDesc(p->_nVegetation));
    return nullptr;
}
