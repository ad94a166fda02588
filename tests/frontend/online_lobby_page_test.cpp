// The online lobby page in the real front end, against the lobby service of tests/support on
// 127.0.0.1. The page's worker threads sleep on the clock, so these cases run it in real time.

#include "front_end_fixture.h"

#include "app/start_up.h"
#include "engine/game.h"
#include "engine/settings.h"
#include "engine/text_copy.h"
#include "frontend/front_end_lanthor.h"
#include "lobby/client_lobby.h"
#include "mapscreen/player_info.h"
#include "platform/shell/settings_file.h"
#include "platform/win32/threads.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/drop_down.h"
#include "ui/font.h"
#include "ui/interface.h"
#include "ui/message_box.h"
#include "ui/new_list_box.h"

#include "support/lobby_server.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {

using namespace std::chrono_literals;

struct OnlinePage {
    explicit OnlinePage(lobby_test::LobbyServer& server)
    {
        host::clock::useReal();
        CopyText(FernholtName, "127.0.0.1");
        FernholtPort = server.DirectoryPort();
        gFrontEnd.Deactivate();
        gFrontEnd.Activate(13);
        page = dynamic_cast<CFrontEndLanthor*>(gFrontEnd.GetPage());
        FrontEndRun::Settle();
        Until([&] { return !page->Connecting(); });
        Frame();
    }
    static CQZReturnType Frame() { return FrontEndRun::Send(CQZEVT_TIMER_TICK_LOOP); }
    template <class Done>
    static bool Until(Done done)
    {
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            Frame();
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    std::vector<std::string> Channels() const
    {
        std::vector<std::string> names;
        for (auto it = page->_pChannels->_pList->Head(); it; ++it)
            names.emplace_back(static_cast<CNewListBoxString*>(*it)->GetFullText());
        return names;
    }
    int Rows(CNewListBox* list) const { return list != nullptr ? list->GetSize() : -1; }
    CFrontEndLanthor* page = nullptr;
};

int Boxes()
{
    int count = 0;
    for (auto it = gpInterface->_Windows.Head(); it; ++it)
        count += dynamic_cast<CMessageBox*>(*it) != nullptr;
    return count;
}

} // namespace

TEST_F(FrontEndRun, OnlineLobbyListsChannelsQueuesBoxesAndReportsUnknownCodes)
{
    Start();
    lobby_test::LobbyServer server({"Main", "Two", "Three"});
    const int before = Boxes();
    OnlinePage online(server);
    CFrontEndLanthor* page = online.page;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(gFrontEnd.GetPageId(), 13);
    EXPECT_EQ(online.Channels(), (std::vector<std::string>{"NO CHANNEL", "MAIN", "TWO", "THREE"}));
    EXPECT_EQ(Boxes(), before + 1) << "the choose-channel box";

    // Three boxes that workers queue within one frame all show on the next, in order.
    const int shown = Boxes();
    for (int seconds : {5, 6, 7})
        std::thread([&] { page->AddMessageBoxParams("queued", seconds, "header"); }).join();
    OnlinePage::Frame();
    ASSERT_EQ(Boxes(), shown + 3);
    std::vector<int> order;
    for (auto it = gpInterface->_Windows.Head(); it; ++it)
        if (auto* box = dynamic_cast<CMessageBox*>(*it); box != nullptr && box->_pCountdown)
            order.push_back(box->_pCountdown->GetSecondsLeft());
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(std::vector<int>(order.end() - 3, order.end()), (std::vector<int>{5, 6, 7}));

    // Over-long headers and texts are cut to their fields.
    page->AddMessageBoxParams(std::string(5000, 't').c_str(), 1, std::string(300, 'h').c_str());
    OnlinePage::Frame();
    EXPECT_EQ(Boxes(), shown + 4);

    testing::internal::CaptureStderr();
    EXPECT_EQ(page->DecodeMessage({8, 0}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "CFrontEndLanthor::DecodeMessage unknown message type");

    // A row's name is cut where its glyphs reach 150 pixels.
    CFont* font = gpFontDB->GetFont("gfx\\fonts\\proforma12.bmp");
    ASSERT_NE(font, nullptr);
    std::string name;
    int width = 0;
    while (width + GlyphWidth(font, 'W') < 150) {
        name.push_back('W');
        width += GlyphWidth(font, 'W');
    }
    CCurrentGamesListEntry whole(font, name.c_str(), 1000);
    EXPECT_EQ(std::string(whole._pDisplayName), name);
    const std::string longer = name + "WXYZ";
    CCurrentGamesListEntry cut(font, longer.c_str(), 1001);
    EXPECT_EQ(std::string(cut._pDisplayName), name + "...");

    gFrontEnd.Deactivate();
}

TEST_F(FrontEndRun,
       OnlineLobbyJoinsAChannelFollowsItsGamesAndLeavesItWhenTheServerGoesOrTheNameIsTaken)
{
    Start();
    lobby_test::LobbyServer server({"Main", "Two"});
    gpSettings->SetPlayerName("Anna");
    OnlinePage online(server);
    CFrontEndLanthor* page = online.page;
    ASSERT_NE(page, nullptr);

    page->ChangeChannel("MAIN");
    ASSERT_TRUE(OnlinePage::Until([&] {
        page->_LobbyLock.Lock();
        const bool in = page->_pClientLobby != nullptr && online.Rows(page->_pPlayers) == 1;
        page->_LobbyLock.Unlock();
        return in;
    }));
    EXPECT_FALSE(page->_pHost->_bDisabled);
    EXPECT_EQ(page->_sCurrentChannel, "MAIN");

    // Another player of the channel hosts: the page lists the game.
    ClientLobby bob(10000);
    ASSERT_EQ(bob.connect("127.0.0.1", server.DirectoryPort(), "Sunderlines", "Main"), 0u);
    ASSERT_TRUE(bob.start());
    ASSERT_TRUE(bob.waitForID());
    bob.login("Bob");
    ASSERT_TRUE(OnlinePage::Until([&] { return online.Rows(page->_pPlayers) == 2; }));
    bob.host("Bob's game", CQZGame::_Version.text, 32, CQZGame::_Version.text);
    ASSERT_TRUE(OnlinePage::Until([&] { return online.Rows(page->_pGames) == 1; }));

    // Choosing it selects the row, fills the information and enables Join.
    auto* row = static_cast<CCurrentGamesListEntry*>(*page->_pGames->Head());
    FrontEndRun::Click(row->_nX + 2, row->_nY + 2);
    EXPECT_EQ(page->_pSelectedRow, row);
    EXPECT_EQ(page->_nSelectedGame, 1000u);
    EXPECT_FALSE(page->_pJoin->_bDisabled);
    EXPECT_GT(online.Rows(page->_pGameInfo), 3);

    // The game goes: no row stays selected and Join is off.
    bob.launch();
    ASSERT_TRUE(OnlinePage::Until([&] { return online.Rows(page->_pGames) == 0; }));
    EXPECT_EQ(page->_pSelectedRow, nullptr);
    EXPECT_EQ(page->_nSelectedGame, CFrontEndLanthor::kNoGame);
    EXPECT_TRUE(page->_pJoin->_bDisabled);

    // The channel server goes away after login: one box, and the page is back to no channel.
    const int before = Boxes();
    server.DropConnections(0);
    ASSERT_TRUE(OnlinePage::Until([&] {
        page->_LobbyLock.Lock();
        const bool dropped = page->_pClientLobby == nullptr;
        page->_LobbyLock.Unlock();
        return dropped;
    }));
    for (int i = 0; i < 5; ++i)
        OnlinePage::Frame();
    EXPECT_EQ(Boxes(), before + 1);
    EXPECT_EQ(page->_sCurrentChannel, page->_sNoChannel);
    EXPECT_TRUE(page->_pHost->_bDisabled);
    EXPECT_EQ(page->_pPlayers, nullptr);

    // The same name in the other channel: one box, Host off, the lobby client dropped.
    ClientLobby other(10000);
    ASSERT_EQ(other.connect("127.0.0.1", server.DirectoryPort(), "Sunderlines", "Two"), 0u);
    ASSERT_TRUE(other.start());
    ASSERT_TRUE(other.waitForID());
    other.login("Anna");
    // The name is taken once the channel has answered her login.
    bool answered = false;
    ASSERT_TRUE(OnlinePage::Until([&] {
        for (auto m = other.popMessage(); m.code != -1; m = other.popMessage())
            answered = answered || m.code == kRpcLoginReturn;
        return answered;
    }));
    const int boxes = Boxes();
    page->ChangeChannel("TWO");
    ASSERT_TRUE(OnlinePage::Until([&] {
        page->_LobbyLock.Lock();
        const bool dropped = page->_pClientLobby == nullptr;
        page->_LobbyLock.Unlock();
        return dropped;
    }));
    EXPECT_TRUE(page->_pHost->_bDisabled);
    EXPECT_GE(Boxes(), boxes + 1);

    // A channel change still running when the page goes is waited for.
    page->_sRequestedChannel = "MAIN";
    page->_hDispatcher = reinterpret_cast<Windows::HANDLE>(uintptr_t{1});
    Windows::DWORD id = 0;
    ASSERT_NE(Windows::CreateThread(nullptr, 0, &CFrontEndLanthor::myDispatcher, page, 0, &id),
              nullptr);
    gFrontEnd.Deactivate();
    EXPECT_EQ(gFrontEnd.GetPage(), nullptr);
}

TEST_F(FrontEndRun, OnlineLobbyWhoseDirectoryNeverAnswersSaysItTimedOut)
{
    Start();
    // Its queue completes the connection; nothing is ever read or answered.
    auto silent = std::make_unique<lobby_test::Listener>();
    const unsigned usual = ClientLobby::sDirectoryTimeoutMs.exchange(50);
    host::clock::useReal();
    CopyText(FernholtName, "127.0.0.1");
    FernholtPort = silent->Port();
    gFrontEnd.Deactivate();
    gFrontEnd.Activate(13);
    auto* page = dynamic_cast<CFrontEndLanthor*>(gFrontEnd.GetPage());
    ASSERT_NE(page, nullptr);
    // No frame meanwhile: the page's frame waits for the lobby lock that the connect thread
    // holds through the exchange.
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (page->Connecting() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(2ms);
    EXPECT_FALSE(page->Connecting()) << "the page's connect thread waited for the silent directory";
    // Closing the listener resets the connection, so a wait without limit ends here.
    silent.reset();
    ASSERT_TRUE(OnlinePage::Until([&] { return !page->Connecting(); }));
    const std::string said = TextStrings.GetString("JW_SERVER_TIMED_OUT");
    std::string chat;
    OnlinePage::Until([&] {
        chat.clear();
        for (auto it = page->_pChat->Head(); it; ++it)
            chat += static_cast<CNewListBoxString*>(*it)->GetFullText();
        return chat.find(said) != std::string::npos;
    });
    EXPECT_NE(chat.find(said), std::string::npos) << chat;
    ClientLobby::sDirectoryTimeoutMs = usual;
    gFrontEnd.Deactivate();
}

TEST_F(FrontEndRun, OnlineLobbyWithoutItsServerSaysSoAndGoesBack)
{
    Start();
    uint16_t closed;
    {
        lobby_test::Listener gone;
        closed = gone.Port();
    }
    host::clock::useReal();
    CopyText(FernholtName, "127.0.0.1");
    FernholtPort = closed;
    const int before = Boxes();
    gFrontEnd.Deactivate();
    gFrontEnd.Activate(13);
    auto* page = dynamic_cast<CFrontEndLanthor*>(gFrontEnd.GetPage());
    ASSERT_NE(page, nullptr);
    Settle();
    ASSERT_TRUE(OnlinePage::Until([&] { return !page->Connecting(); }));
    OnlinePage::Frame();
    EXPECT_EQ(Boxes(), before + 1) << "the no-lobby-server box";
    // Return with no channel shows the choose-channel box.
    Key(kKeyReturn);
    EXPECT_EQ(Boxes(), before + 2);
    Key(kKeyEscape);
    EXPECT_NE(gFrontEnd.GetPageId(), 13);
}
