#pragma once

#include <QColor>
#include <QDialog>
#include <memory>

namespace Ui {
class TForm5;
}

// What a close of the settings dialog hands to the main window.
struct DisplaySettings {
    QColor windowColor;
    bool hints = true;
    bool clock = true;
    bool doubleSpeed = false;
};

// The settings dialog; every close applies everything.
class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);
    ~TForm5() override;

    DisplaySettings settings() const;

signals:
    void closedWithSettings(const DisplaySettings& settings);

private:
    std::unique_ptr<Ui::TForm5> ui_;
};
