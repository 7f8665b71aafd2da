#pragma once

// A set brought into play: chosen, loaded, dealt and drawn, or brought back
// from a saved game.

// Chooses, loads and scrolls in the current group's six pictures, deals the
// cubes and draws the twelve fronts.
void load_picture_set();

// Brings back the set of a saved game: the pictures of set_files, their
// thumbnails scrolled in, the saved fronts drawn with their turns. Deals
// nothing and draws nothing from the generator.
void resume_picture_set();
