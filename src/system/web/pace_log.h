#pragma once

// What the page did and when, for bench/web_pace.mjs: presents, rests,
// frames and the draws that mark where the game's sequences begin and end,
// as bench/pace's wrapper logs them on the desktop. Logged only when the
// page holds Module.pace_log before the game starts.

// Set once at start-up from the page.
extern bool pace_logging;

// Appends [what, start, end, detail] to Module.pace_log; times in seconds
// on the page's clock (performance.now()).
void note_pace(const char *what, double start, double end, const char *detail = "");

// The page's clock, in seconds.
double pace_clock();
