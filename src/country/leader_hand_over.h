#pragma once

class CQZCountry;
class CQZLeader;

// A leader that comes over from another country joins the taker's pool: whoever holds a leader
// is the only one that may end it.
void TakeOverLeader(CQZCountry& taker, CQZCountry& from, CQZLeader& leader);
