/*
 * Builds and shows the closing summary of a game, and the page with an OK button that carries it.
 * CFEEndGame gathers its figures, texts and pictures once, in its constructor, so Draw only places
 * stored values and does not go back to the country or the ranking for scores. The page has no
 * summary until Init is called; without it, only the background and the button are drawn. The
 * network session is shut down when the summary is built and again when OK is pressed.
 */
#include "frontend/front_end_end_game.h"

#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/text_format.h"
#include "events/event.h"
#include "frontend/front_end_main.h"
#include "military/unit.h"
#include "net/network.h"
#include "platform/shell/simple_sound.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/palette.h"
#include "ui/sprite.h"
#include "ui/video.h"
#include "world/ideology.h"
#include "world/party.h"
#include "world/province.h"
#include "world/state.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kBigButton = "GFX\\interface\\frontend\\btn_frontend_big.bmp";

CFont* FontOf(const char* file)
{
    return gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
}

const char* Text(const char* key)
{
    return TextStrings.GetString(key);
}

void ShutDownSession()
{
    if (CNetwork::pDP != nullptr)
        CNetwork::pDP->ShutdownConnection();
}

} // namespace

// Only whole frames count: a picture 850 wide has 8, so number 7 stays 7, while 8 and -1 both give
// 0.
int CFEEndGame::LeaderFrame(int number, int pictureWidth)
{
    const int frames = pictureWidth / kLeaderWidth;
    return number >= 0 && number < frames ? number : 0;
}

// The number is cut into two groups. For 1200.5 the first is int(120.05) = 120 and the second is
// 120050 mod 1000 = 50, padded to "050", which gives "120, 050 000" after the label.
std::string CFEEndGame::PopulationText(const char* label, float population)
{
    const double p = population;
    const int t = int(std::fmod(std::floor(p * 100.0), 1000.0));
    char text[256];
    std::snprintf(text, sizeof text, "%s: %d, %s%s%d 000", label != nullptr ? label : "",
                  int(p * 0.1), t < 100 ? "0" : "", t < 10 ? "0" : "", t);
    return text;
}

CFEEndGame::CFEEndGame(CQZCountryID player) : _nPlayer(player)
{
    ShutDownSession();
    for (int k = 0; k < kTop; ++k) {
        const CRankInfo& rank = gGlobal._Ranks[kRankOverall][k];
        _nTopCountries[k] = rank.country;
        _nTopScores[k] = int32_t(rank.score);
        MakePictures(k, rank.country);
    }
    // The whole ranking is searched, since the player may stand below the leading eight. A country
    // that is not ranked keeps the score 0.
    for (const CRankInfo& rank : gGlobal._Ranks[kRankOverall])
        if (rank.country == player) {
            _nPlayerScore = int32_t(rank.score);
            break;
        }
    // Slot kTop, one past the leading eight, belongs to the player; this is why the picture arrays
    // have kTop + 1 entries.
    MakePictures(kTop, player);
    const CDate* today = CQZGame::GetCurrentDate();
    _nYear = today != nullptr ? today->year : 0;
    MakeTexts();
}

CFEEndGame::~CFEEndGame()
{
    for (int i = 0; i <= kTop; ++i) {
        delete _pShields[i];
        delete _pLeaders[i];
    }
}

void CFEEndGame::MakePictures(int slot, CQZCountryID country)
{
    auto* shield = new CSprite(CQZCountry::GetShieldName(country));
    shield->SetTotalFrames(4);
    shield->SetFrame(0);
    shield->SetLocalPalette(CPalette::FindPalette("shield palette.bmp"));
    _pShields[slot] = shield;
    auto* leader = new CSprite("gfx\\interface\\frontend\\leaders.bmp");
    const int width = leader->GetWidth();
    const int frames = width / kLeaderWidth;
    // A picture narrower than one leader has no whole frame, so its frame settings are left alone.
    // The sprite is still stored, because Draw uses each slot without a null test.
    if (frames > 0) {
        leader->SetTotalFrames(frames);
        leader->SetFrame(LeaderFrame(CCountryDB::Get(country)._nPortraitFrame, width));
    }
    _pLeaders[slot] = leader;
}

// The slots are tied to Draw's layout: 0 is the country type, 1 to 4 the row of scores, 5 to 10
// the left column and 11 to 16 the right. If the player's country does not exist, the texts stay
// empty and Draw prints nothing for them.
void CFEEndGame::MakeTexts()
{
    CQZCountry* country =
        _nPlayer >= 0 && _nPlayer < kCountryCount ? CQZCountry::_pCountry[_nPlayer] : nullptr;
    if (country == nullptr)
        return;
    auto put = [&](int line, const std::string& text) {
        std::snprintf(_szTexts[line], sizeof _szTexts[line], "%s", text.c_str());
    };
    char line[512];
    // The first match wins, so a great power is never shown as a satellite or dominion. The
    // diplomacy pointer is tested before the two questions about dependence.
    const char* type = "CTYPE_NORMAL";
    if (country->IsGreatPower())
        type = "CTYPE_GREATER";
    else if (country->_bPrimitive)
        type = "CTYPE_PRIMITIVE";
    else if (country->_pDiplomacy != nullptr && country->IsSatellite())
        type = "CTYPE_SATELLITE";
    else if (country->_pDiplomacy != nullptr && country->IsDominion())
        type = "CTYPE_DOMINION";
    put(0, Text(type));
    put(1, std::to_string(int(country->_vPrestige)));
    put(2, std::to_string(int(country->CalcIndustrialScore(false))));
    put(3, std::to_string(int(country->CalcMilitaryScore())));
    put(4, std::to_string(int(country->_vCash)));

    float population = 0;
    int provinces = 0;
    for (int number : country->_OwnedProvinces) {
        // The province is counted before it is looked up, so one that cannot be found still counts
        // but adds no people.
        ++provinces;
        if (const CProvince* province = CProvince::GetProvince(number))
            population += 4 * province->GetTotalPopulation();
    }
    put(5, PopulationText(Text("COIW_POP"), population));
    std::snprintf(line, sizeof line, "%s %d", Text("NP_PROVINCES"), provinces);
    put(6, line);
    int factories = 0;
    for (const auto& state : country->_States)
        if (state != nullptr)
            factories += state->_Factories.GetSize();
    std::snprintf(line, sizeof line, "%s %d", Text("STATE_FACTORIES"), factories);
    put(7, line);
    // The stored text ends in a backslash and a percent sign: a literacy of 0.5 gives "50.00\%"
    // after the label.
    std::snprintf(line, sizeof line, "%s: %.2f\\%%", Text("EYR_LITERACY"),
                  double(country->_vLiteracy) * 100.0);
    put(8, line);
    int divisions = 0, ships = 0;
    for (CQZUnit* unit : country->_UnitList) {
        if (unit == nullptr)
            continue;
        (unit->isNavalUnit() ? ships : divisions) += unit->_Divisions.GetSize();
    }
    std::snprintf(line, sizeof line, "%s: %d", Text("EYR_DIVISIONS"), divisions);
    put(9, line);
    std::snprintf(line, sizeof line, "%s: %d", Text("EYR_SHIPS"), ships);
    put(10, line);
    // The shared line buffer can be reused for each text because put copies it into its slot. A
    // null name becomes an empty one.
    auto named = [&](int at, const char* key, const char* name) {
        std::snprintf(line, sizeof line, "%s: %s", Text(key), name != nullptr ? name : "");
        put(at, line);
    };
    named(11, "EYR_GOVERNMENT", CQZCountry::GetGovernmentName(country->_nGovernment));
    named(12, "EYR_EXECUTIVE", CQZCountry::GetEDName(country->_nExecutiveDesignation));
    named(13, "EYR_PARTYSYSTEM", CQZCountry::GetPartySystemName(country->_nPartySystem));
    named(14, "EYR_NATIONALVALUE", CQZCountry::GetNationalValueName(country->_nNationalValue));
    if (auto* party = dynamic_cast<CParty*>(CIdentity::GetObjectFromID(country->_RulingParty))) {
        std::snprintf(line, sizeof line, "%s %s", Text("IWPOL_RULING"), party->GetName());
        put(15, line);
        std::snprintf(line, sizeof line, "%s %s", Text("PI_IDE"),
                      CQZIdeology::GetName(party->_nIdeology));
        put(16, line);
    }
}

int CFEEndGame::Draw(CQZDrawType type)
{
    CImage* screen = CVideo::pBackBuffer;
    CFont* large = FontOf("gfx\\fonts\\Quenterre30.bmp");
    CFont* small = FontOf("gfx\\fonts\\proforma12.bmp");
    if (screen == nullptr || large == nullptr || small == nullptr)
        return 0;
    const unsigned short brown = CVideo::TrueToHigh(116, 101, 94);
    const unsigned short white = CVideo::TrueToHigh(255, 255, 255);
    char text[512];
    FormatText(text, Text("WORLDEND"), {int(_nYear)});
    large->PrintCenter(text, 512, 74, screen, brown);
    FormatText(text, Text("WORLDNAME"), {CCountryDB::IDToName(_nPlayer), int(_nYear)});
    large->PrintCenter(text, 512, 384, screen, brown);
    for (int k = 0; k < kTop; ++k) {
        // The columns are 100 pixels apart, from 138 for the first country to 838 for the eighth.
        // The shield is drawn before the leader, which therefore lies on top where they overlap.
        const int x = 138 + 100 * k;
        _pShields[k]->MoveTo(x, 120);
        _pShields[k]->Draw(type);
        _pLeaders[k]->MoveTo(x - 26, 110);
        _pLeaders[k]->Draw(type);
        std::snprintf(text, sizeof text, "%d", _nTopScores[k]);
        large->PrintCenter(text, x + 20, 328, screen, white);
    }
    _pShields[kTop]->MoveTo(783, 422);
    _pShields[kTop]->Draw(type);
    _pLeaders[kTop]->MoveTo(736, 402);
    _pLeaders[kTop]->Draw(type);
    std::snprintf(text, sizeof text, "%d", _nPlayerScore);
    large->PrintCenter(text, 512, 434, screen, white);
    large->PrintCenter(_szTexts[0], 512, 590, screen, white);
    const int scoreX[4] = {301, 391, 597, 682};
    for (int i = 0; i < 4; ++i)
        small->Print(_szTexts[1 + i], scoreX[i], 452, screen, white);
    // Row i pairs text 5 + i on the left with 11 + i on the right, so the last row, at y 543,
    // shows texts 10 and 16.
    for (int i = 0; i < 6; ++i) {
        small->Print(_szTexts[5 + i], 272, 478 + 13 * i, screen, white);
        small->Print(_szTexts[11 + i], 494, 478 + 13 * i, screen, white);
    }
    return 0;
}

CFrontEndLoser::CFrontEndLoser(const char* background) : CFrontEndPageBase(background)
{
    _pOK = MakeFrontEndButton(kBigButton, "FEOPT_OK", char(kKeyReturn));
    // The button waits off the screen until the first Update, which knows the width of the back
    // buffer and centres it.
    _pOK->MoveTo(-100, -100);
    TickleQTSoundtrack();
}

CFrontEndLoser::~CFrontEndLoser()
{
    delete _pEndGame;
    delete _pOK;
}

// A second call replaces the earlier summary. Building one also closes the network session, so
// this must not be called while the game still needs it.
void CFrontEndLoser::Init(CQZCountryID country)
{
    delete _pEndGame;
    _pEndGame = new CFEEndGame(country);
}

CQZReturnType CFrontEndLoser::Update(CQZEvent* event)
{
    _pOK->MoveTo(CVideo::GetBackBufferWidth() / 2 - _pOK->GetWidth() / 2, 700);
    if (const CQZReturnType settling = CFrontEndPageBase::Update(event); settling != kNotHandled)
        return settling;
    const CQZReturnType answer = _pOK->Update(event);
    if (answer != kNotHandled) {
        // An event the button takes without being pressed is passed back as handled and leaves the
        // page open.
        if (_pOK->_bPressed) {
            ShutDownSession();
            _bAccepted = true;
            return kRemoveMe;
        }
        return answer;
    }
    // The summary's answer is ignored; its Update handles nothing.
    if (_pEndGame != nullptr)
        _pEndGame->Update(event);
    return answer;
}

int CFrontEndLoser::Draw(CQZDrawType type)
{
    CFrontEndPageBase::Draw(type);
    if (_pEndGame != nullptr)
        _pEndGame->Draw(type);
    _pOK->Draw(type);
    return 0;
}
