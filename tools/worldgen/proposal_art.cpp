// The pictures and texts of the proposals: their answers and the windows that compose them.
#include "worldgen/proposal_art.h"

#include "worldgen/bmp_writer.h"

namespace worldgen {

// Supplies the wording and the plain pictures for proposals between nations: the dialogs that
// answer them and the windows that compose them. The two functions share no data and can be called
// in either order. The texts form one list that is built on first use and handed out by reference.
// The pictures all come from one local helper that fills frames with a shade and a border, and
// each result is folded into a single success flag.
const std::vector<TextEntry>& ProposalTexts()
{
    // Conversions must stay in step with the arguments of whoever formats the text. %t is no
    // standard printf conversion, so lines that hold it need a formatter that knows it. The
    // doubled backslash before a percent sign stores a single one in the text. The spaces at the
    // end of entries such as PEACE_ACCESS or INVALONG belong to the text and keep it apart from
    // what is put after it.
    static const std::vector<TextEntry> texts = {
        // The answer dialogs.
        {"AOW_ANNEX", "%t, %s offers to join our nation."},
        {"AOW_ANNEX2", "Their lands and people would become ours."},
        {"AOW_ANNEX3", "Shall we accept them?"},
        {"AOW_MILACC1", "%t, %s asks for military access."},
        {"AOW_MILACC2", "Their armies would march through our lands."},
        {"AOW_MILACC3", "Shall we let them pass?"},
        {"AOW_NAVACC1", "%t, %s asks for naval access."},
        {"AOW_NAVACC2", "Their fleets would use our harbours."},
        {"AOW_NAVACC3", "Shall we open our ports?"},
        {"AOW_DEAL", "%t, %s proposes a deal. They offer:"},
        {"AOW_DEAL2", "In return they ask for:"},
        {"AOW_DEAL3", "a claim on %s"},
        {"ANCALL1", "%t, we are at war with"},
        {"ANCALL2", "Shall we call upon our allies:"},
        {"ANSWERCOLSTOP1", "%t, %s demands that we stop colonising"},
        {"ANSWERCOLSTOP2", "and leave the land there to others."},
        {"ANSWERCOLSTOP3", "The continent in question:"},
        {"ANSWERHONOR1", "%t, our ally %s calls on us to honour our alliance"},
        {"ANSWERHONOR2", "and join their war."},
        {"ANSWERHONOR3", "The enemy would be:"},
        {"ANSWERGUARHONOR1", "%t, %s calls on us to honour our guarantee"},
        {"ANSWERGUARHONOR2", "of their independence."},
        {"ANSWERGUARHONOR3", "The enemy would be:"},
        {"GREAT_WAR_WARNING", "this may turn into a great war"},
        {"ANSWERPEACE1", "%t, %s sends a peace offer."},
        {"ANSWERPEACE2", "Their envoy reads the terms:"},
        {"ANSWERPEACEOFF", "They offer us:"},
        {"ANSWERPEACEDEM", "They demand:"},
        {"ANSWERPEACEWHI", "A white peace: the war ends and nothing changes hands."},
        {"PEACEPROV", "%s"},
        {"PEACE_ACCESS", "military access. "},
        {"PEACE_SATELLITE", "the loser becomes a satellite. "},
        {"PEACE_DISARM", "forced disarmament. "},
        {"PEACE_HUMILIATE", "humiliation. "},
        {"PEACE_INDEMNITIES", "war indemnities. "},
        {"PONATION", "%s alone"},
        {"POLEADER", "%s and allies"},
        {"PRESTIGEGAIN", "Prestige if accepted: %d"},
        {"ANSWERINVITATION", "%t, %s invites us into an alliance."},
        {"INVMIL", "A military alliance."},
        {"INVDEFMIL", "A defensive alliance."},
        {"INVEXCEPT", "Except against"},
        {"INVALONG", "Along with "},
        {"INWARWITH", "They are at war with "},
        {"ANSWERJOIN1", "%t, %s asks to join our alliance."},
        {"ANSWERJOIN2", "They would stand with us in war."},
        {"ANSWERJOIN3", "Shall we let them join?"},
        {"ANNEX_ROLL", "%s offers to join us"},
        {"MILACC_ROLL", "%s asks for military access"},
        {"NAVACC_ROLL", "%s asks for naval access"},
        {"CALL_ROLL", "Call our allies into the war"},
        {"COLSTOP_ROLL", "%s demands that we stop colonising"},
        {"HONOR_ROLL", "%s calls on our alliance"},
        {"HONOR_GUAR_ROLL", "%s calls on our guarantee"},
        {"PEACE_ROLL", "A peace offer from %s"},
        {"INV_M_ROLL", "%s invites us into an alliance"},
        {"JOIN_ROLL", "%s asks to join our alliance"},
        // The main screen's confirmation.
        {"CONFIRMDISBAND", "Disband this division? Its men go home and it is gone for good."},
        // The alliance window.
        {"BTNSEND", "Send"},
        {"COUNTRIES", "Countries"},
        {"DEFENSIVE", "Defensive"},
        {"NORMAL", "Normal"},
        {"EXCEPTION", "Except"},
        {"NOEXCEPTION", "No exception"},
        {"DIPROL_ALLEXCEPTION", "The alliance does not hold against the chosen country."},
        {"DIPROL_ALLDEFENSIVE", "A defensive alliance binds only when a member is attacked."},
        // The colony-stop window.
        {"CONTINENT", "Continent"},
        {"BTNSENDDEMAND", "Send demand"},
        {"TREATY_COLONY_STOP", "Stop colonisation"},
        {"DIPROL_COLSTOP_CONT", "Demand that %s stops colonising this continent."},
        // The negotiations window.
        {"NEGOTIATIONS", "Negotiations"},
        {"NEG_ELI", "Can be traded"},
        {"NEG_DEA", "The deal"},
        {"NEG_PROV", "Provinces"},
        {"NEG_TECH", "Inventions"},
        {"NEG_COLO", "Claims"},
        {"NEG_REC", "We get %s"},
        {"NEG_GIV", "We give %s"},
        {"NEG_MAKE", "We offer"},
        {"NEG_PLACE", "We ask"},
        {"PROVCLAIM", "Claim on %s"},
        {"T_CHANCE", "Chance"},
        {"NEGROL_OFFER_MONEY", "Offer money. Shift for 1000, Control for 10000."},
        {"NEGROL_WANT_MONEY", "Ask for money. Shift for 1000, Control for 10000."},
        {"NEGROL_OFFER_PROVINCES", "Our provinces that we could give to %s."},
        {"NEGROL_OFFER_TECH", "Our inventions that %s could use."},
        {"NEGROL_OFFER_CLAIMS", "Our colonial claims that we could give to %s."},
        {"NEGROL_WANT_PROVINCES", "Provinces of %s that we could ask for."},
        {"NEGROL_WANT_TECH", "Inventions of %s that we could ask for."},
        {"NEGROL_WANT_CLAIMS", "Colonial claims of %s that we could ask for."},
        {"NEGROL_CURRENT", "The deal we put to %s. Click an item to take it out."},
        {"NEGROL_NEGRP", "We cannot take inventions while our research is in debt."},
        {"NEGROL_CHANCE", "How likely %s is to accept."},
        // The peace window.
        {"DIPPEACE", "Peace"},
        {"PODEMAND", "Demand terms"},
        {"POOFFER", "Offer terms"},
        {"PONO", "White peace"},
        {"PCANNEX", "Annex them"},
        {"PCPROCEED", "Negotiate instead"},
        {"PCAMSG", "%s lies at our feet: its capital is ours and it holds nothing of its own. We "
                   "can annex the whole nation."},
        {"PCSELECTED", "Value of the offer"},
        {"ELIGIBLE", "Eligible"},
        {"SELECTED", "Selected"},
        {"PO_SEPARATE", "Separate"},
        {"PO_ALLIANCE", "With allies"},
        {"PO_HUMILIATE", "Humiliate"},
        {"PO_FORCED_DISARMAMENT", "Forced disarmament"},
        {"PO_MILITARY_ACCESS", "Military access"},
        {"PO_SATELLITE", "Satellite"},
        {"PO_WAR_INDEMNITIES", "War indemnities"},
        {"PO_HUMIL", "Humiliation is worth %d\\% of the war score."},
        {"PO_DISAR", "Disarmament is worth %d\\% of the war score."},
        {"PO_ACCES", "Military access is worth %d\\% of the war score."},
        {"PO_MAKSA", "A satellite is worth %d\\% of the war score."},
        {"PO_INDEM", "Indemnities are worth %d\\% of the war score."},
        {"PO_CIVCOL", "A colonial war between civilised nations wins no such terms."},
        {"DIPROL_SUEING", "Those who sue for peace ask for no terms."},
        {"DIPROL_ANNEX0", "Annex the whole nation."},
        {"DIPROL_ANNEX2", "They cannot be annexed now."},
        {"POROLLDEMPROV", "Demand %s."},
        {"POROLLOFFPROV", "Offer %s."},
        // The vassal window.
        {"HEAD_VASSAL", "Release a vassal"},
        {"LIBVAS_TITLE", "%s would get "},
        {"VASSAL_GRANT", "Grant independence"},
        {"VASSAL_CURRENT", "Chosen: %s"},
        {"VASSAL_NONE", "No nation chosen"},
    };
    return texts;
}

// Tries every picture even after a failed write and returns true only if all of them were written.
// The names may hold a subfolder, as "button area/" does below.
bool WriteProposalArt(const std::string& dataFolder)
{
    // The colour numbers passed below are indices into this palette, not colours in themselves.
    const Palette palette = ScreenPalette();
    // A picture of `frames` looks side by side, each framed in black over its own shade.
    const auto framed = [&](const std::string& name, int frames, int frameWidth, int height,
                            int colour) {
        // The frames lie in one row, so the file is as wide as all of them together: 4 frames of
        // 48 make 192 pixels.
        const int width = frames * frameWidth;
        // The loop below sets every pixel again, as a border or as a shade, so the fill only gives
        // the vector its size and a defined start.
        std::vector<uint8_t> pixels(size_t(width * height), uint8_t(colour));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The column within its own frame, so that the border test works for each frame
                // and not just for the picture as a whole.
                const int inFrame = x % frameWidth;
                // The border takes index 0. Each later frame is 3 indices higher than the one
                // before: a start of 120 with 4 frames gives 120, 123, 126 and 129. The sum is cut
                // to one byte, so the start plus 3 for each further frame must not pass 255; the
                // highest used below is 200.
                if (y == 0 || y + 1 == height || inFrame == 0 || inFrame + 1 == frameWidth)
                    pixels[size_t(y * width + x)] = 0;
                else
                    pixels[size_t(y * width + x)] = uint8_t(colour + 3 * (x / frameWidth));
            }
        // Hands back the result of the write and leaves it to the caller to add it to ok.
        return WriteBinaryFile(dataFolder + "/gfx/interface/" + name,
                               EncodeBmp8(width, height, pixels, palette));
    };
    bool ok = true;
    // The three answer buttons share size and shades, so they look the same until something is
    // drawn over them. Calling framed before "&& ok" makes sure that one failure does not skip the
    // others.
    for (const char* name : {"btn_offer.bmp", "btn_notribute.bmp", "btn_demand.bmp"})
        ok = framed(name, 4, 48, 32, 120) && ok;
    ok = framed("heavens.bmp", 1, 236, 20, 110) && ok;
    // Only 6 pixels wide, so the border leaves a core of 4 by 18 pixels in the shade.
    ok = framed("peace_meter.bmp", 1, 6, 20, 40) && ok;
    // The two peace backgrounds have the same size and are set apart only by their shade, 41
    // against 43.
    ok = framed("iw_peace.bmp", 1, 244, 688, 41) && ok;
    ok = framed("iw_peace2.bmp", 1, 244, 688, 43) && ok;
    // The two negotiation backgrounds also differ in shade alone, 60 against 64.
    ok = framed("bground_neg_a.bmp", 1, 244, 90, 60) && ok;
    ok = framed("bground_neg_b.bmp", 1, 244, 90, 64) && ok;
    ok = framed("cash_btn.bmp", 1, 22, 22, 200) && ok;
    // The right and left buttons come out identical, with shades 170, 173, 176 and 179 for their
    // four frames; nothing in the picture shows the direction.
    ok = framed("button area/btn_give_right.bmp", 4, 22, 22, 170) && ok;
    ok = framed("button area/btn_give_left.bmp", 4, 22, 22, 170) && ok;
    return ok;
}

} // namespace worldgen
