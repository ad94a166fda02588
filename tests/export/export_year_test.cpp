// The generated sample through the exporter and its worldgen tables: an export on day 100 of an
// unattended year leaves the year's save as the year without it left it.

#include "export/zovy2tarq.h"
#include "headless/sample_year.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sample_year::ReadGameFile;

constexpr char kSave[] = "scenarios\\save games\\export year.qzg";
constexpr int kExportDay = 100;

TEST(ExportYear, AnExportOnDayOneHundredLeavesTheYearAsItWas)
{
    const std::string without = sample_year::Play(kSave, [](int) {});
    ASSERT_FALSE(without.empty());
    std::string exported;
    std::vector<std::string> reports;
    const std::string with = sample_year::Play(kSave, [&](int d) {
        if (d != kExportDay)
            return;
        CZovy2Tarq::Inputs inputs;
        inputs.report = [&](const std::string& text) { reports.push_back(text); };
        CZovy2Tarq exporter("scenarios\\exported games\\year.qzg", inputs);
        exported = ReadGameFile("scenarios\\exported games\\year.qzg");
        EXPECT_EQ(exported, exporter.Output());
    });
    EXPECT_TRUE(reports.empty()) << (reports.empty() ? "" : reports.front());
    EXPECT_TRUE(with == without) << "the export changed the game";

    // The sample through worldgen's tables: every sample country that owns land has its block,
    // and the file ends with the last one.
    EXPECT_THAT(exported, ::testing::StartsWith("name = \"The Road to War (1936) Converted From "
                                                "Meridane\" saved = ENG header = { \n"));
    for (const char* tag : {"ENG", "FRA", "GER", "SWE"})
        EXPECT_NE(exported.find(std::string("country = {\n\tTag = ") + tag + "  \n"),
                  std::string::npos)
            << tag;
    EXPECT_THAT(exported, ::testing::EndsWith(" } \n"));
    EXPECT_GT(exported.rfind("\tdissent =  "), exported.rfind("country = {\n"));
}

} // namespace
