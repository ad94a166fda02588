/*
 * Shows a scrolling list of text rows, and saves and restores it through the script. New text and
 * saved rows both enter by AddString, so both get the same cleaning and row breaking. The list is
 * made by Show, except on the history page, whose constructor makes it and whose Show leaves it
 * alone; text added while there is no list is dropped.
 */
#include "report/text_page.h"

#include "events/input_event.h"
#include "script/cl_list.h"
#include "script/cl_literals.h"
#include "script/cl_symbol.h"
#include "script/keywords.h"
#include "script/parser.h"
#include "ui/new_list_box.h"

#include <cstring>
#include <string>

namespace {

constexpr int kPageStep = 30;

} // namespace

CQZTextPage::~CQZTextPage()
{
    delete _pList;
}

CNewListBox* CQZTextPage::NewList()
{
    auto* list = new CNewListBox(kListWidth, kListHeight, LISTBOX_NOSHADOW, 0);
    list->_nTextColour = CVideo::TrueToHigh(255, 255, 255);
    return list;
}

void CQZTextPage::Show()
{
    // Each showing starts with an empty list. On the first call _pList is null, and deleting that
    // does nothing.
    delete _pList;
    _pList = NewList();
}

void CQZTextPage::AddString(const char* text)
{
    if (_pList == nullptr || text == nullptr || text[0] == '\0')
        return;
    // The saved form has no control bytes: blanks in their place here already, so that the
    // rows break where they will break when read back.
    std::string shown(text);
    for (char& c : shown) {
        // Without the cast, bytes from 0x80 up could be negative and pass for control bytes. A tab
        // becomes a blank; line breaks stay.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\r' && c != '\n') || byte == 0x7F)
            c = ' ';
    }
    _pList->AddText(shown.c_str());
}

int CQZTextPage::Draw(CQZDrawType type)
{
    CQZPage::Draw(type);
    if (_pList != nullptr) {
        _pList->MoveTo(GetStartX(), GetStartY());
        _pList->Draw(type);
    }
    return 0;
}

CQZReturnType CQZTextPage::Update(CQZEvent* event)
{
    if (_pList == nullptr)
        return kNotHandled;
    if (event->GetType() == CQZEVT_KEYUP) {
        const int key = static_cast<CQZInputEvent*>(event)->GetRecord()->value;
        if (key == kEYRKeyPageUp || key == kEYRKeyPageDown) {
            // One key release scrolls 30 steps. Other keys fall through to the list's own
            // handling.
            for (int i = 0; i < kPageStep; ++i) {
                if (key == kEYRKeyPageUp)
                    _pList->ScrollUp();
                else
                    _pList->ScrollDown();
            }
            return kHandled;
        }
    }
    return _pList->Update(event);
}

CLScript* CQZTextPage::GetScript()
{
    auto* list = new CLSList;
    if (_pList == nullptr)
        return list;
    for (CNewListBoxEntry* entry : *_pList) {
        auto* row = dynamic_cast<CNewListBoxString*>(entry);
        if (row == nullptr)
            continue;
        // The row itself changes, so the page shows what the save holds.
        for (char* text : {row->_szFull, row->_szShown})
            for (char* c = text; *c != '\0'; ++c)
                if (*c == '"')
                    *c = '\'';
        list->Append(new CLSymbol(KW_name, new CLString(row->_szFull)));
    }
    return list;
}

int CQZTextPage::ParseFields(CQZParser& parser)
{
    for (;;) {
        const int result = parser.ParseSimpleStatement();
        if (result != 1)
            return parser.EndOfBlock(result);
        if (parser.GetNameToken().type != KW_name)
            parser.ParseError("unknown lhs in eyr history");
        if (parser.GetValueToken().type == TOK_LBRACE)
            parser.ParseError("unexpected block in eyr history");
        // Each saved row is added as a text of its own, in the order of the script.
        AddString(parser.GetValueToken().text);
    }
}

CQZEYRHistoryPage::CQZEYRHistoryPage() : CQZTextPage(EYRText("EYRHISTORY"))
{
    _nPageID = EYR_HISTORY;
    _pList = NewList();
}
