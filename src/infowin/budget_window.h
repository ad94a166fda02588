#pragma once

#include "infowin/information_window.h"

class CQZBlackFrame;
class CQZFrame;
class CQZGenericButton;
class CSlider;

// The side panel's window of player state 33: the nation's daily incomes and expenses, previewed
// from ten sliders that reach the country only when the window is left.
class CBudgetWindow : public CInformationWindow {
public:
    enum Slider : int {
        kPoor,
        kMiddle,
        kRich,
        kEducation,
        kPolice,
        kSocial,
        kDefence,
        kTariff,
        kLand,
        kNaval,
        kSliders
    };
    enum Picture : int {
        kPoorPicture,
        kMiddlePicture,
        kRichPicture,
        kDevelopmentPicture,
        kEducationPicture,
        kCrimePicture,
        kSocialPicture,
        kDefencePicture,
        kArmyPicture,
        kNavyPicture,
        kInterestPicture,
        kTariffsPicture,
        kPictures
    };

    explicit CBudgetWindow(CQZPlayer* player);
    ~CBudgetWindow() override;

    void InitState() override;
    void EndState() override;
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    char* GetInstantRollover(int x, int y) override;
    char* GetDelayedRollover(int x, int y) override;

    // Frees the knobs of the tax, spending and tariff sliders; the maintenance ones keep theirs.
    void UnlockAll();

    // What the sliders' positions would bring or cost each day.
    struct Preview {
        float classIncome[3] = {}; // poor, middle, rich
        float bonds = 0;
        float totalIncome = 0;
        float imports = 0;
        float spending[4] = {}; // education, police, social, defence
        float army = 0;
        float navy = 0;
        float interest = 0;
        float totalExpense = 0;
        float tariffIncome = 0;
        float balance = 0;
    };
    Preview Compute() const;

    CSlider* _pSliders[kSliders] = {};
    CSprite* _pPictures[kPictures] = {};
    CQZBlackFrame* _pTotalBoxes[3] = {};
    CQZFrame* _pLoansFrame = nullptr;
    CQZFrame* _pIncomeFrame = nullptr;
    CQZFrame* _pExpenseFrame = nullptr;
    CQZFrame* _pMaintenanceFrame = nullptr;
    CQZFrame* _pTariffFrame = nullptr;
    CQZFrame* _pAccountFrame = nullptr;
    CQZGenericButton* _pRepay = nullptr;
};
