#pragma once

// The browser's storage of the page's files (IndexedDB through Emscripten's
// IDBFS): the state folder at /state and the copies of the player's
// pictures at /kept.

// Mounts both and waits until what the browser kept is in them; once.
void load_browser_storage();

// Sends what changed to the browser's storage, beside the game.
void flush_browser_storage();

// Whether the browser keeps nothing here (blocked, full or damaged), which
// is told once in the console.
bool browser_storage_failed();
