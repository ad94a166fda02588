/*
 * Gives the hook for a scenario's researched application an empty body, so calling it changes
 * nothing.
 */
#include "world/technology_seam.h"

void CTechnologyApp::ExecuteScenarioApplication(const CQZID&, CQZCountry&) {}
