// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <array>
#include <functional>
#include <memory>

class QDialog;
class QString;
class QWidget;
class TForm2;
class TForm4;
class TForm5;
class TAboutBox;
struct DisplaySettings;
namespace zorbik {
class PetState;
}

// The main window's four dialogs. Each is made the first time it is needed, not at start:
// the first frame needs none of them, and most runs open few. Once made it is kept for the
// run, hidden between openings, so its controls keep their values and it comes back where
// it was left.
class Dialogs {
public:
    using ApplySettings = std::function<void(const DisplaySettings&)>;

    // The dialogs open over parent; the name dialog names the pet, and every close of the
    // settings dialog hands its settings to applySettings.
    Dialogs(QWidget* parent, zorbik::PetState& pet, ApplySettings applySettings);
    ~Dialogs();
    Dialogs(const Dialogs&) = delete;
    Dialogs& operator=(const Dialogs&) = delete;

    TForm4& credits();
    TAboutBox& about();
    TForm2& name();
    TForm5& settings();

    // Every dialog, made now if not yet.
    std::array<QDialog*, 4> all();
    // The dialog of that object name ("Form2", "Form5", "AboutBox", "Form4"), every dialog
    // made first; null for any other name.
    QDialog* find(const QString& objectName);

private:
    QWidget* parent_;
    zorbik::PetState& pet_;
    ApplySettings applySettings_;
    std::unique_ptr<TForm4> credits_;
    std::unique_ptr<TAboutBox> about_;
    std::unique_ptr<TForm2> name_;
    std::unique_ptr<TForm5> settings_;
};
