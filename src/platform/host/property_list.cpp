/*
 * Turns a property list file into a tree of PropertyList values by recursive descent.
 * readPropertyList loads the text, parsePropertyList hands it to a Reader, and the Reader walks it
 * from front to back with one position that its methods share. readValue calls itself for array
 * items and dictionary values, and a failure at any depth travels straight up to an empty result.
 * A failed step may leave the position moved, so nothing can be retried after it.
 */
#include "platform/host/property_list.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace host {

namespace {

constexpr size_t kMaxFileSize = 1 << 20;
// Bounds the recursion of readValue, so that deep nesting is refused before it can exhaust the
// stack. The value directly inside plist has depth 0; depth 32 is still read and 33 is not.
constexpr int kMaxDepth = 32;

// A reader of the XML subset that property lists use. Every step checks what is left of the
// text; the first thing it does not understand makes the whole list bad.
class Reader {
public:
    explicit Reader(const std::string& text) : text_(text) {}

    std::optional<PropertyList> document()
    {
        skipMisc();
        std::string name;
        bool empty = false;
        // An empty plist tag holds no value, so it is refused as well.
        if (!openTag(name, empty) || name != "plist" || empty)
            return std::nullopt;
        PropertyList value;
        if (!readValue(value, 0))
            return std::nullopt;
        skipMisc();
        if (!closeTag("plist"))
            return std::nullopt;
        skipMisc();
        // After the closing tag only what skipMisc passes over may follow; other text makes the
        // list bad.
        if (pos_ != text_.size())
            return std::nullopt;
        return value;
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    // compare() throws when pos_ lies past the end, so every advance must keep pos_ within the
    // size. At the size itself it just finds no match.
    bool startsWith(const char* s) const { return text_.compare(pos_, std::strlen(s), s) == 0; }

    void skipSpace()
    {
        while (!atEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' ||
                            text_[pos_] == '\n'))
            ++pos_;
    }

    // Blanks, comments, the XML declaration and the document type.
    void skipMisc()
    {
        for (;;) {
            skipSpace();
            const char* end = nullptr;
            if (startsWith("<!--"))
                end = "-->";
            else if (startsWith("<?"))
                end = "?>";
            else if (startsWith("<!DOCTYPE"))
                end = ">";
            else
                return;
            std::string::size_type found = text_.find(end, pos_);
            // An unclosed construct takes the rest of the text, which keeps pos_ in range and lets
            // the loop end.
            pos_ = found == std::string::npos ? text_.size() : found + std::strlen(end);
        }
    }

    // "<name attributes>" or "<name/>".
    bool openTag(std::string& name, bool& empty)
    {
        if (atEnd() || text_[pos_] != '<')
            return false;
        std::string::size_type close = text_.find('>', pos_);
        if (close == std::string::npos)
            return false;
        std::string inside = text_.substr(pos_ + 1, close - pos_ - 1);
        pos_ = close + 1;
        empty = !inside.empty() && inside.back() == '/';
        if (empty)
            inside.pop_back();
        // Attributes are dropped here: plist version="1.0" gives the name plist. With no blank
        // inside, nameEnd is npos and substr takes the whole.
        std::string::size_type nameEnd = inside.find_first_of(" \t\r\n");
        name = inside.substr(0, nameEnd);
        // A closing tag, a comment or a declaration does not count as an opening tag.
        return !name.empty() && name[0] != '/' && name[0] != '!' && name[0] != '?';
    }

    bool closeTag(const char* name)
    {
        std::string expected = std::string("</") + name;
        if (!startsWith(expected.c_str()))
            return false;
        pos_ += expected.size();
        skipSpace();
        // Blanks may stand before the bracket, but a longer name fails here: when dict is
        // expected, dictionary is refused.
        if (atEnd() || text_[pos_] != '>')
            return false;
        ++pos_;
        return true;
    }

    // Writes a lead byte that tells the length, then six bits in each byte that follows. 0xE9
    // becomes 0xC3 0xA9, since 0xE9 >> 6 is 3 and its low six bits are 0x29. The range is not
    // checked here; readText has ruled out surrogates and codes above 0x10FFFF.
    static void appendUtf8(std::string& out, unsigned long code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Character data up to the next "<", with its references replaced.
    bool readText(std::string& out)
    {
        out.clear();
        while (!atEnd() && text_[pos_] != '<') {
            char c = text_[pos_];
            if (c != '&') {
                out += c;
                ++pos_;
                continue;
            }
            std::string::size_type semi = text_.find(';', pos_);
            // The limit keeps a stray ampersand from pairing with a semicolon far away: at most 11
            // characters may stand between the two.
            if (semi == std::string::npos || semi - pos_ > 12)
                return false;
            std::string ref = text_.substr(pos_ + 1, semi - pos_ - 1);
            pos_ = semi + 1;
            if (ref == "lt")
                out += '<';
            else if (ref == "gt")
                out += '>';
            else if (ref == "amp")
                out += '&';
            else if (ref == "quot")
                out += '"';
            else if (ref == "apos")
                out += '\'';
            else if (ref.size() > 1 && ref[0] == '#') {
                bool hex = ref[1] == 'x' || ref[1] == 'X';
                const char* digits = ref.c_str() + (hex ? 2 : 1);
                if (*digits == '\0')
                    return false;
                char* end = nullptr;
                unsigned long code = std::strtoul(digits, &end, hex ? 16 : 10);
                // A leftover character means bad digits. Zero is refused, and surrogates and codes
                // above 0x10FFFF are not characters that UTF-8 can carry.
                if (*end != '\0' || code == 0 || code > 0x10FFFF ||
                    (code >= 0xD800 && code < 0xE000))
                    return false;
                appendUtf8(out, code);
            } else {
                return false;
            }
        }
        // The end of the text also leads here; the closeTag that follows then fails.
        return true;
    }

    // The text is kept as written, blanks included, and numbers are not checked, so users of an
    // Integer or Real must expect text that is empty or no number.
    bool readScalar(const std::string& tag, bool empty, PropertyList& value)
    {
        if (empty)
            return true;
        if (!readText(value.text))
            return false;
        return closeTag(tag.c_str());
    }

    bool readValue(PropertyList& value, int depth)
    {
        if (depth > kMaxDepth)
            return false;
        skipMisc();
        std::string tag;
        bool empty = false;
        if (!openTag(tag, empty))
            return false;
        if (tag == "string" || tag == "date" || tag == "data") {
            value.kind = PropertyList::Kind::String;
            return readScalar(tag, empty, value);
        }
        if (tag == "integer") {
            value.kind = PropertyList::Kind::Integer;
            return readScalar(tag, empty, value);
        }
        if (tag == "real") {
            value.kind = PropertyList::Kind::Real;
            return readScalar(tag, empty, value);
        }
        if (tag == "true" || tag == "false") {
            value.kind = PropertyList::Kind::Boolean;
            // The tag name carries the value, so the text is made up here: "1" for true, "0" for
            // false.
            value.text.assign(1, tag == "true" ? '1' : '0');
            return empty || closeTag(tag.c_str());
        }
        if (tag == "array") {
            value.kind = PropertyList::Kind::Array;
            if (empty)
                return true;
            // Ends at a closing tag or at the first failure. When the text runs out, readValue
            // finds no tag and fails, so the loop cannot spin.
            for (;;) {
                skipMisc();
                if (startsWith("</"))
                    return closeTag("array");
                PropertyList item;
                if (!readValue(item, depth + 1))
                    return false;
                value.items.push_back(std::move(item));
            }
        }
        if (tag == "dict") {
            value.kind = PropertyList::Kind::Dictionary;
            if (empty)
                return true;
            for (;;) {
                skipMisc();
                if (startsWith("</"))
                    return closeTag("dict");
                std::string keyTag;
                bool keyEmpty = false;
                // Keys and values must alternate: a value without a key before it makes the list
                // bad.
                if (!openTag(keyTag, keyEmpty) || keyTag != "key")
                    return false;
                std::string key;
                if (!keyEmpty && (!readText(key) || !closeTag("key")))
                    return false;
                PropertyList item;
                if (!readValue(item, depth + 1))
                    return false;
                // A repeated key is kept as a further entry; find() settles which one counts.
                value.entries.push_back(PropertyEntry{std::move(key), std::move(item)});
            }
        }
        return false;
    }

    // Held by reference, so the text must outlive the reader.
    const std::string& text_;
    std::string::size_type pos_ = 0;
};

} // namespace

const PropertyList* PropertyList::find(const std::string& key) const
{
    if (kind != Kind::Dictionary)
        return nullptr;
    // Searched from the back so that the later entry wins: with a = 1 and then a = 2, it finds 2.
    // The pointer leads into entries and holds only until they change.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->first == key)
            return &it->second;
    return nullptr;
}

std::optional<PropertyList> parsePropertyList(const std::string& text)
{
    return Reader(text).document();
}

std::optional<PropertyList> readPropertyList(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return std::nullopt;
    std::string text;
    char chunk[4096];
    size_t got;
    bool tooBig = false;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, got);
        // Checked after each chunk, so reading stops at most 4096 bytes past the limit. A file of
        // exactly 1048576 bytes still passes.
        if (text.size() > kMaxFileSize) {
            tooBig = true;
            break;
        }
    }
    // Must be asked before fclose ends the stream. A read error also stops the loop, and without
    // this test a partly read file would be parsed as if whole.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (tooBig || failed)
        return std::nullopt;
    return parsePropertyList(text);
}

} // namespace host
