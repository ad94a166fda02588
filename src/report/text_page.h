#pragma once

#include "report/report_page.h"

class CNewListBox;

// A page of one scrolling list of text rows.
class CQZTextPage : public CQZPage {
public:
    static constexpr int kListWidth = 944;
    static constexpr int kListHeight = 600;

    explicit CQZTextPage(const char* title) : CQZPage(title) {}
    ~CQZTextPage() override;

    CQZReturnType Update(CQZEvent* event) override;
    int ParseFields(CQZParser& parser) override;
    int Draw(CQZDrawType type) override;
    void Show() override;
    void Hide() override {}
    CLScript* GetScript() override;

    // Breaks the text into rows no wider than the list and appends them; the list shows its
    // first rows again.
    void AddString(const char* text);
    CNewListBox* GetList() const { return _pList; }

    CNewListBox* _pList = nullptr;

protected:
    static CNewListBox* NewList();
};

// Every line of the message log, for the whole game; saved with it.
class CQZEYRHistoryPage : public CQZTextPage {
public:
    CQZEYRHistoryPage();
    // The lines stay.
    void Show() override {}
};
