#pragma once

#include "country/country.h"
#include "engine/file.h"
#include "engine/reset.h"
#include "script/cl_symbol.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "script/saved_extras.h"
#include "script/script_test_util.h"
#include "support/countries.h"
#include "world/map_province.h"
#include "world/province.h"
#include "world/technology.h"

#include <gtest/gtest.h>

#include <string>

namespace generated_world {

// The sample world generated beside the test program, read as every game set-up reads it.
class GeneratedWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        CLexer::InitTokens();
        CGameMapProvince::
            InitProvinces(); // The sample countries research technologies of the generated files.
        CTechnology::Init();
    }
    void TearDown() override
    {
        test_support::DeleteCountries();
        ResetGame();
    }

    // Every province block the saved game would hold, in its order.
    static std::string Blocks()
    {
        const std::string path = GetFixedFileName("scenarios/save games/blocks.txt");
        {
            CQZParser parser(path.c_str(), "w");
            for (int number = 0; number < kProvinceCount; ++number) {
                const CProvince* province = CProvince::GetProvince(number);
                if (!province->ShouldSave())
                    continue;
                CLSymbol symbol("province", province->GetScript());
                symbol.Write(parser, 0);
            }
        }
        return script_test::ReadFile(path);
    }

    static void Parse(const char* file)
    {
        test_support::DeleteCountries();
        saved::Extras().Clear();
        CQZParser parser(file, "r");
        parser.Parse();
    }
};

} // namespace generated_world
