#pragma once
// The names of files made with DOS's create-unique-file service. DOS builds them from the clock
// alone, as eight hex digits; a program that asks for names of its own form, its prefix followed
// by hex digits up to eight characters and its extension, can tell the files it left behind from
// the user's.

#include <cstdint>
#include <string>
#include <string_view>

struct UniqueNameForm {
    std::string_view prefix;    // at most 7 letters or digits
    std::string_view extension; // at most 3 letters or digits; empty for none
};

// Whether prefix and extension fit an 8.3 name with at least one hex digit.
bool validUniqueForm(UniqueNameForm form);
// How many hex digits a name of the form has.
int uniqueDigits(UniqueNameForm form);
// The name of the form for value (its low digits), upper-cased as DOS stores names.
std::string uniqueNameOf(UniqueNameForm form, uint32_t value);
// Whether a name has the form, without regard to case.
bool hasUniqueForm(std::string_view name, UniqueNameForm form);
