// The lobby's file transfer between a host and a client session, each over a fake transport
// whose messages the test carries across.
#include "engine/file.h"
#include "engine/reset.h"
#include "events/event_classes.h"
#include "events/scheduler.h"
#include "net/fake_transport.h"
#include "net/file_transfer.h"
#include "net/network.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace net_test;

// Reads in binary so that line ends and zero bytes come back unchanged. A file that cannot be
// opened gives an empty string, so a comparison with empty contents would not show that the file
// is missing.
std::string ReadAll(const char* name)
{
    std::ifstream in(GetFixedFileName(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Exists(const char* name)
{
    return std::filesystem::exists(GetFixedFileName(name));
}

// The temporary stream closes at the end of the statement, so the file is complete before the
// caller's next line.
void WriteAll(const char* name, const std::string& bytes)
{
    std::ofstream(GetFixedFileName(name), std::ios::binary) << bytes;
}

// Repeatable noise from a fixed starting state. The unsigned arithmetic wraps at 32 bits and the
// top byte of each state is taken, so the first state 0xD3DC167E gives 0xD3. Equal sizes give
// equal bytes, and a shorter result is the beginning of a longer one.
std::string Bytes(size_t size)
{
    std::string bytes(size, '\0');
    uint32_t state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

// Both sessions live in one process and share CNetwork::pDP and the event scheduler, so pDP must
// point at the side that is acting before that side posts, sends or receives.
class FileTransferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        SetDataPath();
        std::filesystem::create_directories(GetFixedFileName("hostside"));
        std::filesystem::create_directories(GetFixedFileName("scenarios"));
        // The packed file's place may hold a folder with a file in it, left by an interrupted
        // compression failure test; remove would refuse that, remove_all does not.
        std::filesystem::remove_all(GetFixedFileName("hostside/sample.bz2"));
        std::filesystem::remove(GetFixedFileName("scenarios/sample.qzg"));
        hostLine = new FakeTransport;
        clientLine = new FakeTransport;
        // The session takes over its transport, which is why TearDown deletes the sessions and not
        // the lines.
        host = new CDirectPlay(hostLine, nullptr);
        client = new CDirectPlay(clientLine, nullptr);
        // The player table is filled by hand in place of a join: row 0 is the host with id 1, row
        // 1 the client with id 2. The transfer tests address the client by its row, 1, not by its
        // id.
        for (CDirectPlay* session : {host, client}) {
            session->_bConnected = true;
            session->_nPlayers = 2;
            session->_Players[0].dpid = 1;
            session->_Players[0].name = "host";
            session->_Players[1].dpid = 2;
            session->_Players[1].name = "client";
        }
        host->_bHost = true;
        host->_LocalDPID = 1;
        client->_LocalDPID = 2;
        client->_nLocalPlayer = 1;
        clientLine->flags[1] = DPPLAYER_SERVERPLAYER;
        clientLine->flags[2] = 0;
        // The tests that send build their CFrontFileHost before the first Carry, so the host has
        // to be the acting side from the start.
        CNetwork::pDP = host;
    }
    void TearDown() override
    {
        // Cleared before the deletes, so the global does not point at a session that is gone.
        CNetwork::pDP = nullptr;
        delete host;
        delete client;
        ResetGame();
    }

    // Carries what one side sent to the other and answers what arrived there.
    std::vector<CQZEvent*> Carry(CDirectPlay* from, FakeTransport* fromLine, CDirectPlay* to,
                                 FakeTransport* toLine)
    {
        // The external list is emptied while the sender is current, which puts its posted events
        // on the sender's line. Switching to the receiver earlier would send them from the wrong
        // side.
        CNetwork::pDP = from;
        gEventScheduler.EmptyExternalList();
        for (FakeTransport::Message& message : fromLine->sent) {
            // The receiver sees the sender's player id here, whatever id the send call was given.
            message.from = from->_LocalDPID;
            toLine->inbox.push_back(message);
        }
        // Without this the next round would carry the same messages again.
        fromLine->sent.clear();
        CNetwork::pDP = to;
        to->ReceiveMessage();
        std::vector<CQZEvent*> arrived;
        // The events are popped without being dispatched, so the caller decides who sees them and
        // must delete them.
        while (CQZEvent* event = gEventScheduler.Pop())
            arrived.push_back(event);
        return arrived;
    }

    // Runs the exchange until the host's transfer is finished; the lengths of the chunks.
    std::vector<int> Run(CFrontFileHost& sender, CFrontFileClient& receiver)
    {
        std::vector<int> chunks;
        // The limit turns a stalled transfer into a test failure instead of an endless loop. One
        // round takes the host's messages over and the client's answers back.
        for (int round = 0; round < 100; ++round) {
            for (CQZEvent* event : Carry(host, hostLine, client, clientLine)) {
                if (event->GetType() == CQZEVT_FILE_TRANSFER_CHUNK)
                    chunks.push_back(
                        static_cast<const CQZPacketData*>(event->GetData())->bytesUsed);
                // Carry has left the client current, so what this posts goes out on the client's
                // line in the second Carry.
                receiver.Update(event);
                delete event;
            }
            bool finished = false;
            for (CQZEvent* event : Carry(client, clientLine, host, hostLine)) {
                // Update answers 1 at the end of the transfer. Once that is seen, the short
                // circuit keeps later events of the batch from the sender, though they are still
                // deleted.
                finished = finished || sender.Update(event) == 1;
                delete event;
            }
            if (finished) {
                // The next case of a looping test builds its sender right after this, and that
                // must happen as the host.
                CNetwork::pDP = host;
                return chunks;
            }
        }
        ADD_FAILURE() << "the transfer never finished";
        return chunks;
    }

    FakeTransport* hostLine = nullptr;
    FakeTransport* clientLine = nullptr;
    CDirectPlay* host = nullptr;
    CDirectPlay* client = nullptr;
};

TEST_F(FileTransferTest, PlainChunksOfAtMost2048Bytes)
{
    // 4097 bytes leave a last chunk of 1, while 4096 divide evenly and no empty chunk follows. An
    // empty file sends no chunk, yet the exchange must still finish.
    const struct {
        size_t size;
        std::vector<int> chunks;
    } cases[] = {{4097, {2048, 2048, 1}}, {4096, {2048, 2048}}, {0, {}}};
    for (const auto& c : cases) {
        const std::string bytes = Bytes(c.size);
        WriteAll("hostside/sample.qzg", bytes);
        CFrontFileClient receiver;
        ASSERT_TRUE(receiver.Choose("scenarios\\sample"));
        CFrontFileHost sender("hostside/sample", 1, false);
        EXPECT_EQ(Run(sender, receiver), c.chunks) << c.size;
        // For the empty file the target's contents are not compared, because an earlier case may
        // have left its own there.
        if (c.size > 0) {
            EXPECT_TRUE(ReadAll("scenarios/sample.qzg") == bytes) << c.size;
        }
        EXPECT_EQ(receiver._pMessageBox, nullptr);
        EXPECT_FALSE(Exists("scenarios/sample.bz2"));
    }
}

TEST_F(FileTransferTest, CompressedFileArrivesWhole)
{
    // The run of one letter packs well and the noise hardly at all, so the packed data still needs
    // more than one chunk of 2048 bytes.
    const std::string bytes = std::string(20000, 'a') + Bytes(3000);
    WriteAll("hostside/sample.qzg", bytes);
    CFrontFileClient receiver;
    ASSERT_TRUE(receiver.Choose("scenarios\\sample"));
    CFrontFileHost sender("hostside/sample", 1, true);
    // Without this check a fallback to the plain file would pass the test too.
    EXPECT_TRUE(sender._bCompressed);
    Run(sender, receiver);
    EXPECT_TRUE(ReadAll("scenarios/sample.qzg") == bytes);
    EXPECT_EQ(receiver._pMessageBox, nullptr);
    EXPECT_FALSE(Exists("scenarios/sample.bz2"));
}

TEST_F(FileTransferTest, AfterACompressionFailureThePlainFileArrives)
{
    const std::string bytes = Bytes(5000);
    WriteAll("hostside/sample.qzg", bytes);
    // An older, full folder where the packed file would go: compression cannot write it.
    const std::string folder = GetFixedFileName("hostside/sample.bz2");
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/keep") << "x";
    // Creating the file inside updates the folder's time, so the time is set back last.
    std::filesystem::last_write_time(folder, std::filesystem::file_time_type::clock::now() -
                                                 std::chrono::hours(1));
    CFrontFileClient receiver;
    ASSERT_TRUE(receiver.Choose("scenarios\\sample"));
    CFrontFileHost sender("hostside/sample", 1, true);
    EXPECT_FALSE(sender._bCompressed);
    EXPECT_STREQ(sender._pMessageBox, "BZIP_COMPRESSION_FAILED");
    Run(sender, receiver);
    EXPECT_TRUE(ReadAll("scenarios/sample.qzg") == bytes);
    // Left in place, the folder would block a later compression of the same name.
    std::filesystem::remove_all(GetFixedFileName("hostside/sample.bz2"));
}

TEST_F(FileTransferTest, AHostWithoutTheFileOffersNothing)
{
    CFrontFileHost sender("hostside/missing", 1, false);
    EXPECT_STREQ(sender._pMessageBox, "BZIP_COMPRESSION_FAILED");
    // Posted events wait in the external list; without emptying it, `sent` would be empty even if
    // an offer had been made.
    gEventScheduler.EmptyExternalList();
    EXPECT_TRUE(hostLine->sent.empty());
}

TEST_F(FileTransferTest, ABadChunkEndsTheTransfer)
{
    // The transfer announces 10 bytes. 3000 is more than a chunk may hold, -1 is negative, and 11
    // fits a chunk but passes the announced size by one.
    for (int length : {3000, -1, 11}) {
        CNetwork::pDP = client;
        CFrontFileClient receiver;
        ASSERT_TRUE(receiver.Choose("scenarios\\sample"));
        CQZInitPacketEvent begin(CQZEVT_FILE_TRANSFER_BEGIN, ALLID, 1, 10);
        EXPECT_EQ(receiver.Update(&begin), kHandled);
        ASSERT_NE(receiver._pFile, nullptr);
        CQZPacketEvent chunk(CQZEVT_FILE_TRANSFER_CHUNK, ALLID, "0123456789a", 1, 11);
        // The chunk is built with its true length of 11 and the stated length is then overwritten.
        // GetData gives const access, hence the casts.
        const_cast<CQZPacketData*>(static_cast<const CQZPacketData*>(chunk.GetData()))->bytesUsed =
            length;
        EXPECT_EQ(receiver.Update(&chunk), kHandled);
        EXPECT_EQ(receiver._pFile, nullptr) << length;
        EXPECT_STREQ(receiver._pMessageBox, "BZIP_DECOMPRESSION_FAILED") << length;
        EXPECT_FALSE(Exists("scenarios/sample.bz2")) << length;
        gEventScheduler.EmptyExternalList();
    }
    // A negative size ends it at once.
    CFrontFileClient receiver;
    ASSERT_TRUE(receiver.Choose("scenarios\\sample"));
    CQZInitPacketEvent begin(CQZEVT_FILE_TRANSFER_BEGIN, ALLID, 1, -5);
    receiver.Update(&begin);
    EXPECT_EQ(receiver._pFile, nullptr);
    EXPECT_STREQ(receiver._pMessageBox, "BZIP_DECOMPRESSION_FAILED");
    gEventScheduler.EmptyExternalList();
}

TEST_F(FileTransferTest, EventsForAnotherRowAreConsumedWithoutEffect)
{
    CNetwork::pDP = client;
    CFrontFileClient receiver;
    ASSERT_TRUE(receiver.Choose("scenarios\\sample"));
    // The event names row 2 while this client is row 1. It counts as handled, but opens no file,
    // keeps the chosen name and sends no answer.
    CQZInitPacketEvent begin(CQZEVT_FILE_TRANSFER_BEGIN, ALLID, 2, 10);
    EXPECT_EQ(receiver.Update(&begin), kHandled);
    EXPECT_EQ(receiver._pFile, nullptr);
    EXPECT_EQ(receiver._ChosenFileName, "scenarios\\sample.qzg");
    gEventScheduler.EmptyExternalList();
    EXPECT_TRUE(clientLine->sent.empty());
}

TEST_F(FileTransferTest, OnlyNamesInsideTheScenarioFolderAreWritten)
{
    // Either slash and any case of the folder's first letter shown here will do. Refused are a
    // parent step at the front or in the middle, a leading slash, a drive letter, a folder without
    // a file name, and another folder.
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"scenarios\\sample", true},
        {"Scenarios/sample", true},
        {"..\\x", false},
        {"/x", false},
        {"scenarios\\..\\x", false},
        {"c:\\scenarios\\x", false},
        {"scenarios\\", false},
        {"saves\\x", false},
    };
    for (const auto& c : cases) {
        CFrontFileClient receiver;
        EXPECT_EQ(receiver.Choose(c.name), c.safe) << c.name;
        EXPECT_EQ(receiver._ChosenFileName.empty(), !c.safe) << c.name;
    }
}

} // namespace
