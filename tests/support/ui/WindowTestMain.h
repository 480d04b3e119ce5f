// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "widgets/GameLook.h"

#include <QApplication>
#include <QTest>

namespace zorbik::test {

// A window test in the application as the game sets it up, with its names, style, font and
// icon, so that what the test sees is what the player sees.
template <typename Test> int runWindowTest(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // As QTEST_MAIN has it: text measures the same whatever the screen says of its density.
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    ui::setUpApplication();
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace zorbik::test

// QTEST_MAIN for the window tests.
#define ZORBIK_WINDOW_TEST_MAIN(Test)                                                              \
    int main(int argc, char* argv[]) {                                                             \
        return zorbik::test::runWindowTest<Test>(argc, argv);                                      \
    }
