/*
 * Instantiates the search over OpenList once, matching the header's extern declaration.
 */
#include "map/PathSearch.h"

template class BasicPathSearch<OpenList>;
