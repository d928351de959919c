/*
 * Starts at 0.025 and is read afresh by the cone and cylinder builders at each BuildModel call.
 */
#include "modeller/chord_height.h"

float ChordHeight = 0.025f;
