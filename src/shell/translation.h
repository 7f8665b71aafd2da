#pragma once

// The player's language: the catalog the game's texts are looked up in
// (view/text_lookup.h).

// Chooses the player's language from the environment and opens its catalog.
// Called once by start_up, before anything is drawn.
void use_player_language();

// Whether the texts stay in Polish, as they are written (no catalog is used).
bool texts_as_written();
