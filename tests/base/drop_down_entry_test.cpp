// The base edition's drop-down row owns a whole copy of its text and frees it with the row.
#include "ui/drop_down_entry.h"
#include "ui/new_list_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(DropDownEntry, KeepsItsWholeTextUntilDeletedAsAListRow)
{
    // Longer than a list line keeps: the row's own copy is whole.
    const std::string longText(400, 'x');
    std::vector<std::unique_ptr<CNewListBoxEntry>> rows;
    struct Case {
        const char* text;
        std::string kept;
    };
    const Case cases[] = {
        {"Cancel", "Cancel"}, {"", ""}, {nullptr, ""}, {longText.c_str(), longText}};
    int value = 0;
    for (const Case& t : cases) {
        auto* entry = new CDropDownEntry(nullptr, t.text, 120, value++, CQZID());
        EXPECT_EQ(entry->GetText(), t.kept);
        EXPECT_EQ(entry->_nValue, value - 1);
        rows.emplace_back(entry);
    }
    // A list box deletes its rows through their base, as here: the leak checker sees each
    // copy freed.
    rows.clear();
}

} // namespace
