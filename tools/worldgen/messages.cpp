/*
 * Supplies the texts, the button script and a set of interface pictures for the generated data
 * folder. MessageTexts turns the message table, the screen texts and the made-up province and area
 * names into one flat list of key and text pairs, built on its first call and shared from then on.
 * The button script is one string constant, handed out by ButtonScript and written to disk by
 * WriteMessageFiles, so the two cannot differ. WriteMessageFiles draws its pictures through
 * Picture, which gets plain coloured frames from Frames or labelled ones from ButtonFrames. Names
 * and pixels follow from numbers alone, with no random input.
 */
#include "worldgen/messages.h"

#include "worldgen/bmp_writer.h"
#include "worldgen/front_end.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace worldgen {

namespace {

// The texts of one message type. A box shows the header and the body, filled in that order
// with every text its caller passes; the log line gets them all but the first, and a caller
// that passes one text logs the line as it stands. The conversions follow the callers.
struct MessageText {
    // The stem of seven text keys: MessageTexts appends _HEADER, _1, _2, _LOG, _BTN1, _BTN2 and
    // _SETUP to it. TECHFINISHED, for one, gives TECHFINISHED_HEADER, TECHFINISHED_1 and so on. It
    // must not be null, since a std::string is built from it.
    const char* key;
    // Takes the first of the caller's texts, as many as it has %s. With "%s%t, a defeat" the first
    // text goes into the header and the body begins with the second; with "%t, works finished" the
    // body begins with the first. Adding or removing a %s here therefore shifts every text in the
    // body.
    const char* header;
    // The whole body is stored as part _1, with part _2 left empty behind it. Its %s take up where
    // those of the header stop, so the two together must not ask for more texts than the caller
    // passes.
    const char* body;
    // Starts at the caller's second text, so its %s must be counted apart from those of the box.
    // In EXPANDFIN the body takes the thing and then the place, "The %s in %s has been expanded.",
    // while the log has a single %s, which receives the place. A line with a %s too many would
    // read a text that was not passed.
    const char* log;
    // A fixed label without conversions in every row, so it can be shown without any message at
    // hand. It becomes the _SETUP text.
    const char* setup;
};

// The 154 message types, in type order. Types that no caller shows yet have no conversions.
const MessageText kMessages[154] = {
    {"NEWMON", "%t, news from court", "There is news from the court.", "News from the court.",
     "News from court"},
    // The tutorial passes an empty text, the lesson's title and its text.
    {"TUTORIAL", "%s%s", "%s", "%s: %s", "Tutorial"},
    {"NEWMONOTHER", "%t, foreign courts", "A foreign court has news.", "News from a foreign court.",
     "News from foreign courts"},
    {"EVENTOTHER", "%s%t, news from abroad", "News from %s: %s.", "News from %s: %s.",
     "An event abroad"},
    {"EVENTOTHERS", "%s%t, news from abroad", "%s has chosen \"%s\" (%s).",
     "%s has chosen \"%s\" (%s).", "Events abroad"},
    {"EXPANDFIN", "%t, works finished", "The %s in %s has been expanded.",
     "An expansion in %s is finished.", "Expansions finished"},
    {"FACFIN", "%t, a new factory", "A new %s has opened in %s.", "A new factory has opened in %s.",
     "Factories finished"},
    {"CAPBUILDSFAC", "%t, private enterprise", "Capitalists have built a %s in %s, near %s.",
     "Capitalists have built a factory in %s, near %s.", "Capitalists build factories"},
    {"BFIN", "%t, works finished", "The %s in %s is finished.", "Building in %s is finished.",
     "Buildings finished"},
    {"UFIN", "%t, new forces", "The %s is ready for service.", "New forces are ready for service.",
     "Units finished"},
    {"MOBILIZE", "%s%t, mobilisation", "%s has mobilised its army.", "%s has mobilised its army.",
     "Mobilisation"},
    {"TECHFINISHED", "%t, a discovery", "Our scholars have completed %s.",
     "Our scholars have completed a technology.", "Technologies researched"},
    {"CORRUPTION", "%s%t, corruption", "Corruption has taken hold in %s.",
     "Corruption has taken hold in %s.", "Corruption"},
    {"LCORRUPTION", "%s%t, corruption", "Corruption in %s has been rooted out.",
     "Corruption in %s has been rooted out.", "Corruption rooted out"},
    {"GAINTECH", "%s%t, knowledge shared", "%s has shared %s with us.", "%s has shared %s with us.",
     "Technologies given"},
    {"BANKRUPT", "%s%t, the treasury is empty",
     "Our treasury is empty and nobody will lend us more: the nation is bankrupt.",
     "Our nation is bankrupt.", "Our bankruptcy"},
    {"BANKRUPTOTHER", "%t, a foreign bankruptcy", "%s has gone bankrupt.",
     "A foreign nation has gone bankrupt.", "Foreign bankruptcies"},
    {"SATELLITEUS", "%t, a new satellite", "%s now holds %s as a satellite.",
     "%s has become a satellite.", "Our satellites"},
    {"SATELLITE", "%t, a new satellite", "%s now holds %s as a satellite.",
     "%s has become a satellite.", "Satellites"},
    {"DOMINIONUS", "%t, a new dominion", "%s now holds %s as a dominion.",
     "%s has become a dominion.", "Our dominions"},
    {"DOMINION", "%t, a new dominion", "%s now holds %s as a dominion.",
     "%s has become a dominion.", "Dominions"},
    {"WEINFL", "%t, our envoys report", "The envoys of %s sought influence in %s. %s",
     "Influence sought in %s. %s", "Our influence"},
    {"THEYINFL", "%t, foreign envoys", "The envoys of %s sought influence in %s. %s",
     "Influence sought in %s. %s", "Foreign influence"},
    {"INFLUS", "%t, foreign envoys", "The envoys of %s sought influence in %s. %s",
     "Influence sought in %s. %s", "Influence on us"},
    {"CALLALLIES", "%t, a call to arms", "Our allies are called to arms.",
     "Our allies are called to arms.", "Calls to arms"},
    {"DECLWAR", "%t, war!", "%s War is declared on us by %s.", "War is declared on us by %s.",
     "War declared on us"},
    {"DECLCWAR", "%t, colonial war!", "%s A colonial war is declared on us by %s.",
     "A colonial war is declared on us by %s.", "Colonial war declared on us"},
    {"PEACEPROP", "%t, an offer of peace", "An offer of peace has arrived.",
     "An offer of peace has arrived.", "Peace offers"},
    {"PEACEACCEPT", "%t, peace",
     "%s has accepted peace. Peace with %s is signed and %s lays down arms.",
     "Peace with %s is signed and %s lays down arms.", "Peace accepted"},
    {"PEACEREJECT", "%t, no peace", "%s has rejected our offer. %s fights on.",
     "%s has rejected our offer of peace.", "Peace rejected"},
    {"MILALLPROP", "%t, an alliance is offered", "An alliance has been offered to us.",
     "An alliance has been offered to us.", "Alliance offers"},
    {"MILALLACCEPT", "%t, an alliance", "%s accepts our alliance. %s stands by our side.",
     "%s accepts our alliance.", "Alliances accepted"},
    {"MILALLREJECT", "%t, no alliance", "%s declines our alliance. %s stands alone.",
     "%s declines our alliance.", "Alliances declined"},
    {"MILALLINVPROP", "%t, an invitation", "We are invited to join an alliance.",
     "We are invited to join an alliance.", "Alliance invitations"},
    {"MILALLINVACCEPT", "%t, the alliance grows", "%s joins the alliance. %s now stands with %s.",
     "%s now stands with %s.", "Invitations accepted"},
    {"MILALLINVREJECT", "%t, an invitation declined", "An invitation to our alliance is declined.",
     "An invitation to our alliance is declined.", "Invitations declined"},
    {"MILALLJOINPROP", "%t, a request to join", "A nation asks to join our alliance.",
     "A nation asks to join our alliance.", "Requests to join"},
    {"MILALLHONORWISH", "%t, an ally calls", "An ally asks us to honour our alliance.",
     "An ally asks us to honour our alliance.", "Allies calling"},
    {"GUARHONORWISH", "%t, a guarantee called", "A nation asks us to honour our guarantee.",
     "A nation asks us to honour our guarantee.", "Guarantees called"},
    {"ANNEXACCEPT", "%t, annexation", "%s accepts annexation. %s is ours.", "%s has been annexed.",
     "Annexations"},
    {"ANNEXREJECT", "%t, annexation refused", "%s refuses annexation. %s remains free.",
     "%s refuses annexation.", "Annexations refused"},
    {"MILALLEXPIRY", "%t, an alliance expires", "One of our alliances has expired.",
     "An alliance has expired.", "Alliances expired"},
    {"GENERICEXPIRY", "%t, a treaty expires", "One of our treaties has expired.",
     "A treaty has expired.", "Treaties expired"},
    {"PEACEEXPIRY", "%t, a peace treaty expires", "One of our peace treaties has expired.",
     "A peace treaty has expired.", "Peace treaties expired"},
    {"COLSTOPEXPIRY", "%t, a colonial treaty expires",
     "A treaty that stopped colonisation has expired.", "A colonial treaty has expired.",
     "Colonial treaties expired"},
    {"EXCACTEXPIRY", "%t, an exclusion act expires", "An exclusion act has expired.",
     "An exclusion act has expired.", "Exclusion acts expired"},
    {"INDEMNEXPIRY", "%t, indemnities end", "War indemnities have come to an end.",
     "War indemnities have come to an end.", "Indemnities ended"},
    {"ANNEXACCEPTOTHER", "%t, news from %s", "%s has annexed %s.", "%s has annexed %s.",
     "Annexations abroad"},
    {"MILLALLINVACCEPTOTHER", "%t, news from %s", "%s has joined the alliance of %s.",
     "%s has joined the alliance of %s.", "Alliances joined abroad"},
    {"DECLWAROTHER", "%t, war abroad", "%s has gone to war: %s against %s.",
     "A war has begun: %s against %s.", "Wars abroad"},
    {"DECLCWAROTHER", "%t, colonial war abroad", "%s has gone to a colonial war: %s against %s.",
     "A colonial war has begun: %s against %s.", "Colonial wars abroad"},
    {"PEACEACCEPTOTHER", "%t, peace abroad", "%s has made peace. %s and %s agree: %s",
     "%s and %s agree to peace: %s", "Peace abroad"},
    {"JOINWAROTHER", "%t, news from %s", "%s joins the war beside %s against %s.",
     "A war widens: %s joins %s against %s.", "Wars joined abroad"},
    {"MILALLDISHONOROTHER", "%t, news from %s", "%s has failed its allies: %s.",
     "%s has failed its allies: %s.", "Alliances dishonoured abroad"},
    {"MILALLDISHONOR", "%t, news from %s", "%s has failed us, its allies: %s.",
     "%s has failed its allies: %s.", "Allies failing us"},
    {"WEMILALLDISHONOR", "%s%t, our honour", "We have failed our allies: %s.",
     "We have failed our allies: %s.", "Our dishonour"},
    {"GUARANDISHONOROTHER", "%t, news from %s", "%s has broken its guarantee of %s.",
     "%s has broken its guarantee of %s.", "Guarantees broken abroad"},
    {"GUARANDISHONOR", "%t, news from %s", "%s has broken its guarantee of %s.",
     "%s has broken its guarantee of %s.", "Guarantees broken"},
    {"WEGUARANDISHONOR", "%s%t, our honour", "We have broken our guarantee of %s.",
     "We have broken our guarantee of %s.", "Our broken guarantees"},
    {"MILALLBREAK", "%t, news from %s", "%s has left its alliance with %s.",
     "%s has left its alliance with %s.", "Alliances broken"},
    {"WHITEPEACEUS", "%s%t, white peace", "A white peace ends the war of %s against %s.",
     "A white peace ends the war of %s against %s.", "Our white peace"},
    {"WHITEPEACEOTHER", "%s%t, white peace abroad", "A white peace ends the war of %s against %s.",
     "A white peace ends the war of %s against %s.", "White peace abroad"},
    {"NEWNATION", "%s%t, a new nation", "%s has declared itself free of %s.",
     "%s has declared itself free of %s.", "New nations"},
    {"LIBERATION", "%s%t, a nation liberated", "%s has been liberated from %s.",
     "%s has been liberated from %s.", "Liberations"},
    {"BROKENUS", "%t, a treaty broken", "A treaty with us has been broken.",
     "A treaty with us has been broken.", "Treaties broken with us"},
    {"BROKENOTHER", "%t, a treaty broken abroad", "A treaty abroad has been broken.",
     "A treaty abroad has been broken.", "Treaties broken abroad"},
    {"CAMPAIGNSTART", "%s%t, the campaign begins", "An election campaign has begun.",
     "An election campaign has begun.", "Election campaigns"},
    {"OURRPARTY", "%s%t, a new government", "The %s now governs %s.", "The %s now governs %s.",
     "Our ruling party"},
    {"OURELECTRPARTY", "%s%t, the election", "The voters have chosen the %s to govern %s.",
     "The voters have chosen the %s to govern %s.", "Our elections"},
    {"FOREIGNRPARTY", "%s%t, a government abroad", "The %s now governs %s.",
     "The %s now governs %s.", "Ruling parties abroad"},
    {"WGEXP", "%t, forces lent", "Our %s now serves %s.", "Our forces now serve %s.",
     "Forces we lend"},
    {"TGEXP", "%t, forces lent abroad", "The %s now serves %s.", "Forces now serve %s.",
     "Forces lent abroad"},
    {"TGEXPUS", "%t, forces lent to us", "The %s lent by %s now serves us.",
     "Forces lent by %s now serve us.", "Forces lent to us"},
    {"WRETEXP", "%t, forces return", "The %s returns to us from %s.", "Our forces return from %s.",
     "Forces returning to us"},
    {"TRETEXP", "%t, forces return abroad", "The %s returns home from %s.",
     "Forces return home from %s.", "Forces returning abroad"},
    {"TRETEXPUS", "%t, forces leave us", "The %s returns to %s.", "Forces return to %s.",
     "Forces leaving us"},
    {"COLSTOP", "%t, a demand to stop colonising", "We are asked to stop colonising.",
     "We are asked to stop colonising.", "Colonial demands"},
    {"WACS", "%t, colonisation stopped", "%s agrees to stop colonising, as %s asked, in %s.",
     "Colonisation by %s stops in %s.", "Colonial stops we won"},
    {"TACS", "%t, colonisation stopped abroad", "%s agrees to stop colonising, as %s asked, in %s.",
     "Colonisation by %s stops in %s.", "Colonial stops abroad"},
    {"TACSU", "%t, we stop colonising", "%s asked us to stop colonising and %s agrees, in %s.",
     "Colonisation by %s stops in %s.", "Colonial stops we made"},
    {"WDCS", "%t, colonisation goes on", "%s refuses to stop colonising, as %s asked, in %s.",
     "Colonisation by %s goes on in %s.", "Colonial demands refused"},
    {"TDCS", "%t, colonisation goes on abroad",
     "%s refuses to stop colonising, as %s asked, in %s.", "Colonisation by %s goes on in %s.",
     "Colonial demands refused abroad"},
    {"TDCSU", "%t, we colonise on", "%s asked us to stop colonising but %s refuses, in %s.",
     "Colonisation by %s goes on in %s.", "Colonial demands we refused"},
    {"WAMC", "%t, military control", "%s takes control of the forces of %s.",
     "Control of the forces of %s is taken.", "Control we take"},
    {"TAMC", "%t, military control abroad", "%s takes control of the forces of %s.",
     "Control of the forces of %s is taken.", "Control taken abroad"},
    {"TAMCU", "%t, our forces controlled", "%s takes control of the forces of %s.",
     "Control of the forces of %s is taken.", "Control of our forces"},
    {"WDMC", "%t, control declined", "%s declines control of the forces of %s.",
     "Control of the forces of %s is declined.", "Control we decline"},
    {"TDMC", "%t, control declined abroad", "%s declines control of the forces of %s.",
     "Control of the forces of %s is declined.", "Control declined abroad"},
    {"TDMCU", "%t, control of our forces declined", "%s declines control of the forces of %s.",
     "Control of the forces of %s is declined.", "Control of our forces declined"},
    {"WCMC", "%t, control ends", "%s gives back control of the forces of %s.",
     "Control of the forces of %s ends.", "Control we end"},
    {"TCMC", "%t, control ends abroad", "%s gives back control of the forces of %s.",
     "Control of the forces of %s ends.", "Control ended abroad"},
    {"TCMCU", "%t, our forces are ours again", "%s gives back control of the forces of %s.",
     "Control of the forces of %s ends.", "Control of our forces ended"},
    {"DEALWE", "%t, a trade offer", "A trade deal is offered to us.",
     "A trade deal is offered to us.", "Trade offers"},
    {"WADD", "%t, a trade deal", "%s and %s agree on a trade deal.",
     "A trade deal with %s is agreed.", "Trade deals we made"},
    {"TADD", "%t, a trade deal abroad", "%s and %s agree on a trade deal.",
     "A trade deal with %s is agreed.", "Trade deals abroad"},
    {"TADDU", "%t, a trade deal with us", "%s and %s agree on a trade deal.",
     "A trade deal with %s is agreed.", "Trade deals with us"},
    {"WDDD", "%t, no trade deal", "%s and %s do not agree on a trade deal.",
     "No trade deal with %s.", "Trade deals refused"},
    {"TDDD", "%t, no trade deal abroad", "%s and %s do not agree on a trade deal.",
     "No trade deal with %s.", "Trade deals refused abroad"},
    {"TDDDU", "%t, no trade deal with us", "%s and %s do not agree on a trade deal.",
     "No trade deal with %s.", "Trade deals we refused"},
    {"ANNEXTOUS", "%t, a request for annexation", "A nation asks to be annexed by us.",
     "A nation asks to be annexed by us.", "Annexation requests"},
    {"ACCTOUS", "%t, a request for access", "A nation asks for military access.",
     "A nation asks for military access.", "Access requests"},
    {"NACCTOUS", "%t, a request for naval access", "A nation asks for naval access.",
     "A nation asks for naval access.", "Naval access requests"},
    {"GUARATOUS", "%t, a guarantee", "%s guarantees our independence. %s stands by us.",
     "%s guarantees our independence.", "Guarantees for us"},
    {"ACCMILUS", "%t, military access", "%s grants us military access. %s opens its borders.",
     "%s grants us military access.", "Military access granted"},
    {"DECMILUS", "%t, no military access",
     "%s refuses us military access. %s keeps its borders shut.", "%s refuses us military access.",
     "Military access refused"},
    {"ACCMILOTHER", "%t, military access abroad", "%s grants military access. %s lets %s pass.",
     "%s lets %s pass.", "Military access abroad"},
    {"CANCMILUS", "%t, military access ends", "%s ends our military access. %s shuts its borders.",
     "%s ends our military access.", "Military access ended"},
    {"CANMILOTHE", "%t, military access ends abroad",
     "%s ends military access. %s no longer lets %s pass.", "%s no longer lets %s pass.",
     "Military access ended abroad"},
    {"REVMILUS", "%s%t, military access revoked", "%s revokes our military access.",
     "%s revokes our military access.", "Military access revoked"},
    {"REVMILOTHER", "%s%t, military access revoked abroad", "%s revokes the military access of %s.",
     "%s revokes the military access of %s.", "Military access revoked abroad"},
    {"ACCNAVUS", "%t, naval access", "%s grants us naval access. %s opens its ports.",
     "%s grants us naval access.", "Naval access granted"},
    {"DECNAVUS", "%t, no naval access", "%s refuses us naval access. %s keeps its ports shut.",
     "%s refuses us naval access.", "Naval access refused"},
    {"ACCNAVOTHER", "%t, naval access abroad",
     "%s grants naval access. %s lets the ships of %s in.", "%s lets the ships of %s in.",
     "Naval access abroad"},
    {"CANCNAVUS", "%t, naval access ends", "%s ends our naval access. %s shuts its ports.",
     "%s ends our naval access.", "Naval access ended"},
    {"CANAVOTHE", "%t, naval access ends abroad",
     "%s ends naval access. %s no longer lets the ships of %s in.",
     "%s no longer lets the ships of %s in.", "Naval access ended abroad"},
    {"REVNAVUS", "%s%t, naval access revoked", "%s revokes our naval access.",
     "%s revokes our naval access.", "Naval access revoked"},
    {"REVNAVOTHER", "%s%t, naval access revoked abroad", "%s revokes the naval access of %s.",
     "%s revokes the naval access of %s.", "Naval access revoked abroad"},
    {"CONVOYLOSS", "%t, a convoy lost", "One of our convoys has been lost.",
     "One of our convoys has been lost.", "Convoys lost"},
    {"CONVOYLOSST", "%t, convoys lost", "Some of our convoys have been lost.",
     "Some of our convoys have been lost.", "Convoys lost to raiders"},
    {"LEADERDIES", "%t, a leader dies", "One of our leaders has died.",
     "One of our leaders has died.", "Leaders dying"},
    {"LEADERNEW", "%t, a new leader", "A new leader has joined our forces.",
     "A new leader has joined our forces.", "New leaders"},
    {"PROVOWNOCC", "%s%t, a province occupied", "Our forces occupy %s, held before by %s.",
     "Our forces occupy %s, held before by %s.", "Provinces occupied"},
    {"LBLOSS", "%s%t, a defeat", "%s has beaten us in a battle in %s.",
     "%s has beaten us in a battle in %s.", "Land battles lost"},
    {"LBWIN", "%s%t, a victory", "We have beaten %s in a battle in %s.",
     "We have beaten %s in a battle in %s.", "Land battles won"},
    {"NBLOSS", "%s%t, a defeat at sea", "%s has beaten us at sea, in %s.",
     "%s has beaten us at sea, in %s.", "Naval battles lost"},
    {"NBWIN", "%s%t, a victory at sea", "We have beaten %s at sea, in %s.",
     "We have beaten %s at sea, in %s.", "Naval battles won"},
    {"SBWIN", "%s%t, a siege won", "The siege of %s is won, and %s has lost it.",
     "The siege of %s is won, and %s has lost it.", "Sieges won"},
    {"DEFECTTU", "%s%t, a province defects", "%s has left %s.", "%s has left %s.",
     "Provinces leaving us"},
    {"DEFECTU", "%s%t, a province joins us", "%s has come over to %s.", "%s has come over to %s.",
     "Provinces joining us"},
    {"DEFECTO", "%s%t, a province defects abroad", "%s has gone over to %s.",
     "%s has gone over to %s.", "Provinces defecting abroad"},
    {"LIBPROV", "%s%t, a province liberated", "%s has been liberated from %s.",
     "%s has been liberated from %s.", "Provinces liberated"},
    {"REVOLT", "%s%t, a revolt", "Rebels have risen in %s.", "Rebels have risen in %s.", "Revolts"},
    {"PARTISANS", "%s%t, partisans", "Partisans have risen in %s.", "Partisans have risen in %s.",
     "Partisans"},
    {"NATIVESKILL", "%t, natives attack", "Natives have killed our settlers in %s.",
     "Natives have killed some of our settlers.", "Natives attacking"},
    {"DIVDEF", "%t, a division defects", "The %s in %s has gone over to %s.",
     "A division in %s has gone over to %s.", "Divisions defecting"},
    {"DIVDEFUS", "%t, a division joins us", "The %s in %s has come over from %s.",
     "A division in %s has come over from %s.", "Divisions joining us"},
    {"LIBPROVOTHERALLY", "%t, an ally liberates", "An ally has liberated a province.",
     "An ally has liberated a province.", "Provinces liberated by allies"},
    {"LBWINOTHER", "%t, news from %s", "%s has won a battle against %s in %s.",
     "%s has won a battle against %s in %s.", "Allied land victories"},
    {"NBWINOTHER", "%t, news from %s", "%s has won a battle at sea against %s in %s.",
     "%s has won a battle at sea against %s in %s.", "Allied naval victories"},
    {"ARMYDESTROY", "%s%t, an army destroyed", "One of our armies has been destroyed in %s.",
     "One of our armies has been destroyed in %s.", "Armies destroyed"},
    {"ARMYWASTE", "%s%t, an army wasted", "One of our armies has wasted away in %s.",
     "One of our armies has wasted away in %s.", "Armies wasted"},
    {"NAVYDESTROY", "%s%t, a fleet destroyed", "One of our fleets has been destroyed in %s.",
     "One of our fleets has been destroyed in %s.", "Fleets destroyed"},
    {"NAVYWASTE", "%s%t, a fleet wasted", "One of our fleets has wasted away in %s.",
     "One of our fleets has wasted away in %s.", "Fleets wasted"},
    {"FLEETARRIVE", "%t, a fleet arrives", "One of our fleets has arrived.",
     "One of our fleets has arrived.", "Fleets arriving"},
    {"ARMYARRIVE", "%t, an army arrives", "One of our armies has arrived.",
     "One of our armies has arrived.", "Armies arriving"},
    {"WESNCOM", "%s%t, contact at sea", "Our ships have sighted the enemy in %s.",
     "Our ships have sighted the enemy in %s.", "Our naval contacts"},
    {"THEYSNCOM", "%s%t, the enemy at sea",
     "Ships of the enemy are sighted in %s, flying the flag of %s.",
     "Ships of %s are sighted in %s.", "Enemy naval contacts"},
    {"WESLCOM", "%s%t, contact", "Our troops have met the enemy in %s.",
     "Our troops have met the enemy in %s.", "Our land contacts"},
    {"THEYSLCOM", "%s%t, the enemy approaches", "Troops of the enemy are seen in %s, those of %s.",
     "Troops of %s are seen in %s.", "Enemy land contacts"},
    {"FLEETATT", "%t, a fleet wears down", "The %s loses strength at sea near %s.",
     "A fleet loses strength at sea near %s.", "Fleet attrition"},
    {"ARMYLOAD", "%t, an army embarks", "One of our armies has embarked.",
     "One of our armies has embarked.", "Armies embarking"},
    {"ARMYUNLOAD", "%t, an army lands", "One of our armies has landed.",
     "One of our armies has landed.", "Armies landing"},
    {"PROMOTED", "%t, a promotion", "One of our leaders has been promoted.",
     "One of our leaders has been promoted.", "Promotions"},
    {"DEMOTED", "%t, a demotion", "One of our leaders has been demoted.",
     "One of our leaders has been demoted.", "Demotions"},
};

// One past the highest province number that gets a name: the loop in MessageTexts runs from 1 to
// 2863. Raising it above 2873 would make ProvinceName start over, so that province 2873 would be
// called the same as number 0 and 2874 the same as province 1.
constexpr int kProvinceNames = 2864;

// What the top bar, the side panel, the pause and the boxes show beside the messages, and the
// pieces that callers put into message texts.
const TextEntry kScreenTexts[] = {
    {"CASH", "Cash"},
    {"LEADERSHIP", "Leadership"},
    {"MANPOWER", "Manpower"},
    {"PAUSE", "Paused"},
    {"NOPAUSE", "Pausing is not allowed"},
    {"PAUSEREMOVAL", "The pause ends in %d seconds"},
    {"PAUSETIMEOUT", "Waiting for the other players: %d seconds"},
    {"GAMESPEED0", "Game speed: paused"},
    {"GAMESPEED1", "Game speed: slowest"},
    {"GAMESPEED2", "Game speed: slower"},
    {"GAMESPEED3", "Game speed: slow"},
    {"GAMESPEED4", "Game speed: normal"},
    {"GAMESPEED5", "Game speed: fast"},
    {"GAMESPEED6", "Game speed: faster"},
    {"GAMESPEED7", "Game speed: fastest"},
    {"MILITARYOVERVIEW", "Military overview"},
    {"WAITING_FOR_PLAYERS", "Waiting for the other players"},
    {"BACK", "Back"},
    {"NONE", "None"},
    {"CONSTRUCTIONREMAIN", "%d months to go"},
    {"CONSTRUCTIONREMAIN2", "Less than a month to go"},
    {"SUCC_HARDLY", "They hardly listened."},
    {"SUCC_BARELY", "They barely listened."},
    {"SUCC_OK", "They listened."},
    {"SUCC_GOOD", "They listened well."},
    {"SUCC_VGOOD", "They listened very well."},
    {"SUCC_EXTREMELY", "They were won over."},
    {"PEACETERM_QUO", "Things stay as they were before the war."},
    {"PEACETERM_ANNEX", "%s is annexed by %s. "},
    {"PEACETERM_PROV", "%s goes to %s"},
    {"PEACETERM_ACCESS", "%s grants military access to %s. "},
    {"PEACETERM_SATELLITE", "%s becomes a satellite of %s. "},
    {"PEACETERM_EXCLUSION_ACT", "%s keeps out of %s for %s years. "},
    {"PEACETERM_COLONY_STOP", "%s stops colonising in %s for %s years. "},
    {"PEACETERM_HUMILIATE", "%s is humiliated and loses %s prestige. "},
    {"PEACETERM_INDEMNITIES", "%s pays indemnities to %s for %s years. "},
    {"PEACETERM_DISARM", "%s is disarmed by %s. "},
    {"CON_-", "no continent"},
    {"CON_America", "America"},
    {"CON_Europe", "Europe"},
    {"CON_Asia", "Asia"},
    {"CON_Oceania", "Oceania"},
    {"CON_Africa", "Africa"},
};

// A made-up name for each province number, the same on every run: three syllables, no two
// numbers alike below 2873.
std::string ProvinceName(int number)
{
    // The sizes of the three lists multiply to the number of different names: 17 * 13 * 13 = 2873.
    // They appear again as bare numbers in the return statement, so a syllable added or taken away
    // here has to be matched there.
    static const char* const kFirst[17] = {"Al",  "Bel", "Cor", "Dun", "Es",  "Fal",
                                           "Gar", "Hol", "Ir",  "Kel", "Lor", "Mar",
                                           "Nor", "Os",  "Ros", "Tal", "Vel"};
    // None of the endings starts with a letter that would turn one middle syllable into another:
    // "a" followed by an ending never reads as "an", "ar" or another middle with a different
    // ending. That keeps different index triples from spelling the same name, and new syllables
    // should be checked for it.
    static const char* const kMiddle[13] = {"a",  "en", "i",  "o",  "u",  "ar", "er",
                                            "is", "on", "ul", "an", "ew", "or"};
    // The slowest part to change: the ending stays the same for 221 numbers in a row, so provinces
    // 1 to 220 all end in "dale" and 221 is the first in "mont".
    static const char* const kLast[13] = {"dale", "mont", "ford", "wick", "burg", "holm", "mere",
                                          "stad", "ton",  "vik",  "gard", "moor", "port"};
    // Reads the number as three digits, the lowest in base 17 and the other two in base 13; 221 is
    // 17 * 13, the step of the third digit. For 300 the digits are 300 % 17 = 11, 17 % 13 = 4 and
    // 1 % 13 = 1, which gives "Mar", "u" and "mont": Marumont. The number must not be negative, as
    // the remainder would then be a negative index.
    return std::string(kFirst[number % 17]) + kMiddle[(number / 17) % 13] +
           kLast[(number / 221) % 13];
}

// A made-up name for each spare area of the province table, none alike below 110.
std::string AreaName(int extra)
{
    // Eleven stems with ten endings give the 110 different names. MessageTexts asks for 0 to 100,
    // so nine are left before names repeat.
    static const char* const kStems[11] = {"Ash",  "Bryn", "Cal", "Dor", "Elm", "Fen",
                                           "Gris", "Har",  "Ith", "Kor", "Lun"};
    // An ending holds for eleven numbers in a row, one for each stem: 0 to 10 end in "land" and 11
    // to 21 in "mark".
    static const char* const kEndings[10] = {"land", "mark", "reach", "vale",  "shire",
                                             "moor", "fell", "march", "coast", "weald"};
    // The same digit scheme as in ProvinceName, with two digits. For 23 the stem is 23 % 11 = 1
    // and the ending 23 / 11 = 2, so the area is Brynreach; the last one asked for, 100, gives 1
    // and 9, Brynweald. The argument must be zero or more.
    return std::string(kStems[extra % 11]) + kEndings[(extra / 11) % 10];
}

// A strip of frames, each a filled square of one colour inside a transparent border.
std::vector<uint8_t> Frames(int frames, int width, int height, int firstColour)
{
    // Everything starts at index 0, the transparent one, and the loops below skip the outer
    // pixels, which is all it takes to leave the border.
    std::vector<uint8_t> pixels(size_t(frames * width * height), 0);
    // The frames lie side by side, so a row of the picture is frames * width pixels long and frame
    // f starts f * width into it. With 4 frames of 40 by 14, the first filled pixel of frame 2 is
    // at 1 * 160 + 2 * 40 + 1 = 241. A width or height of 2 or less leaves no inside, and the
    // frame stays fully transparent.
    for (int y = 1; y < height - 1; ++y)
        for (int f = 0; f < frames; ++f)
            for (int x = 1; x < width - 1; ++x)
                pixels[size_t(y * frames * width + f * width + x)] = uint8_t(firstColour + f);
    // Frame f has the index firstColour + f, so a first colour of 40 with 4 frames uses 40 to 43.
    // The sum is cut to a byte, so firstColour + frames - 1 has to stay at 255 or below; past that
    // it would wrap round to 0 and make a frame transparent.
    return pixels;
}

// Writes one strip of frames as a bitmap and returns whether the file was written. Width and
// height are those of a single frame; the file is frames * width wide. With `labelled` set, the
// pixels come from ButtonFrames and `colour` has no effect.
bool Picture(const std::string& path, int frames, int width, int height, int colour,
             bool labelled = false)
{
    // Makes the folder on the way, so callers can name files in folders that do not exist yet; one
    // that is already there is no error. A folder that cannot be made throws a filesystem error
    // instead of returning false. The path needs a folder part, because an empty parent path
    // cannot be created.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // ButtonFrames is told the size of one frame but not how many there are. The `frames` passed
    // with `labelled` must therefore be the number it draws, or the width worked out below would
    // not fit the pixels.
    const std::vector<uint8_t> pixels =
        labelled ? ButtonFrames(width, height) : Frames(frames, width, height, colour);
    // Both branches pass palette indices and the same palette. The plain strip is stored with 8
    // bits per pixel and keeps its indices, index 0 of the border among them; the labelled one is
    // stored in true colour.
    return WriteBinaryFile(path, labelled
                                     ? EncodeBmp24(frames * width, height, pixels, ScreenPalette())
                                     : EncodeBmp8(frames * width, height, pixels, ScreenPalette()));
}

// Blocks of the four kinds, both forms of up list; the file ends with a newline.
const char* const kButtonScript =
    "lighted = { id = BUTTON_STATES background = states.bmp bitmap = states_icon.bmp upper = "
    "\"BTN_STATES\" }\n"
    "lighted = { id = BUTTON_COUNTRY background = country.bmp bitmap = country_icon.bmp upper = "
    "\"BTN_COUNTRY\" }\n"
    "lighted = { id = BUTTON_MILITARY background = military.bmp bitmap = military_icon.bmp upper = "
    "\"BTN_MILITARY\" }\n"
    "hold = { id = BUTTON_ZOOM_IN background = button.bmp bitmap = zoomin.bmp shortcut = \"+\" }\n"
    "hold = { id = BUTTON_ZOOM_OUT background = button.bmp bitmap = zoomout.bmp shortcut = \"-\" "
    "}\n"
    "generic = { id = BUTTON_GAME_SETTING bitmap = \"BTN_SETTINGS\" shortcut = esc }\n"
    "generic = { id = BUTTON_MERGE bitmap = \"BTN_MERGE\" }\n"
    // F1 is the player's standings key, so the year-end report takes the next one.
    "press = { id = BUTTON_VIEW_STATISTICS background = button.bmp bitmap = stats.bmp shortcut = "
    "f2 }\n"
    "press = { id = BUTTON_MAPMODE_POLITICAL background = mode.bmp bitmap = mode_political.bmp\n"
    "          up = { BUTTON_MAPMODE_NORMAL, BUTTON_MAPMODE_D, BUTTON_MAPMODE_E, BUTTON_MAPMODE_F "
    "} }\n"
    "press = { id = BUTTON_MAPMODE_NORMAL background = mode.bmp bitmap = mode_normal.bmp\n"
    "          up = { BUTTON_MAPMODE_POLITICAL BUTTON_MAPMODE_D BUTTON_MAPMODE_E BUTTON_MAPMODE_F "
    "} }\n"
    "press = { id = BUTTON_MAPMODE_D background = mode.bmp bitmap = mode_d.bmp\n"
    "          up = { BUTTON_MAPMODE_POLITICAL, BUTTON_MAPMODE_NORMAL, BUTTON_MAPMODE_E, "
    "BUTTON_MAPMODE_F } }\n"
    "press = { id = BUTTON_MAPMODE_E background = mode.bmp bitmap = mode_e.bmp\n"
    "          up = { BUTTON_MAPMODE_POLITICAL BUTTON_MAPMODE_NORMAL BUTTON_MAPMODE_D "
    "BUTTON_MAPMODE_F } }\n"
    "press = { id = BUTTON_MAPMODE_F background = mode.bmp bitmap = mode_f.bmp\n"
    "          up = { BUTTON_MAPMODE_POLITICAL, BUTTON_MAPMODE_NORMAL, BUTTON_MAPMODE_D, "
    "BUTTON_MAPMODE_E } }\n"
    "press = { id = BUTTON_PAUSE background = button.bmp bitmap = pause.bmp shortcut = p\n"
    "          upper = \"BTN_PAUSE\" lower = \"\" }\n";

} // namespace

// Builds the list in two passes: the first collects keys and texts as strings in `owned`, the
// second pairs them up as entries. Both results are static, so the work is done once, on the first
// call, and later calls return a reference to the same list. The caller must not change or free
// it.
const std::vector<TextEntry>& MessageTexts()
{
    // Keys such as "PROV17" are put together at run time and need an owner. The strings are static
    // and const so that the pointers taken from them below stay good until the program ends.
    static const std::vector<std::string> owned = [] {
        // A flat list in which a key at an even place is followed by its text. Every step below
        // must add an even number of strings: a single missing one would turn all later keys into
        // texts and the texts into keys.
        std::vector<std::string> texts;
        // Each row becomes seven pairs, so the 154 types give 1078. The array's size is fixed, and
        // a row taken out without lowering it would leave an entry of null pointers at the end,
        // from which no string can be built.
        for (const MessageText& message : kMessages) {
            // A std::string, so that the suffixes can be added with +; two string literals or
            // plain pointers cannot be joined that way.
            const std::string k = message.key;
            // The box ends at its first empty part.
            for (const std::string& row : std::vector<std::string>{
                     k + "_HEADER", message.header, k + "_1", message.body, k + "_2", std::string(),
                     k + "_LOG", message.log, k + "_BTN1", "Close", k + "_BTN2", "Show",
                     k + "_SETUP", message.setup})
                texts.push_back(row);
        }
        // In rising order: a higher number in the key goes with a grander title. The count 6 is
        // repeated in the loop below.
        const char* const titles[6] = {"Governor",   "Minister", "Chancellor",
                                       "Excellency", "Highness", "Majesty"};
        // Counts from 0 for the array while the keys count from 1, so MESS_MASTERCALL1 is
        // "Governor" and MESS_MASTERCALL6 is "Majesty".
        for (int i = 0; i < 6; ++i) {
            texts.push_back("MESS_MASTERCALL" + std::to_string(i + 1));
            texts.push_back(titles[i]);
        }
        // Keys and texts in turn, already in the order that `owned` needs. The first five keys are
        // the ones that the button script names in its `upper` or `bitmap` values, so a key
        // renamed in one place has to be renamed in the other.
        for (const char* row : {"BTN_STATES", "States", "BTN_COUNTRY", "Country", "BTN_MILITARY",
                                "Military", "BTN_SETTINGS", "Settings", "BTN_PAUSE", "Pause",
                                "CANCEL", "Cancel", "EVENTWINDOW_GOTO", "Go to"})
            texts.push_back(row);
        // These entries are complete already, but go through `owned` like the rest, so that the
        // second pass has a single source. Their %s and %d are copied untouched, for whoever shows
        // the text to fill in, and so are the spaces at the end of the peace terms, which keep
        // several terms apart when they are joined.
        for (const TextEntry& entry : kScreenTexts) {
            texts.push_back(entry.key);
            texts.push_back(entry.text);
        }
        // The province table names its provinces "PROV<number>".
        for (int number = 1; number < kProvinceNames; ++number) {
            // The number is written without leading zeros: PROV1, not PROV0001. Number 0 gets no
            // entry, since the loop starts at 1.
            texts.push_back("PROV" + std::to_string(number));
            // PROV1 becomes "Beladale" and the last one, PROV2863, "Holorport": 2863 % 17 = 7, 168
            // % 13 = 12 and 2863 / 221 = 12.
            texts.push_back(ProvinceName(number));
        }
        // A state takes the name of its first province's area.
        for (int extra = 0; extra <= 100; ++extra) {
            // Here 0 counts and so does 100, which makes 101 areas, from AREA_EXTRA_0 to
            // AREA_EXTRA_100.
            texts.push_back("AREA_EXTRA_" + std::to_string(extra));
            // AREA_EXTRA_0 is "Ashland". The names stay apart from each other because 100 is below
            // the 110 that AreaName can tell apart.
            texts.push_back(AreaName(extra));
        }
        // Areas with fixed names, which the numbered loop above does not reach. The mixed case and
        // the bare dash are part of the keys and have to stay as they are, because a key is
        // matched by its spelling.
        for (const char* row : {"AREA_MIAN", "Mian", "AREA_MINNESOTA", "Minnesota", "AREA_Sea",
                                "The seas", "AREA_Lake", "The lakes", "AREA_-", "No area"})
            texts.push_back(row);
        // No string may be added after this point. Growing the vector could move its strings, and
        // short ones often keep their characters inside the string object, so pointers taken
        // before would no longer hold.
        return texts;
    }();
    // Must come after `owned`: statics in a function are set up in the order in which control
    // reaches them, and this one reads the finished strings. It captures nothing, as a static can
    // be used in a lambda without a capture.
    static const std::vector<TextEntry> entries = [] {
        std::vector<TextEntry> list;
        // Steps over pairs, so strings 0 and 1 make the first entry and 2 and 3 the second. The
        // test on i + 1 keeps the text inside the list: with an odd number of strings the last key
        // would be dropped, and an empty list gives no entries.
        for (size_t i = 0; i + 1 < owned.size(); i += 2)
            list.push_back({owned[i].c_str(), owned[i + 1].c_str()});
        return list;
    }();
    return entries;
}

// Gives the script as text, without any file. It points at a string constant that lasts as long as
// the program, so the caller must neither free nor change it.
const char* ButtonScript()
{
    return kButtonScript;
}

// Writes the script first and then the pictures, and stops at the first file that fails. False
// therefore means that the folder may hold only part of the files; the ones already written are
// not removed. Calling it again writes them all anew. Folders that cannot be made end the call
// with an exception instead.
bool WriteMessageFiles(const std::string& dataFolder)
{
    // An output stream creates a file but not its folder, so the folder has to be there before the
    // stream is opened.
    std::filesystem::create_directories(dataFolder + "/db");
    // Binary mode keeps each newline a single byte; in text mode Windows would write a carriage
    // return before it, and the file would differ from what ButtonScript returns.
    std::ofstream script(dataFolder + "/db/buttons.txt", std::ios::binary);
    script << kButtonScript;
    // Closing writes out what is still in the buffer. It has to come before the test, because a
    // full disk may show only now, and the stream's destructor would hide that failure.
    script.close();
    // Catches a failed open, write or close alike, since the stream keeps its failure state
    // through all three. No picture is written in that case.
    if (!script)
        return false;
    // Both folder names end in a slash because the file names are joined straight onto them;
    // without it the last folder name would become part of the file name.
    const std::string area = dataFolder + "/gfx/interface/button area/";
    const std::string buildings = dataFolder + "/gfx/interface/piw/buildings/";
    // Each step below tests `ok` before it writes, so after one failure the rest are skipped. This
    // is unlike WriteMarketWindowArt, which tries every file and reports at the end.
    bool ok = true;
    // The backgrounds that the script gives its `press` and `hold` buttons: four frames with the
    // indices 40 to 43, a strip of 160 by 14. These calls also create the folder that the later
    // write of empty.bmp relies on, as that one does not go through Picture, so they must stay
    // ahead of it.
    for (const char* name : {"button.bmp", "mode.bmp"})
        ok = ok && Picture(area + name, 4, 40, 14, 40);
    // Icons named by the script, the same 40 by 14 as one frame of the backgrounds but with a
    // single frame, of index 70. Its one-pixel border is transparent, like that of the
    // backgrounds.
    for (const char* name : {"zoomin.bmp", "zoomout.bmp", "stats.bmp", "pause.bmp"})
        ok = ok && Picture(area + name, 1, 40, 14, 70);
    // The overlay of the buttons that show a text: all transparent, the text shows through.
    ok = ok &&
         WriteBinaryFile(area + "empty.bmp",
                         EncodeBmp8(40, 14, std::vector<uint8_t>(40 * 14, 0), ScreenPalette()));
    // Placed at y 15, 1 and 15: each ends above the side panel's header at 40.
    for (const auto& [name, height] :
         {std::pair{"states.bmp", 25}, std::pair{"country.bmp", 38}, std::pair{"military.bmp", 25}})
        ok = ok && Picture(buildings + name, 4, 48, height, 100);
    // The chain stops at the first failure, as above. Only the save and load button is labelled,
    // so its 140 is never used, and its four frames make a strip of 384 by 24. The arrows are
    // eight frames with the indices 150 to 157, and Picture creates the map folder for them. All
    // colours passed in this method, with their frames added, stay well below 255.
    return ok && Picture(dataFolder + "/gfx/interface/Message_Ena_Disa.bmp", 4, 16, 16, 130) &&
           Picture(dataFolder + "/gfx/interface/btn_saveload.bmp", 4, 96, 24, 140, true) &&
           Picture(dataFolder + "/gfx/map/T-MAP_ARROWS.bmp", 8, 12, 12, 150);
}

} // namespace worldgen
