/*
 * Holds a constant table that says, for a command type, how its change reaches the machines, which
 * event number goes with it and what form its values take. The rows are grouped by subject, so an
 * index from type to row is built at compile time and lookups go through it. FindCommandExecution
 * reads that index and GetCommandGroup builds on FindCommandExecution, while GetCommandExecutions
 * hands out the rows themselves. Nothing here changes at run time, so the functions can be called
 * in any order.
 */
#include "history/command_execution.h"

#include <array>

namespace {

using G = CommandGroup;
using F = CommandForm;
using L = LocalGroup;

// Lets the table be written with plain integers. The two trailing parameters default to no local
// part and argument 0, so a row that needs an argument must spell out its local group first, as
// type 57 does with L::kIgnored before 15.
constexpr CQZCommandExecution Row(int type, G group, int event, F form, L local = L::kIgnored,
                                  int argument = 0)
{
    // The braces follow the field order of the struct, where the argument stands before the local
    // group, the reverse of the parameter order. The casts are needed because a function parameter
    // is not a constant expression, and braces refuse to narrow such an int to int16_t.
    return {static_cast<int16_t>(type),     group, static_cast<int16_t>(event), form,
            static_cast<int16_t>(argument), local};
}

// A new row may go under whichever subject suits it: order matters only to code that walks the
// span and when a type appears twice. Rows may share an event and differ in form or argument:
// types 24, 25 and 26 use event 107 with three forms, while 57 and 58 use 117 with arguments 15
// and 16. The division value argument cannot be worked out from the type: 172 has 7, but 173 has
// 10 and 174 has 8. The local group is set apart from the host's group, so type 163 is processed
// by the host yet posted locally.
constexpr CQZCommandExecution kRows[] = {
    // Revolts, provinces and territory.
    Row(0, G::kCall, 0, F::kRevolt),
    Row(1, G::kPosted, 120, F::kChangeModifier),
    Row(14, G::kPosted, 243, F::kProvinceIncome),
    Row(15, G::kPosted, 244, F::kProvinceIncome),
    Row(20, G::kPosted, 247, F::kProvAtWhich),
    Row(22, G::kProcessed, 253, F::kProvWhich),
    Row(23, G::kProcessed, 254, F::kProvWhich),
    Row(24, G::kProcessed, 107, F::kSecedeProvince),
    Row(25, G::kProcessed, 107, F::kReceiveProvince),
    Row(26, G::kProcessed, 107, F::kControl),
    Row(27, G::kPosted, 246, F::kProvinceIncome),
    Row(43, G::kPosted, 407, F::kInfrastructure),
    Row(45, G::kPosted, 409, F::kLandFort),
    Row(47, G::kProcessed, 132, F::kGenericAtWhere),
    Row(49, G::kProcessed, 384, F::kReceiveState),
    Row(51, G::kProcessed, 385, F::kIntFloat),
    Row(67, G::kProcessed, 384, F::kSecedeState, L::kProcessed),
    Row(88, G::kProcessed, 336, F::kGoodsAtWhere, L::kProcessed),
    Row(89, G::kProcessed, 337, F::kGoodsAtWhere, L::kProcessed),
    Row(90, G::kProcessed, 298, F::kIntValue, L::kProcessed),
    Row(96, G::kProcessed, 297, F::kIntValue, L::kProcessed),
    Row(196, G::kCall, 0, F::kConstruct),

    // Diplomacy and war.
    Row(6, G::kProcessed, 170, F::kAlliance),
    Row(7, G::kPosted, 201, F::kInherit),
    Row(8, G::kPosted, 201, F::kSurrender),
    Row(11, G::kProcessed, 238, F::kCountryTag),
    Row(12, G::kPosted, 261, F::kRelation, L::kPosted),
    Row(31, G::kProcessed, 213, F::kWar),
    Row(32, G::kCall, 0, F::kIndependence),
    Row(55, G::kPosted, 414, F::kPeace),
    Row(56, G::kPosted, 415, F::kAccess),
    Row(57, G::kPosted, 117, F::kVassal, L::kIgnored, 15),
    Row(58, G::kPosted, 117, F::kVassal, L::kIgnored, 16),
    Row(59, G::kNothing, 0, F::kNone),
    Row(91, G::kProcessed, 213, F::kProvOwnerWar),
    Row(92, G::kProcessed, 452, F::kCountryWhich),
    Row(93, G::kProcessed, 453, F::kGeneric, L::kProcessed),
    Row(150, G::kPosted, 117, F::kColony, L::kPosted, 17),
    Row(163, G::kProcessed, 236, F::kGuarantee, L::kPosted),
    Row(164, G::kProcessed, 451, F::kFloat, L::kProcessed),
    Row(200, G::kCall, 452, F::kLeaveAlliance),
    Row(201, G::kProcessed, 435, F::kCountryNone),
    Row(202, G::kProcessed, 436, F::kCountryWhich),
    Row(203, G::kProcessed, 437, F::kCountryNone),
    Row(204, G::kProcessed, 438, F::kCountryWhich),
    Row(205, G::kCall, 0, F::kEndAccess),
    Row(212, G::kProcessed, 455, F::kFloat, L::kProcessed),

    // Armed forces.
    Row(9, G::kPosted, 93, F::kIntRoundedValue, L::kPosted),
    Row(10, G::kNothing, 0, F::kNone),
    Row(28, G::kScheduled, 126, F::kSleepLeader),
    Row(33, G::kPosted, 389, F::kLeaderSkill),
    Row(34, G::kNothing, 0, F::kNone),
    Row(46, G::kNothing, 0, F::kNone),
    Row(60, G::kProcessed, 154, F::kSwitchAllegiance),
    Row(61, G::kProcessed, 51, F::kDeleteUnit),
    Row(94, G::kProcessed, 454, F::kIntFloat),
    Row(100, G::kProcessed, 302, F::kGeneric, L::kProcessed),
    Row(108, G::kProcessed, 319, F::kGeneric, L::kProcessed),
    Row(109, G::kProcessed, 320, F::kGeneric, L::kProcessed),
    Row(143, G::kProcessed, 354, F::kUnitRevolt, L::kProcessed),
    Row(185, G::kProcessed, 419, F::kNewModel, L::kProcessed),
    Row(186, G::kProcessed, 420, F::kActivateDivisionType, L::kProcessed, 1),
    Row(187, G::kProcessed, 420, F::kActivateDivisionType, L::kProcessed, 0),
    Row(195, G::kCall, 0, F::kBuildDivision),
    Row(197, G::kCall, 0, F::kAddDivision),

    // Division values: the argument is the division value number.
    Row(165, G::kProcessed, 417, F::kDivisionValue, L::kProcessed, 0),
    Row(166, G::kProcessed, 417, F::kDivisionValue, L::kProcessed, 1),
    Row(167, G::kProcessed, 417, F::kDivisionValue, L::kProcessed, 2),
    Row(168, G::kProcessed, 417, F::kDivisionValue, L::kProcessed, 3),
    Row(169, G::kProcessed, 417, F::kDivisionValue, L::kProcessed, 4),
    Row(170, G::kProcessed, 417, F::kDivisionValue, L::kProcessed, 5),
    Row(171, G::kProcessed, 417, F::kDivisionValue, L::kProcessed, 6),
    Row(172, G::kProcessed, 417, F::kDivisionValue, L::kProcessed, 7),
    Row(173, G::kProcessed, 417, F::kDivisionValue, L::kProcessed, 10),
    Row(174, G::kProcessed, 417, F::kDivisionValue, L::kProcessed, 8),
    Row(175, G::kProcessed, 417, F::kDivisionValue, L::kProcessed, 9),
    Row(176, G::kProcessed, 417, F::kDivisionValue, L::kProcessed, 11),
    Row(177, G::kProcessed, 417, F::kDivisionValue, L::kProcessed, 12),
    Row(178, G::kProcessed, 417, F::kDivisionValue, L::kProcessed, 13),
    Row(179, G::kProcessed, 417, F::kDivisionValue, L::kProcessed, 14),
    Row(180, G::kProcessed, 417, F::kDivisionValue, L::kProcessed, 15),
    Row(181, G::kProcessed, 417, F::kDivisionValue, L::kProcessed, 16),
    Row(182, G::kProcessed, 417, F::kDivisionValue, L::kProcessed, 17),
    Row(183, G::kProcessed, 417, F::kDivisionValue, L::kProcessed, 18),
    Row(184, G::kProcessed, 417, F::kDivisionValue, L::kProcessed, 19),

    // Politics, parties and reforms.
    Row(35, G::kPosted, 392, F::kCivilWar),
    Row(36, G::kProcessed, 395, F::kGeneric),
    Row(37, G::kProcessed, 399, F::kIntBoolWhich, L::kProcessed),
    Row(38, G::kProcessed, 400, F::kIntFloat, L::kProcessed),
    Row(39, G::kProcessed, 401, F::kIntFloat, L::kProcessed),
    Row(52, G::kProcessed, 402, F::kBool, L::kProcessed),
    Row(62, G::kProcessed, 364, F::kIntWhich, L::kProcessed),
    Row(63, G::kProcessed, 380, F::kIntWhich, L::kProcessed),
    Row(64, G::kProcessed, 381, F::kIntWhich, L::kProcessed),
    Row(65, G::kProcessed, 382, F::kIntWhich, L::kProcessed),
    Row(66, G::kProcessed, 383, F::kIntWhich, L::kProcessed),
    Row(71, G::kProcessed, 365, F::kIntWhich, L::kProcessed),
    Row(72, G::kProcessed, 366, F::kIntWhich, L::kProcessed),
    Row(73, G::kProcessed, 367, F::kIntWhich, L::kProcessed),
    Row(74, G::kProcessed, 368, F::kIntWhich, L::kProcessed),
    Row(75, G::kProcessed, 369, F::kIntBoolWhich, L::kProcessed),
    Row(76, G::kProcessed, 370, F::kIntBoolWhich, L::kProcessed),
    Row(77, G::kProcessed, 371, F::kIntBoolWhich, L::kProcessed),
    Row(78, G::kProcessed, 372, F::kIntBoolWhich, L::kProcessed),
    Row(79, G::kProcessed, 373, F::kIntBoolValue, L::kProcessed),
    Row(80, G::kProcessed, 374, F::kIntBoolWhich, L::kProcessed),
    Row(81, G::kProcessed, 375, F::kIntBoolWhich, L::kProcessed),
    Row(82, G::kProcessed, 376, F::kIntBoolWhich, L::kProcessed),
    Row(83, G::kProcessed, 377, F::kIntBoolWhich, L::kProcessed),
    Row(84, G::kProcessed, 378, F::kIntBoolWhich, L::kProcessed),
    Row(85, G::kProcessed, 379, F::kIntBoolWhich, L::kProcessed),
    Row(95, G::kProcessed, 399, F::kIntBoolWhich, L::kProcessed),
    Row(138, G::kProcessed, 351, F::kIntWhich, L::kProcessed),
    Row(139, G::kProcessed, 352, F::kIntWhich, L::kProcessed),
    Row(140, G::kProcessed, 353, F::kIntWhich, L::kProcessed),
    Row(147, G::kProcessed, 358, F::kBool, L::kProcessed),
    Row(148, G::kProcessed, 359, F::kBool, L::kProcessed),
    Row(158, G::kProcessed, 443, F::kBool, L::kProcessed),
    Row(159, G::kProcessed, 444, F::kBool, L::kProcessed),
    Row(160, G::kProcessed, 445, F::kBool, L::kProcessed),
    Row(161, G::kProcessed, 450, F::kPopIdeology, L::kProcessed),
    Row(213, G::kProcessed, 403, F::kBool, L::kProcessed),

    // Pops.
    Row(48, G::kProcessed, 386, F::kPopComplex),
    Row(122, G::kProcessed, 328, F::kStrataIncome, L::kProcessed),
    Row(123, G::kProcessed, 332, F::kPopComplexWhen, L::kProcessed),
    Row(134, G::kProcessed, 347, F::kPopComplex),
    Row(135, G::kProcessed, 348, F::kPopComplex),
    Row(136, G::kProcessed, 349, F::kPopComplex),
    Row(137, G::kProcessed, 350, F::kPopComplex),
    Row(144, G::kProcessed, 355, F::kIntFloatWhenPositive, L::kProcessed),
    Row(145, G::kProcessed, 356, F::kPopCategory, L::kProcessed),
    Row(146, G::kProcessed, 357, F::kPopComplex),
    Row(215, G::kProcessed, 457, F::kPopIncome, L::kProcessed),

    // Economy, treasury and research.
    Row(18, G::kPosted, 275, F::kVp),
    Row(41, G::kPosted, 405, F::kIntWhich),
    Row(54, G::kPosted, 411, F::kResource),
    Row(68, G::kProcessed, 289, F::kGainBuilding, L::kProcessed),
    Row(69, G::kProcessed, 290, F::kRemoveBuilding, L::kProcessed),
    Row(70, G::kProcessed, 290, F::kRemoveCorruption, L::kProcessed),
    Row(86, G::kProcessed, 335, F::kGoods),
    Row(87, G::kProcessed, 335, F::kGoods),
    Row(98, G::kProcessed, 301, F::kActivateBuildingType, L::kProcessed),
    Row(99, G::kProcessed, 425, F::kProductionModifier, L::kProcessed),
    Row(115, G::kProcessed, 321, F::kGeneric, L::kProcessed),
    Row(116, G::kProcessed, 322, F::kGeneric, L::kProcessed),
    Row(121, G::kProcessed, 331, F::kAccount, L::kProcessed),
    Row(125, G::kProcessed, 338, F::kIntFloat, L::kProcessed),
    Row(133, G::kProcessed, 411, F::kResource),
    Row(141, G::kPosted, 412, F::kResource),
    Row(142, G::kPosted, 413, F::kResource),
    Row(149, G::kPosted, 79, F::kMoney),
    Row(154, G::kProcessed, 442, F::kIntValue, L::kProcessed),
    Row(162, G::kProcessed, 446, F::kGeneric, L::kProcessed),
    Row(188, G::kProcessed, 421, F::kResearchGroup, L::kProcessed),
    Row(189, G::kProcessed, 422, F::kResearchGroup, L::kProcessed),
    Row(190, G::kProcessed, 423, F::kResearchModifier, L::kProcessed),
    Row(191, G::kProcessed, 424, F::kResearchModifier, L::kProcessed),
    Row(192, G::kProcessed, 426, F::kDeactivateTech, L::kProcessed),
    Row(198, G::kCall, 0, F::kStartResearch),
    Row(199, G::kCall, 0, F::kPrioResearch),
    Row(214, G::kProcessed, 458, F::kMinimumLifeRating, L::kProcessed),

    // Country modifiers of one value.
    Row(50, G::kProcessed, 387, F::kFloat),
    Row(97, G::kProcessed, 300, F::kFloat, L::kProcessed),
    Row(101, G::kProcessed, 303, F::kFloat, L::kProcessed),
    Row(102, G::kProcessed, 304, F::kFloat, L::kProcessed),
    Row(103, G::kProcessed, 306, F::kFloat, L::kProcessed),
    Row(104, G::kProcessed, 307, F::kFloat, L::kProcessed),
    Row(105, G::kProcessed, 308, F::kFloat, L::kProcessed),
    Row(106, G::kProcessed, 317, F::kFloat, L::kProcessed),
    Row(107, G::kProcessed, 318, F::kFloat, L::kProcessed),
    Row(110, G::kProcessed, 312, F::kFloat, L::kProcessed),
    Row(111, G::kProcessed, 313, F::kFloat, L::kProcessed),
    Row(112, G::kProcessed, 314, F::kFloat, L::kProcessed),
    Row(113, G::kProcessed, 315, F::kFloat, L::kProcessed),
    Row(114, G::kProcessed, 316, F::kFloat, L::kProcessed),
    Row(117, G::kProcessed, 323, F::kFloat, L::kProcessed),
    Row(118, G::kProcessed, 324, F::kFloat, L::kProcessed),
    Row(119, G::kProcessed, 326, F::kFloat, L::kProcessed),
    Row(120, G::kProcessed, 327, F::kFloat, L::kProcessed),
    Row(126, G::kProcessed, 339, F::kFloat, L::kProcessed),
    Row(127, G::kProcessed, 340, F::kFloat, L::kProcessed),
    Row(129, G::kProcessed, 342, F::kFloat, L::kProcessed),
    Row(130, G::kProcessed, 343, F::kFloat, L::kProcessed),
    Row(131, G::kProcessed, 344, F::kFloat, L::kProcessed),
    Row(132, G::kProcessed, 345, F::kFloat, L::kProcessed),
    Row(153, G::kProcessed, 447, F::kFloat, L::kProcessed),
    Row(155, G::kProcessed, 448, F::kFloat, L::kProcessed),
    Row(156, G::kProcessed, 449, F::kFloat, L::kProcessed),
    Row(157, G::kProcessed, 310, F::kFloat, L::kProcessed),

    // Events, flags and the computer.
    Row(13, G::kNothing, 0, F::kNone),
    Row(17, G::kToHost, 144, F::kTrigger),
    Row(30, G::kCall, 0, F::kSleepEvent),
    Row(152, G::kNothing, 0, F::kNone),
    Row(193, G::kCall, 0, F::kLoadAI),
    Row(194, G::kProcessed, 227, F::kFlagName),
    Row(206, G::kCall, 0, F::kSetFlag),
    Row(207, G::kCall, 0, F::kIncFlag),
    Row(208, G::kCall, 0, F::kClearFlag),
    Row(209, G::kCall, 0, F::kLocalSetFlag),
    Row(210, G::kCall, 0, F::kLocalIncFlag),
    Row(211, G::kCall, 0, F::kLocalClearFlag),
};

// One more than the highest type in the table, 215. It must grow with the table: MakeIndex skips a
// row whose type is 216 or more, and FindCommandExecution would then return null for it.
constexpr int kTypes = 216;

// Row index + 1 by type, 0 for none; a type given twice keeps its first row (the cross-check
// test counts the rows themselves).
constexpr std::array<int16_t, kTypes> MakeIndex()
{
    // The empty braces set each entry to 0, which means no row. Storing the row number plus one
    // keeps the first row apart from that: type 0 sits in row 0 and gets 1, type 14 sits in row 2
    // and gets 3.
    std::array<int16_t, kTypes> index{};
    // The bound comes from the array itself, so a row added to the table is indexed without a
    // count to update.
    for (size_t i = 0; i < std::size(kRows); ++i) {
        const int type = kRows[i].type;
        // The range tests have to stand before the array access, since an index outside the array
        // during constant evaluation would stop the build. The test for 0 is what lets the first
        // of two rows with the same type win.
        if (type >= 0 && type < kTypes && index[type] == 0)
            index[type] = static_cast<int16_t>(i + 1);
    }
    return index;
}

// Being constexpr, the index is ready before any run-time initialisation, so a static object
// elsewhere may look up a type while it is being constructed. A lookup costs one array read
// instead of a search through the rows.
constexpr std::array<int16_t, kTypes> kIndex = MakeIndex();

} // namespace

// Gives the rows as they stand in the table, including those of group kNothing. The span is a view
// of static data: it stays valid for the whole run, and the caller owns nothing.
std::span<const CQZCommandExecution> GetCommandExecutions()
{
    return kRows;
}

// Returns a pointer into the static table, so it is not to be freed and may be kept. For type 14
// the index holds 3 and the result is the third row; type 2 has no row, its entry is 0 and the
// result is null.
const CQZCommandExecution* FindCommandExecution(int type)
{
    // A type read from data may be -1 for an unknown keyword, so both ends are checked before the
    // number is used as an index. The order of the three tests matters for that reason.
    if (type < 0 || type >= kTypes || kIndex[type] == 0)
        return nullptr;
    // Takes off the one that MakeIndex added. The entry is known not to be 0 here, so the row
    // number cannot become negative.
    return &kRows[kIndex[type] - 1];
}

// Answers kNothing in two cases: the type has no row, or its row says kNothing, as for type 59. A
// caller that must tell them apart should call FindCommandExecution and test for null.
CommandGroup GetCommandGroup(int type)
{
    const CQZCommandExecution* row = FindCommandExecution(type);
    // The null test makes it possible to ask for the group of a number that was not checked first,
    // such as -1.
    return row != nullptr ? row->group : CommandGroup::kNothing;
}
