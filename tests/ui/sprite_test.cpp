/*
 * Checks how sprites share images, step through frames, answer hit tests, take their settings from
 * scripts and behave in a list. The fixture adds generated unit pictures and the script tokens to
 * the video setup. A sprite made from a file finds its image through CSprite::_ImageDB, where a
 * reference count decides how long the image lives, and SetTotalFrames cuts that image's width
 * into equal frames. Ticks reach a sprite directly through FastForward or by way of
 * CSpriteList::Update, which also acts on what its members answer.
 */
#include "ui_fixture.h"

#include "events/anim_tick_event.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "ui/sprite.h"
#include "worldgen/ui_files.h"

#include <cstdlib>
#include <memory>

namespace {

class SpriteTest : public VideoTest {
protected:
    void SetUp() override
    {
        VideoTest::SetUp();
        ASSERT_TRUE(worldgen::WriteUnitSprites("."));
        CLexer::InitTokens();
    }
};

TEST_F(SpriteTest, SpritesOfOneFileShareOneImage)
{
    // The counter is static and spans sprites beyond this test, so the checks compare against its
    // starting value.
    const int before = CSprite::Reference;
    auto* first = new CSprite("gfx\\dummy.bmp");
    auto* second = new CSprite("gfx\\dummy.bmp");
    EXPECT_EQ(CSprite::Reference, before + 2);
    ASSERT_EQ(first->_pImage, second->_pImage);
    EXPECT_EQ(first->_pImage->_nRefCount, 2);
    // Kept separately because first is deleted next, while the image must live on through second.
    CImageNode* image = first->_pImage;
    delete first;
    EXPECT_EQ(image->_nRefCount, 1);
    EXPECT_EQ(second->Draw(0), 0);
    EXPECT_EQ(CSprite::_ImageDB.Find(CImageDescriptor("gfx\\dummy.bmp")), image);
    // The shared image goes with its last user; the sprite keeps a copy of its own, which a
    // later sprite of the file does not share.
    EXPECT_TRUE(second->Individualize());
    // The old image is gone by now, so image must not be read again; the checks go through
    // second->_pImage.
    EXPECT_EQ(CSprite::_ImageDB.Find(CImageDescriptor("gfx\\dummy.bmp")), nullptr);
    ASSERT_NE(second->_pImage, nullptr);
    EXPECT_EQ(second->_pImage->_nRefCount, 1);
    EXPECT_STREQ(second->GetFileName(), "gfx\\dummy.bmp");
    auto* third = new CSprite("gfx\\dummy.bmp");
    EXPECT_NE(third->_pImage, second->_pImage);
    EXPECT_EQ(second->_pImage->_nRefCount, 1);
    EXPECT_EQ(third->_pImage->_nRefCount, 1);
    // The database holds the newly loaded image, while the private copy of second stays outside
    // it.
    EXPECT_EQ(CSprite::_ImageDB.Find(CImageDescriptor("gfx\\dummy.bmp")), third->_pImage);
    delete third;
    delete second;
    EXPECT_EQ(CSprite::Reference, before);
}

TEST_F(SpriteTest, FastForwardStepsFramesAndFinishes)
{
    struct Case {
        bool stopAtEnd;
        int ticks;
        int frame, tickCount, ticksPerFrame;
        bool finished;
    };
    // At 2 ticks a frame, 9 ticks make 4 steps with 1 tick left over, and 5 ticks make 2 steps
    // with 1 left over. Stopping at the end also clears the tick count and the ticks per frame.
    const Case cases[] = {
        {false, 9, 0, 1, 2, true}, // 4 steps from frame 0: past the end, looping
        {true, 9, 0, 0, 0, true},  // the same stops on frame 0
        {false, 5, 2, 1, 2, false},
    };
    for (const Case& c : cases) {
        CSprite sprite(32, 8, 8);
        sprite.SetTotalFrames(4);
        EXPECT_EQ(sprite._nFrameWidth, 8);
        sprite._nTicksPerFrame = 2;
        sprite._bStopAtEnd = c.stopAtEnd;
        sprite.FastForward(c.ticks);
        EXPECT_EQ(sprite._nCurrentFrame, c.frame) << c.ticks << c.stopAtEnd;
        EXPECT_EQ(sprite._nTickCount, c.tickCount);
        EXPECT_EQ(sprite._nTicksPerFrame, c.ticksPerFrame);
        EXPECT_EQ(sprite._bFinished, c.finished);
        // The source rectangle must follow the frame: frame 2 of an 8-pixel strip starts at 16.
        EXPECT_EQ(sprite._SrcRect.left, c.frame * 8);
    }
}

TEST_F(SpriteTest, FrameCountsBelowOneAndFramesOutOfRangeAreHarmless)
{
    CSprite sprite(32, 8, 8);
    // Zero counts as one frame, so the frame takes the whole width of 32.
    sprite.SetTotalFrames(0);
    EXPECT_EQ(sprite._nTotalFrames, 1);
    EXPECT_EQ(sprite._nFrameWidth, 32);
    sprite.SetTotalFrames(4);
    sprite.SetFrame(2);
    // Four is one past the last frame, and like -1 it is ignored, leaving frame 2 in place.
    sprite.SetFrame(4);
    sprite.SetFrame(-1);
    EXPECT_EQ(sprite._nCurrentFrame, 2);
    CSpriteWorld world(32, 8, 8);
    world.SetTotalFrames(-3);
    EXPECT_EQ(world._nTotalFrames, 1);
    EXPECT_EQ(world._nCurrentFrame, 0);
}

TEST_F(SpriteTest, AStripsFirstFrameLeavesTheGamesDrawsAlone)
{
    std::srand(5);
    const int gameDraw = std::rand();
    std::srand(5);
    CSprite sprite(32, 8, 8);
    sprite.SetTotalFrames(4);
    CSpriteWorld world(32, 8, 8);
    world.SetTotalFrames(4);
    // Equal values show that setting up the strips drew nothing from std::rand, since any draw
    // would have moved the sequence on.
    EXPECT_EQ(std::rand(), gameDraw);
}

TEST_F(SpriteTest, ListsRemoveFinishedSpritesAndRaiseThoseThatAsk)
{
    // Answers whatever the test has stored, so the list's reaction to an answer can be tried
    // without any sprite logic.
    struct CRaiser : CDrawable {
        CQZReturnType Update(CQZEvent*) override { return answer; }
        CQZReturnType answer = kNotHandled;
    };
    CSpriteList list;
    auto* sprite = new CSprite(32, 8, 8);
    sprite->SetTotalFrames(4);
    sprite->_nTicksPerFrame = 1;
    sprite->_bRemoveWhenDone = true;
    auto* raiser = new CRaiser;
    list.Append(raiser);
    list.Append(sprite);
    CQZAnimTickEvent tick(CQZEVT_TICK_ANIMATIONS, 2);
    EXPECT_EQ(list.Update(&tick), kNotHandled); // frame 2, not finished
    // Two more steps from frame 2 pass the last frame, 3, so the sprite finishes, the list drops
    // it and answers kHandled.
    CQZAnimTickEvent last(CQZEVT_TICK_ANIMATIONS, 2);
    EXPECT_EQ(list.Update(&last), kHandled);
    ASSERT_EQ(list.GetSize(), 1);
    auto* other = new CSprite(8, 8, 8);
    list.Append(other);
    // The raiser stands at the head, and this answer makes the list move it to the tail, behind
    // the sprite just appended.
    raiser->answer = kMoveMeBack;
    EXPECT_EQ(list.Update(&tick), kHandled);
    EXPECT_EQ(*list.Tail(), raiser);
    EXPECT_EQ(*list.Head(), other);
}

TEST_F(SpriteTest, WithinTestsPixelsUnlessRectangleHit)
{
    CSprite sprite("gfx\\map\\units\\bmp\\units.bmp");
    sprite.SetTotalFrames(4);
    // Frames are 8 pixels wide, so the sprite covers columns 100 to 107 and rows 50 to 57.
    sprite.MoveTo(100, 50);
    EXPECT_FALSE(sprite.Within(100, 50)); // the transparent border
    EXPECT_TRUE(sprite.Within(101, 51));
    EXPECT_TRUE(sprite.Within(106, 56));  // the frame's last inked column
    EXPECT_FALSE(sprite.Within(108, 51)); // one past the frame
    // The corner that missed on its transparent pixel now hits, but the frame's edges still limit
    // the test.
    sprite._bRectangleHit = true;
    EXPECT_TRUE(sprite.Within(100, 50));
    EXPECT_TRUE(sprite.Within(107, 57));
    EXPECT_FALSE(sprite.Within(108, 57));
}

TEST_F(SpriteTest, AUnitScriptMakesAnAnimatedWorldSpriteWithoutTheCentreOrigin)
{
    CQZParser parser("gfx\\map\\units\\units.txt", "r");
    CSpriteWorld sprite;
    EXPECT_EQ(sprite.ParseFields(parser), 0);
    EXPECT_EQ(sprite._nTotalFrames, 4);
    EXPECT_EQ(sprite.GetFrequency(), 10);
    EXPECT_EQ(sprite._nOriginX, 0);
    EXPECT_EQ(sprite._nOriginY, 0);
    ASSERT_NE(sprite._pImage, nullptr);
    EXPECT_TRUE(sprite._pImage->_bEncoded);
    EXPECT_FALSE(sprite._bStatic);
}

TEST_F(SpriteTest, AScriptWithNoFramesDrawsItsOneFrame)
{
    WriteFile("gfx/map/units/none.txt", "sprite = { bitmap = \"units.bmp\" frames = 0 }\n");
    CQZParser parser("gfx\\map\\units\\none.txt", "r");
    CGameMapBase::SetMapWindow(CRect(0, 0, 1024, 768));
    // The focus is the middle of the window, so world and back buffer coordinates agree and the
    // sprite at (40, 40) lands on that pixel.
    CGameMapBase::SetFocus(512, 384); // world (0, 0) at the window's top-left
    CSpriteWorld sprite;
    sprite.ParseFields(parser);
    EXPECT_EQ(sprite._nTotalFrames, 1);
    sprite.MoveTo(40, 40);
    // A known background makes untouched pixels recognisable after the draw.
    CVideo::pBackBuffer->Fill16Bit(0x1234);
    EXPECT_EQ(sprite.Draw(0), 0);
    EXPECT_EQ(Pixel(*CVideo::pBackBuffer, 40, 40), 0x1234); // the border is transparent
    EXPECT_NE(Pixel(*CVideo::pBackBuffer, 41, 41), 0x1234);
    EXPECT_EQ(Pixel(*CVideo::pBackBuffer, 48, 41), 0x1234); // one frame wide
}

} // namespace
