#pragma once
// UTF-8 as the host reads it from the user's keyboard (the window's text input) and from scripts:
// one rule, so that the same bytes are the same characters wherever they come from.

#include <cstddef>
#include <string_view>

// The character that starts at text[i], with i moved past it. Each fault gives one U+FFFD: a
// byte that starts no character (a stray continuation byte, or a lead byte of no UTF-8
// sequence), passed over alone; a sequence cut short, passed over up to the byte that cut it, so
// that a good character after it is read as itself; an overlong form, a surrogate or a code past
// U+10FFFF, passed over whole. i must be below text.size().
char32_t nextCodePoint(std::string_view text, size_t& i);
