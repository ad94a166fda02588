// The colour keys of the side panel's legends, drawn on a real screen from the sample's picture.

#include "screen_fixture.h"

#include "infowin/information_window.h"
#include "ui/image.h"
#include "ui/video.h"
#include "worldgen/player_art.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

class LegendKeyTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        ASSERT_TRUE(worldgen::WritePlayerArt("."));
    }
};

// Each line's key shows its own colour inside a dark edge, whatever the keys drawn before it.
TEST_F(LegendKeyTest, EveryKeyShowsItsOwnColour)
{
    CInformationWindow window(nullptr);
    const unsigned short colours[] = {CVideo::TrueToHigh(255, 0, 0), CVideo::TrueToHigh(0, 0, 255),
                                      CVideo::TrueToHigh(200, 200, 0),
                                      CVideo::TrueToHigh(255, 0, 0)};
    for (int i = 0; i < 4; ++i)
        window.DrawColorIndicator(100, 200 + 12 * i, colours[i]);
    CImage* back = CVideo::pBackBuffer;
    const unsigned char* pixels = back->Lock();
    ASSERT_NE(pixels, nullptr);
    auto at = [&](int x, int y) {
        uint16_t value = 0;
        std::memcpy(&value, pixels + size_t(y) * size_t(back->_nPitch) + size_t(x) * 2, 2);
        return value;
    };
    for (int i = 0; i < 4; ++i) {
        const int top = 200 + 12 * i;
        EXPECT_EQ(at(103, top + 3), colours[i]) << "key " << i;
        EXPECT_NE(at(100, top), colours[i]) << "key " << i << "'s edge";
    }
    back->Unlock();
}

} // namespace
