#pragma once

// Determinism tests: the same play from a clean world must leave the same saved game, byte for
// byte. A play builds its game and drives it; the fixture resets the world and the clock around
// it and saves the game it leaves.

#include "engine/reset.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace determinism {

// The saved game of the world as it stands.
inline std::string SaveGame()
{
    TempFolder folder;
    const std::string path = folder / "determinism.qzg";
    CLexer::InitTokens();
    {
        CQZParser parser(path.c_str(), "w");
        EXPECT_EQ(parser.Write(), 0);
    }
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Plays in a clean world on a manual clock that starts at 0 (GetTickCount too), saves, and
// leaves the world clean and the clock real.
inline std::string SavedAfter(const std::function<void()>& play)
{
    ResetGame();
    host::clock::useManual(0.0);
    Windows::initPerformanceCounter();
    play();
    std::string saved = SaveGame();
    ResetGame();
    host::clock::useReal();
    return saved;
}

// Plays twice from a reset; the two saves must be the same bytes. Answers the first save.
inline std::string ExpectSameSaveTwice(const std::function<void()>& play)
{
    const std::string first = SavedAfter(play);
    const std::string second = SavedAfter(play);
    EXPECT_FALSE(first.empty());
    if (first != second) {
        const size_t at = static_cast<size_t>(
            std::mismatch(first.begin(), first.end(), second.begin(), second.end()).first -
            first.begin());
        const size_t from = at < 40 ? 0 : at - 40;
        ADD_FAILURE() << "the saves differ from byte " << at << " of " << first.size() << " and "
                      << second.size() << ":\n"
                      << first.substr(from, 80) << "\n---\n"
                      << second.substr(from, 80);
    }
    return first;
}

} // namespace determinism
