// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// The fuzzer's checks on its seeds and on every input it ever failed on.
#include "SaveFileChecks.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(SaveFileChecks, HoldForTheSeedsAndEveryFormerFinding) {
    const char* data = std::getenv("ZORBIK_TEST_DATA");
    const QString folder = QString::fromUtf8(data ? data : "tests/data") + QStringLiteral("/save");
    int files = 0;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const char* failure = zorbik::save::checks::checkAll(file.readAll());
        EXPECT_EQ(failure, nullptr) << file.fileName().toStdString() << ": " << failure;
        ++files;
    }
    EXPECT_GT(files, 3) << "no corpus in " << folder.toStdString();
}

} // namespace
