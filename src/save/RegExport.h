// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// Registry exports, read and written.
#pragma once

#include "save/RegReader.h"
#include "save/RegWriter.h"
