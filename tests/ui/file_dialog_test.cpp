/*
 * Opens CFileDialog on a folder of saves made on disk and drives it with mouse and tick events,
 * checking what it lists, what lands in the name box, how it closes and which path it returns.
 * SetUp has to write pictures and fonts first, because the widgets load them when the dialog is
 * built. Click positions are read from the live widgets, and list entries have theirs only after a
 * tick, so a test that clicks an entry calls Tick before EntryPoint. The last test leaves the
 * dialog aside and checks the painting of button labels.
 */
#include "ui_fixture.h"

#include "events/generic_event.h"
#include "events/input_event.h"
#include "frontend/front_end_page_base.h"
#include "ui/button.h"
#include "ui/edit_box.h"
#include "ui/file_dialog.h"
#include "ui/font.h"
#include "ui/new_list_box.h"
#include "script/new_text.h"
#include "worldgen/ui_files.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

class FileDialogTest : public VideoTest {
protected:
    void SetUp() override
    {
        VideoTest::SetUp();
        ASSERT_TRUE(worldgen::WriteToolkitFiles("."));
        ASSERT_TRUE(worldgen::WriteFontStrips("."));
        TextStrings.Init(0);
        // Needs the strips written above: a font whose strip is missing goes to the fatal handler.
        InitFonts();
        std::filesystem::create_directories("gfx/interface");
        // A 24-bit picture, taken in the screen's format.
        ASSERT_TRUE(worldgen::WriteBinaryFile(
            "gfx/interface/btn_saveload.bmp",
            worldgen::EncodeBmp24(320, 20, std::vector<worldgen::Rgb>(6400, {40, 60, 90}))));
        // A folder whose name ends in the extension must still be listed as a folder, and one
        // starting with a dot not at all.
        std::filesystem::create_directories("scenarios/save games/old.qzg");
        std::filesystem::create_directories("scenarios/save games/.hidden");
        // Only a.b.qzg, first.qzg and second.qzg are expected as files. The first of these is
        // shown as "a", cut at its first dot; game.qzg.qzg is not expected.
        for (const char* name : {"first.qzg", "second.qzg", "notes.txt", "a.b.qzg", "game.qzg.qzg"})
            std::ofstream(std::string("scenarios/save games/") + name) << "x";
        background.MoveTo(100, 50);
    }

    // The dialog gets a pointer to the fixture's background, which outlives it because each test
    // holds its dialog in a local. "typed" is the name the box starts with.
    std::unique_ptr<CFileDialog> Open(const char* folder = "scenarios\\save games")
    {
        return std::make_unique<CFileDialog>("Save", &background, "typed", folder, "qzg");
    }

    // Returns the texts with their leading colour codes, which the tests use to tell files from
    // folders. The cast requires each entry to be a CNewListBoxString.
    static std::vector<std::string> Shown(CFileDialog& dialog)
    {
        std::vector<std::string> texts;
        for (CNewListBoxEntry* entry : *dialog._pList)
            texts.emplace_back(static_cast<CNewListBoxString*>(entry)->GetFullText());
        return texts;
    }

    static CQZReturnType Send(CFileDialog& dialog, CQZEvtType type, CPoint at)
    {
        CQZInputEvent event(type, 0, 0, at);
        return dialog.Update(&event);
    }

    // Places the list's entries, as every tick does.
    static void Tick(CFileDialog& dialog)
    {
        CQZGenericEvent tick(CQZEVT_TIMER_TICK_LOOP, ALLID);
        dialog.Update(&tick);
    }

    // Finds an entry by its full text, colour code included, and returns a point a little inside
    // its top left corner.
    static CPoint EntryPoint(CFileDialog& dialog, const std::string& text)
    {
        for (CNewListBoxEntry* entry : *dialog._pList) {
            if (text == static_cast<CNewListBoxString*>(entry)->GetFullText())
                return CPoint(entry->_nX + 5, entry->_nY + 2);
        }
        // ADD_FAILURE marks the test as failed without leaving the function, so a point still has
        // to be returned.
        ADD_FAILURE() << "no entry " << text;
        return CPoint();
    }

    // Off the label, which a hit test may not count.
    static CPoint Centre(CQZBtn* button)
    {
        return CPoint(button->GetPosition().x + 3, button->GetPosition().y + 3);
    }

    static void Click(CFileDialog& dialog, CPoint at)
    {
        Send(dialog, CQZEVT_MOUSELBDOWN, at);
        Send(dialog, CQZEVT_MOUSELBUP, at);
    }

    CSprite background{400, 420, 16};
};

TEST_F(FileDialogTest, ListsTheFoldersAndTheFilesOfTheExtensionWithoutIt)
{
    auto dialog = Open();
    std::vector<std::string> shown = Shown(*dialog);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "%070[ . . ]");
    // Sorting removes the order of the folder read from the check but keeps duplicates, so [old]
    // must appear exactly twice.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"%070[ . . ]", "%373[old]", "%373[old]", "%766a",
                                               "%766first", "%766second"}));
    // Sub-folders come first, and every entry's value tells its kind.
    int files = 0;
    for (CNewListBoxEntry* entry : *dialog->_pList) {
        // The upper 16 bits of the value hold the kind of entry. It must agree with the colour the
        // text starts with: %766 for a file, %373 for a folder, anything else for the parent.
        const int value = static_cast<CSelectableListBoxString*>(entry)->_nValue;
        const std::string text = static_cast<CNewListBoxString*>(entry)->GetFullText();
        EXPECT_EQ(value >> 16, text.rfind("%766", 0) == 0   ? CFileDialog::kFileEntry
                               : text.rfind("%373", 0) == 0 ? CFileDialog::kFolderEntry
                                                            : CFileDialog::kParentEntry)
            << text;
        files += value >> 16 == CFileDialog::kFileEntry;
    }
    EXPECT_EQ(files, 3);

    // A folder without a backslash has no parent entry; one that cannot be read lists nothing.
    auto plain = Open("nowhere");
    EXPECT_TRUE(Shown(*plain).empty());
}

TEST_F(FileDialogTest, OKClosesAcceptedUnlessAFolderIsSelected)
{
    auto dialog = Open();
    Tick(*dialog);
    // A release alone selects an entry. With a folder selected, OK must leave the dialog open.
    Send(*dialog, CQZEVT_MOUSELBUP, EntryPoint(*dialog, "%373[old]"));
    ASSERT_NE(dialog->_pList->_pSelected, nullptr);
    Click(*dialog, Centre(dialog->_pOK));
    EXPECT_FALSE(dialog->_bClosed);

    // A second dialog is needed because the first still has its folder selected.
    auto fresh = Open();
    Click(*fresh, Centre(fresh->_pOK));
    EXPECT_TRUE(fresh->_bClosed);
    EXPECT_TRUE(fresh->_bAccepted);
    // GetSelected hands over an array made with new[], which the caller has to free.
    std::unique_ptr<char[]> path(fresh->GetSelected());
    EXPECT_STREQ(path.get(), "scenarios\\save games\\typed");
}

TEST_F(FileDialogTest, AClickFillsTheNameAndADoubleClickCloses)
{
    auto dialog = Open();
    Tick(*dialog);
    const CPoint first = EntryPoint(*dialog, "%766first");
    // The name box takes the entry's text without its colour code, and a single click leaves the
    // dialog open.
    EXPECT_NE(Send(*dialog, CQZEVT_MOUSELBUP, first), kNotHandled);
    EXPECT_STREQ(dialog->_pName->GetString(), "first");
    EXPECT_FALSE(dialog->_bClosed);
    Send(*dialog, CQZEVT_MOUSELBUP, EntryPoint(*dialog, "%766second"));
    // The second name must replace the first before the dialog closes, since the path is built
    // from the box.
    Send(*dialog, CQZEVT_MOUSELBDOUBLECLICK, EntryPoint(*dialog, "%766second"));
    EXPECT_STREQ(dialog->_pName->GetString(), "second");
    EXPECT_TRUE(dialog->_bClosed);
    EXPECT_TRUE(dialog->_bAccepted);
}

TEST_F(FileDialogTest, CancelClosesOnlyOnItsRelease)
{
    auto dialog = Open();
    const CPoint cancel = Centre(dialog->_pCancel);
    // The press is taken but must not close anything. Closing only sets flags, so the dialog can
    // still be read afterwards.
    EXPECT_NE(Send(*dialog, CQZEVT_MOUSELBDOWN, cancel), kNotHandled);
    EXPECT_FALSE(dialog->_bClosed);
    EXPECT_NE(Send(*dialog, CQZEVT_MOUSELBUP, cancel), kNotHandled);
    EXPECT_TRUE(dialog->_bClosed);
    EXPECT_FALSE(dialog->_bAccepted);
}

TEST_F(FileDialogTest, TheSelectedPathHoldsALongFolderAndTheWholeName)
{
    // The folder has 10 + 1013 = 1023 characters. With a backslash and 128 of name the path is
    // 1152 long, and none of it may be cut.
    const std::string folder = "scenarios\\" + std::string(1013, 'f');
    auto dialog = Open(folder.c_str());
    const std::string name(128, 'n');
    dialog->_pName->StoreString(name.c_str());
    std::unique_ptr<char[]> path(dialog->GetSelected());
    EXPECT_EQ(std::string(path.get()), folder + "\\" + name);
    // Nothing is compared here: drawing only has to get through with a path this long.
    dialog->Draw(0);
}

TEST_F(FileDialogTest, ButtonLabelsArePaintedOnAllFourFrames)
{
    CQZBtn button("gfx\\interface\\btn_saveload.bmp", 0, 0);
    button.Individualize();
    CImage* strip = button._pImage;
    ASSERT_NE(strip, nullptr);
    std::vector<uint16_t> before;
    for (int y = 0; y < strip->GetHeight(); ++y)
        for (int x = 0; x < strip->GetWidth(); ++x)
            before.push_back(Pixel(*strip, x, y));
    CFrontEndPageBase::DrawTextOnButton("OK", &button, nullptr);
    // The strip is 320 pixels wide with four frames of 80, so x / 80 gives the frame, 0 to 3. The
    // index i must walk rows and columns in the same order as the loop that filled before.
    int changed[4] = {};
    size_t i = 0;
    for (int y = 0; y < strip->GetHeight(); ++y)
        for (int x = 0; x < strip->GetWidth(); ++x, ++i)
            changed[x / 80] += Pixel(*strip, x, y) != before[i];
    strip->Unlock();
    for (int frame = 0; frame < 4; ++frame)
        EXPECT_GT(changed[frame], 0) << frame;
}

} // namespace
