/*
 * Keeps messages and sounds in two static lists, in call order, instead of displaying or playing
 * them, and answers pause queries through MessagePauseFlag.
 */
#include "mapscreen/message_handler_seam.h"

#include "engine/settings.h"

bool IsPausingMessageType(MessageType type)
{
    return MessagePauseFlag(type);
}

std::vector<CMessageHandler::Shown> CMessageHandler::_Shown;
std::vector<int> CMessageHandler::_Sounds;

void CMessageHandler::ShowMessage(const char* key, int32_t country, const char* first,
                                  const char* second, int province)
{
    // A null key or text is stored as an empty string, since std::string cannot be built from
    // null.
    _Shown.push_back({key != nullptr ? key : "", country, first != nullptr ? first : "",
                      second != nullptr ? second : "", province});
}

void CMessageHandler::PlaySoundEffect(int sound)
{
    _Sounds.push_back(sound);
}
