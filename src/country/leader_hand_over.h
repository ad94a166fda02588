#pragma once

class CQZCountry;
class CQZLeader;

// The leader leaves whichever country's pool or table holds it for the taker's pool: one holder
// alone may end a leader. False when no pool or table holds it.
bool TakeOverLeader(CQZCountry& taker, CQZLeader& leader);
