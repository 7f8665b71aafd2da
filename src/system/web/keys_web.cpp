// Allegro's reading of a keyboard state, for the web page, whose layer fills
// the state from the page's key events.
#include <allegro5/allegro.h>

bool al_key_down(const ALLEGRO_KEYBOARD_STATE *state, int keycode) {
    return state->__key_down__internal__[keycode / 32] & (1u << (keycode % 32));
}
