/*
 * Runs the installer as a child process and judges it from outside: by its exit status, its two
 * output streams and the files it leaves. runProgram starts the child, feeds its standard input
 * and gathers output until both streams end or a time limit passes. One fixture copies the program
 * into the temporary folder beside resources it writes itself; the other runs the built installer
 * where it lies and compares what it installs with the build's own files.
 */
#include "installer_fixture.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

struct ProgramRun {
    int status = -1; // the exit status, or -1 when it did not exit
    std::string out;
    std::string err;
};

// Runs the program with the given input; `whenOutput` may act once stdout holds a text (the
// input is then written only after it acted).
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& workingFolder, const std::string& input,
                      const std::string& waitFor = "",
                      const std::function<void(pid_t)>& whenOutput = nullptr)
{
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        // A copy of in[1] left open here would keep the child's own input from ever ending.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            close(fd);
        if (chdir(workingFolder.c_str()) != 0)
            _exit(127);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit ends the child without running the exit handlers or
        // flushing the buffers it inherited from the test process.
        _exit(127);
    }
    // The parent must give up the child's ends: while it held out[1] or err[1], reading would
    // never report the end of that stream and the loop below would run to its deadline.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    ProgramRun run;
    bool acted = waitFor.empty();
    // Writes the whole input, in several writes if the pipe takes only part, then closes it so
    // that the child reads an end of input. It must run at most once, as it closes in[1].
    auto feed = [&] {
        std::size_t done = 0;
        while (done < input.size()) {
            const ssize_t n = write(in[1], input.data() + done, input.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        close(in[1]);
    };
    if (acted)
        feed();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool outOpen = true, errOpen = true;
    while ((outOpen || errOpen) && std::chrono::steady_clock::now() < deadline) {
        pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
        // Wakes at least once a second, so that a silent child cannot hold the loop far past its
        // deadline.
        if (poll(fds, 2, 1000) <= 0)
            continue;
        char chunk[4096];
        for (int i = 0; i < 2; ++i) {
            // A closed pipe may report POLLHUP without POLLIN; the read then gives 0 and marks
            // that stream as ended.
            if ((fds[i].revents & (POLLIN | POLLHUP)) == 0)
                continue;
            const ssize_t n = read(fds[i].fd, chunk, sizeof chunk);
            if (n <= 0)
                (i == 0 ? outOpen : errOpen) = false;
            else
                (i == 0 ? run.out : run.err).append(chunk, static_cast<std::size_t>(n));
        }
        // Searches all the output so far, because the text may arrive split over two reads.
        if (!acted && run.out.find(waitFor) != std::string::npos) {
            acted = true;
            if (whenOutput)
                whenOutput(child);
            feed();
        }
    }
    if (!acted)
        close(in[1]);
    // A stream still open means the deadline passed. The kill lets waitpid return, and a child
    // ended by a signal gives -1.
    if (outOpen || errOpen)
        kill(child, SIGKILL);
    close(out[0]);
    close(err[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The real program copied beside its resources, a base game and an archive.
class InstallerProgram : public InstallerTest {
protected:
    void SetUp() override
    {
        InstallerTest::SetUp();
        std::filesystem::create_directories(temp / "bin");
        std::filesystem::copy_file(QZ_EXPANSION_INSTALLER, program());
        // Moves the folder the base fixture made to its place beside the executable; the files
        // below are written there.
        std::filesystem::rename(InstallerTest::resources(), resources());
        makeBaseGame();
        write(resources() + "/Readme.txt", "Read these lines first.");
        write(resources() + "/License.rtf",
              R"({\rtf1\ansi{\fonttbl\f0 Times;}\f0 You may play this game.\par})");
        write(resources() + "/Screenshots/one.jpg", "image");
        ZipWriter zip(archivePath());
        zip.add("sunderlines", "program", ZipWriter::kExecutable)
            .add("Meridane Data Files/db/new.csv", "a;b")
            .add("__MACOSX/._sunderlines", "fork");
        zip.close();
        ASSERT_TRUE(zip.ok());
    }

    std::string program() const { return temp / "bin/expansion-installer"; }
    // Hides the base fixture's function rather than overriding it, so the base's controller()
    // would still look in the old folder; these tests do not use it.
    std::string resources() const { return temp / "bin/expansion-installer.resources"; }
    std::string archivePath() const { return resources() + "/Contents.zip"; }

    void expectInstalled(const ProgramRun& run, const std::string& alerts = "")
    {
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_EQ(read(dest("sunderlines")), "program");
        EXPECT_EQ(permissions(dest("sunderlines")), 0755u);
        EXPECT_EQ(read(dest("Meridane Data Files/db/new.csv")), "a;b");
        EXPECT_FALSE(present(dest("Meridane")));
        EXPECT_NE(run.out.find("Current file: 1 of 3\nsunderlines\n"), std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find("Screenshot: one.jpg\n"), std::string::npos) << run.out;
        // Compares the whole error stream, so an unexpected warning fails too.
        EXPECT_EQ(run.err, alerts + "Installation complete!\n");
    }
};

TEST_F(InstallerProgram, UnattendedIntoTheGivenFolder)
{
    // The relative folder is resolved from the working folder, which makes it the same as
    // destination().
    const ProgramRun run = runProgram(program(), {"--dest", "game", "--yes"}, temp.path(), "");
    expectInstalled(run);
}

TEST_F(InstallerProgram, ThroughItsScreens)
{
    std::filesystem::create_directories(temp / "work");
    // Welcome, read-me, licence, the working folder (refused), the typed game folder, install.
    const ProgramRun run =
        runProgram(program(), {}, temp / "work", "\n\n\n\n" + destination() + "\n\n");
    expectInstalled(run, "Warning: Chosen folder does not contain earlier version of the game. "
                         "Please choose the location where the game is installed.\n");
    EXPECT_NE(run.out.find("== Welcome =="), std::string::npos);
    EXPECT_NE(run.out.find("Read these lines first."), std::string::npos);
    EXPECT_NE(run.out.find("You may play this game.\n"), std::string::npos);
    EXPECT_EQ(run.out.find("fonttbl"), std::string::npos);
    EXPECT_NE(run.out.find("Install into: " + (temp / "work")), std::string::npos);
    EXPECT_NE(run.out.find("Install into: " + destination()), std::string::npos);
    // The three entries hold 7 + 3 + 4 = 14 bytes, which is 0 whole megabytes.
    EXPECT_NE(run.out.find("Required disk space: 0 MB"), std::string::npos);
    EXPECT_NE(run.out.find("Free disk space: "), std::string::npos);
}

TEST_F(InstallerProgram, RefusedChoicesAndCancels)
{
    std::filesystem::create_directories(temp / "work");
    const std::string noGame = "Warning: Chosen folder does not contain earlier version of the "
                               "game. Please choose the location where the game is installed.\n";
    // The inputs stop at different prompts: two Returns lead to the licence, where the input ends,
    // and three lead to the destination. The typed file is refused and the prompt comes back, so
    // it takes the q. With --yes and no --dest the working folder is the destination, and the
    // refusal ends the program instead of asking again.
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        std::string err;
    } cases[] = {
        {"q on the welcome screen", {}, "q\n", ""},
        {"the end of the input", {}, "\n\n", ""},
        {"q at the destination", {"--dest", destination()}, "\n\n\nq\n", ""},
        {"a typed file is no folder",
         {},
         "\n\n\n" + dest("Meridane") + "\nq\n",
         "Not a folder: " + dest("Meridane") + "\n"},
        {"unattended into a folder without the game", {"--yes"}, "", noGame},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runProgram(program(), c.args, temp / "work", c.input);
        EXPECT_EQ(run.status, 1) << c.name << "\n" << run.out << run.err;
        EXPECT_EQ(run.err, c.err) << c.name;
        EXPECT_FALSE(present(dest("sunderlines"))) << c.name;
        // The base game must survive each case, since the cases share one destination.
        EXPECT_TRUE(present(dest("Meridane"))) << c.name;
    }
}

TEST_F(InstallerProgram, CtrlCAtAPromptCancels)
{
    const ProgramRun run = runProgram(program(), {}, temp.path(), "", "[Return] Continue",
                                      [](pid_t child) { kill(child, SIGINT); });
    // Status 1 shows that the program handled the signal: a child killed by SIGINT would give -1.
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_FALSE(present(dest("sunderlines")));
}

TEST_F(InstallerProgram, QDuringTheInstallationCancelsIt)
{
    {
        ZipWriter zip(archivePath());
        zip.addGenerated("big.bin", 8 * 16384, 4).add("after.txt", "never");
    }
    const auto before = tree(destination());
    // Unattended, the stages read no input: the line waits for the installation's first poll.
    const ProgramRun run =
        runProgram(program(), {"--dest", destination(), "--yes"}, temp.path(), "q\n");
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_EQ(run.err, "");
    // The program ends at once, and leaves the game as it was.
    EXPECT_EQ(tree(destination()), before);
}

TEST_F(InstallerProgram, AFailedInstallationEndsWithStatusOne)
{
    {
        ZipWriter zip(archivePath());
        // From the game folder the first name leads to temp / "evil", outside the destination. The
        // second is an ordinary entry, there to show that the refusal covers the whole archive.
        zip.add("../evil", "x").add("sunderlines", "program", ZipWriter::kExecutable);
    }
    const ProgramRun run =
        runProgram(program(), {"--dest", destination(), "--yes"}, temp.path(), "");
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_EQ(run.err, "Installation failed: Cannot write file.\n");
    EXPECT_FALSE(present(temp / "evil"));
    // Nothing of a refused archive is installed.
    EXPECT_FALSE(present(dest("sunderlines")));
    EXPECT_EQ(read(dest("Meridane")), "old program");
}

} // namespace

namespace {

// The installer as the build leaves it, beside the archive of this build's game and world.
class BuiltInstaller : public InstallerTest {};

TEST_F(BuiltInstaller, InstallsThisBuildsGameAndWorldOverTheBaseGame)
{
    makeBaseGame();
    const ProgramRun run =
        runProgram(QZ_BUILT_INSTALLER, {"--dest", destination(), "--yes"}, temp.path(), "");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.err, "Installation complete!\n");
    EXPECT_FALSE(present(dest("Meridane")));
    EXPECT_EQ(permissions(dest("sunderlines")), 0755u);
    // Compared inside EXPECT_TRUE so that a difference does not print two whole programs.
    EXPECT_TRUE(read(dest("sunderlines")) == read(QZ_BUILT_GAME));
    for (const char* file : {"scenarios/full.qzg", "settings.cfg", "music.ini"})
        EXPECT_TRUE(read(dest(std::string("Meridane Data Files/") + file)) ==
                    read(std::string(QZ_BUILT_DATA "/") + file))
            << file;
}

} // namespace
