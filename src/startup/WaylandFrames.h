// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

class QApplication;

namespace zorbik::platform {

// On native Wayland Qt draws each window's frame itself, with a maximise button it will not
// leave out. A fixed-size window that is then maximised cannot take the size the compositor
// asks for, which Weston answers by dropping the connection, and the game with it. So there
// every window may take any size the compositor gives, goes back to normal at once when
// maximised, and keeps its own size otherwise. Does nothing on other platforms.
void keepWindowsNormalOnWayland(QApplication& app);

} // namespace zorbik::platform
