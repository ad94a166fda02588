#pragma once

#include "country/block_reader.h"
#include "engine/file.h"
#include "engine/global.h"
#include "engine/timer.h"
#include "events/scheduler.h"
#include "game/game_test_util.h"
#include "military/country_relations.h"
#include "military/division.h"
#include "military/leader.h"
#include "script/cl_symbol.h"
#include "script/parser.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace military_test {

using country_test::Read;

// A block as a saved game writes it: "key = { ... }".
inline std::string Write(const char* key, CLScript* tree)
{
    TempFolder folder;
    const std::string path = folder / "block.txt";
    {
        CQZParser parser(path.c_str(), "w");
        CLSymbol symbol(key, tree);
        EXPECT_EQ(symbol.Write(parser, 0), 0);
        EXPECT_EQ(parser.Write(), 0);
    }
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The saved game's own blocks follow the one written first.
    return text.substr(0, text.find(" name = \"\" header"));
}

// The text with every run of blanks and line ends made one blank: what stays is what was
// written, whatever the layout.
inline std::string Words(const std::string& text)
{
    std::string words;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (!blank)
            words += c;
        else if (!words.empty() && words.back() != ' ')
            words += ' ';
    }
    if (!words.empty() && words.back() == ' ')
        words.pop_back();
    return words;
}

// The generated world's templates and trait tables, countries by number, a clock and a clean
// event queue.
class MilitaryTest : public game_test::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        gGlobal.Init();
        CQZLeader::InitDB();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1836);
        gEventScheduler.Erase();
        CDivision::div_id = 1;
    }
    void TearDown() override
    {
        gEventScheduler.Erase();
        delete gpTimer;
        gpTimer = nullptr;
        WorldTest::TearDown();
    }
};

// Runs in a folder of its own while it lives: the copy of the data folder's files that a test
// changes, so that the generated folder stays whole for every other test.
class DataCopy {
public:
    explicit DataCopy(std::initializer_list<const char*> folders)
        : home_((GetFixedFileName("db"), std::filesystem::current_path()))
    {
        for (const char* folder : folders)
            std::filesystem::copy(home_ / folder, std::filesystem::path(copy_.path()) / folder,
                                  std::filesystem::copy_options::recursive);
        std::filesystem::current_path(copy_.path());
    }
    ~DataCopy() { std::filesystem::current_path(home_); }
    DataCopy(const DataCopy&) = delete;
    DataCopy& operator=(const DataCopy&) = delete;

    void Put(const std::string& relative, const std::string& text)
    {
        std::ofstream(std::filesystem::path(copy_.path()) / relative, std::ios::binary) << text;
    }

private:
    TempFolder copy_;
    std::filesystem::path home_;
};

} // namespace military_test
