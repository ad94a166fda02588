#pragma once

#include "country/country.h"
#include "engine/file.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "script/lexer.h"
#include "script/saved_extras.h"
#include "script/scenario_info.h"
#include "script/script_test_util.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace game_test {

using script_test::CatchFatal;
using script_test::Fatal;

// The generated data folder beside the test program, its path as the game resolves it.
inline std::string DataPath(const std::string& relative)
{
    return GetFixedFileName(relative.c_str());
}

inline void WriteDataFile(const std::string& relative, const std::string& text)
{
    std::ofstream(DataPath(relative), std::ios::binary) << text;
}

// A world with province records and no countries; everything is freed again at the end.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLexer::InitTokens();
        saved::Extras().Clear();
        gGlobal.Reset();
        CIdentity::TotalInit(NOID, 0);
        records_ = std::make_unique<CProvince[]>(CProvince::kRecords);
        CProvince::_pRecords = records_.get();
        CQZCountry::InitCountryArray();
        CQZGlobal::ClearCountryControl();
    }
    void TearDown() override
    {
        for (int i = 0; i < CProvince::kRecords; ++i)
            records_[i].Cleanup();
        gGlobal.Reset();
        CQZCountry::InitCountryArray();
        CProvince::_pRecords = nullptr;
        records_.reset();
        CIdentity::TotalCleanup();
        saved::Extras().Clear();
    }

    // Makes the country and enters it in the registry; the test owns it.
    CQZCountry& Country(int number)
    {
        countries_.push_back(std::make_unique<CQZCountry>(number));
        CQZCountry::_pCountry[number] = countries_.back().get();
        return *countries_.back();
    }

    // The country the game made under `number`, which the test then owns.
    CQZCountry* Adopt(CQZCountryID number)
    {
        CQZCountry* made =
            number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
        for (const auto& owned : countries_)
            if (owned.get() == made)
                return made;
        if (made != nullptr)
            countries_.emplace_back(made);
        return made;
    }

    static void Fill(CList<int>& list, std::initializer_list<int> values)
    {
        list.RemoveAll();
        for (int value : values)
            list.Append(value);
    }

    std::unique_ptr<CProvince[]> records_;
    std::vector<std::unique_ptr<CQZCountry>> countries_;
};

} // namespace game_test
