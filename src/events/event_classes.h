#pragma once

// Every event class, for code that builds events of many kinds.

#include "events/anim_tick_event.h"
#include "events/event_classes_country.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/event_classes_province.h"
#include "events/event_classes_variable.h"
#include "events/generic_event.h"
#include "events/input_event.h"
#include "events/int_event.h"
#include "events/timer_event.h"
#include "events/victory_event.h"
