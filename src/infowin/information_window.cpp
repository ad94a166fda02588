/*
 * Gives the information windows their common sprites and the helpers that paint with them: pop
 * counts, occupation, trend arrows, colour boxes and the forward and back buttons. The base Draw
 * paints nothing, so a derived window calls the helpers it wants with a position. Each helper
 * moves a shared sprite and draws it at once, which lets one sprite appear many times in a single
 * pass. The remaining helpers sort pop statistics, form ordinals and clear empty units out of a
 * province.
 */
#include "infowin/information_window.h"

#include "country/country.h"
#include "mapscreen/country_view.h"
#include "mapscreen/player.h"
#include "military/country_relations.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/frame.h"
#include "ui/image.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/state.h"
#include "world/workforce.h"

#include <cstdio>
#include <cstdlib>

namespace {

// HandleButtonPressed drops the ids from this one to kLastEditorButton, both included.
constexpr int kFirstEditorButton = 28;
constexpr int kLastEditorButton = 33;
constexpr int kArrowFrames = 30;
constexpr int kSymbolFrames = 7;
constexpr unsigned short kBlack = 0;
constexpr unsigned short kWhite = 0xFFFF;

// Null when there is no font database, so callers test the result before printing.
CFont* Font(const char* file)
{
    return gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
}

// The order for qsort, reversed so that the largest value comes first.
int SortTable(const void* a, const void* b)
{
    const float x = static_cast<const CPopStat*>(a)->_vValue;
    const float y = static_cast<const CPopStat*>(b)->_vValue;
    if (x > y)
        return -1;
    if (x < y)
        return 1;
    return 0;
}

bool IsEditorButton(int id)
{
    return id >= kFirstEditorButton && id <= kLastEditorButton;
}

} // namespace

CInformationWindow::CInformationWindow(CQZPlayer* player)
    : CSprite("gfx\\interface\\middle.bmp"), _pPlayer(player)
{
    _pSymbols = new CSprite("gfx\\interface\\symbols.bmp");
    _pSymbols->SetTotalFrames(kSymbolFrames);
    _pDivider = new CSprite("gfx\\interface\\balk.bmp");
    _pPopStrip = new CSprite("gfx\\interface\\pops.bmp");
    // Four pixels larger than the strip each way, which leaves the two-pixel border that
    // ShowCounts allows for. The strip must already exist, because its size is read here.
    _pPopStripBox = new CQZFrame(_pPopStrip->GetWidth() + 4, _pPopStrip->GetHeight() + 4, "");
    _pSmallPops = new CSprite("gfx\\interface\\pops_small.bmp");
    _pSmallPops->SetTotalFrames(kWorkforceTypes);
    _pColorIndicator = new CSprite("gfx\\interface\\color.bmp");
    // Done before the template is given the indicator's image as its destination, so that the
    // template holds the image that will really be filled and shown.
    _pColorIndicator->Individualize();
    _pColorTemplate = new CSprite("gfx\\interface\\color.bmp");
    _pColorTemplate->SetDestinationImage(_pColorIndicator->_pImage);
    // Copied whole, its key colour included, so that every fill starts from the untouched key.
    if (_pColorTemplate->_pImage != nullptr)
        _pColorTemplate->_pImage->_bHasTransparency = false;
    _pOccupationBox = new CQZFrame(214, 32, "");
    _pDirectionArrow = new CSprite("gfx\\interface\\direction_arrow.bmp");
    _pDirectionArrow->SetTotalFrames(kArrowFrames);
    _pForward = new CQZBtn("gfx\\interface\\forward.bmp", 0, 0);
    _pForward->_bRectangleHit = true;
    _pBack = new CQZBtn("gfx\\interface\\back.bmp", 0, 0);
    _pBack->_bRectangleHit = true;
    _pForward->_nHotKey = '.';
    _pBack->_nHotKey = ',';
}

// Deletes the sprites made in the constructor but not the player, which the window only refers to.
// The template goes before the indicator whose image it draws into.
CInformationWindow::~CInformationWindow()
{
    delete _pForward;
    delete _pBack;
    delete _pDirectionArrow;
    delete _pSmallPops;
    delete _pPopStrip;
    delete _pPopStripBox;
    delete _pOccupationBox;
    delete _pColorTemplate;
    delete _pColorIndicator;
    delete _pDivider;
    delete _pSymbols;
}

CQZReturnType CInformationWindow::Update(CQZEvent* event)
{
    return CSprite::Update(event);
}

int CInformationWindow::Draw(CQZDrawType)
{
    return 0;
}

// Passes a button id on to the player. Editor ids stop here, and so does everything when there is
// no player.
void CInformationWindow::HandleButtonPressed(int id)
{
    if (IsEditorButton(id) || _pPlayer == nullptr)
        return;
    _pPlayer->HandleButtonPressed(id);
}

// The back button sees the event only if the forward button did not handle it. Should both be
// marked as pressed, forward wins.
CQZReturnType CInformationWindow::UpdatePrevNext(CQZEvent* event)
{
    CQZReturnType answer = _pForward->Update(event);
    if (answer == kNotHandled)
        answer = _pBack->Update(event);
    if (_pForward->_bPressed)
        OnNext();
    else if (_pBack->_bPressed)
        OnPrev();
    return answer;
}

// Places the buttons afresh on each draw, so they follow the window when it moves.
int CInformationWindow::DrawPrevNext(CQZDrawType type, int y)
{
    const CPoint at = GetPosition();
    _pForward->MoveTo(at.x + 226, y + 2);
    _pBack->MoveTo(at.x + 11, y + 2);
    _pBack->Draw(type);
    _pForward->Draw(type);
    return 0;
}

// The workforce type is used directly as the frame number and must lie below kWorkforceTypes.
void CInformationWindow::ShowPop(int type, CPoint at)
{
    _pSmallPops->SetFrame(type);
    _pSmallPops->MoveTo(at.x, at.y);
    _pSmallPops->Draw(0);
}

// Paints the boxed strip of pop pictures with one count centred under each. The parameter is a
// reference to an array of exactly ten, so an array of another size does not compile.
void CInformationWindow::ShowCounts(const int (&counts)[10], CPoint at)
{
    _pPopStripBox->MoveTo(at.x, at.y);
    _pPopStripBox->Draw(0);
    _pPopStrip->MoveTo(at.x + 2, at.y + 2);
    _pPopStrip->Draw(0);
    CFont* font = Font("gfx\\fonts\\proforma12.bmp");
    if (font == nullptr || pBackBuffer == nullptr)
        return;
    const int w = _pPopStrip->GetWidth() / kWorkforceTypes;
    for (int type = 0; type < kWorkforceTypes; ++type) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", counts[type]);
        // Each count is centred in its column, past the two-pixel border. With a strip 200 wide, w
        // is 20 and the third count is centred at at.x + 52.
        font->PrintCenter(text, at.x + w / 2 + 2 + type * w, at.y + _pPopStrip->GetHeight() + 2,
                          pBackBuffer, kBlack);
    }
}

void CInformationWindow::ShowAll(CProvince& province, CPoint at, bool box)
{
    int counts[kWorkforceTypes] = {};
    // A pop with a workforce outside the table is left out of the counts, as it would index past
    // the array.
    for (CPop* pop : province._Pops)
        if (pop->_nWorkforce >= 0 && pop->_nWorkforce < kWorkforceTypes)
            ++counts[pop->_nWorkforce];
    if (!box) {
        // Without the box the strip and its counts stand where they would inside it.
        _pPopStrip->MoveTo(at.x + 2, at.y + 2);
        _pPopStrip->Draw(0);
        CFont* font = Font("gfx\\fonts\\proforma12.bmp");
        if (font == nullptr || pBackBuffer == nullptr)
            return;
        const int w = _pPopStrip->GetWidth() / kWorkforceTypes;
        for (int type = 0; type < kWorkforceTypes; ++type) {
            char text[16];
            std::snprintf(text, sizeof text, "%d", counts[type]);
            font->PrintCenter(text, at.x + w / 2 + 2 + type * w, at.y + _pPopStrip->GetHeight() + 2,
                              pBackBuffer, kBlack);
        }
        return;
    }
    ShowCounts(counts, at);
}

// Counts the pops without an employer over all provinces of the state. A null state still paints
// the strip, with zeros.
void CInformationWindow::ShowUnemployed(CState* state, CPoint at)
{
    int counts[kWorkforceTypes] = {};
    if (state != nullptr)
        for (CProvince* province : *state)
            for (CPop* pop : province->_Pops)
                if (pop->_pEmployer == nullptr && pop->_nWorkforce >= 0 &&
                    pop->_nWorkforce < kWorkforceTypes)
                    ++counts[pop->_nWorkforce];
    ShowCounts(counts, at);
}

// Finds a country with an enemy unit standing in the province. Units that retreat or still have a
// path to follow do not count. If several countries qualify, the last one in the unit list is
// given, and null if none does.
CQZCountry* CInformationWindow::OccupationAttacker(const CProvince& province)
{
    CQZCountry* attacker = nullptr;
    for (CQZUnit* unit : province._Units) {
        if (unit->_bRetreating || !unit->_Path.IsEmpty())
            continue;
        CQZCountry* country = CountryByNumber(unit->_nOwner);
        // Enmity is measured against the controller, not the owner, since the controller is the
        // one who holds the province.
        if (country != nullptr && IsEnemyCountry(province.GetController(), unit->_nOwner))
            attacker = country;
    }
    return attacker;
}

// Paints the occupation line in one of two forms: an occupation under way, with its percentage, or
// a finished one, with the controller's name. Progress decides first, so a province already held
// by another country shows the percentage while a new occupation runs.
void CInformationWindow::ShowOccupation(int provinceId, CPoint at)
{
    // Cleared before the early returns, so that no text of an earlier province stays behind.
    _szOccupation.clear();
    CProvince* province = CProvince::GetProvince(provinceId);
    if (province == nullptr)
        return;
    const float progress = province->_vOccupation;
    if (province->GetOwner() == province->GetController() && progress == 0)
        return;
    _pOccupationBox->MoveTo(at.x, at.y);
    _pOccupationBox->Draw(0);
    char text[256];
    if (progress > 0) {
        CQZCountry* occupier = province->GetBestOccupier(OccupationAttacker(*province));
        if (occupier == nullptr)
            return;
        CSprite& flag = CCountryView::GetFlagSprite(*occupier);
        flag.MoveTo(at.x + 180, at.y + 8);
        flag.Draw(0);
        // The format comes from the text table, so that entry must take exactly one floating-point
        // number. A progress of 0.25 is passed as 25. The entry for the finished occupation takes
        // one string instead.
        std::snprintf(text, sizeof text, TextStrings.GetString("UNDEROCCUPATION"),
                      100.0 * static_cast<double>(progress));
    } else {
        CQZCountry* controller = CountryByNumber(province->GetController());
        if (controller == nullptr)
            return;
        CSprite& flag = CCountryView::GetFlagSprite(*controller);
        flag.MoveTo(at.x + 180, at.y + 8);
        flag.Draw(0);
        std::snprintf(text, sizeof text, TextStrings.GetString("FULLOCCUPIED"),
                      controller->GetName());
    }
    _szOccupation = text;
    // Of the given position only the height applies to the text; across, it is centred from the
    // window's own width.
    if (CFont* font = Font("gfx\\fonts\\proformaB12.bmp");
        font != nullptr && pBackBuffer != nullptr)
        font->PrintCenter(text, GetWidth() / 2 - 20, at.y + 8, pBackBuffer, kWhite);
}

// Turns a change into one of the 30 arrow frames, with 15 for no change and lower frames for a
// rise. A change of 0.5 gives 8 and -0.5 gives 22, while 2 and -2 are held at 0 and 29.
int CInformationWindow::DirectionFrame(float change)
{
    // Written as two negated comparisons, so that a value that is not a number also gets the
    // neutral frame and is not converted to int.
    if (!(change < 0) && !(change > 0))
        return 15;
    const float v = -14 * change + 15;
    if (v < 0)
        return 0;
    if (v > 29)
        return 29;
    return static_cast<int>(v);
}

void CInformationWindow::ShowDirection(int x, int y, float change)
{
    _pDirectionArrow->MoveTo(x, y);
    _pDirectionArrow->SetFrame(DirectionFrame(change));
    _pDirectionArrow->Draw(0);
}

void CInformationWindow::DrawColorIndicator(int x, int y, unsigned short colour)
{
    // The position is inside the indicator's image, which is the template's destination, not on
    // the screen. This wipes out the previous colour, so it must come before the fill.
    _pColorTemplate->MoveTo(0, 0);
    _pColorTemplate->Draw(0);
    _pColorIndicator->MoveTo(x, y);
    if (_pColorIndicator->_pImage != nullptr)
        _pColorIndicator->_pImage->FloodFill(2, 2, colour);
    _pColorIndicator->Draw(0);
}

// Sorts in place, highest value first. Entries with equal values may change places, because qsort
// does not keep their order.
void CInformationWindow::SortList(CPopStat* items, int count)
{
    if (items == nullptr || count <= 1)
        return;
    std::qsort(items, static_cast<size_t>(count), sizeof(CPopStat), SortTable);
}

// Writes the number with its ordinal ending. The buffer must hold 64 characters.
void CInformationWindow::GetRankName(int rank, char* out)
{
    static const char* const kDigits[10] = {"0TH", "1ST", "2ND", "3RD", "4TH",
                                            "5TH", "6TH", "7TH", "8TH", "9TH"};
    // Brings the last two digits into 0 to 99 even for a negative rank, so the table index cannot
    // go below zero. The values 11 to 13 have keys of their own: 112 gives 12 and uses 2TH, while
    // 22 uses 2ND.
    const int last = (rank % 100 + 100) % 100;
    const char* key = last == 13   ? "3TH"
                      : last == 12 ? "2TH"
                      : last == 11 ? "1TH"
                                   : kDigits[last % 10];
    std::snprintf(out, 64, "%d%s", rank, TextStrings.GetString(key));
}

// Clears the country's units of size zero out of one province. Each is merged into the largest
// fitting unit there, or demobilised if there is none. Nothing happens while the unit list is
// already locked.
void CInformationWindow::KillEmptyUnitsAt(CQZCountry* country, int provinceId)
{
    if (country == nullptr || country->_UnitList.IsLocked())
        return;
    // Held for the whole walk, because merging and demobilising act on units of the very list
    // being walked.
    country->_UnitList.Lock();
    for (CQZUnit* unit : country->_UnitList) {
        if (unit->_nLocation != provinceId || unit->GetUnitSize() > 0 || unit->_bDeleting)
            continue;
        CProvince* province = CProvince::GetProvince(provinceId);
        CQZUnit* partner = nullptr;
        if (province != nullptr)
            for (CQZUnit* other : province->_Units) {
                // Another country's unit, or one lent or borrowed, is no partner to merge into.
                if (other == unit || other->isLandUnit() != unit->isLandUnit() ||
                    other->GetUnitSize() <= 0 || other->_bDeleting ||
                    other->_nOwner != unit->_nOwner ||
                    other->GetController() != unit->GetController())
                    continue;
                // Keeps the largest candidate, and the first one found when sizes are equal. With
                // partners of sizes 3 and 5, the empty unit joins the 5.
                if (partner == nullptr || other->GetUnitSize() > partner->GetUnitSize())
                    partner = other;
            }
        if (partner != nullptr) {
            CQZSelectedUnitList pair;
            pair.Append(partner);
            pair.Append(unit);
            country->Merge(&pair);
            pair.RemoveAll();
        } else {
            country->DemobilizeUnit(unit);
        }
    }
    // The loop leaves no unit by returning, so this line is always reached. An early return added
    // above would leave the list locked and stop later calls at their first test.
    country->_UnitList.Unlock();
}
