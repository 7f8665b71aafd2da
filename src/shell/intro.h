#pragma once

// The one-page description at start: fades in, waits for a click or ten
// seconds, fades out.
void show_intro();

// The page's line about the player's pictures, or null: too few usable, and
// what is played instead (the saved game when one waits), or the saved
// game's pictures changed.
const char *own_pictures_note();

// A note for the next intro alone, in place of the one above: lines apart
// by '\n'.
void set_intro_note(const char *note);
