/*
 * Defines the UTF-16 string shared through CoreGlobal; it starts out empty.
 */
#include "host/CoreGlobal.h"

std::u16string CoreGlobal::s_strBuilder;
