/*
 * Draws line graphs of yearly values and saves and restores their series. A graph owns its lines,
 * and each line is also its own legend and check box. Draw places the legends, finds one maximum
 * for all lines, turns it into a scale, plots the lines that are down and then adds axes and
 * labels. In the country graphs the tag is the key that ties a country to its line, both when a
 * year is appended and when a saved list is read, so it has to change along with the country.
 */
#include "report/report_graph.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/date.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/text_helpers.h"
#include "mapscreen/country_view.h"
#include "script/cl_list.h"
#include "script/cl_literals.h"
#include "script/cl_symbol.h"
#include "script/parser.h"
#include "script/scenario_info.h"
#include "ui/font.h"
#include "ui/image.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace {

constexpr const char* kLegendFont = "gfx\\fonts\\proforma12.bmp";
constexpr float kLargestValue = 1000000.0f;
constexpr int kPlotWidth = 864;
// Start of the year labels, and the year assumed while the game has no current date.
constexpr int kFirstYear = 1835;

bool IsPlayableCountry(CQZCountryID number)
{
    return CQZCountry::_pCountry[number] != nullptr && gGlobal._pScenarioInfo != nullptr &&
           gGlobal._pScenarioInfo->IsPlayable(number);
}

int CurrentYear()
{
    const CDate* date = CQZGame::GetCurrentDate();
    return date != nullptr ? date->year : kFirstYear;
}

} // namespace

// ---- legends -----------------------------------------------------------------------------

CQZGraphLegend::CQZGraphLegend(const char* name, unsigned short colour, CQZCountryID country)
    : CQZBtn("gfx\\interface\\eyr\\eyr_btn_check_false.bmp", 0, static_cast<char>(255)),
      _nCountry(country), _nColour(colour)
{
    SetName(name);
    _bReleaseOnMouseUp = false;
    // The whole box takes the click, not only its drawn pixels.
    _bRectangleHit = true;
    UseEYRPalette(this);
}

// Box, a gap of 3 and the text, without the flag: a box of 16 and a text of 40 give 59. Draw adds
// the flag's width itself.
int CQZGraphLegend::GetTotalWidth()
{
    CFont* font = EYRFont(kLegendFont);
    const int text = font != nullptr ? font->Length(EYRText(_szName)) : 0;
    return text + GetWidth() + 3;
}

int CQZGraphLegend::Draw(CQZDrawType type)
{
    CImage* target = pBackBuffer;
    const CPoint at = GetPosition();
    const int w = GetWidth();
    const int h = GetHeight();
    int flagWidth = 0;
    // Country 0, a number out of range or an empty slot gives no flag, and the text then moves up
    // to the box. With a box of 16 and a flag of 20 the flag starts at x + 20 and the text at x +
    // 41.
    const CQZCountry* country =
        _nCountry > 0 && _nCountry < kCountryCount ? CQZCountry::_pCountry[_nCountry] : nullptr;
    if (country != nullptr) {
        CSprite& flag = CCountryView::GetFlagSprite(*country);
        if (flag.GetWidth() > 0) {
            flag.MoveTo(at.x + w + 4, at.y);
            flag.Draw(type);
            flagWidth = flag.GetWidth() + 2;
        }
    }
    CFont* font = EYRFont(kLegendFont);
    if (font != nullptr && target != nullptr)
        font->Print(EYRText(_szName), at.x + w + 3 + flagWidth,
                    at.y + h / 2 - font->GetCellHeight() / 2, target, TrueToHigh(255, 255, 255));
    // Two rows in the line's colour under the entry tie the legend to its curve.
    if (target != nullptr) {
        target->_nPenColor = _nColour;
        const int right = at.x + GetTotalWidth() + flagWidth;
        target->DrawLine16(CPoint(at.x, at.y + h), CPoint(right, at.y + h));
        target->DrawLine16(CPoint(at.x, at.y + h + 1), CPoint(right, at.y + h + 1));
    }
    return CQZBtn::Draw(type);
}

// ---- lines -------------------------------------------------------------------------------

CQZLine::CQZLine(unsigned short colour, const char* name, CQZCountryID country)
    : CQZGraphLegend(name, colour, country)
{
    _Values.reserve(kCapacity);
}

void CQZLine::AddEntry(float value)
{
    // Not a number counts as nothing.
    if (!(value >= 0.0f))
        value = 0.0f;
    // Infinity is cut down here as well, so one wild value cannot flatten the scale beyond this
    // limit.
    value = std::min(value, kLargestValue);
    // A full line stores nothing more, but the value still counts for the maximum below.
    if (GetCount() < kCapacity)
        _Values.push_back(value);
    _vMax = std::max(_vMax, value);
}

void CQZLine::Plot(int start, int end, float scale)
{
    // The end is cut to this line's last value. At least two values are needed, as a single one
    // has no segment to draw and would make the step divide by zero.
    const int last = std::min(GetCount() - 1, end);
    if (last - start <= 0 || start < 0)
        return;
    CImage* target = pBackBuffer;
    if (target == nullptr)
        return;
    target->_nPenColor = _nColour;
    const float step = static_cast<float>(kPlotWidth) / static_cast<float>(last - start);
    // Screen y grows downwards, so values are subtracted from the origin: origin 400, scale 0.5
    // and value 100 give 350. A value of 0 is kept one pixel above the axis.
    auto yOf = [&](float v) {
        int y = static_cast<int>(static_cast<float>(_nOriginY) - scale * v);
        return std::min(y, _nOriginY - 1);
    };
    // x stays a float so that the fractions add up. With 301 values the step is 2.88 pixels; cut
    // to 2, the curve would end after 600 pixels instead of 864.
    float x = static_cast<float>(_nOriginX);
    CPoint previous(_nOriginX, yOf(GetValue(start)));
    for (int i = start + 1; i <= last; ++i) {
        x += step;
        const CPoint next(static_cast<int>(x), yOf(GetValue(i)));
        target->DrawLine16Aliased(previous, next);
        previous = next;
    }
}

// Commas are optional. Values are appended to those already held and pass through AddEntry, so
// limits and capacity apply to saved data too and the maximum, which is not saved, is rebuilt.
int CQZLine::ParseFields(CQZParser& parser)
{
    for (;;) {
        const CToken& next = parser.lexer->peek();
        switch (next.type) {
        case TOK_RBRACE:
            parser.lexer->getTok();
            return 0;
        case TOK_COMMA:
            parser.lexer->getTok();
            break;
        case TOK_NUMBER: {
            // The token is only a reference into the lexer, so its text is converted before the
            // token is consumed.
            const float value = std::strtof(next.text, nullptr);
            parser.lexer->getTok();
            AddEntry(value);
            break;
        }
        case TOK_END:
            parser.ParseError("Unexpected end of file");
        default:
            parser.ParseError("unexpected token in eyr graph");
        }
    }
}

CLSList* CQZLine::GetScript() const
{
    auto* list = new CLSList;
    for (float value : _Values)
        list->Append(new CLFloat(value));
    return list;
}

// ---- graphs ------------------------------------------------------------------------------

int CQZGraph::XPos[5] = {};
// Shared by all graphs and written again by each constructor, which gets the same figures because
// the axis images and their places are the same.
int CQZGraph::YPos[5] = {};

CQZGraph::CQZGraph(const char* title) : CQZPage(title)
{
    _pVerticalAxis = new CSprite("gfx\\interface\\eyr\\eyr_graph_vline.bmp");
    _pHorizontalAxis = new CSprite("gfx\\interface\\eyr\\eyr_graph_hline.bmp");
    for (CSprite* axis : {_pVerticalAxis, _pHorizontalAxis}) {
        UseEYRPalette(axis);
        if (axis->_pImage != nullptr)
            axis->_pImage->_bHasTransparency = true;
    }
    const int vertical = _pVerticalAxis->GetHeight();
    _pVerticalAxis->MoveTo(100, 110);
    _pHorizontalAxis->MoveTo(100, 110 + vertical - 4);
    const CPoint axis = _pHorizontalAxis->GetPosition();
    _nOriginX = axis.x + 2;
    _nOriginY = axis.y;
    // Divides each axis into six parts and uses the five inner marks: a vertical axis 300 high
    // puts the value labels at 160, 210, 260, 310 and 360.
    for (int i = 0; i < 5; ++i) {
        YPos[i] = 110 + (i + 1) * (vertical / 6);
        XPos[i] = 100 + (i + 1) * (_pHorizontalAxis->GetWidth() / 6);
    }
}

CQZGraph::~CQZGraph()
{
    for (CQZLine* line : _Lines)
        delete line;
    delete _pVerticalAxis;
    delete _pHorizontalAxis;
}

// The graph takes ownership and deletes the line in its destructor, so the line must come from new
// and belong to one graph. It starts down, and therefore visible.
void CQZGraph::AddLine(CQZLine* line)
{
    if (line == nullptr)
        return;
    _Lines.push_back(line);
    line->Down();
}

void CQZGraph::GetHeightInfo(char* text, int value)
{
    std::snprintf(text, kEYRTextSize, "%d", value);
}

CQZLine* CQZGraph::FindLine(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    for (CQZLine* line : _Lines)
        if (strcasecmp(line->GetLineName(), name) == 0)
            return line;
    return nullptr;
}

CQZReturnType CQZGraph::Update(CQZEvent* event)
{
    // The first line that answers the event ends the loop; the lines after it do not see it.
    for (CQZLine* line : _Lines)
        if (const CQZReturnType answer = line->Update(event); answer != 0)
            return answer;
    return kNotHandled;
}

int CQZGraph::Draw(CQZDrawType type)
{
    CQZPage::Draw(type);
    const CPoint axis = _pHorizontalAxis->GetPosition();
    int x = 100;
    int y = axis.y + 24;
    float maximum = 0.0f;
    int n = -1;
    // Legends stand five to a row, at x 100, 257, 414, 571 and 728; the next x of 885 is past 820
    // and starts a new row 20 pixels lower. Hidden lines count for the maximum too, so the scale
    // stays put when a box is clicked.
    for (CQZLine* line : _Lines) {
        if (x > 820) {
            y += 20;
            line->MoveTo(100, y);
            x = 257;
        } else {
            line->MoveTo(x, y);
            x += 157;
        }
        line->_nOriginX = _nOriginX + 3;
        line->_nOriginY = _nOriginY;
        maximum = std::max(maximum, line->GetMax());
        n = line->GetCount() - 1;
    }
    // GetMinimumMax lets a graph keep its scale from growing too steep on small values. The
    // largest value then rises to the axis height less 47: an axis of 347 and a maximum of 600
    // give 0.5 pixels per unit.
    maximum = std::max(maximum, static_cast<float>(GetMinimumMax()));
    // Without a value above 0 there is nothing to scale: the axes and labels alone.
    const float scale =
        maximum > 0.0f ? static_cast<float>(_pVerticalAxis->GetHeight() - 47) / maximum : 0.0f;
    _vLastScale = scale;
    for (CQZLine* line : _Lines) {
        if (line->isDown() && scale > 0.0f)
            line->Plot(0, n, scale);
        line->Draw(type);
    }
    _pHorizontalAxis->Draw(type);
    _pVerticalAxis->Draw(type);

    CFont* font = EYRFont(kLegendFont);
    _ValueLabels.clear();
    const unsigned short white = TrueToHigh(255, 255, 255);
    // Labels run from the maximum down in fifths, cut to whole numbers. A maximum of 3 gives 3, 2,
    // 1, 1 and 0, and the second 1 is left out, with its place blank.
    for (int i = 0; i < 5; ++i) {
        char text[kEYRTextSize];
        GetHeightInfo(text, static_cast<int>(static_cast<float>(5 - i) * maximum / 5.0f));
        const bool printed =
            std::any_of(_ValueLabels.begin(), _ValueLabels.end(),
                        [&](const std::string& s) { return strcasecmp(s.c_str(), text) == 0; });
        if (printed)
            continue;
        _ValueLabels.emplace_back(text);
        if (font != nullptr && pBackBuffer != nullptr)
            font->Print(text, 100 - font->Length(text), YPos[i], pBackBuffer, white);
    }
    const int year = CurrentYear();
    // Steps of a fifth of the elapsed time, so the current year itself is not labelled: in 1885
    // the labels are 1835, 1845, 1855, 1865 and 1875.
    for (int i = 0; i < 5; ++i) {
        const int shown =
            static_cast<int>(static_cast<double>(year - kFirstYear) / 5.0 * i + kFirstYear);
        char text[32];
        std::snprintf(text, sizeof text, "%%777%d", shown);
        if (font != nullptr && pBackBuffer != nullptr)
            font->PrintCenter(text, XPos[i], _nOriginY + 7, pBackBuffer, white);
    }
    return 0;
}

CLScript* CQZGraph::GetScript()
{
    auto* list = new CLSList;
    for (const CQZLine* line : _Lines) {
        char name[kEYRTextSize];
        // The name is saved converted; CQZMajorCountryGraph::ParseFields converts it back before
        // it looks for the line.
        ConvertToUnicode(line->GetLineName(), name, sizeof name);
        list->Append(new CLSymbol(name, line->GetScript()));
    }
    return list;
}

// ---- country graphs ----------------------------------------------------------------------

CQZMajorCountryGraph::CQZMajorCountryGraph(const char* title) : CQZGraph(title)
{
    for (CQZCountryID number = 0; number < kCountryCount; ++number) {
        if (!IsPlayableCountry(number))
            continue;
        const uint32_t colour = CQZCountry::GetCountryColor(number);
        // The lowest byte of the colour is the first component: 0x304050 is passed on as 0x50,
        // 0x40, 0x30.
        const uint16_t pixel =
            TrueToHigh(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                       static_cast<int>((colour >> 16) & 0xFF));
        AddLine(new CQZLine(pixel, CQZCountry::_pCountry[number]->GetTag(), number));
    }
}

void CQZMajorCountryGraph::AddAnotherYear()
{
    for (CQZCountryID number = 0; number < kCountryCount; ++number) {
        if (!IsPlayableCountry(number))
            continue;
        CQZCountry* country = CQZCountry::_pCountry[number];
        // A playable country without a line of its tag is passed over; lines are made only in the
        // constructor.
        if (CQZLine* line = FindLine(country->GetTag()))
            line->AddEntry(GetData(country));
    }
}

void CQZMajorCountryGraph::ChangeGraphs(CQZCountryID newId, CQZCountryID oldId)
{
    CQZLine* line = FindLine(CCountryDB::IDToTag(oldId));
    if (line == nullptr)
        return;
    // Name and number change together: the name decides whose values are appended from now on, the
    // number which flag is drawn. The values so far and the colour stay.
    line->SetName(CCountryDB::IDToTag(newId));
    line->_nCountry = newId;
}

int CQZMajorCountryGraph::ParseFields(CQZParser& parser)
{
    for (;;) {
        const int result = parser.ParseSimpleStatement();
        if (result != 1)
            return parser.EndOfBlock(result);
        const CToken& name = parser.GetNameToken();
        if (CCountryDB::TagToID(name.text) == 0)
            parser.ParseError("unknown country tag");
        if (parser.GetValueToken().type != TOK_LBRACE)
            parser.ParseError("No left curly");
        char tag[kEYRTextSize];
        ConvertFromUnicode(name.text, tag, sizeof tag);
        if (CQZLine* line = FindLine(tag)) {
            line->ParseFields(parser);
        } else {
            // A known country without a line still has its list read, into a line that is thrown
            // away, so that the parser stands behind the closing brace for the next statement.
            CQZLine scratch(0, tag, 0);
            scratch.ParseFields(parser);
        }
    }
}
