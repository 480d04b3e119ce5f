// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// The fuzzer's checks on its seeds and on every input it ever failed on.
#include "SaveFileChecks.h"
#include "BigSeeds.h"
#include "FileSlotChecks.h"
#include "SaveTestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(SaveFileChecks, HoldForTheSeedsAndEveryFormerFinding) {
    const QString folder = zorbik::test::testDataFolder();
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

// The same for the seeds that sit at the size limit, made here rather than kept.
TEST(SaveFileChecks, HoldForTheBigSeeds) {
    const auto seeds = zorbik::save::checks::bigSeeds();
    for (const auto& [name, bytes] : seeds) {
        EXPECT_GT(bytes.size(), 1024 * 1024) << name.toStdString();
        const char* failure = zorbik::save::checks::checkAll(bytes);
        EXPECT_EQ(failure, nullptr) << name.toStdString() << ": " << failure;
    }
}

// The file slot's checks on each seed, in each state of the lock and the slot, with the
// temporary, a taken damaged name and the order of the commands varied among them.
TEST(SaveFileChecks, FileSlotHoldsInEveryStateOfItsFolder) {
    const QString folder = zorbik::test::testDataFolder();
    int files = 0;
    for (QDirIterator it(folder, QDir::Files); it.hasNext(); ++files) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QByteArray bytes = file.readAll();
        for (int state = 0; state < 32; ++state) {
            const char lockAndTemporary =
                char((state & 7) | ((state * 5 % 4) << 3) | ((state % 3 == 0) << 5));
            const char slotAndOrder = char((state >> 3) | ((state % 2) << 2));
            const char* failure = zorbik::save::checks::checkFileSlot(
                QByteArray(1, lockAndTemporary) + slotAndOrder + bytes);
            EXPECT_EQ(failure, nullptr)
                << file.fileName().toStdString() << " in state " << state << ": " << failure;
        }
    }
    EXPECT_GT(files, 2) << "no seeds in " << folder.toStdString();
}

} // namespace
