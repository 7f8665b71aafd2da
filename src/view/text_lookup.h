#pragma once

// The game's texts, looked up in the player's language where they are drawn;
// shell/translation chooses that language's catalog at start-up.

#include <libintl.h>

// Every text the game draws is written in Polish and looked up in the catalog
// of the player's language where it is drawn: _("RUCH >").
#define _(text) gettext(text)
// Marks a text kept in a table; _() looks it up where it is drawn.
#define N_(text) text
