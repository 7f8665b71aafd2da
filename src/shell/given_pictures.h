#pragma once

// Pictures the player gives while the game runs (a web page's picker and
// drops): a new game of them, or the game in play goes on, the intro saying
// which.

// Offers the player the system's way of giving pictures, where it has one.
void offer_given_pictures();

// Takes the pictures given since the last frame, if any: the screen fades,
// they are looked through (and kept, where the system keeps copies), the
// intro comes again with its word on them, and a new game of them begins,
// or, with fewer than six usable, the game in play comes back as it was.
void take_given_pictures();
