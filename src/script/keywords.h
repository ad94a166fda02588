#pragma once

// The whole vocabulary of the script language: every keyword with its fixed token number. The
// numbers are the file format: they never change.

inline constexpr int kKeywordCount = 1368;

struct CTokDescriptor {
    int number;
    const char* text;
};

extern const CTokDescriptor tokDescriptor[kKeywordCount];

// Keyword numbers the readers and the writer rely on.
enum : int {
    KW_history = 361,
    KW_name = 362,
    KW_country = 366,
    KW_globaldata = 384,
    KW_year = 386,
    KW_month = 388,
    KW_day = 389,
    KW_january = 392,
    KW_december = 403,
    KW_tag = 404,
    KW_yes = 417,
    KW_no = 418,
    KW_type = 462,
    KW_land = 471,
    KW_naval = 472,
    KW_header = 587,
    KW_x = 618,
    KW_y = 619,
    KW_status = 624,
    KW_province = 691,
    KW_event = 731,
    KW_sleepevent = 732,
    KW_tutorial = 752,
    KW_pop = 917,
    KW_eyr = 918,
    KW_interface = 929,
    KW_mouse = 930,
    KW_mapmode = 931,
    KW_map = 932,
    KW_zoom = 933,
    KW_combat = 937,
    KW_option = 951,
    KW_group1 = 992,
    KW_group0 = 1001,
    KW_include = 1002,
    KW_id = 1441,
};
