/*
 * Points the shared game map at the chosen nation when the panel is built, then draws that map and
 * the nation's figures on each call to Draw. The country comes from the nation index by way of the
 * header's nation order, its ranks and scores from the tables in gGlobal. The map's size, colours,
 * zoom and focus are set in the constructor only, so a change made to them elsewhere shows up in
 * this panel too. The header is borrowed and read again on every draw, so it must outlive the
 * panel.
 */
#include "frontend/frontend_info.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/global.h"
#include "engine/text_helpers.h"
#include "infowin/information_window.h"
#include "mapscreen/game_map.h"
#include "mapscreen/map_base.h"
#include "script/scenario_info.h"
#include "ui/font.h"
#include "ui/image.h"
#include "script/new_text.h"
#include "ui/palette.h"
#include "ui/sprite.h"
#include "ui/video.h"

#include <cstdio>

namespace {

// Used for both the frame sprite and the map's top left corner, which keeps the two aligned.
constexpr int kMapLeft = 640;
constexpr int kMapTop = 160;

CFont* FontOf(const char* file)
{
    return gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
}

// The country's row in a rank table, or -1.
int RowOf(int table, int32_t country)
{
    for (int row = 0; row < kRankEntries; ++row)
        if (gGlobal._Ranks[table][row].country == country)
            return row;
    return -1;
}

} // namespace

CFrontendInfo::CFrontendInfo(CQZScenarioInformation* header, int nationIndex)
    : _pInfo(header), _nNation(nationIndex)
{
    // Works this early because the initialiser list has already set the header and index that
    // GetCountry reads.
    const int32_t country = GetCountry();
    _pFlagFrame = new CSprite("gfx\\interface\\flagframe_mn_black.bmp");
    _pFlagFrame->SetTotalFrames(2);
    _pShield = new CSprite(CQZCountry::GetShieldName(country));
    _pShield->SetTotalFrames(4);
    _pShield->SetFrame(0);
    _pShield->SetLocalPalette(CPalette::FindPalette("shield palette.bmp"));
    _pMapFrame = new CSprite("gfx/interface/frontend/scenariomap_frame.bmp");
    _pMapFrame->MoveTo(kMapLeft, kMapTop);

    CPoint topLeft(kMapLeft, kMapTop), bottomRight(960, 384);
    CGameMap::Resize(&topLeft, &bottomRight);
    CGameMap::SetColorCoding(country, 9);
    CGameMapBase::SetZoomLevel(2);
    // GetCountry answers 0 when there is no nation, so 0 is kept out of the capitals table along
    // with numbers past its end; such a country gets province 0.
    const int capital = _pInfo != nullptr && country > 0 && country < kCountryCount
                            ? _pInfo->_Capitals[country]
                            : 0;
    const CPoint centre = CGameMap::GetCenterPoint(capital);
    CGameMapBase::SetFocus(centre.x, centre.y);
    CGameMap::InvalidateMap();
}

CFrontendInfo::~CFrontendInfo()
{
    delete _pFlagFrame;
    delete _pShield;
    delete _pMapFrame;
}

// The index is a place in the header's nation order, not a country number. A missing header or an
// index outside the order gives 0.
int32_t CFrontendInfo::GetCountry() const
{
    if (_pInfo == nullptr || _nNation < 0 || _nNation >= _pInfo->_nNationCount)
        return 0;
    return _pInfo->_NationOrder[_nNation];
}

int CFrontendInfo::Draw(int type)
{
    CImage* back = CVideo::pBackBuffer;
    if (back == nullptr)
        return 0;
    const int32_t country = GetCountry();
    const int overall = RowOf(kRankOverall, country);
    // A country without a row in the overall table is shown as if it were in row 0, that is with
    // rank 1.
    const int overallRow = overall < 0 ? 0 : overall;
    struct Line {
        int table;
        int y;
        const char* label;
    };
    static constexpr Line kLines[3] = {{kRankPrestige, 252, "COTIW_PRESTIGE"},
                                       {kRankIndustrial, 274, "COTIW_INDP"},
                                       {kRankMilitary, 295, "COTIW_MILP"}};

    _pShield->MoveTo(328, 251);
    _pShield->Draw(type);
    _pFlagFrame->SetFrame(FrameForRow(overallRow));
    _pFlagFrame->MoveTo(308, 209);
    _pFlagFrame->Draw(type);

    back->_nPenColor = CVideo::TrueToHigh(116, 101, 94);
    back->DrawLine16(CPoint(392, 266), CPoint(532, 266));
    back->DrawLine16(CPoint(392, 288), CPoint(532, 288));
    back->DrawLine16(CPoint(492, 250), CPoint(492, 310));

    const unsigned short white = CVideo::TrueToHigh(255, 255, 255);
    if (CFont* font = FontOf("gfx\\fonts\\proforma12.bmp")) {
        for (const Line& line : kLines) {
            const int row = RowOf(line.table, country);
            const int score = row < 0 ? 0 : static_cast<int>(gGlobal._Ranks[line.table][row].score);
            font->Print(TextStrings.GetString(line.label), 400, line.y, back,
                        CVideo::TrueToHigh(116, 101, 94));
            char text[64];
            std::snprintf(text, sizeof text, "%d", score);
            font->PrintRight(text, 488, line.y, back, white);
            // Rows count from 0 and ranks from 1, hence the added one. The call reuses the score's
            // buffer, so the score has to be printed first.
            CInformationWindow::GetRankName((row < 0 ? 0 : row) + 1, text);
            font->PrintRight(text, 528, line.y, back, white);
        }
        char text[32];
        std::snprintf(text, sizeof text, "%d", overallRow + 1);
        font->PrintCenter(text, 357, 317, back, white);
    }
    if (CFont* large = FontOf("gfx\\fonts\\Quenterre36.bmp"))
        large->PrintDrop(CCountryDB::IDToName(country), 296, 122, back, white);

    // Map, frame and date are drawn in this order because each lies over the one before.
    if (gpMap != nullptr) {
        gpMap->Draw(0);
        gpMap->Draw(2);
    }
    _pMapFrame->Draw(type);
    if (_pInfo != nullptr) {
        if (CFont* font = FontOf("gfx\\fonts\\proforma12.bmp")) {
            char date[128];
            ConvertToLocaleDate(date, _pInfo->_StartDate);
            // Half the map's width, (960 - 640) / 2 = 160, centres the date at x 800.
            const CPoint at = _pMapFrame->GetPosition();
            font->PrintCenter(date, at.x + 160, at.y + 1, back, white);
        }
    }
    return 0;
}
