#pragma once

// Stand-in for the event message window until it lands: notes "event message a|b|c|province".
class CEventMessage {
public:
    CEventMessage(const char* a, const char* b, const char* c, int province);
};
