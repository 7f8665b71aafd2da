#pragma once

// Pictures the player gave the page, not yet taken by the game.

// Whether some wait: the game's wait for input ends for them.
bool pictures_waiting();
