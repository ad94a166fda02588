/*
 * Shows a country's budget and lets the player set its taxes, spending, maintenance and tariff.
 * InitState copies the country's rates onto the sliders, Compute turns the slider positions into a
 * forecast of income and expense, and Draw paints that forecast afresh each time. The country
 * keeps its old rates while the knobs move; EndState writes them back when the state is left.
 * EndState therefore needs an earlier InitState, or the constructor's starting positions would be
 * written to the country. Repaying the loan is the exception: Update does that at once.
 */
#include "infowin/budget_window.h"

#include "country/country.h"
#include "events/event.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "infowin/nation_window_text.h"
#include "mapscreen/player.h"
#include "ui/button.h"
#include "ui/frame.h"
#include "ui/slider.h"
#include "ui/video.h"

#include <algorithm>
#include <cstdio>

using namespace nation_text;

namespace {

// Listed in the order of the picture enumerators, because the constructor loads by index and Draw
// adds a row number to the first picture of a group. A missing entry would leave a null file name.
constexpr const char* kPictureFiles[CBudgetWindow::kPictures] = {
    "gfx\\interface\\budget_poor.bmp",      "gfx\\interface\\budget_middle.bmp",
    "gfx\\interface\\budget_rich.bmp",      "gfx\\interface\\budget_development.bmp",
    "gfx\\interface\\budget_education.bmp", "gfx\\interface\\budget_crime.bmp",
    "gfx\\interface\\budget_social.bmp",    "gfx\\interface\\budget_defence.bmp",
    "gfx\\interface\\budget_army.bmp",      "gfx\\interface\\budget_navy.bmp",
    "gfx\\interface\\budget_interest.bmp",  "gfx\\interface\\budget_tariffs.bmp"};
// Row tops from the window's corner; the slider of a class sits 17 pixels below its top, in step
// with the spending rows.
constexpr int kClassTops[3] = {36, 59, 82};
constexpr int kSpendingTops[4] = {179, 202, 225, 248};
constexpr size_t kRollover = 1024;

CSlider* NewSlider(float minimum, float maximum, float value, float step)
{
    return new CSlider(minimum, maximum, value, step, "gfx\\empty.bmp", "gfx\\empty.bmp",
                       "gfx\\interface\\button area\\btn_slider.bmp",
                       "gfx\\interface\\sprite_slider.bmp");
}

// The lower bound is applied last, so it wins if the bounds cross: Clamp(5, 10, 0) gives 10.
float Clamp(float value, float low, float high)
{
    return std::max(low, std::min(value, high));
}

} // namespace

// Makes each widget once, with no position; Draw places them relative to the window.
CBudgetWindow::CBudgetWindow(CQZPlayer* player) : CInformationWindow(player)
{
    // These sliders run from 0 to 1000 in whole steps, so a step is a thousandth of a rate. The
    // tariff uses the same track but reads it as signed, with 500 as zero.
    for (int s = kPoor; s <= kTariff; ++s)
        _pSliders[s] = NewSlider(0, 1000, 500, 1);
    // Maintenance is held as the fraction itself, from 0.1 to 1, so its readers must not divide by
    // 1000.
    _pSliders[kLand] = NewSlider(0.1f, 1, 1, 0.01f);
    _pSliders[kNaval] = NewSlider(0.1f, 1, 1, 0.01f);
    for (int p = 0; p < kPictures; ++p)
        _pPictures[p] = new CSprite(kPictureFiles[p]);
    for (CQZBlackFrame*& box : _pTotalBoxes)
        box = new CQZBlackFrame(108, 16, nullptr);
    _pLoansFrame = new CQZFrame(214, 60, nullptr);
    _pIncomeFrame = new CQZFrame(214, 107, Text("BUDGET_DEBIT"));
    _pExpenseFrame = new CQZFrame(214, 140, Text("BUDGET_CREDIT"));
    _pMaintenanceFrame = new CQZFrame(214, 70, nullptr);
    _pTariffFrame = new CQZFrame(214, 42, Text("BUDGET_TARIFF"));
    _pAccountFrame = new CQZFrame(214, 40, Text("BUDGET_ACCOUNT"));
    _pRepay = new CQZGenericButton(Text("BUDGET_REPAY"), Font(kBold), 108);
}

// The window owns the widgets its constructor made, so none of them may be handed to another
// owner.
CBudgetWindow::~CBudgetWindow()
{
    for (CSlider* slider : _pSliders)
        delete slider;
    for (CSprite* picture : _pPictures)
        delete picture;
    for (CQZBlackFrame* box : _pTotalBoxes)
        delete box;
    delete _pLoansFrame;
    delete _pIncomeFrame;
    delete _pExpenseFrame;
    delete _pMaintenanceFrame;
    delete _pTariffFrame;
    delete _pAccountFrame;
    delete _pRepay;
}

// Loads the sliders from the country. Values are in slider units, while the caps are fractions of
// the track: a cap of 0.4 stands at 400.
void CBudgetWindow::InitState()
{
    CQZCountry& c = *_pPlayer;
    const float minTax = c.GetMinTax(), maxTax = c.GetMaxTax();
    const float minDefence = c.GetMinDefense(), maxDefence = c.GetMaxDefense();
    const float minSocial = c.GetMinSocial(), maxSocial = c.GetMaxSocial();

    CSlider& tariff = *_pSliders[kTariff];
    // Maps a tariff of -1 to 1 onto 0 to 1000: 0.2 becomes 600. EndState undoes it with (600 -
    // 500) / 500.
    tariff._fValue = Clamp(c._vTariff * 500 + 500, 0, 1000);
    // The caps take the same mapping scaled to a fraction of the track, so a greatest tariff of
    // 0.5 gives 0.75, which is 750.
    tariff._fUpperCap = c.GetMaxTariffs() * 0.5f + 0.5f;
    tariff._fLowerCap = c.GetMinTariffs() * 0.5f + 0.5f;

    const float rates[3] = {c._vPoorTax, c._vMiddleTax, c._vRichTax};
    for (int s = kPoor; s <= kRich; ++s) {
        _pSliders[s]->_fValue = Clamp(rates[s] * 1000, 0, 1000);
        _pSliders[s]->_fLowerCap = minTax;
        _pSliders[s]->_fUpperCap = maxTax;
    }

    // The order must follow the sliders from kEducation to kDefence, since the loop pairs them by
    // index.
    const float levels[4] = {c._vEducation, c._vPolice, c._vSocial, c._vDefense};
    for (int k = 0; k < 4; ++k) {
        CSlider& slider = *_pSliders[kEducation + k];
        slider._fValue = Clamp(levels[k] * 1000, 0, 1000);
        slider._fLowerCap = 0;
        slider._fUpperCap = 1;
    }
    // Social and defence have limits of their own, which replace the full range the loop has just
    // set.
    _pSliders[kSocial]->_fLowerCap = minSocial;
    _pSliders[kSocial]->_fUpperCap = maxSocial;
    _pSliders[kDefence]->_fLowerCap = minDefence;
    _pSliders[kDefence]->_fUpperCap = maxDefence;
    // Pulls a level that the country's present limits no longer allow back inside them: 550 under
    // a cap of 0.4 becomes 400. The lower cap is tested second and so prevails if the two cross.
    // EndState then writes the corrected level to the country even if no knob was touched.
    for (int s = kEducation; s <= kDefence; ++s) {
        CSlider& slider = *_pSliders[s];
        if (slider._fValue > slider._fUpperCap * 1000)
            slider._fValue = Clamp(slider._fUpperCap * 1000, 0, 1000);
        if (slider._fValue < slider._fLowerCap * 1000)
            slider._fValue = Clamp(slider._fLowerCap * 1000, 0, 1000);
    }

    // A maintenance below 0.1 is raised to 0.1 here, the slider's own minimum, and goes back to
    // the country as such.
    _pSliders[kLand]->_fValue = Clamp(c._vLandMaintenance, 0.1f, 1);
    _pSliders[kNaval]->_fValue = Clamp(c._vNavalMaintenance, 0.1f, 1);
    _pPlayer->SetHeader(Text("BUDGET_HEADER"));
}

// Applies all the slider settings together, turning slider units back into the country's rates.
void CBudgetWindow::EndState()
{
    CQZCountry& c = *_pPlayer;
    const auto v = [&](Slider s) { return _pSliders[s]->_fValue; };
    // ChangeTax takes the rich rate first, the reverse of the slider order.
    c.ChangeTax(v(kRich) / 1000, v(kMiddle) / 1000, v(kPoor) / 1000);
    c.ChangeCredit(v(kEducation) / 1000, v(kPolice) / 1000, v(kSocial) / 1000, v(kDefence) / 1000);
    c.SetTariff((v(kTariff) - 500) / 500);
    c.ChangeMaintenance(v(kLand), v(kNaval));
    // The reforms' cost is kept from the pops of the day it is reckoned on: every machine
    // reckons it again at the same point, through the order of the unchanged establishment,
    // whose handling ends with it.
    ProcessGlobalEvent(new CQZIntEvent(CQZEVT_ESTABLISHMENT, c.GetID(),
                                       static_cast<int>(c._nEstablishment)));
}

// Enables only the knobs that are disabled, from the poor tax to the tariff.
void CBudgetWindow::UnlockAll()
{
    for (int s = kPoor; s <= kTariff; ++s)
        if (_pSliders[s]->_pKnob->_bDisabled)
            _pSliders[s]->_pKnob->Enable();
}

// Offers the event to the widgets in turn and stops at the first that answers; the base window
// gets only what all of them left.
CQZReturnType CBudgetWindow::Update(CQZEvent* event)
{
    CQZReturnType answer = kNotHandled;
    for (int s = kPoor; s <= kTariff && answer == kNotHandled; ++s)
        answer = _pSliders[s]->Update(event);
    // The button's state is set anew before it sees the event, so it follows whether the loan can
    // be paid at that moment.
    _pRepay->Enable();
    if (!_pPlayer->CanPayLoan())
        _pRepay->Disable();
    if (answer == kNotHandled) {
        answer = _pRepay->Update(event);
        // Pays straight into the country, whatever the button answered. When a slider has taken
        // the event this is not reached, so a drag cannot also repay.
        if (_pRepay->_bRepeat && !_pRepay->_bDisabled)
            _pPlayer->PayLoan();
    }
    if (answer != kNotHandled)
        return answer;
    answer = _pSliders[kLand]->Update(event);
    if (answer == kNotHandled)
        answer = _pSliders[kNaval]->Update(event);
    return answer != kNotHandled ? answer : CInformationWindow::Update(event);
}

// Reckons the budget from the slider positions without changing the country, so Draw can show the
// effect of a setting before it is applied.
CBudgetWindow::Preview CBudgetWindow::Compute() const
{
    const CQZCountry& c = *_pPlayer;
    const auto v = [&](Slider s) { return _pSliders[s]->_fValue; };
    Preview p;
    const float efficiency = c.GetTaxEfficiency();
    const float bases[3] = {c._vPoor, c._vMiddle, c._vRich};
    const float strata[3] = {c._vPoorStrata, c._vMiddleStrata, c._vRichStrata};
    for (int k = 0; k < 3; ++k) {
        // A slider at 250, efficiency 0.8, base 100 and strata 0.5 give 0.25 * 0.8 * 100 * 0.5 =
        // 10. The total is only added to, so it relies on Preview starting it at zero.
        p.classIncome[k] = v(Slider(kPoor + k)) / 1000 * efficiency * bases[k] * strata[k];
        p.totalIncome += p.classIncome[k];
    }
    p.bonds = c._vStateBonds / 30;
    p.totalIncome += p.bonds;
    // A country without a ledger counts as having no import expense.
    p.imports = c._pLedger != nullptr ? c._pLedger->_vLastDayExpense[EXPENSE_IMPORT] : 0;
    const float costs[4] = {c.GetEducationBaseCost(), c.GetPoliceBaseCost(), c.GetSocialBaseCost(),
                            c.GetMilitaryBaseCost()};
    p.totalExpense = p.imports;
    for (int k = 0; k < 4; ++k) {
        p.spending[k] = v(Slider(kEducation + k)) / 1000 * costs[k];
        p.totalExpense += p.spending[k];
    }
    p.army = c.GetArmyMaintenance(v(kLand));
    p.navy = c.GetNavyMaintenance(v(kNaval));
    // A loan of 3600 at a rate of 0.1 costs 3600 * 0.1 / 360 = 1.
    p.interest = c._vLoan * c._vLoanInterestRate / 360;
    p.totalExpense += p.army + p.navy + p.interest;
    // Signed around the middle of the track: at 750, with a base of 200 and an efficiency of 0.5,
    // it is 250 * 200 / 500 * 0.5 = 50; below 500 it is a cost.
    p.tariffIncome = (v(kTariff) - 500) * c._vTariffBase / 500 * c._vTariffEff;
    // Tariff income is left out of both totals and enters only here, so the two boxes drawn by
    // Draw do not by themselves add up to the balance.
    p.balance = p.totalIncome - (p.totalExpense - p.tariffIncome);
    return p;
}

int CBudgetWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const int x0 = _nX, y0 = _nY;
    CImage* screen = pBackBuffer;
    CFont* font = Font(kRegular);
    CFont* bold = Font(kBold);
    const CQZCountry& c = *_pPlayer;
    // Reckoned once per drawing, so every forecast figure in the window comes from the same slider
    // positions.
    const Preview p = Compute();
    // Takes places from the window's corner and moves the widget before drawing it, so the widgets
    // follow the window when it moves.
    const auto put = [&](CSprite* sprite, int x, int y) {
        sprite->MoveTo(x0 + x, y0 + y);
        sprite->Draw(0);
    };
    const auto number = [&](const char* format, float value) {
        return Formatted(format, {double(value)});
    };
    // Draws the line between labels and amounts; it sets the pen colour itself and does nothing
    // without a back buffer.
    const auto rule = [&](int top, int bottom) {
        if (screen == nullptr)
            return;
        screen->_nPenColor = Label();
        screen->DrawLine16(CPoint(x0 + 182, y0 + top), CPoint(x0 + 182, y0 + bottom));
    };

    put(_pIncomeFrame, 16, 20);
    rule(26, 130);
    static constexpr const char* kClassLabels[3] = {"DEB_POOR", "DEB_MIDDLE", "DEB_RICH"};
    for (int k = 0; k < 3; ++k) {
        const int t = kClassTops[k];
        put(_pPictures[kPoorPicture + k], 26, t);
        font->Print(Text(kClassLabels[k]), x0 + 50, y0 + t, screen, Black());
        put(_pSliders[kPoor + k], 50, t + 17);
        // Tenths of a percent on the track become percent: 253 prints as 25.30.
        font->PrintRight(number("%.2f\\%%", _pSliders[kPoor + k]->_fValue / 10).c_str(), x0 + 178,
                         y0 + t - 1, screen, Label());
        font->Print(number("%.1f", p.classIncome[k]).c_str(), x0 + 186, y0 + t + 15, screen,
                    White());
    }
    font->Print(Text("DEB_STATEBONDS"), x0 + 50, y0 + 109, screen, Black());
    font->Print(number("%.1f", p.bonds).c_str(), x0 + 186, y0 + 109, screen, White());
    put(_pTotalBoxes[0], 112, 122);
    font->PrintRight(number("%.1f$", p.totalIncome).c_str(), x0 + 216, y0 + 125, screen, White());

    put(_pExpenseFrame, 16, 140);
    rule(146, 334);
    put(_pPictures[kDevelopmentPicture], 26, 156);
    font->Print(Text("COTIW_IMPORT"), x0 + 50, y0 + 160, screen, Black());
    font->Print(number("%.1f", p.imports).c_str(), x0 + 186, y0 + 160, screen, White());
    static constexpr const char* kSpendingLabels[4] = {"ACC_EDUCATION", "ACC_POLICE", "ACC_SOCIAL",
                                                       "ACC_DEFENSE"};
    for (int k = 0; k < 4; ++k) {
        const int f = kSpendingTops[k];
        put(_pPictures[kEducationPicture + k], 26, f);
        font->Print(Text(kSpendingLabels[k]), x0 + 50, y0 + f + 2, screen, Black());
        put(_pSliders[kEducation + k], 50, f + 17);
        font->Print(number("%.1f$", p.spending[k]).c_str(), x0 + 186, y0 + f + 17, screen, White());
    }

    put(_pMaintenanceFrame, 16, 279);
    put(_pPictures[kArmyPicture], 26, 283);
    font->Print(Text("ACC_LANDMAIN"), x0 + 50, y0 + 285, screen, Black());
    put(_pSliders[kLand], 50, 300);
    font->Print(number("%.2f$", p.army).c_str(), x0 + 186, y0 + 300, screen, White());
    put(_pPictures[kNavyPicture], 26, 306);
    font->Print(Text("ACC_NAVALMAIN"), x0 + 50, y0 + 308, screen, Black());
    put(_pSliders[kNaval], 50, 323);
    font->Print(number("%.2f$", p.navy).c_str(), x0 + 186, y0 + 323, screen, White());
    put(_pPictures[kInterestPicture], 26, 329);
    font->Print(Text("ACC_INTERESTES"), x0 + 50, y0 + 333, screen, Black());
    font->Print(number("%.1f", p.interest).c_str(), x0 + 186, y0 + 333, screen, White());
    put(_pTotalBoxes[1], 112, 346);
    font->PrintRight(number("%.1f$", p.totalExpense).c_str(), x0 + 216, y0 + 349, screen, White());

    put(_pTariffFrame, 16, 374);
    rule(380, 414);
    put(_pPictures[kTariffsPicture], 26, 389);
    put(_pSliders[kTariff], 50, 402);
    font->Print("-", x0 + 56, y0 + 389, screen, Black());
    bold->PrintCenter("0", x0 + 114, y0 + 389, screen, White());
    font->PrintRight("+", x0 + 176, y0 + 389, screen, Black());
    font->PrintRight(number("%.1f", p.tariffIncome).c_str(), x0 + 216, y0 + 400, screen, Black());

    Font(kLarge)->PrintDropRight(number("%.1f$", p.balance).c_str(), x0 + 216, y0 + 433, screen,
                                 White());
    font->Print(Text("BUDGET_GROSS"), x0 + 26, y0 + 438, screen, Black());

    put(_pLoansFrame, 16, 468);
    put(_pTotalBoxes[2], 112, 475);
    // The loan, its rate and the cash are the country's own figures, not the forecast, so a
    // repayment shows at the next drawing.
    font->PrintRight(number("%.1f$", c._vLoan).c_str(), x0 + 216, y0 + 476, screen, White());
    font->Print(Text("BUDGET_LOANS"), x0 + 26, y0 + 478, screen, Black());
    // Centred on x 166 by the button's own width, which depends on the button and not on this
    // layout.
    _pRepay->MoveTo(x0 + 166 - _pRepay->GetWidth() / 2, y0 + 500);
    _pRepay->Draw(0);
    font->Print(Text("BIW_INTEREST"), x0 + 32, y0 + 498, screen, Label());
    font->Print(number("%.1f\\%%", 100 * c._vLoanInterestRate).c_str(), x0 + 32, y0 + 511, screen,
                Black());

    put(_pAccountFrame, 16, 537);
    font->PrintRight(Text("FUND_DEV"), x0 + 108, y0 + 557, screen, Black());
    font->Print(number("%.1f$", c._vCash).c_str(), x0 + 116, y0 + 557, screen, White());
    return 0;
}

// Answers with the text of the first widget under the point, or null when there is none. The
// buffer is static, so the text lasts only until the next call.
char* CBudgetWindow::GetInstantRollover(int x, int y)
{
    static char buffer[kRollover];
    CQZCountry& c = *_pPlayer;
    const auto v = [&](Slider s) { return _pSliders[s]->_fValue; };
    const float bases[3] = {c._vPoor, c._vMiddle, c._vRich};
    const float strata[3] = {c._vPoorStrata, c._vMiddleStrata, c._vRichStrata};
    static constexpr const char* kTaxKeys[3] = {"POORTAX_IRO", "MIDDLETAX_IRO", "RICHTAX_IRO"};
    for (int k = 0; k < 3; ++k)
        if (_pSliders[kPoor + k]->Within(x, y)) {
            const std::string text =
                Formatted(Text(kTaxKeys[k]), {double(bases[k])}) +
                Formatted(Text("EFFINCBON"),
                          {double(c.GetTaxEfficiency()) * 100, double(strata[k]) * 100});
            // Both parts are joined first and then cut to the buffer, at most 1023 characters.
            std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
            return buffer;
        }
    if (_pSliders[kEducation]->Within(x, y)) {
        // Uses the knob's position, not the country's present level, so the text foretells the
        // setting being chosen.
        const float change = c.GetLiteracyChange(v(kEducation) / 1000);
        // Only a gain needs an explicit plus, as a negative number brings its own sign: 0.02 is
        // passed as "+" and 2.
        FormatText(buffer, Text("ACC_EDU_IRO"),
                   {double(c.CalcMonthlyRP(v(kEducation) / 1000)), change > 0 ? "+" : "",
                    double(change) * 100});
        return buffer;
    }
    if (_pSliders[kPolice]->Within(x, y)) {
        FormatText(buffer, Text("ACC_POL_IRO"), {});
        return buffer;
    }
    if (_pSliders[kSocial]->Within(x, y)) {
        FormatText(buffer, Text("ACC_SOC_IRO"), {double(c.GetSocialBaseCost()) * 0.5});
        return buffer;
    }
    // Texts without values; they are copied through "%s", so a percent sign in them is not read as
    // a format.
    static constexpr struct {
        CBudgetWindow::Slider slider;
        const char* key;
    } kPlain[] = {{kDefence, "ACC_DEF_IRO"},
                  {kTariff, "TARIFF_IRO"},
                  {kLand, "LANDMAIN_IRO"},
                  {kNaval, "NAVALMAIN_IRO"}};
    for (const auto& plain : kPlain)
        if (_pSliders[plain.slider]->Within(x, y)) {
            std::snprintf(buffer, sizeof buffer, "%s", Text(plain.key));
            return buffer;
        }
    if (_pRepay->Within(x, y)) {
        // An efficiency of 0.9 passes 100 and 90 to the text.
        FormatText(buffer, Text("PAYLOAN_IRO2"), {100.0, 100.0 * double(c._vLoanRepaymentEff)});
        return buffer;
    }
    return nullptr;
}

// Gives one general hint for any slider, maintenance included, and null elsewhere. Its buffer is
// separate from the instant rollover's, so neither text overwrites the other.
char* CBudgetWindow::GetDelayedRollover(int x, int y)
{
    static char buffer[kRollover];
    for (CSlider* slider : _pSliders)
        if (slider->Within(x, y)) {
            std::snprintf(buffer, sizeof buffer, "%s", Text("SLIDER_INFO"));
            return buffer;
        }
    return nullptr;
}
