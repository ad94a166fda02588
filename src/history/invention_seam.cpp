#include "history/invention_seam.h"

void ExecuteInventionLocally(const CQZID&, CQZCountry&) {}
