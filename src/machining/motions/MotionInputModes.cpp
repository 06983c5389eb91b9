/*
 * Holds the single program-wide copy of these modes, starting absolute and uncompensated.
 */
#include "machining/motions/MotionInputModes.h"

int g_nLastEndPointMode = 0;
int g_nLastCenterPointMode = 0;
int g_nLastCompensation = 2;
