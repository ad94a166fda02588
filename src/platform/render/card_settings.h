#pragma once

#include <map>
#include <string>

#include "platform/render/our_context.h"

namespace Korva {

// Per graphics card switches that turn single GL extensions off through the preferences: a key
// whose integer preference in the card's section is -1 is not allowed.
class CardSettings {
public:
    static CardSettings& me();

    // Binds the settings to the card of this context: section "CardSettings#" and the first
    // word of the GL version string after its number, in lower case.
    void setContext(const OurContext& context);
    bool get(const std::string& key);
    int getRaw(const std::string& key);

    const std::string& section() const { return mSection; }

private:
    CardSettings() = default;

    OurContext mContext;
    std::string mSection = "CardSettings#default";
    std::map<std::string, bool> mAnswers;
};

} // namespace Korva
