#pragma once

#include "engine/reset.h"
#include "script/cl_symbol.h"
#include "script/excel_parse.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "script/script_test_util.h"
#include "support/province_records.h"
#include "world/map_province.h"
#include "world/pop.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace world_test {

using script_test::CatchFatal;
using script_test::Fatal;

// One row of a province table made in a test; every cell as the reader sees it.
struct Row {
    std::string number;
    std::string name;
    std::string area = "AREA_EXTRA_0";
    std::string region = "Central Europe";
    std::string continent = "Europe";
    std::string climate = "Temperate";
    std::string topology = "clear";
    std::string vegetation = "clear";
    std::string goods;
    std::string amount = "0";
    std::string life = "35";
    std::string harbour = "0";
    std::string points[8] = {"0", "0", "0", "0", "0", "0", "0", "0"};
    std::string decorations[12] = {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
    std::string harbourLevel = "0";
};

// A full table: the header and 2864 rows, row i numbered i, each edited by the callback.
inline std::string Table(const std::function<void(int, Row&)>& edit = nullptr)
{
    std::string text = "header;\r\n";
    for (int i = 0; i < kProvinceCount; ++i) {
        Row row;
        row.number = std::to_string(i);
        if (edit)
            edit(i, row);
        std::string line = row.number + ";" + row.name + ";" + row.area + ";" + row.region + ";" +
                           row.continent + ";" + row.climate + ";" + row.topology + ";" +
                           row.vegetation + ";" + row.goods + ";" + row.amount + ";0;" + row.life +
                           ";" + row.harbour + ";";
        for (const std::string& cell : row.points)
            line += cell + ";";
        line += "0;";
        for (const std::string& cell : row.decorations)
            line += cell + ";";
        for (int i = 0; i < 15; ++i)
            line += ";";
        line += row.harbourLevel + ";";
        text += line + "\r\n";
    }
    return text;
}

inline void Put(std::string& bytes, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((v >> shift) & 0xFF);
}

// An adjacency file: the entries of each province 0 to 2863.
inline std::string AdjacencyFile(const std::vector<std::vector<Adjacent>>& entries)
{
    std::string offsets, records;
    int count = 0;
    for (int p = 0; p < kProvinceCount; ++p) {
        Put(offsets, count);
        if (p < static_cast<int>(entries.size())) {
            for (const Adjacent& entry : entries[p]) {
                Put(records, entry.province);
                Put(records, entry.crossing);
                Put(records, entry.crossed);
                ++count;
            }
        }
    }
    Put(offsets, count);
    return offsets + records;
}

// Provinces read from tables made in the test; everything is put back at the end.
class MapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        CLexer::InitTokens();
        records_ = std::make_unique<test_support::ProvinceRecords>();
    }
    void TearDown() override
    {
        records_.reset();
        ResetGame();
    }

    void Read(const std::string& table)
    {
        CExcelParse parse(table.data(), table.size());
        CGameMapProvince::ReadProvinceTable(parse, "db\\province.csv");
    }
    void LoadAdjacency(const std::string& bytes)
    {
        CGameMapProvince::LoadAdjacencyTable(bytes.data(), bytes.size(), "map\\adjacent.tbl");
    }
    // The fatal message of the step, empty when it ran through.
    static std::string FatalOf(const std::function<void()>& step)
    {
        CatchFatal fatal;
        try {
            step();
        } catch (const Fatal& error) {
            return error.message;
        }
        return "";
    }

    CProvince& P(int number) { return (*records_)[number]; }
    // A pop of the workforce, made and put in the province.
    CPop* MakePop(int workforce, float size, int province = 10, int culture = 1)
    {
        auto* pop = new CPop(workforce);
        pop->SetSize(size);
        pop->SetCulture(culture);
        pop->Create();
        P(province).AddPop(pop);
        return pop;
    }

    std::unique_ptr<test_support::ProvinceRecords> records_;
};

// A map test that also reads blocks from texts and writes them back, through files of its own.
class BlockTest : public MapTest {
protected:
    // The fatal message of reading the text with the reader; empty when it read through.
    template <typename Reader>
    std::string ReadText(const std::string& text, Reader&& read)
    {
        const std::string path = folder_ / "block.txt";
        std::ofstream(path, std::ios::binary) << text;
        return FatalOf([&] {
            CQZParser parser(path.c_str(), "r");
            read(parser);
        });
    }
    std::string Written(CLScript* script)
    {
        const std::string path = folder_ / "written.txt";
        {
            CQZParser parser(path.c_str(), "w");
            CLSymbol symbol("block", script);
            symbol.Write(parser, 0);
        }
        return script_test::ReadFile(path);
    }

    script_test::Folder folder_;
};

} // namespace world_test
