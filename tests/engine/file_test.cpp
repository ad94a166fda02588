/*
 * Checks the file layer against real files in a temporary folder: the opener that maps game names
 * with backslashes and any letter case to real paths, the stream class with its error flag, the
 * bzip2 packer, and the file that replaces its target only on commit. Packer calls take a name
 * without extension and work between its .qzg and .bz2 files. The failure tests share one pattern:
 * put an old target in place, make the operation fail, then see that the old bytes are still there
 * and no .tmp file is left.
 */
#include "engine/bzip.h"
#include "engine/file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Every test runs in a fresh temporary folder, which becomes the working directory. The opener's
// one-time move into the data folder is settled before, so it cannot take a test elsewhere.
class FileTest : public InTempDir {
protected:
    void SetUp() override
    {
        SetDataPath();
        InTempDir::SetUp();
    }

    // Sets a file's modification time, in seconds from a fixed moment in the past.
    static void SetAge(const std::string& path, int seconds)
    {
        timespec times[2];
        times[0].tv_sec = 1700000000 + seconds;
        // Whole seconds only, so that two files given the same age compare as exactly equal.
        times[0].tv_nsec = 0;
        times[1] = times[0];
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
};

// A save-sized text that packs well but not trivially.
std::string SampleSave()
{
    // The seed is fixed and unsigned arithmetic wraps by definition, so each run gets the same
    // text.
    std::string text;
    unsigned seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        text += "province = { id = " + std::to_string(seed % 2864) + " }\r\n";
    }
    return text;
}

} // namespace

// --- the opener ----------------------------------------------------------------------------

TEST_F(FileTest, BackslashNamesOpenTheSlashPath)
{
    WriteFile("db/economy/misc.txt", "misc");
    FILE* file = fopen_fixed("db\\economy\\misc.txt", "rb");
    ASSERT_NE(file, nullptr);
    // Zeroed and larger than the file: the read stops at four bytes and the text is still
    // terminated for the comparison.
    char buffer[8] = {};
    EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, file), 4u);
    std::fclose(file);
    EXPECT_STREQ(buffer, "misc");
}

TEST_F(FileTest, NamesInTheWrongLetterCaseAreFound)
{
    WriteFile("gfx/fonts/proforma12.bmp", "font");
    FILE* file = fopen_fixed("GFX\\Fonts\\Proforma12.BMP", "rb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
}

TEST_F(FileTest, NamesTooLongForTheOpenerAreRefused)
{
    std::string name(1024, 'a');
    // Cleared first, so that the value checked below comes from this call.
    errno = 0;
    EXPECT_EQ(fopen_fixed(name.c_str(), "wb"), nullptr);
    EXPECT_EQ(errno, ENAMETOOLONG);
    // Had the name been cut instead of refused, "wb" could have made a file under its first 255
    // letters, the longest single name that common Linux file systems take.
    EXPECT_FALSE(fs::exists(name.substr(0, 255)));
    EXPECT_EQ(GetFixedFileName(name.c_str()), "");
}

TEST_F(FileTest, RenameAndRemoveTakeGameNames)
{
    WriteFile("db/a.txt", "a");
    // The target's folder is matched without regard to case too: the file lands in the existing
    // db.
    EXPECT_TRUE(rename_fixed("db\\a.txt", "DB\\b.txt"));
    EXPECT_EQ(ReadFile("db/b.txt"), "a");
    EXPECT_TRUE(remove_fixed("db\\B.TXT"));
    EXPECT_FALSE(fs::exists("db/b.txt"));
    EXPECT_FALSE(remove_fixed("db\\b.txt"));
}

TEST(DataFolder, AMissingDataFolderIsReportedAndStartUpGoesOn)
{
    // This style runs the test program anew for the child, so the one-time move has not already
    // been used up there by another test's set-up.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::error_code ignored;
    std::string exe = fs::read_symlink("/proc/self/exe", ignored).string();
    if (fs::exists(fs::path(exe).parent_path() / "Meridane Data Files"))
        GTEST_SKIP() << "a data folder lies beside the test program";
    // The second call must stay silent: the pattern is anchored at both ends and has room for one
    // message line only.
    EXPECT_EXIT(
        {
            SetDataPath();
            SetDataPath();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "^Cannot change directory into the data folder: [^\n]*/Meridane Data Files\n$");
}

// --- CFile ----------------------------------------------------------------------------------

TEST_F(FileTest, AMissingFileIsReportedOnce)
{
    // The flag is static, shared by all files, and may still be set from an earlier test.
    CFile::GlobalFileError = false;
    CFile file("missing.txt");
    EXPECT_TRUE(CFile::GlobalFileError);
    EXPECT_EQ(file.GetSize(), 0);
    // Asking clears the flag, which is why the second call answers false.
    EXPECT_TRUE(file.ErrorFlag());
    EXPECT_FALSE(file.ErrorFlag());
    // With no stream, reads still fail rather than touch a null stream.
    char c;
    EXPECT_FALSE(file.Read(&c, 1));
    EXPECT_EQ(file.GetPosition(), -1);
}

TEST_F(FileTest, AFailedReadSetsTheFlagOnceAndNamesTheFile)
{
    WriteFile("short.bin", "abc");
    CFile file("short.bin");
    ASSERT_FALSE(file.ErrorFlag());
    EXPECT_EQ(file.GetSize(), 3);
    char buffer[4];
    CFile::GlobalFileError = false;
    // Four bytes are asked of a file of three: a short read counts as a failure, not as a partial
    // success.
    EXPECT_FALSE(file.Read(buffer, 4));
    EXPECT_TRUE(CFile::GlobalFileError);
    // rfind with position 0 tests for a prefix, so the text after the bracket is left open.
    EXPECT_EQ(std::string(file.GetErrorText()).rfind(" Error reading file short.bin (", 0), 0u);
    EXPECT_TRUE(file.ErrorFlag());
    EXPECT_FALSE(file.ErrorFlag());
}

TEST_F(FileTest, AFailedFileRefusesWorkUntilTheFlagIsAsked)
{
    WriteFile("data.bin", "abcdef");
    CFile file("data.bin");
    EXPECT_FALSE(file.Write("x", 1)); // opened for reading only
    EXPECT_STREQ(file.GetErrorText(), " Error writing file data.bin!\n");
    char c = 0;
    // The file has this byte, but the failed write left the flag set, and that alone turns the
    // read down.
    EXPECT_FALSE(file.Read(&c, 1));
    EXPECT_EQ(file.GetPosition(), -1);
    EXPECT_TRUE(file.SeekStart(2)); // seeks are still tried
    EXPECT_TRUE(file.ErrorFlag());
    // The seek made while the flag was set did take effect: offset 2 of "abcdef" is 'c', and the
    // position after it is 3.
    EXPECT_TRUE(file.Read(&c, 1));
    EXPECT_EQ(c, 'c');
    EXPECT_EQ(file.GetPosition(), 3);
}

TEST_F(FileTest, SeeksAndPositions)
{
    WriteFile("data.bin", "0123456789");
    CFile file("data.bin");
    EXPECT_EQ(file.GetSize(), 10);
    EXPECT_EQ(file.GetPosition(), 0);
    char c = 0;
    EXPECT_TRUE(file.SeekEnd(-1));
    EXPECT_TRUE(file.Read(&c, 1));
    EXPECT_EQ(c, '9');
    EXPECT_TRUE(file.SeekStart(4));
    // Relative to offset 4, so the next byte read is the one at 6.
    EXPECT_TRUE(file.SeekCurrent(2));
    EXPECT_TRUE(file.Read(&c, 1));
    EXPECT_EQ(c, '6');
    EXPECT_FALSE(file.SeekStart(-5));
    EXPECT_STREQ(file.GetErrorText(), " Error seeking in file data.bin!\n");
    EXPECT_TRUE(file.ErrorFlag());
}

TEST_F(FileTest, ReadLineOnAnyLineEnd)
{
    WriteFile("lines.txt", std::string("a\r\nb"));
    CFile file("lines.txt");
    char line[16];
    // The result counts bytes taken, line end included. Either of \r and \n ends a line, so
    // "a\r\n" gives first "a" (two bytes) and then an empty line for the \n alone (one byte).
    EXPECT_EQ(file.ReadLine(line), 2);
    EXPECT_STREQ(line, "a");
    EXPECT_EQ(file.ReadLine(line), 1);
    EXPECT_STREQ(line, "");
    EXPECT_FALSE(file.ErrorFlag());
    // The last line ends at the end of the file: its byte plus the failed attempt.
    EXPECT_EQ(file.ReadLine(line), 2);
    EXPECT_STREQ(line, "b");
    EXPECT_TRUE(file.ErrorFlag());
    // Past the end: an empty line of one attempt, and the flag again.
    EXPECT_EQ(file.ReadLine(line), 1);
    EXPECT_STREQ(line, "");
    EXPECT_TRUE(file.ErrorFlag());
}

TEST_F(FileTest, ReadLineStopsAtANulByte)
{
    WriteFile("nul.txt", std::string("ab\0cd", 5));
    CFile file("nul.txt");
    char line[16];
    EXPECT_EQ(file.ReadLine(line), 3);
    EXPECT_STREQ(line, "ab");
    // Two letters and the failed attempt at the end of the file make three.
    EXPECT_EQ(file.ReadLine(line), 3);
    EXPECT_STREQ(line, "cd");
}

TEST_F(FileTest, ReadLineKeepsLongLinesInsideTheBuffer)
{
    WriteFile("long.txt", "abcdefg\nxy\n");
    CFile file("long.txt");
    auto line = std::make_unique<char[]>(4); // exact size, so an overrun is caught
    // Three characters and the terminator fill the buffer. The rest of the line is still read and
    // dropped, so the count is 7 letters + 1 line end = 8, and the next call starts at "xy"
    // instead of in the middle of this line.
    EXPECT_EQ(file.ReadLine(line.get(), 4), 8);
    EXPECT_STREQ(line.get(), "abc");
    EXPECT_EQ(file.ReadLine(line.get(), 4), 3);
    EXPECT_STREQ(line.get(), "xy");
    // With no room even for a terminator the call returns 0.
    EXPECT_EQ(file.ReadLine(line.get(), 0), 0);
}

TEST_F(FileTest, WritingAFileAndCountingClosedFiles)
{
    // The counter is static and runs on through the whole process, so only its growth can be
    // checked.
    int closedBefore = CFile::_nFiles;
    {
        CFile file("saves\\out.bin", "wb");
        EXPECT_TRUE(file.ErrorFlag()); // the folder does not exist
    }
    fs::create_directory("saves");
    {
        CFile file("saves\\out.bin", "wb");
        ASSERT_FALSE(file.ErrorFlag());
        EXPECT_TRUE(file.Write("hello", 5));
        EXPECT_TRUE(file.Write("!!", 1, 2));
    }
    EXPECT_EQ(ReadFile("saves/out.bin"), "hello!!");
    // Both objects count, including the one whose file could not be opened.
    EXPECT_EQ(CFile::_nFiles, closedBefore + 2);
}

TEST_F(FileTest, SizeTimesCountThatOverflowsIsRefused)
{
    WriteFile("data.bin", "abc");
    CFile file("data.bin");
    char buffer[4];
    // 2^20 * 2^20 is 2^40, whose low 32 bits are all zero: an unchecked 32-bit product would pass
    // for a read of nothing.
    EXPECT_FALSE(file.Read(buffer, 1 << 20, 1 << 20));
    EXPECT_FALSE(file.Read(buffer, -1, 1));
    EXPECT_TRUE(file.ErrorFlag());
}

TEST_F(FileTest, NamesAreKeptOrRefusedWhole)
{
    WriteFile("db/x.txt", "x");
    CFile kept("db\\x.txt");
    // The caller owns the returned array and must free it with delete[]. The name comes back as it
    // was given, backslashes included, not as the path that was opened.
    std::unique_ptr<char[]> name(kept.GetRealFileName());
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name.get(), "db\\x.txt");

    // A name longer than the 100-byte field is not cut into some other name.
    std::string longName(120, 'n');
    WriteFile(longName, "y");
    CFile refused(longName.c_str());
    EXPECT_TRUE(refused.ErrorFlag());
    EXPECT_EQ(refused.GetRealFileName(), nullptr);
}

// --- the packer -----------------------------------------------------------------------------

TEST_F(FileTest, PackedNameAppendsTheExtension)
{
    CBzip bzip;
    std::unique_ptr<char[]> name(bzip.PatchPackedFileName("scenarios\\save games\\game"));
    EXPECT_STREQ(name.get(), "scenarios\\save games\\game.bz2");
}

TEST_F(FileTest, PackAndUnpackRoundTrip)
{
    const std::string save = SampleSave();
    WriteFile("scenarios/save games/game.qzg", save);
    CBzip bzip;
    // The source game.qzg stays in place; false asks for fresh packing even if an archive exists.
    ASSERT_TRUE(bzip.CompressFile("scenarios\\save games\\game", false));
    const std::string packed = ReadFile("scenarios/save games/game.bz2");
    // A bzip2 stream starts with "BZh" and a digit for its block size, 9 being the largest.
    EXPECT_EQ(packed.substr(0, 4), "BZh9");
    EXPECT_LT(packed.size(), save.size() / 4);
    EXPECT_FALSE(fs::exists("scenarios/save games/game.bz2.tmp"));

    // With the source gone, the text compared below can only have come out of the archive.
    fs::remove("scenarios/save games/game.qzg");
    ASSERT_TRUE(bzip.DecompressFile("scenarios\\save games\\game"));
    EXPECT_EQ(ReadFile("scenarios/save games/game.qzg"), save);
    // Successful unpacking uses the archive up, so packing and unpacking are not symmetric: the
    // source survives the one, the archive does not survive the other.
    EXPECT_FALSE(fs::exists("scenarios/save games/game.bz2"));
    EXPECT_FALSE(fs::exists("scenarios/save games/game.qzg.tmp"));
}

TEST_F(FileTest, AnEmptyFilePacksAndUnpacks)
{
    WriteFile("empty.qzg", "");
    CBzip bzip;
    ASSERT_TRUE(bzip.CompressFile("empty", false));
    fs::remove("empty.qzg");
    ASSERT_TRUE(bzip.DecompressFile("empty"));
    // Existence is checked apart from the content: an empty save must come back as an empty file,
    // not as none.
    EXPECT_TRUE(fs::exists("empty.qzg"));
    EXPECT_EQ(ReadFile("empty.qzg"), "");
}

TEST_F(FileTest, ABadArchiveIsRefusedAndTheOldTargetKept)
{
    WriteFile("game.qzg", SampleSave());
    CBzip bzip;
    ASSERT_TRUE(bzip.CompressFile("game", false));
    const std::string good = ReadFile("game.bz2");

    struct Case {
        const char* what;
        std::string archive;
    };
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x55;
    // In the third row the data blocks are whole and only the closing checksum is cut short. All
    // the text could be unpacked by then, yet the archive must still be refused, so the target may
    // be replaced only after the stream has ended properly.
    const Case cases[] = {
        {"a flipped byte", flipped},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"cut before the end marker", good.substr(0, good.size() - 4)},
        {"not bzip2 at all", "province = { id = 1 }\r\n"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("game.qzg", "OLD");
        WriteFile("game.bz2", c.archive);
        EXPECT_FALSE(bzip.DecompressFile("game"));
        EXPECT_EQ(ReadFile("game.qzg"), "OLD");
        // A refused archive is kept, unlike one that unpacked well.
        EXPECT_EQ(ReadFile("game.bz2"), c.archive);
        EXPECT_FALSE(fs::exists("game.qzg.tmp"));
    }
}

TEST_F(FileTest, AnArchiveThatUnpacksPastTheLimitIsRefusedAndTheOldTargetKept)
{
    const std::string big(20000, 'z');
    WriteFile("game.qzg", big);
    CBzip bzip;
    ASSERT_TRUE(bzip.CompressFile("game", false));
    WriteFile("game.qzg", "OLD");
    testing::internal::CaptureStderr();
    // The limit is inclusive: 19999 refuses the 20000 bytes, while 20000 lets them through below.
    // That second call also relies on the refusal having left the archive in place.
    EXPECT_FALSE(bzip.DecompressFile("game", big.size() - 1));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("stopped past"), std::string::npos);
    EXPECT_EQ(ReadFile("game.qzg"), "OLD");
    EXPECT_FALSE(fs::exists("game.qzg.tmp"));
    ASSERT_TRUE(bzip.DecompressFile("game", big.size()));
    EXPECT_EQ(ReadFile("game.qzg"), big);
}

TEST_F(FileTest, UnpackingWithoutAnArchiveFails)
{
    WriteFile("game.qzg", "OLD");
    CBzip bzip;
    EXPECT_FALSE(bzip.DecompressFile("game"));
    EXPECT_EQ(ReadFile("game.qzg"), "OLD");
}

TEST_F(FileTest, PackingWithoutASourceFails)
{
    CBzip bzip;
    EXPECT_FALSE(bzip.CompressFile("nothing", false));
    EXPECT_FALSE(fs::exists("nothing.bz2"));
    EXPECT_FALSE(fs::exists("nothing.bz2.tmp"));
}

TEST_F(FileTest, ReuseSendsAPackedFileThatIsNotOlder)
{
    WriteFile("game.qzg", SampleSave());
    // Not a real archive on purpose: if it is still there after the call, nothing was packed.
    WriteFile("game.bz2", "PACKED");
    SetAge("game.qzg", -100);
    SetAge("game.bz2", -10);
    CBzip bzip;
    EXPECT_TRUE(bzip.CompressFile("game", true));
    EXPECT_EQ(ReadFile("game.bz2"), "PACKED");

    // An older packed file is packed anew.
    SetAge("game.bz2", -200);
    EXPECT_TRUE(bzip.CompressFile("game", true));
    EXPECT_EQ(ReadFile("game.bz2").substr(0, 3), "BZh");
}

TEST_F(FileTest, SameFileComparesModificationTimes)
{
    WriteFile("a.bz2", "p");
    WriteFile("a.qzg", "s");
    struct Case {
        int packedAge;
        int sourceAge;
        bool same;
    };
    // Equal times count as the same, so a packed file is stale only when it is strictly older than
    // its source.
    const Case cases[] = {{-10, -100, true}, {-50, -50, true}, {-100, -10, false}};
    CBzip bzip;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.packedAge << " " << c.sourceAge);
        SetAge("a.bz2", c.packedAge);
        SetAge("a.qzg", c.sourceAge);
        EXPECT_EQ(bzip.SameFile("a.bz2", "a.qzg", 0), c.same);
    }
    EXPECT_FALSE(bzip.SameFile("missing.bz2", "a.qzg", 0));
    EXPECT_FALSE(bzip.SameFile("a.bz2", "missing.qzg", 0));
}

// Files may grow to `bytes` only while it lives; a write past that fails (EFBIG) instead of
// raising the signal.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous_);
        // The default action of SIGXFSZ ends the process, so it is ignored before the limit is
        // lowered.
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit changes. The hard one is carried over, because an ordinary process
        // that lowered it could not raise it again in the destructor.
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit is lifted before the signal gets its old handling back, so no write can raise
        // it in between.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*signal_)(int) = nullptr;
};

TEST_F(FileTest, AnAtomicFileReplacesItsTargetOnlyWhenComplete)
{
    WriteFile("game.qzg", "OLD");
    {
        CAtomicFile file("GAME.qzg"); // found in another letter case
        ASSERT_TRUE(file.IsOpen());
        EXPECT_TRUE(file.Put("NEW "));
        EXPECT_TRUE(file.Write("file", 4));
        // Until the commit the new bytes are kept apart from the target, which still reads as
        // before.
        EXPECT_EQ(ReadFile("game.qzg"), "OLD");
        EXPECT_TRUE(file.Commit());
        // A file can be committed once; a second call reports failure.
        EXPECT_FALSE(file.Commit());
    }
    EXPECT_EQ(ReadFile("game.qzg"), "NEW file");
    EXPECT_FALSE(fs::exists("game.qzg.tmp"));
}

TEST_F(FileTest, AFailedAtomicWriteLeavesTheOldFileWhole)
{
    const std::string old(1000, 'o');
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture and each names its file itself.
        void (*write)();
    };
    const Case cases[] = {
        {"not committed",
         [] {
             CAtomicFile file("game.qzg");
             // No commit follows: the destructor alone has to drop the partial text and its
             // temporary file.
             file.Write("partial", 7);
         }},
        {"a write that the writer reports failed",
         [] {
             CAtomicFile file("game.qzg");
             file.Write("partial", 7);
             // Every write went well, yet the commit must refuse once the writer has declared its
             // own output bad.
             file.Fail();
             EXPECT_FALSE(file.Commit());
         }},
        {"the disk fills up",
         [] {
             const std::string big(1 << 20, 'n');
             // Declared before the file, so it is destroyed after it and still holds for whatever
             // the file's destructor does.
             FileSizeLimit limit(4096);
             CAtomicFile file("game.qzg");
             // The result is not looked at here: buffered bytes may fail only when flushed, and
             // the commit has to answer for all of them.
             file.Write(big.data(), big.size());
             EXPECT_FALSE(file.Commit());
         }},
        {"no temporary file can be made",
         [] {
             // A folder under the temporary name keeps a file of that name from being opened for
             // writing.
             fs::create_directory("game.qzg.tmp");
             CAtomicFile file("game.qzg");
             EXPECT_FALSE(file.IsOpen());
             EXPECT_FALSE(file.Write("x", 1));
             EXPECT_FALSE(file.Commit());
             // The loop below expects this name to be free after each row, so the row clears away
             // its own obstacle.
             fs::remove("game.qzg.tmp");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("game.qzg", old);
        c.write();
        EXPECT_EQ(ReadFile("game.qzg"), old);
        EXPECT_FALSE(fs::exists("game.qzg.tmp"));
    }
}

TEST_F(FileTest, AFailedUnpackingOnAFullDiskKeepsTheOldTarget)
{
    // Each line has at least 23 bytes, so the text is over 460000 bytes long and meets the limit
    // of 4096 early in the unpacking.
    std::string save;
    for (int i = 0; i < 20000; ++i)
        save += "province = { id = " + std::to_string(i) + " }\r\n";
    WriteFile("game.qzg", save);
    CBzip bzip;
    ASSERT_TRUE(bzip.CompressFile("game", false));
    WriteFile("game.qzg", "OLD");
    {
        // Set only now: packing and writing the old target had to succeed without it, and the
        // checks run after it is lifted.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(bzip.DecompressFile("game"));
    }
    EXPECT_EQ(ReadFile("game.qzg"), "OLD");
    // The archive is still the only copy of the new text, so a failed attempt must not remove it.
    EXPECT_TRUE(fs::exists("game.bz2"));
    EXPECT_FALSE(fs::exists("game.qzg.tmp"));
}
