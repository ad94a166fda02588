// Arbitrary text as one of the five technology files (the first byte picks which), or as a
// research project block: a fault comes back as a fatal error, never as a crash, and a project
// block that reads writes again byte for byte once read back.
#include "engine/file.h"
#include "engine/identity.h"
#include "fuzz_support.h"
#include "script/cl_symbol.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "world/technology.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A file of each group that reads: one area of one application.
std::string Plain(int group)
{
    const int id = 100 * (group + 1);
    return "technology = { id = " + std::to_string(group + 1) +
           " area = { id = " + std::to_string(id) +
           " application = { id = " + std::to_string(id + 1) + " cost = 10 } } }\n";
}

void Put(const std::string& name, const void* bytes, size_t size)
{
    std::ofstream(name, std::ios::binary)
        .write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

void PutPlain(int group)
{
    const std::string text = Plain(group);
    Put(std::string("db/tech/") + CTechnology::_FileNames[group], text.data(), text.size());
}

// Every game starts with empty registries.
void NewGame()
{
    CTechnology::Shutdown();
    CIdentity::TotalInit(NOID, 0);
}

std::string Write(CLScript* script)
{
    const std::string path = fuzz::WorkFile("block.txt");
    {
        CQZParser parser(path.c_str(), "w");
        CLSymbol symbol("block", script);
        symbol.Write(parser, 0);
    }
    return fuzz::ReadFile(path);
}

std::string ReadProject(const char* text, size_t size)
{
    try {
        CTechApplicationProject project;
        CQZParser parser;
        parser.lexer = new CLexer("block", text, size);
        project.ParseFields(parser);
        return Write(project.GetScript());
    } catch (const fuzz::Fatal&) {
        return "";
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        SetDataPath();
        fuzz::EnterScratchFolder();
        SetFatalHandler(fuzz::ThrowFatal);
        CLexer::InitTokens();
        std::filesystem::create_directories("db/tech");
        for (int group = 0; group < kTechGroups; ++group)
            PutPlain(group);
        return true;
    }();
    (void)ready;
    if (size == 0)
        return 0;
    const int mode = data[0] % (kTechGroups + 1);
    const char* text = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;
    NewGame();
    if (mode < kTechGroups) {
        Put(std::string("db/tech/") + CTechnology::_FileNames[mode], text, length);
        try {
            CTechnology::Init();
            // What was read answers its questions.
            for (int group = 0; group < kTechGroups; ++group)
                for (CTechnologyArea& area : CTechnology::_TechGroups[group]._Areas)
                    for (CTechnologyApp* app : area._Applications) {
                        app->GetEffect(nullptr);
                        CTechnology::GetGroup(app->GetID().number);
                    }
        } catch (const fuzz::Fatal&) {
        }
        PutPlain(mode);
        return 0;
    }
    // Projects name the applications of the plain files.
    try {
        CTechnology::Init();
    } catch (const fuzz::Fatal&) {
        std::abort();
    }
    const std::string first = ReadProject(text, length);
    if (first.empty())
        return 0;
    const std::string body = first.substr(first.find('{') + 1);
    const std::string second = ReadProject(body.data(), body.size());
    if (second != first) {
        std::fprintf(stderr, "first:\n%s\nsecond:\n%s\n", first.c_str(), second.c_str());
        std::abort();
    }
    return 0;
}
