// The six pictures of the set in play.
#include "shell/group_pictures.h"

ALLEGRO_BITMAP *group_pictures[7];
