// The pictures and texts of the nation's windows: country, budget, politics, reforms, parties.
#include "worldgen/nation_art.h"

#include "worldgen/bmp_writer.h"

#include <cmath>
#include <cstdint>

namespace worldgen {

namespace {

// An index of the screen palette's colour cube, each level 0 to 5.
uint8_t Cube(int r, int g, int b)
{
    // Results run from 2 for Cube(0, 0, 0) to 217 for Cube(5, 5, 5), so entries 0 and 1 are never
    // returned for levels in range. Red steps by 36, green by 6 and blue by 1: Cube(1, 3, 4) is 2
    // + 36 + 18 + 4 = 60. Nothing checks the levels, and a 6 would quietly land on another colour:
    // Cube(0, 0, 6) gives 8, the same as Cube(0, 1, 0).
    return uint8_t(2 + r * 36 + g * 6 + b);
}

// Lies below the first entry Cube can give, so no plate, mark or rim colour made by Cube can be
// mistaken for it. The buffers that need clear parts start filled with it, and the drawing loops
// simply leave those pixels alone.
constexpr uint8_t kClear = 0;
// The same number as Cube(0, 0, 0); it has to follow if the offset in Cube changes.
constexpr uint8_t kEdge = 2;   // black of the cube
// A fixed palette entry, not derived through Cube, though its number falls inside the cube's
// range. The poll's cover paints its corners with it so that they merge with the panel behind.
constexpr uint8_t kPanel = 41; // the side panel's background

// A strip of frames, each a rounded plate of one colour with a darker mark; `mark` picks the
// mark's shape so that pictures side by side tell apart.
std::vector<uint8_t> Plates(int frames, int width, int height, uint8_t plate, uint8_t mark,
                            int shape)
{
    // The frames lie side by side in one bitmap, so a row of the buffer spans all of them: 7
    // frames of 20 pixels make rows of 140.
    const int total = frames * width;
    // Starting out clear is what rounds the plates: the loop skips the corner pixels and they keep
    // this value.
    std::vector<uint8_t> pixels(size_t(total) * size_t(height), kClear);
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Tested within one frame and not within the strip, so every frame of a strip gets
                // its own four clear corners.
                const bool corner = (x == 0 || x == width - 1) && (y == 0 || y == height - 1);
                if (corner)
                    continue;
                // The border is one pixel wide and wins over the mark when the pixel is written
                // below, so a mark that reached the rim could not break the outline.
                const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
                // Offsets from the centre pixel. With an even size the centre sits half a pixel
                // right and down: for a width of 20, cx runs from -10 to 9.
                const int cx = x - width / 2, cy = y - height / 2;
                bool inMark = false;
                // `shape` chooses the first frame's mark and each later frame moves on to the next
                // one, while `mark` is only its colour. The seven frames of political.bmp start at
                // shape 0 and so show disc, bar, cross, diamond, disc, bar, cross; frames four
                // apart look the same.
                switch ((shape + f) % 4) {
                case 0: // a disc
                    // Comparing squares avoids a root. The radius is a quarter of the height,
                    // rounded down: 5 for a height of 20, 8 for 32.
                    inMark = cx * cx + cy * cy <= (height / 4) * (height / 4);
                    break;
                case 1: // a bar
                    // In a 20 by 20 plate this is 5 rows (cy from -2 to 2) by 13 columns (cx from
                    // -6 to 6).
                    inMark = std::abs(cy) <= height / 8 && std::abs(cx) <= width / 3;
                    break;
                case 2: // a cross
                    // The first test alone would run both arms, three pixels thick, right across
                    // the plate; the two limits cut them to a third of the width and height on
                    // each side of the centre.
                    inMark = (std::abs(cx) <= 1 || std::abs(cy) <= 1) &&
                             std::abs(cx) <= width / 3 && std::abs(cy) <= height / 3;
                    break;
                default: // a diamond
                    // The sum of the two distances gives slanted sides. The reach depends on the
                    // height alone: 6 pixels from the centre for a height of 20, 10 for 32.
                    inMark = std::abs(cx) + std::abs(cy) <= height / 3;
                    break;
                }
                // Rows advance by the whole strip's width and `f * width` moves to the frame
                // within the row. With 7 frames of 20, the pixel x = 3, y = 1 of frame 2 is at 140
                // + 40 + 3 = 183.
                pixels[size_t(y) * size_t(total) + size_t(f * width + x)] = edge     ? kEdge
                                                                            : inMark ? mark
                                                                                     : plate;
            }
    return pixels;
}

// Every picture here is saved through this one helper. `width` is that of the whole bitmap, all
// frames included, and `pixels` holds one palette index for each pixel, row by row from the
// picture's first row, so its size must be width * height.
bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels)
{
    // The pixel values only mean something together with this palette, the one whose entries Cube
    // and the constants above number.
    return WriteBinaryFile(path, EncodeBmp8(width, height, pixels, ScreenPalette()));
}

// Here `width` is that of a single frame, unlike in Write.
bool PlatePicture(const std::string& path, int frames, int width, int height, uint8_t plate,
                  uint8_t mark, int shape)
{
    // The same `frames` and `width` go to both calls, which keeps the bitmap's stated width equal
    // to the row length Plates used.
    return Write(path, frames * width, height, Plates(frames, width, height, plate, mark, shape));
}

} // namespace

// Pairs of a key and the English text for it, grouped by window. The places for values, such as %s
// and %.1f, are part of a text's contract: ACC_EDU_IRO takes a number, a string and a number, in
// that order, so rewording must keep their count, order and kind. Spaces and line breaks at the
// ends count too: " and %.2f a month" starts with a space so that it can follow the cost before
// it.
const std::vector<TextEntry>& NationTexts()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing. In these literals "\\%" puts a backslash and a percent
    // sign into the text.
    static const std::vector<TextEntry> texts = {
        // The country window.
        {"COIW_TRA", "Trade"},
        {"COIW_POL", "Politics"},
        {"COIW_POP", "Population"},
        {"COIW_BUD", "Budget"},
        {"COIW_TEC", "Technology"},
        {"COIW_REL", "Relations"},
        {"COIW_STO", "Stockpile"},
        {"COTIW_PRESTIGE", "Prestige"},
        {"COTIW_INDP", "Industry"},
        {"COTIW_MILP", "Military"},
        {"WAREXHAUSTION", "War exhaustion"},
        {"COTIW_IMPORT", "Import"},
        {"COTIW_EXPORT", "Export"},
        {"COTIW_MOHTLY", "Yesterday"},
        {"COTIW_CASHFLOW", "Cash flow"},
        {"COTIW_INCOME", "Income"},
        {"COTIW_EXPENSE", "Expense"},
        {"IWPOL_RULING", "Ruling party"},
        {"NONE", "None"},
        {"IWPOL_CAMPAIGN", "Election campaign"},
        {"COTIW_WAR", "War"},
        {"COTIW_ALLIANCE", "Allies"},
        {"COIW_RESEARCH_N", "Researching%s"},
        {"COIW_NORESEARCH", "No research under way"},
        {"COIW_LITERACY", "Literacy: %.1f\\%"},
        {"COIW_DRO_TRADE", "Our trade on the world market. Click (W) for the market."},
        {"COIW_DRO_POLITICS", "Government, parties and reforms. Click (P) for politics."},
        {"COIW_DRO_POPULATION", "The people of our provinces. Click (I) for the population."},
        {"COIW_DRO_BUDGET", "Yesterday's income and expenses. Click (B) for the budget."},
        {"COIW_DRO_TECHNOLOGY", "Our research. Click (T) for technology."},
        {"COIW_DRO_RELATIONS", "Our wars and allies. Click (R) for diplomacy."},
        {"COIW_DRO_STOCKPILE", "The goods in our stores. Click (S) for the stockpile."},
        // The budget window.
        {"BUDGET_HEADER", "Budget"},
        {"BUDGET_DEBIT", "Income"},
        {"BUDGET_CREDIT", "Expenses"},
        {"BUDGET_TARIFF", "Tariffs"},
        {"BUDGET_ACCOUNT", "Treasury"},
        {"BUDGET_REPAY", "Repay"},
        {"BUDGET_GROSS", "Balance"},
        {"BUDGET_LOANS", "Loans"},
        {"BIW_INTEREST", "Interest"},
        {"FUND_DEV", "Cash:"},
        {"DEB_POOR", "Poor tax"},
        {"DEB_MIDDLE", "Middle tax"},
        {"DEB_RICH", "Rich tax"},
        {"DEB_STATEBONDS", "State bonds"},
        {"ACC_EDUCATION", "Education"},
        {"ACC_POLICE", "Police"},
        {"ACC_SOCIAL", "Social spending"},
        {"ACC_DEFENSE", "Defence"},
        {"ACC_LANDMAIN", "Army maintenance"},
        {"ACC_NAVALMAIN", "Navy maintenance"},
        {"ACC_INTERESTES", "Interest"},
        {"POORTAX_IRO", "The poor earn %.1f a day. "},
        {"MIDDLETAX_IRO", "The middle class earns %.1f a day. "},
        {"RICHTAX_IRO", "The rich earn %.1f a day. "},
        {"EFFINCBON", "Tax efficiency %.0f\\%, collection %.0f\\%."},
        {"ACC_EDU_IRO", "%.1f research points a month, literacy changes by %s%.3f\\% a month."},
        {"ACC_POL_IRO", "Police keep crime down and rebels away: 100%% pays for all of it."},
        {"ACC_SOC_IRO", "Social spending pays the reforms. The least it takes is %.1f a day."},
        {"ACC_DEF_IRO", "Defence spending brings prestige."},
        {"TARIFF_IRO", "A tariff on imports. Below zero, a subsidy."},
        {"LANDMAIN_IRO", "Less maintenance saves money and wears the army down."},
        {"NAVALMAIN_IRO", "Less maintenance saves money and wears the navy down."},
        {"PAYLOAN_IRO2", "Repay %.0f of the loan, %.0f\\% of it counts."},
        {"SLIDER_INFO", "Drag the knob to set the value. A double click or a right click locks "
                        "it."},
        // The politics window.
        {"POLITICAL_INFO", "Politics"},
        {"IWPOL_SREFORMS", "Social reforms"},
        {"IWPOL_PREFORMS", "Political reforms"},
        {"IWPOL_GALLUP", "Opinion poll"},
        {"IWPOL_ELECTION", "Hold an election"},
        {"IWPOL_PARTIES", "Parties"},
        {"IWPOL_EXDES", "Executive: %s"},
        {"IWPOL_PARSY", "Party system: %s"},
        {"IWPOL_NATVA", "National value: %s"},
        {"IWPOL_PLURA", "Plurality: %.1f\\%"},
        {"IWPOL_ECO", "Economy:"},
        {"IWPOL_TRA", "Trade:"},
        {"IWPOL_REL", "Religion:"},
        {"IWPOL_MIN", "Minorities:"},
        {"IWPOL_WAR", "War:"},
        {"IWPOL_VRIGHT", "Voting rights"},
        {"IWPOL_PUBME", "Public meetings"},
        {"IWPOL_PRIG", "Press rights"},
        {"IWPOL_PPA", "Political parties"},
        {"IWPOL_TRAU", "Trade unions"},
        {"IWPOL_MWAGES", "Minimum wages"},
        {"IWPOL_MAXH", "Work hours"},
        {"IWPOL_SAFRE", "Safety"},
        {"IWPOL_HCARE", "Health care"},
        {"IWPOL_UES", "Unemployment"},
        {"IWPOL_PENS", "Pensions"},
        {"IWPOL_NOCAMPAIGN", "No election campaign"},
        {"IWPOL_ELDATE", "Election day: %s"},
        {"YES", "Yes"},
        {"NO", "No"},
        // The reform windows.
        {"REFORMS_SCREEN", "Reforms"},
        {"REFORM_COST_IRO", "Costs %.1f at once"},
        {"REFORM_MONTHLY_COST_IRO", " and %.2f a month"},
        {"RAD_SOCIAL_REFORMS", "Social reforms cost money each month and calm the poor."},
        {"CURRENT_REFORM", "In force:\n"},
        {"RA_VOTE_NONE", "No voting"},
        {"RA_VOTE_LANDED", "Landed voting"},
        {"RA_VOTE_WEALTH", "Wealth voting"},
        {"RA_VOTE_SUFFRAGE", "Universal suffrage"},
        {"RAD_VOTE_NONE", "Nobody votes."},
        {"RAD_VOTE_LANDED", "The landowners, officers and clergy vote."},
        {"RAD_VOTE_WEALTH", "Everyone of some means votes."},
        {"RAD_VOTE_SUFFRAGE", "Every free man votes."},
        {"RA_PUBLIC_MEETINGS_ALLOWED", "Allow public meetings"},
        {"RA_PUBLIC_MEETINGS_DISALLOWED", "Forbid public meetings"},
        {"RAD_PUBLIC_MEETINGS_ALLOWED", "The people may gather and speak."},
        {"RAD_PUBLIC_MEETINGS_DISALLOWED", "Gatherings are forbidden."},
        {"RA_PRESS_RIGHTS_STATE", "State press"},
        {"RA_PRESS_RIGHTS_CENSOR", "Censored press"},
        {"RA_PRESS_RIGHTS_FREE", "Free press"},
        {"RAD_PRESS_RIGHTS_STATE", "The state prints the news."},
        {"RAD_PRESS_RIGHTS_CENSOR", "The censor reads the news first."},
        {"RAD_PRESS_RIGHTS_FREE", "Anyone may print."},
        {"RA_POLITICAL_PARTIES_NONE", "No parties"},
        {"RA_POLITICAL_PARTIES_BAN", "Right to ban"},
        {"RA_POLITICAL_PARTIES_ALL", "All parties"},
        {"RAD_POLITICAL_PARTIES_NONE", "No party may form."},
        {"RAD_POLITICAL_PARTIES_BAN", "Parties may be banned during a campaign."},
        {"RAD_POLITICAL_PARTIES_ALL", "Every party is allowed."},
        {"RA_TRADE_UNIONS_NONE", "No unions"},
        {"RA_TRADE_UNIONS_NONSOCIALIST", "Non-socialist unions"},
        {"RA_TRADE_UNIONS_SOCIALIST", "Socialist unions"},
        {"RA_TRADE_UNIONS_ALL", "All unions"},
        {"RAD_TRADE_UNIONS_NONE", "Workers may not organise."},
        {"RAd_TRADE_UNIONS_NONSOCIALIST", "Unions without socialists are allowed."},
        {"RAD_TRADE_UNIONS_SOCIALIST", "Socialist unions are allowed."},
        {"RAD_TRADE_UNIONS_ALL", "Every union is allowed."},
        {"RA_MINIMUM_WAGES_NONE", "No minimum wage"},
        {"RA_MINIMUM_WAGES_TRINKETS", "Trinket wages"},
        {"RA_MINIMUM_WAGES_LOW", "Low wages"},
        {"RA_MINIMUM_WAGES_ACCEPTABLE", "Acceptable wages"},
        {"RA_MINIMUM_WAGES_GOOD", "Good wages"},
        {"RAD_MINIMUM_WAGES_NONE", "Employers pay what they like."},
        {"RAD_MINIMUM_WAGES_TRINKETS", "A token wage by law."},
        {"RAD_MINIMUM_WAGES_LOW", "A low wage by law."},
        {"RAD_MINIMUM_WAGES_ACCEPTABLE", "A fair wage by law."},
        {"RAD_MINIMUM_WAGES_GOOD", "A good wage by law."},
        {"RA_MAX_WORKHOURS_NONE", "No limit"},
        {"RA_MAX_WORKHOURS_14", "14 hours"},
        {"RA_MAX_WORKHOURS_12", "12 hours"},
        {"RA_MAX_WORKHOURS_10", "10 hours"},
        {"RA_MAX_WORKHOURS_8", "8 hours"},
        {"RAD_MAX_WORKHOURS_NONE", "Work lasts as long as the employer wants."},
        {"RAD_MAX_WORKHOURS_14", "No more than 14 hours a day."},
        {"RAD_MAX_WORKHOURS_12", "No more than 12 hours a day."},
        {"RAD_MAX_WORKHOURS_10", "No more than 10 hours a day."},
        {"RAD_MAX_WORKHOURS_8", "No more than 8 hours a day."},
        {"RA_SAFETY_NONE", "No safety rules"},
        {"RA_SAFETY_TRINKETS", "Trinket safety"},
        {"RA_SAFETY_LOW", "Low safety"},
        {"RA_SAFETY_ACCEPTABLE", "Acceptable safety"},
        {"RA_SAFETY_GOOD", "Good safety"},
        {"RAD_SAFETY_NONE", "Nothing protects the workers."},
        {"RAD_SAFETY_TRINKETS", "A few rules on paper."},
        {"RAD_SAFETY_LOW", "Some rules, seldom checked."},
        {"RAD_SAFETY_ACCEPTABLE", "Rules that are kept."},
        {"RAD_SAFETY_GOOD", "Strict rules, strictly kept."},
        {"RA_HEALTHCARE_NONE", "No health care"},
        {"RA_HEALTHCARE_TRINKETS", "Trinket health care"},
        {"RA_HEALTHCARE_LOW", "Low health care"},
        {"RA_HEALTHCARE_ACCEPTABLE", "Acceptable health care"},
        {"RA_HEALTHCARE_GOOD", "Good health care"},
        {"RAD_HEALTHCARE_NONE", "The sick fend for themselves."},
        {"RAD_HEALTHCARE_TRINKETS", "A few charity beds."},
        {"RAD_HEALTHCARE_LOW", "Some hospitals for the poor."},
        {"RAD_HEALTHCARE_ACCEPTABLE", "Care for most who need it."},
        {"RAD_HEALTHCARE_GOOD", "Care for all."},
        {"RA_UNEMPLOYMENT_NONE", "No subsidies"},
        {"RA_UNEMPLOYMENT_TRINKETS", "Trinket subsidies"},
        {"RA_UNEMPLOYMENT_LOW", "Low subsidies"},
        {"RA_UNEMPLOYMENT_ACCEPTABLE", "Acceptable subsidies"},
        {"RA_UNEMPLOYMENT_GOOD", "Good subsidies"},
        {"RAD_UNEMPLOYMENT_NONE", "The jobless get nothing."},
        {"RAD_UNEMPLOYMENT_TRINKETS", "The jobless get a pittance."},
        {"RAD_UNEMPLOYMENT_LOW", "The jobless get a little."},
        {"RAD_UNEMPLOYMENT_ACCEPTABLE", "The jobless get enough."},
        {"RAD_UNEMPLOYMENT_GOOD", "The jobless live well."},
        {"RA_PENSION_NONE", "No pensions"},
        {"RA_PENSION_TRINKETS", "Trinket pensions"},
        {"RA_PENSION_LOW", "Low pensions"},
        {"RA_PENSION_ACCEPTABLE", "Acceptable pensions"},
        {"RA_PENSION_GOOD", "Good pensions"},
        {"RAD_PENSION_NONE", "The old work or starve."},
        {"RAD_PENSION_TRINKETS", "The old get a pittance."},
        {"RAD_PENSION_LOW", "The old get a little."},
        {"RAD_PENSION_ACCEPTABLE", "The old get enough."},
        {"RAD_PENSION_GOOD", "The old live well."},
        // The parties window.
        {"PARTYOVERVIEW", "Parties"},
        {"IWPOL_BAN", "Ban"},
        {"IWPOL_ALLOW", "Allow"},
        {"IWPOL_SELECT", "Make ruling party"},
        {"DOUBLEVOTER", "Its voters vote twice."},
        {"THIRDPARTYVOTER", "An ordinary party."},
        {"MINORITYPARTYVOTER", "The party of a minority."},
        {"CANTBANPARTIES", "Our laws give no right to ban parties."},
        {"CANTALLOW", "A party can be allowed again only during an election campaign."},
        {"CANTBAN", "A party can be banned only during an election campaign."},
        {"BANPARTY", "Ban this party until the next campaign."},
        // The rankings window.
        {"RankingsOVERVIEW", "Rankings"},
    };
    return texts;
}

// Draws each picture in memory from formulas and saves it at once: first the plates listed in a
// table, then the flag frame, the graph, the research bar and the poll's cover, each with its own
// loop. A failed write does not stop the rest; the result is true only if every write succeeded.
bool WriteNationArt(const std::string& dataFolder)
{
    // Ends in a slash because the file names are appended directly. Everything goes here except
    // empty.bmp, which is written one level up in gfx.
    const std::string folder = dataFolder + "/gfx/interface/";
    // One row of the table below, its fields in the order PlatePicture takes them. The rows are
    // filled by position, so moving a field means changing every row; `width` is for one frame.
    struct Icon {
        const char* file;
        int frames, width, height;
        uint8_t plate, mark;
        int shape;
    };
    // The last number of a row is the first frame's mark: 0 disc, 1 bar, 2 cross, 3 diamond. The
    // slider's track gives plate and mark the same colour, so its bar does not show and only the
    // dark outline stands out.
    const Icon icons[] = {
        // The country window's section pictures.
        {"globe_btn.bmp", 1, 36, 32, Cube(1, 3, 4), Cube(1, 4, 1), 0},
        {"palace_btn.bmp", 1, 36, 32, Cube(4, 4, 3), Cube(4, 1, 1), 3},
        {"population_btn.bmp", 1, 36, 32, Cube(3, 2, 1), Cube(5, 4, 3), 0},
        {"cash_btn.bmp", 1, 36, 32, Cube(4, 3, 0), Cube(5, 5, 1), 0},
        {"books_btn.bmp", 1, 36, 32, Cube(2, 1, 0), Cube(5, 5, 4), 1},
        {"letter_btn.bmp", 1, 36, 32, Cube(5, 5, 4), Cube(3, 0, 0), 2},
        {"production_btn.bmp", 1, 36, 32, Cube(2, 2, 2), Cube(4, 2, 0), 3},
        // The budget's pictures.
        {"budget_poor.bmp", 1, 20, 20, Cube(3, 2, 1), Cube(1, 1, 1), 0},
        {"budget_middle.bmp", 1, 20, 20, Cube(3, 3, 2), Cube(1, 1, 1), 1},
        {"budget_rich.bmp", 1, 20, 20, Cube(4, 4, 1), Cube(1, 1, 1), 3},
        {"budget_development.bmp", 1, 20, 20, Cube(2, 3, 4), Cube(0, 0, 2), 2},
        {"budget_education.bmp", 1, 20, 20, Cube(2, 1, 0), Cube(5, 5, 4), 1},
        {"budget_crime.bmp", 1, 20, 20, Cube(1, 1, 3), Cube(5, 5, 0), 3},
        {"budget_social.bmp", 1, 20, 20, Cube(4, 2, 2), Cube(5, 5, 5), 2},
        {"budget_defence.bmp", 1, 20, 20, Cube(2, 3, 1), Cube(0, 1, 0), 3},
        {"budget_army.bmp", 1, 20, 20, Cube(3, 3, 1), Cube(1, 1, 0), 2},
        {"budget_navy.bmp", 1, 20, 20, Cube(1, 2, 4), Cube(5, 5, 5), 1},
        {"budget_interest.bmp", 1, 20, 20, Cube(4, 1, 1), Cube(5, 5, 3), 0},
        {"budget_tariffs.bmp", 1, 20, 20, Cube(1, 3, 3), Cube(5, 5, 1), 2},
        // The reforms' pictures.
        {"votingrights.bmp", 1, 36, 36, Cube(3, 3, 4), Cube(0, 0, 2), 3},
        {"publicmeetings.bmp", 1, 36, 36, Cube(4, 3, 2), Cube(2, 0, 0), 0},
        {"pressrights.bmp", 1, 36, 36, Cube(5, 5, 4), Cube(0, 0, 0), 1},
        {"politicalparties.bmp", 1, 36, 36, Cube(3, 4, 3), Cube(0, 2, 0), 2},
        {"tradeunions.bmp", 1, 36, 36, Cube(4, 2, 1), Cube(5, 5, 5), 3},
        {"minimumwages.bmp", 1, 36, 36, Cube(4, 4, 1), Cube(2, 1, 0), 0},
        {"workhours.bmp", 1, 36, 36, Cube(2, 3, 4), Cube(5, 5, 5), 2},
        {"socialreforms.bmp", 1, 36, 36, Cube(4, 1, 1), Cube(5, 5, 5), 2},
        {"healthcare.bmp", 1, 36, 36, Cube(5, 5, 5), Cube(4, 0, 0), 2},
        {"unemployment.bmp", 1, 36, 36, Cube(2, 2, 3), Cube(5, 4, 3), 1},
        {"pensions.bmp", 1, 36, 36, Cube(3, 2, 3), Cube(5, 5, 4), 0},
        // The parties' icons: one frame per ideology, then the voters.
        {"political.bmp", 7, 20, 20, Cube(4, 4, 4), Cube(0, 0, 0), 0},
        {"politicaldoubleicon.bmp", 1, 20, 20, Cube(4, 4, 1), Cube(1, 1, 0), 2},
        {"politicalthirdpartyicon.bmp", 1, 20, 20, Cube(3, 3, 3), Cube(1, 1, 1), 1},
        {"politicalminoritypartyicon.bmp", 1, 20, 20, Cube(3, 2, 4), Cube(5, 5, 5), 3},
        // The slider's track, as wide as the budget's columns leave.
        {"sprite_slider.bmp", 1, 128, 8, Cube(1, 1, 1), Cube(1, 1, 1), 1},
    };
    // In the lines that follow the write stands to the left of `&& ok`. The other way round, the
    // first failure would short-circuit and skip every later file; this way each one is still
    // attempted and a single failure keeps `ok` false to the end.
    bool ok = true;
    for (const Icon& icon : icons)
        ok = PlatePicture(folder + icon.file, icon.frames, icon.width, icon.height, icon.plate,
                          icon.mark, icon.shape) &&
             ok;

    // The budget sliders' step buttons: nothing to see.
    ok = Write(dataFolder + "/gfx/empty.bmp", 1, 1, {kClear}) && ok;

    // The flag frame: frame 0 for the first eight places (gold), frame 1 otherwise (silver),
    // each a border round a clear middle for the shield and a dark plate for the rank.
    constexpr int kFrameWidth = 80, kFrameHeight = 124;
    // Both frames share one buffer, 160 pixels to a row and 124 rows. Whatever the loop leaves
    // untouched stays clear, and that is how the middle opens for the shield.
    std::vector<uint8_t> frame(size_t(2 * kFrameWidth * kFrameHeight), kClear);
    for (int f = 0; f < 2; ++f) {
        // Only the rim's colour differs between the two frames; border and plate have the same
        // shape in both.
        const uint8_t rim = f == 0 ? Cube(5, 4, 1) : Cube(4, 4, 4);
        for (int y = 0; y < kFrameHeight; ++y)
            for (int x = 0; x < kFrameWidth; ++x) {
                // Four pixels on each side, which leaves x from 4 to 75 and y from 4 to 119
                // inside.
                const bool border = x < 4 || x >= kFrameWidth - 4 || y < 4 || y >= kFrameHeight - 4;
                // A box of 38 by 18 pixels, columns 30 to 67 and rows 100 to 117. It sits to the
                // right of the middle and stops two rows above the lower border, so the two never
                // overlap.
                const bool plate = y >= 100 && y < 118 && x >= 30 && x < 68;
                // The row step is both frames' width: x = 0, y = 1 of frame 1 is at 160 + 80 =
                // 240. Taken by reference so that the branches below may write it or leave it
                // clear.
                uint8_t& p = frame[size_t(y * 2 * kFrameWidth + f * kFrameWidth + x)];
                // Every fifth diagonal of the border is black, where x + y is 0, 5, 10 and so on,
                // which gives the rim slanting stripes.
                if (border)
                    p = (x + y) % 5 == 0 ? kEdge : rim;
                else if (plate)
                    p = Cube(1, 0, 0);
            }
    }
    ok = Write(folder + "flagframe_mn.bmp", 2 * kFrameWidth, kFrameHeight, frame) && ok;

    // The graphs' dark background and the research bar's empty trough.
    constexpr int kGraphWidth = 66, kGraphHeight = 28;
    // The fill is the background itself; the loop adds a one-pixel outline and lines across at
    // rows 7, 14 and 21. Row 0 is also a multiple of 7, but the outline is tested first and keeps
    // its own colour there.
    std::vector<uint8_t> graph(size_t(kGraphWidth * kGraphHeight), Cube(0, 1, 1));
    for (int y = 0; y < kGraphHeight; ++y)
        for (int x = 0; x < kGraphWidth; ++x)
            if (x == 0 || y == 0 || x == kGraphWidth - 1 || y == kGraphHeight - 1)
                graph[size_t(y * kGraphWidth + x)] = Cube(2, 2, 2);
            else if (y % 7 == 0)
                graph[size_t(y * kGraphWidth + x)] = Cube(0, 2, 2);
    ok = Write(folder + "graph.bmp", kGraphWidth, kGraphHeight, graph) && ok;
    constexpr int kBarWidth = 112, kBarHeight = 9;
    // The fill is the trough's colour and the loop only draws the black outline, leaving 110 by 7
    // pixels inside.
    std::vector<uint8_t> bar(size_t(kBarWidth * kBarHeight), Cube(1, 1, 2));
    for (int y = 0; y < kBarHeight; ++y)
        for (int x = 0; x < kBarWidth; ++x)
            if (x == 0 || y == 0 || x == kBarWidth - 1 || y == kBarHeight - 1)
                bar[size_t(y * kBarWidth + x)] = kEdge;
    ok = Write(folder + "tech_progress.bmp", kBarWidth, kBarHeight, bar) && ok;

    // The poll's cover: a clear disc in a ring, the corners the side panel's colour (its entry
    // 41).
    // The chart draws it two pixels to the left: two more columns cover the chart's right edge.
    constexpr int kCover = 70, kCoverWidth = kCover + 2;
    // Clear by default, so the round window over the chart is simply what the loop does not paint.
    std::vector<uint8_t> cover(size_t(kCoverWidth * kCover), kClear);
    for (int y = 0; y < kCover; ++y)
        for (int x = 0; x < kCoverWidth; ++x) {
            // The extra 2 moves the disc's centre to column 37; once the picture is drawn two
            // pixels to the left, it falls on column 35, the middle of the 70-pixel chart.
            const int dx = x - 2 - kCover / 2, dy = y - kCover / 2;
            // The squared distance, compared with squared radii so that whole numbers are enough.
            const int d = dx * dx + dy * dy;
            // The outer limit has to come first, since everything beyond 33 is beyond 31 too and
            // would otherwise turn black. Along the centre row, columns 0 to 4 are panel, 5 and 6
            // ring, 7 to 67 clear, 68 and 69 ring, 70 and 71 panel.
            if (d >= 33 * 33)
                cover[size_t(y * kCoverWidth + x)] = kPanel;
            else if (d >= 31 * 31)
                cover[size_t(y * kCoverWidth + x)] = kEdge;
        }
    ok = Write(folder + "cover70.bmp", kCoverWidth, kCover, cover) && ok;
    // False tells only that at least one file failed, not which; the files that did succeed stay
    // on disk.
    return ok;
}

} // namespace worldgen
