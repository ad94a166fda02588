#pragma once

#include "country/country.h"
#include "country/country_db.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "mapscreen/game_map.h"
#include "mapscreen/map_shared.h"
#include "mapscreen/player.h"
#include "mapscreen/unit_sprite.h"
#include "script/lexer.h"
#include "ui/sprite.h"
#include "ui/video.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The sample world generated beside the test program: its provinces, country colours, light
// maps and colour scales, read as start-up reads them (without the pictures).
class GeneratedMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        CVideo::_RGBFormat = 1;
        CLexer::InitTokens();
        CCountryDB::Init();
        CGameMap::InitRecords();
        CGameMap::Codec.LoadIdGrid();
        CGameMap::Codec.InitDecode();
        CGameMap::Create.BuildShades("palette.act", CGameMap::control);
        CGameMapProvince::InitProvinces();
        CGameMap::RecalcColors();
        // Without the video no unit picture loads: no prototypes, and the figures keep the
        // pictures a test gives them.
        CUnitSprite::ShutDown();
        CUnitSprite::_pHashTable = new CHashTable<UnitSpriteDescriptor, CUnitSprite, true>(511);
    }
    void TearDown() override
    {
        countries.clear();
        gpPlayer = nullptr;
        player.reset();
        ResetGame();
    }

    CQZCountry* MakeCountry(CQZCountryID number)
    {
        countries.emplace_back(CQZCountry::ConstructCountry(number));
        return countries.back().get();
    }
    void MakePlayer(CQZCountryID number)
    {
        gCountryControl[number] = kControlLocal;
        player = std::make_unique<CQZPlayer>(number);
        gpPlayer = player.get();
    }

    static CProvince& P(int n) { return *CProvince::GetProvince(n); }
    // The first province after `from` whose topology is one of `topologies`.
    static int Find(std::initializer_list<int> topologies, int from = 1)
    {
        for (int n = from; n < kProvinceCount; ++n)
            for (int t : topologies)
                if (P(n)._nTopology == t)
                    return n;
        return 0;
    }

    // The province under a point of the screen.
    static int IdAt(CPoint screen)
    {
        const CPoint world = CGameMapBase::ScreenToWorld(screen);
        return CGameMap::GetId(world.x, world.y);
    }
    // A screen point over the province, with the map centred on it.
    static CPoint PointIn(int n)
    {
        const CPoint centre = CGameMap::GetCenterPoint(n);
        CGameMapBase::SetFocus(centre.x, centre.y);
        for (int y = 100; y < 700; y += 2)
            for (int x = 260; x < 1000; x += 2)
                if (IdAt(CPoint(x, y)) == n)
                    return CPoint(x, y);
        ADD_FAILURE() << "no point of province " << n;
        return CPoint();
    }
    // A picture 16 pixels square, centred on its point and hit wherever it covers (this fixture
    // loads no pictures).
    static void SolidSquare(CSpriteWorld& picture)
    {
        picture.Create(16, 16, 16);
        picture._nTotalFrames = 1;
        picture._nFrameWidth = 16;
        picture._bRectangleHit = true;
        picture.SetOrgin(8, 8);
    }

    std::vector<std::unique_ptr<CQZCountry>> countries;
    std::unique_ptr<CQZPlayer> player;
};
