/*
 * Decides from integer preferences whether a GL extension may be used on the current card.
 * setContext picks the preference section and empties the cached answers; get then asks getRaw
 * once for each key, so a changed preference shows only after setContext is called again with a
 * real context.
 */
#include "platform/render/card_settings.h"

#include <GL/gl.h>

#include <cctype>

#include "platform/support/logging.h"
#include "platform/support/prefs.h"
#include "platform/support/xj_assert.h"

namespace Korva {

// The settings' own logger: info and above unless the preferences say otherwise.
Logging gCardSettingsLog("CardSettings", "info", 2);

CardSettings& CardSettings::me()
{
    // Never deleted, so it remains usable while other statics are destroyed.
    static CardSettings* instance = new CardSettings;
    return *instance;
}

void CardSettings::setContext(const OurContext& context)
{
    mContext = context;
    if (context.isNone())
        return;
    mAnswers.clear();
    const OurContext saved = GetCurrentContext();
    context.use(false);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version) {
        // "2.1 Mesa 20.0" skips the number and the space, reads "Mesa" and gives
        // "CardSettings#mesa". Without a version string the earlier section stays.
        const char* p = version;
        while (std::isdigit(static_cast<unsigned char>(*p)) || *p == '.')
            ++p;
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
            ++p;
        std::string word;
        while ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z'))
            word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*p++))));
        mSection = "CardSettings#" + word;
    }
    UseSavedContext(saved);
}

bool CardSettings::get(const std::string& key)
{
    auto it = mAnswers.find(key);
    if (it != mAnswers.end())
        return it->second;
    const bool allowed = getRaw(key) != -1;
    mAnswers[key] = allowed;
    return allowed;
}

int CardSettings::getRaw(const std::string& key)
{
    int value = 0;
    myPrefs().get(mSection.c_str(), key.c_str(), value, 0, true);
    return value;
}

} // namespace Korva
