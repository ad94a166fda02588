/*
 * Checks the parser for XML property lists and the reader for the player's preferences. Parsing
 * yields a tree of PropertyList nodes, searched by key in dictionaries and by index in arrays, or
 * an empty optional when the text is refused. UserDefaults reads a plain file of sections and key
 * lines and answers from what it has read until synchronize is called. Files used by the tests are
 * written to temporary folders.
 */
#include "platform/host/property_list.h"
#include "platform/host/user_defaults.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

using host::PropertyList;

namespace {

// Puts the body inside a declaration, a document type and the plist element, so tests using it
// also check that the parser gets past these.
std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Meridane//DTD PLIST 1.0//EN\" \"x.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>\n";
}

} // namespace

TEST(PropertyList, ReadsTheDefaultsShape)
{
    // The input mixes a comment, nested and self-closed elements, each scalar kind and character
    // references, so one parse covers them together.
    auto list = host::parsePropertyList(
        plist("<dict>\n"
              "  <!-- levels per logger -->\n"
              "  <key>logging</key>\n"
              "  <dict><key>default</key><string>4</string><key>info</key><integer>2</integer>"
              "<key>empty</key><string/></dict>\n"
              "  <key>dataDirs</key><array><string>~/Saves &amp; "
              "more</string><string>a&#233;&#x20AC;</string></array>\n"
              "  <key>flag</key><true/>\n"
              "  <key>ratio</key><real>1.5</real>\n"
              "  <key>none</key><dict/>\n"
              "</dict>"));
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->kind, PropertyList::Kind::Dictionary);
    // find answers a pointer to the value, or null for an unknown key, so the pointer is asserted
    // before it is used.
    const PropertyList* logging = list->find("logging");
    ASSERT_NE(logging, nullptr);
    // Scalars keep their value as text whatever their element: the string 4 and the integer 2
    // differ only in kind.
    EXPECT_EQ(logging->find("default")->text, "4");
    EXPECT_EQ(logging->find("info")->text, "2");
    EXPECT_EQ(logging->find("info")->kind, PropertyList::Kind::Integer);
    EXPECT_EQ(logging->find("empty")->text, "");
    EXPECT_EQ(logging->find("missing"), nullptr);
    const PropertyList* dirs = list->find("dataDirs");
    ASSERT_NE(dirs, nullptr);
    ASSERT_EQ(dirs->items.size(), 2u);
    EXPECT_EQ(dirs->items[0].text, "~/Saves & more");
    // Character references become UTF-8: decimal 233 is the two bytes C3 A9, and hexadecimal 20AC
    // is the three bytes E2 82 AC.
    EXPECT_EQ(dirs->items[1].text, "a\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(list->find("flag")->text, "1");
    EXPECT_EQ(list->find("ratio")->text, "1.5");
    EXPECT_EQ(list->find("none")->kind, PropertyList::Kind::Dictionary);
}

TEST(PropertyList, RejectsWhatIsNotAPropertyList)
{
    // Each text must be refused as a whole; no partial tree is handed back. D800 is refused
    // because it is half of a surrogate pair and not a character, and the last entry because its
    // reference lacks the semicolon.
    const std::string bad[] = {
        "",
        "not xml at all",
        "<plist version=\"1.0\"><dict><key>a</key></dict></plist>", // key without value
        "<plist><dict><key>a</key><string>x</string>",              // never closed
        "<plist><dict><string>x</string></dict></plist>",           // value without key
        "<plist><string>x</strin></plist>",                         // wrong end tag
        "<plist><string>&bogus;</string></plist>",                  // unknown reference
        "<plist><string>&#0;</string></plist>",                     // no such character
        "<plist><string>&#xD800;</string></plist>",
        "<plist><unknown/></plist>",
        "<plist><string>a</string><string>b</string></plist>", // two roots
        "<plist><string>a</string></plist> trailing",
        "<notplist><string>a</string></notplist>",
        "<plist><string>&amp</string></plist>",
    };
    for (const std::string& text : bad)
        EXPECT_FALSE(host::parsePropertyList(text).has_value()) << text;
}

TEST(PropertyList, DeepNestingIsRefusedNotFollowed)
{
    // Ten thousand arrays are opened and none closed. The parser must answer with an empty result
    // and not run out of stack, while the three closed levels below show that ordinary nesting is
    // accepted.
    std::string deep;
    for (int i = 0; i < 10000; ++i)
        deep += "<array>";
    EXPECT_FALSE(host::parsePropertyList("<plist>" + deep + "</plist>").has_value());
    std::string fine = "<array><array><array><string>x</string></array></array></array>";
    EXPECT_TRUE(host::parsePropertyList("<plist>" + fine + "</plist>").has_value());
}

TEST(PropertyList, MissingAndOversizedFilesReadAsNothing)
{
    TempFolder folder;
    EXPECT_FALSE(host::readPropertyList(folder / "absent.plist").has_value());
    // The text is well formed, so only its size can be the reason for refusal: 2 << 20 is 2097152
    // characters of content. The small file afterwards shows that reading works otherwise.
    std::string big = folder.write("big.plist", "<plist><string>" + std::string(2 << 20, 'x') +
                                                    "</string></plist>");
    EXPECT_FALSE(host::readPropertyList(big).has_value());
    std::string small =
        folder.write("small.plist", plist("<dict><key>a</key><string>b</string></dict>"));
    ASSERT_TRUE(host::readPropertyList(small).has_value());
}

TEST(UserDefaults, ReadsSectionsKeysAndTopLevelValues)
{
    TempFolder folder;
    // Covers the format's loose ends: a comment, a key before the first section, spaces around
    // keys and values, a dot in a key, a line without an equals sign, and Windows line ends. The
    // bad line is passed over and the sections after it are still read.
    std::string path = folder.write("preferences", "# the player's own settings\n"
                                                   "SkippedVersion = 2.1\n"
                                                   "[logging]\n"
                                                   "default = 1\n"
                                                   "  window.cpp=3  \n"
                                                   "no equals sign here\n"
                                                   "[CardSettings0]\r\n"
                                                   "renderer = soft\r\n");
    host::UserDefaults defaults;
    // Points the reader at the test's own file instead of the default path; no synchronize is
    // needed before the first lookup.
    defaults.setPath(path);
    EXPECT_EQ(defaults.value("", "SkippedVersion"), "2.1");
    EXPECT_EQ(defaults.value("logging", "default"), "1");
    EXPECT_EQ(defaults.value("logging", "window.cpp"), "3");
    EXPECT_EQ(defaults.value("CardSettings0", "renderer"), "soft");
    EXPECT_FALSE(defaults.value("logging", "missing").has_value());
    EXPECT_FALSE(defaults.value("nothing", "default").has_value());
    EXPECT_TRUE(defaults.hasSection("CardSettings0"));

    // A changed file is seen after a synchronise.
    folder.write("preferences", "[logging]\ndefault = 2\n");
    // The old value is still answered because lookups use what was read earlier and do not open
    // the file again.
    EXPECT_EQ(defaults.value("logging", "default"), "1");
    defaults.synchronize();
    EXPECT_EQ(defaults.value("logging", "default"), "2");
}

TEST(UserDefaults, LivesInTheUsersConfigurationFolder)
{
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    // The value is copied because setenv may invalidate the pointer that getenv returned. A
    // variable that was not set is later removed, not set to empty, so the environment ends as it
    // began.
    std::string saved = previous != nullptr ? previous : "";
    setenv("XDG_CONFIG_HOME", "/tmp/qz-config", 1);
    std::string path = host::UserDefaults::defaultPath();
    if (previous != nullptr)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    // rfind with position 0 can match only at the start, which makes this a test for the prefix.
    EXPECT_EQ(path.rfind("/tmp/qz-config/", 0), 0u) << path;
    // 12 is the length of /preferences with its slash. Whatever lies between the configuration
    // folder and the file name is left open.
    EXPECT_EQ(path.substr(path.size() - 12), "/preferences");
}
