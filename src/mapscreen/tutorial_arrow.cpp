/*
 * Builds the tutorial's message window and the arrows that point at buttons, provinces or screen
 * positions. The window fills its title and text parts first, then takes its own height from their
 * line counts and fonts. Each arrow method acts only when the current step has its type, appends
 * to _Arrows and completes the step, so calling one on another kind of step changes nothing.
 */
#include "mapscreen/player_info.h"
#include "mapscreen/tutorial.h"
#include "ui/font.h"
#include "ui/new_list_box.h"
#include "ui/video.h"

#include <vector>

namespace {

struct PartLook {
    const char* font;
    int r, g, b;
};

constexpr const char* kRegular = "gfx\\fonts\\proforma12.bmp";
constexpr const char* kBold = "gfx\\fonts\\proformaB12.bmp";
constexpr PartLook kLooks[CNiceMsgBoxBase::kParts] = {
    {kRegular, 208, 232, 248}, {"gfx\\fonts\\Quenterre30.bmp", 255, 255, 255},
    {kRegular, 208, 232, 248}, {kBold, 255, 255, 255},
    {kRegular, 208, 232, 248}, {kBold, 255, 255, 255},
    {kRegular, 208, 232, 248}, {kRegular, 208, 232, 248},
};
constexpr int kPartSize = 320;

CFont* FontOf(const char* file)
{
    return gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
}

int HeightOf(const CNewListBox* part)
{
    return part->GetFont() != nullptr ? part->GetFont()->GetCellHeight() : 0;
}

} // namespace

CTutorialWindow::CTutorialWindow(const char* title, const char* text)
    : CInterfaceWindow(true, gpPlayer != nullptr ? gpPlayer->GetNumber() : 0),
      _szTitle(title != nullptr ? title : ""), _szText(text != nullptr ? text : "")
{
}

CTutorialWindow::~CTutorialWindow()
{
    // The list holds plain pointers, so a window takes itself out when it dies. Code that deletes
    // windows while walking _TutorialWindows must expect the list to shrink under it.
    if (CQZTutorial* tutorial = GetTutorial())
        tutorial->_TutorialWindows.Remove(this);
}

// Rounds up to a multiple of 16 that is strictly larger than the content plus 88. One title line
// of 30 and four text lines of 14 make 174, which gives 176; a sum of exactly 176 gives 192.
int CTutorialWindow::HeightFor(int titleLines, int titleHeight, int textLines, int textHeight)
{
    return (titleLines * titleHeight + textLines * textHeight + 88) / 16 * 16 + 16;
}

void CTutorialWindow::Init()
{
    for (int i = 0; i < kParts; ++i)
        SetNewPart(i, FontOf(kLooks[i].font),
                   CVideo::TrueToHigh(kLooks[i].r, kLooks[i].g, kLooks[i].b), kPartSize);
    CNewListBox* title = _pParts[1];
    CNewListBox* text = _pParts[2];
    title->AddText(_szTitle);
    text->AddText(_szText);
    // Line counts exist only once the text is in, and both the text's position and the window
    // height depend on them.
    const int titleLines = title->GetSize(), textLines = text->GetSize();
    title->MoveTo((kWidth - title->GetWidth()) / 2, 32);
    text->MoveTo((kWidth - text->GetWidth()) / 2, 52 + titleLines * HeightOf(title));
    const int height = HeightFor(titleLines, HeightOf(title), textLines, HeightOf(text));
    CWindow::Init(nullptr, CPoint(kWidth, height), 16);
    for (CNewListBox* part : _pParts) {
        part->SetDestinationImage(_pSurface);
        part->Draw(0);
    }
}

// Maps an x from an 800 wide layout to the real width. From 600 on it keeps its distance to the
// right edge, below that to the centre: at width 1024, 700 becomes 924 and 400 becomes 512.
int CQZTutorial::PositionX(int x, int width)
{
    return x >= 600 ? x + (width - 800) : x + (width - 800) / 2;
}

void CQZTutorial::InitButtonArrows()
{
    if (_pCurrentPart == nullptr || _pCurrentPart->type != kAddArrows)
        return;
    for (int button : _pCurrentPart->values)
        _Arrows.Append(CPlayerInfoArrow::ForButton(button, CDate(0, 0, 1)));
    CompletePart();
}

void CQZTutorial::InitPidArrows()
{
    if (_pCurrentPart == nullptr || _pCurrentPart->type != kAddArrowsPid)
        return;
    for (int province : _pCurrentPart->values)
        if (ProvinceOf(province) != 0)
            _Arrows.Append(new CPlayerInfoArrow(province, 0, CDate(0, 0, 300)));
    CompletePart();
}

void CQZTutorial::InitPosArrows()
{
    if (_pCurrentPart == nullptr || _pCurrentPart->type != kAddArrowsPos)
        return;
    std::vector<int> values;
    for (int value : _pCurrentPart->values)
        values.push_back(value);
    const int width = CVideo::GetBackBufferWidth();
    // Values are x, y pairs; a last value without a partner is ignored.
    for (size_t i = 0; i + 1 < values.size(); i += 2)
        _Arrows.Append(
            new CPlayerInfoArrow(CPoint(PositionX(values[i], width), values[i + 1]), nullptr));
    CompletePart();
}
