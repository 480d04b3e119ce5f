// Registry exports, read and written.
#pragma once

#include "save/RegReader.h"
#include "save/RegWriter.h"
