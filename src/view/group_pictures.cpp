// The six pictures of the set in play.
#include "view/group_pictures.h"

ALLEGRO_BITMAP *group_pictures[7];
