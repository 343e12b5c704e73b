/*
 * Holds the shared scratch text, which is empty at start.
 */
#include "common/CoreGlobal.h"

std::u16string CoreGlobal::s_strBuilder;
