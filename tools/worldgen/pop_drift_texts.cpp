// The lines of a pop's consciousness and militancy drifts.
#include "worldgen/pop_drift_texts.h"

namespace worldgen {

// Holds the format lines for the drifts of a pop's consciousness and militancy in one list that is
// built on the first call and then shared by all callers.
const std::vector<TextEntry>& PopDriftTexts()
{
    // The arguments must match each line's conversions. With a sign, the caller passes a string
    // and then a number: "+" and 0.25 turn POPC_TAX into "Taxes: +0.25". The number format writes
    // a minus by itself but no plus, hence the separate string. Lines with a value alone would
    // misread such a string as their number.
    static const std::vector<TextEntry> texts = {
        // A sign ("+" or nothing) and a value.
        {"POPC_BUDGET", "Reform spending: %s%.2f\n"},
        {"POPC_TAX", "Taxes: %s%.2f\n"},
        {"POPC_CLERIC", "Clergy: %s%.2f\n"},
        {"POPM_PLURALITY", "Government: %s%.2f\n"},
        {"POPM_VOTE", "Voting rights: %s%.2f\n"},
        {"POPM_PRESS", "Press rights: %s%.2f\n"},
        {"POPM_PARTIES", "Political parties: %s%.2f\n"},
        {"POPM_TRADE", "Trade unions: %s%.2f\n"},
        {"POPM_PUBLICM", "Public meetings: %s%.2f\n"},
        {"POPM_MAXWRK", "Maximum workhours: %s%.2f\n"},
        {"POPM_MINWAG", "Minimum wages: %s%.2f\n"},
        {"POPM_SAFREG", "Safety regulations: %s%.2f\n"},
        {"POPM_HEALTH", "Health care: %s%.2f\n"},
        {"POPM_UNEMP", "Unemployment subsidies: %s%.2f\n"},
        {"POPM_PENSION", "Pension funds: %s%.2f\n"},
        {"POPM_RULE", "The ruling party: %s%.2f\n"},
        {"POPM_MILPRES", "Troops in the province: %s%.2f\n"},
        // Separatism adds a thousandth.
        {"POPM_SEPARATISM", "Separatism: %s%.3f\n"},
        {"POPM_NATIONALISM", "Nationalism: %s%.2f\n"},
        // A value alone.
        {"POPM_LUXURY", "Luxury needs met: %.2f\n"},
        {"POPM_EVERYDAY", "Everyday needs: %.2f\n"},
        {"POPM_LIFEFUL", "Life needs unmet: %.2f\n"},
        {"BANNEDPARTIES", "Banned parties: %.2f\n"},
    };
    return texts;
}

} // namespace worldgen
