// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

class QApplication;

namespace zorbik::platform {

// On native Wayland, where the compositor leaves the frame to the client, Qt draws it with a
// maximise button it will not leave out. A fixed-size window that is then maximised cannot
// take the size the compositor asks for, which Weston answers by dropping the connection, and
// the game with it. So a window in such a frame may take any size the compositor gives, goes
// back to normal at once when maximised, and keeps its own size otherwise; the boxes and
// dialogs have the game's own frame (widgets/OwnFrame.h). Does nothing on other platforms.
void keepWindowsNormalOnWayland(QApplication& app);

} // namespace zorbik::platform
