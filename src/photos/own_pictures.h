#pragma once

// The player's own pictures: the files and folders named on the command line
// looked through, the usable pictures chosen into sets, each set's pictures
// loaded, and a saved game of them checked before it is resumed.

#include <allegro5/allegro.h>

#include <string>
#include <vector>

// Makes the pictures at `paths` (files, and the JPEG and PNG files of
// folders) the next game's: 6 to 11 usable ones make one set, 12 to 17 two,
// 18 or more three sets of six chosen at random. Each picture found unusable
// is named on stderr with the reason. With fewer than six the built-in game
// plays, and the intro says so. A folder is listed, and only as many of its
// pictures are looked at as the sets need. Without paths, the built-in game.
// Another front end (a web page's file picker) hands its pictures over here.
void use_own_pictures(const std::vector<std::string> &paths);

// Pictures given while a game runs (a web page's picker): as
// use_own_pictures, but with fewer than six usable the game in play stays
// as it was, its own pictures too. How many usable were found (at most
// 18); six or more make the next game.
int use_given_pictures(const std::vector<std::string> &paths);

// Where the system keeps copies of the pictures as played (a web page, which
// cannot read the player's files after a reload): every picture of the game
// fitted now, kept, and played from its copy, which the saved game then
// names. False when they could not all be kept: the game plays on from the
// player's files, and is lost with the page.
bool keep_own_pictures();

// New sets of the same pictures, for a new game.
void choose_own_sets();

// Picture `number` (1 .. own_picture_count) of the own sets as a 600 x 450
// bitmap. One that cannot be decoded is named on stderr and another usable
// picture takes its place; when none is left, a picture of an earlier set
// that is not in this one and has not failed does. Null when none is left
// to try, or when the window's close button was clicked while it loaded.
ALLEGRO_BITMAP *own_set_picture(int number);

// Gives up the player's pictures when a set cannot be made of them: says so,
// and the built-in game plays.
void give_up_own_pictures();

// Whether the game read from the state folder may be resumed: not when the
// player named pictures for a new game, nor when a picture it was played
// with is gone or changed (its size or time), which is told.
bool saved_game_can_resume();

// Whether the saved game was not resumed because its pictures changed.
bool saved_own_pictures_changed();

// How many usable pictures were found when pictures were named but fewer
// than a set needs; -1 otherwise.
int too_few_own_pictures();
