// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "windows/Unit1.h"

#include "bridge/CoreText.h"
#include "clock/OutOfSight.h"
#include "clock/WallClock.h"
#include "core/SavedGame.h"
#include "core/SpeedStep.h"
#include "core/Warnings.h"
#include "save/GameSlot.h"
#include "ui_Unit1.h"
#include "widgets/BarGauge.h"
#include "widgets/GameLook.h"
#include "widgets/GaugeNews.h"
#include "widgets/HiddenWindows.h"
#include "widgets/KeysInOrder.h"
#include "widgets/MenuReader.h"
#include "widgets/ProgramIcon.h"
#include "widgets/ReadAloud.h"
#include "windows/Dialogs.h"
#include "windows/MessageBoxes.h"
#include "windows/SlotWait.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"
#include "windows/WindowSight.h"

#include <QApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>

using namespace zorbik;

namespace {

// The pet picture's hint, shown while hints are on.
QString petHint() {
    return TForm1::tr("Это ваш питомец");
}

QString statHint(const StatInfo& stat) {
    return bridge::translated("PetState", stat.hint);
}

// A sentence of the rules in the game's language. A translation puts the name where its
// %1 is; the Russian stays the rules' own, the name joined to the words around it.
QString inGameLanguage(const Sentence& sentence) {
    const QString words = bridge::translated("Rules", sentence.words);
    if (words == QString::fromUtf8(sentence.words))
        return bridge::toQString(sentence.text());
    return words.arg(bridge::toQString(sentence.name));
}

QColor warningColour(int value) {
    return isWarning(value) ? BarGauge::kRed : BarGauge::kBlue;
}

// A save or a load, waiting for its turn on the slot with the loop running. A failed one
// ends here, in the error box, and the game goes on; one the game ended while it waited
// says nothing more.
template <typename Command>
void usingSlot(QWidget* parent, bool& busy, const std::function<bool()>& gameOver,
               Command&& command) {
    const QScopedValueRollback marked(busy, true);
    SlotWait wait([&gameOver] { return !gameOver(); });
    try {
        command(wait);
    } catch (const save::StoreError& error) {
        if (!gameOver())
            ui::showError(parent, QString::fromUtf8(error.what()), error.reason());
    }
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), ui_(std::make_unique<Ui::TForm1>()) {
    GaugeNews::installReading();
    ui_->setupUi(this);
    setUpFonts();
    setUpFrame();
    setUpHintsAndSpeech();
    bindGauges();
    nameSeparators();
    hangMenusFromWindow();
    bindLockableItems();
    wireTimers();
    wireCommands();
    setUpClock();
    slotPath_ = save::defaultSlotPath();
    dialogs_ = std::make_unique<Dialogs>(
        this, state_, [this](const DisplaySettings& settings) { applySettings(settings); });
    outOfSight_ = std::make_unique<OutOfSight>(Timer3, Timer7, [this] { Timer7Timer(); });
    FormCreate();
    quietWarningColoursUnlessDue();
    followSight();
}

void TForm1::setUpFonts() {
    setFont(ui::gameFont());
    // The clock takes the captions' text colour from the palette: black on the usual
    // desktop, light on a dark one, where black would not be read.
    ui_->Label9->setFont(ui::gameFont());
    for (QLabel* label : {ui_->Label1, ui_->Label2, ui_->Label3, ui_->Label4, ui_->Label5,
                          ui_->Label6, ui_->Label7, ui_->Label8})
        label->adjustSize();
}

// A fixed client of 358 x 144 under the menu bar; minimise but no maximise.
void TForm1::setUpFrame() {
    ui_->centralwidget->setFixedSize(358, 144);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowIcon(ui::programIcon());
}

void TForm1::setUpHintsAndSpeech() {
    news_ = new GaugeNews(this);
    ui::setHint(ui_->Image2, petHint());
    ui_->Image2->setAccessibleName(tr("Питомец"));
    ui::setHint(ui_->Label9, tr("Время по часам компьютера"));
    // Asked for the time, the clock says the time now, however long since it was drawn.
    ui::installReadAloud();
    ui_->Label9->setReading([this] { return clockText(localTime_.now()); });
    ui_->centralwidget->setReading([this] { return statusText(); });
}

void TForm1::bindGauges() {
    for (const StatInfo& stat : kStats) {
        auto* gauge = findChild<BarGauge*>(QString::fromUtf8(stat.objectName));
        gauges_[index(stat.id)] = gauge;
        ui::setHint(gauge, statHint(stat));
        gauge->setValue(state_.get(stat.id));
        const bool warned =
            std::find(kWarnedStats.begin(), kWarnedStats.end(), stat.id) != kWarnedStats.end();
        news_->watch(gauge, warned ? std::function<bool(int)>(isWarning) : nullptr);
    }
}

// Separators keep their designer names too, so the menu reads like its table.
void TForm1::nameSeparators() {
    const QList<QAction*> fileItems = menu("N25")->actions();
    QStringList separatorNames{QStringLiteral("N40"), QStringLiteral("N38")};
    for (QAction* item : fileItems) {
        if (item->isSeparator() && !separatorNames.isEmpty())
            item->setObjectName(separatorNames.takeFirst());
    }
}

// A disabled widget disables its children, and a nested menu is its parent menu's child:
// "ОС" would turn grey with "Знания по ПК", and "Взлом" lit in the pet's state would read
// as grey. Every menu hangs from the window instead, so only the binding greys one.
// A popup shows no icon: an empty one of its own spares converting the window's for it.
void TForm1::hangMenusFromWindow() {
    for (QMenu* submenu : findChildren<QMenu*>()) {
        submenu->setParent(this, submenu->windowFlags());
        submenu->setWindowIcon(QIcon());
        ui::freeBackingStoreWhenHidden(submenu);
    }
    ui::readMenusAloud(this);
    new ui::KeysInOrder(this, [this] { enterMenuBar(); });
}

void TForm1::bindLockableItems() {
    for (const ItemInfo& item : kItems) {
        const QString name = QString::fromUtf8(item.objectName);
        ItemView& view = items_[index(item.id)];
        view.submenu = findChild<QMenu*>(name);
        view.entry = view.submenu ? view.submenu->menuAction() : findChild<QAction*>(name);
        enabledChanged(item.id, state_.isEnabled(item.id));
    }
    state_.addObserver(this);
}

void TForm1::wireTimers() {
    animation_ = std::make_unique<PetAnimation>(*ui_->Image2, *ui_->Image1, Timer1, Timer2);
    if (WindowSight::framesAreDear())
        animation_->holdRestingPictures([this] { return Timer7.isArmed(); });
    connect(ui_->Image2, &PetPicture::clicked, this, [this] { animation_->Image2Click(); });
    connect(&Timer1, &GameTimer::timeout, this, [this] { animation_->Timer1Timer(); });
    connect(&Timer2, &GameTimer::timeout, this, [this] { animation_->Timer2Timer(); });
    connect(&Timer3, &GameTimer::timeout, this, [this] { animation_->Timer3Timer(); });
    connect(&Timer4, &GameTimer::timeout, this, [this] { rules_.Timer4Timer(); });
    connect(&Timer5, &GameTimer::timeout, this, [this] { rules_.Timer5Timer(); });
    connect(&Timer6, &GameTimer::timeout, this, [this] { rules_.Timer6Timer(); });
    connect(&Timer7, &GameTimer::timeout, this, &TForm1::Timer7Timer);
    connect(&Timer8, &GameTimer::timeout, this, [this] { rules_.Timer8Timer(); });
    connect(&Timer9, &GameTimer::timeout, this, &TForm1::Timer9Timer);
    // The desktop's way: the task-bar entry asks for attention until the window is activated.
    connect(this, &TForm1::callsPlayer, this, [this] { QApplication::alert(this); });
}

void TForm1::wireCommands() {
    for (const CommandRow& row : kCommands) {
        const CommandId id = row.id;
        onChosen(row.objectName, [this, id] { rules_.choose(id); });
    }
    onChosen("N32", [this] { N32Click(); });
    onChosen("N34", [this] { N34Click(); });
    onChosen("N37", [this] { N37Click(); });
    onChosen("N43", [this] { N43Click(); });
    onChosen("N41", [this] { N41Click(); });
    onChosen("N39", [this] { N39Click(); });
    onChosen("N24", [this] { N24Click(); });
    onChosen("N42", [this] { N42Click(); });
}

void TForm1::setUpClock() {
    timeFormat_ = clock::withoutTimeZone(QLocale().timeFormat(QLocale::LongFormat));
    fitClockOnce();
}

TForm1::~TForm1() {
    state_.removeObserver(this);
}

void TForm1::showEvent(QShowEvent* event) {
    if (!shownOnce_) {
        shownOnce_ = true;
        ui::centreOnScreen(this);
        sight_ = new WindowSight(*this);
        connect(sight_, &WindowSight::changed, this, &TForm1::followSight);
    }
    QMainWindow::showEvent(event);
    followSight();
}

void TForm1::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    followSight();
}

void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        followSight();
}

void TForm1::FormCreate() {
    random_.seed(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    setWindowTitle(ui::kAppTitle);
    state_.reset();
    // A new pet is called by the game's own word for it; a loaded one keeps its name.
    state_.setName(bridge::toCoreText(bridge::translated("PetState", kStartName.data())));
}

QAction* TForm1::action(const char* objectName) const {
    return findChild<QAction*>(QString::fromUtf8(objectName));
}

QMenu* TForm1::menu(const char* objectName) const {
    return findChild<QMenu*>(QString::fromUtf8(objectName));
}

void TForm1::statChanged(StatId id, int value) {
    gauges_[index(id)]->setValue(value);
    quietWarningColoursUnlessDue();
}

// The one place an item follows the pet. A submenu's widget does not follow its entry (nor
// the entry its widget, once both are set), so both are set: a grey entry whose menu still
// opens, or an open-looking entry whose menu will not, is what this prevents.
//
// A closed menu keeps the focus of its own window. Disabled so, Qt moves that focus on as if
// Tab had been pressed in the menu, which makes its first item current: "Основные знания" in
// "Обучать". The menu then opened with that item current and its submenu opened as well,
// beneath the menu that took the keys. So a menu gives its focus up before it turns grey.
void TForm1::enabledChanged(ItemId id, bool enabled) {
    const ItemView& view = items_[index(id)];
    if (view.submenu) {
        if (!enabled && !view.submenu->isVisible())
            view.submenu->clearFocus();
        view.submenu->setEnabled(enabled);
    }
    view.entry->setEnabled(enabled);
    if (enabled && !loading_)
        tellOpened(id);
}

// What only time opens is told, so a player who cannot see the menu need not walk it to find
// out: a cooldown's end, and a branch of lessons opened by the one just taken.
void TForm1::tellOpened(ItemId id) {
    const ItemView& view = items_[index(id)];
    const QString name = QString(view.entry->text()).remove(QLatin1Char('&'));
    if (id == ItemId::N13) {
        news_->add(tr("Снова можно обучать."));
    } else if (id == ItemId::N33) {
        news_->add(tr("Снова можно гулять."));
    } else if (std::any_of(kLessonTree.begin(), kLessonTree.end(), [id](const LessonBranch& b) {
                   const auto opens = b.opens();
                   return std::find(opens.begin(), opens.end(), id) != opens.end();
               })) {
        news_->add(view.submenu ? tr("Открыт новый раздел: %1.").arg(name)
                                : tr("Открыт новый урок: %1.").arg(name));
    }
}

// Qt triggers an action however it is reached: a click, a key, a screen reader's action,
// also one under a grey submenu or queued behind a box that has opened since. So the menu
// is no guard; this is. While a box or dialog is open nothing may start, as the box
// disables the window for the mouse too, nor while a save or a load waits for its turn; the
// rules refuse a command the menu would not offer.
bool TForm1::acceptsCommands() const {
    return !rules_.gameOver() && !QApplication::activeModalWidget() && !usingSlot_;
}

template <typename Command> void TForm1::onChosen(const char* objectName, Command&& command) {
    connect(action(objectName), &QAction::triggered, this,
            [this, command = std::forward<Command>(command)] {
                if (acceptsCommands())
                    command();
            });
}

// F10 does what a lone Alt does: the menu bar takes the keys, on "Файл". It is a key of the
// window, not a shortcut: Qt runs a shortcut as the key arrives, ahead of the keys its bridge
// still holds for a screen reader to look at, so an Esc typed just before F10 came after it
// and closed the bar again.
void TForm1::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier) {
        enterMenuBar();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// Qt has no call for the menu bar's keyboard mode; it enters it when Alt is pressed and
// released alone, so F10 plays that to it.
void TForm1::enterMenuBar() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(this, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &release);
}

// --- host of the rules ---------------------------------------------------------------

void TForm1::video(std::string_view name) {
    animation_->video(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

// The outcome's boxes are the last word: the timers go on under them, unannounced.
void TForm1::showMessage(const Sentence& sentence) {
    news_->fallSilent();
    ui::showMessage(this, inGameLanguage(sentence));
}

void TForm1::endGame(const Sentence& sentence) {
    news_->fallSilent();
    ui::showMessage(this, inGameLanguage(sentence));
}

void TForm1::quit() {
    // Leaves every event loop at once: the boxes still open beneath return from exec() (their
    // callers find the game over and stop), and then the main loop ends.
    QCoreApplication::exit(0);
}

int TForm1::random(int bound) {
    return std::uniform_int_distribution<int>(0, bound - 1)(random_);
}

Timer& TForm1::timer(GameTimerId id) {
    return const_cast<GameTimer&>(std::as_const(*this).gameTimer(id));
}

// --- timers to look at -------------------------------------------------------------------

const GameTimer& TForm1::gameTimer(GameTimerId id) const {
    switch (id) {
    case GameTimerId::Timer4:
        return Timer4;
    case GameTimerId::Timer5:
        return Timer5;
    case GameTimerId::Timer6:
        return Timer6;
    case GameTimerId::Timer8:
        break;
    }
    return Timer8;
}

void TForm1::tickNow(GameTimerId id) {
    emit const_cast<GameTimer&>(gameTimer(id)).timeout();
}

void TForm1::tickNow(WindowTimerId id) {
    emit const_cast<GameTimer&>(windowTimer(id)).timeout();
}

const GameTimer& TForm1::windowTimer(WindowTimerId id) const {
    switch (id) {
    case WindowTimerId::Timer1:
        return Timer1;
    case WindowTimerId::Timer2:
        return Timer2;
    case WindowTimerId::Timer3:
        return Timer3;
    case WindowTimerId::Timer7:
        return Timer7;
    case WindowTimerId::Timer9:
        break;
    }
    return Timer9;
}

// --- menu ------------------------------------------------------------------------------

template <typename Dialog> void TForm1::open(Dialog& (Dialogs::*dialog)()) {
    if (!rules_.gameOver())
        ((*dialogs_).*dialog)().exec();
}

void TForm1::N32Click() {
    open(&Dialogs::name);
}
void TForm1::N43Click() {
    open(&Dialogs::settings);
}
void TForm1::N24Click() {
    open(&Dialogs::about);
}
void TForm1::N42Click() {
    open(&Dialogs::credits);
}

void TForm1::N41Click() {
    rules_.N41Click();
}

void TForm1::N39Click() {
    if (confirm(ui::kAppTitle, tr("Выйти из программы ?")))
        rules_.quit();
}

void TForm1::N34Click() {
    if (!confirm(tr("Запись игры"), tr("Записать игру ?")))
        return;
    usingSlot(
        this, usingSlot_, [this] { return rules_.gameOver(); },
        [this](save::LockClock& wait) {
            save::saveGame(savedGameOf(state_, Timer5.isEnabled()), slotPath_, &wait);
            // Heard, not shown: the window looks as it did.
            news_->add(tr("Игра записана."));
        });
}

void TForm1::N37Click() {
    if (!confirm(ui::kAppTitle, tr("Загрузить игру ?")))
        return;
    usingSlot(
        this, usingSlot_, [this] { return rules_.gameOver(); },
        [this](save::LockClock& wait) {
            const SavedGame game = save::loadGame(slotPath_, &wait);
            if (rules_.gameOver())
                return;
            // A loaded game opens what it opens at once; that is no news of time passing.
            const QScopedValueRollback quiet(loading_, true);
            applySavedGame(game, state_, Timer5);
        });
}

bool TForm1::confirm(const QString& caption, const QString& question) {
    // An outcome may end the game while the question is open; then the answer no longer counts.
    return ui::askYesNo(this, caption, question) && !rules_.gameOver();
}

// --- status, as a screen reader reads it ----------------------------------------------

// Whether teaching and walking are open, or how long until they are, and the latest notice,
// for a player who missed it. The gauges under it read themselves, each by caption and value.
QString TForm1::statusText() const {
    QStringList parts;
    const auto waitFor = [](const GameTimer& cooldown) {
        return static_cast<int>((std::max<std::int64_t>(cooldown.msToNextTick(), 0) + 999) / 1000);
    };
    if (state_.isEnabled(ItemId::N13))
        parts.append(tr("Можно обучать."));
    else
        parts.append(tr("Обучать можно через %1 с.").arg(waitFor(Timer5)));
    if (state_.isEnabled(ItemId::N33))
        parts.append(tr("Можно гулять."));
    else
        parts.append(tr("Гулять можно через %1 с.").arg(waitFor(Timer8)));
    if (const QString latest = news_->latestWords(); !latest.isEmpty())
        parts.append(tr("Последнее: %1").arg(latest));
    return parts.join(QLatin1Char(' '));
}

// --- clock and warning colours -----------------------------------------------------------

QString TForm1::clockText(QTime time) const {
    return QLocale().toString(time, timeFormat_);
}

// The clock is as wide as its widest time, measured once: a label that sized itself to each
// new second would lay its text out once for its size and again to paint it.
void TForm1::fitClockOnce() {
    QLabel* label = ui_->Label9;
    const QFontMetrics metrics(label->font());
    QChar widest = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest))
            widest = QChar(digit);
    }
    QSize size(0, 0);
    for (const QTime sample : {QTime(10, 58, 58), QTime(22, 58, 58)}) {
        QString text = clockText(sample);
        for (QChar& c : text) {
            if (c.isDigit())
                c = widest;
        }
        label->setText(text);
        size = size.expandedTo(label->sizeHint());
    }
    label->setText(QString());
    label->setFixedSize(size);
}

void TForm1::Timer7Timer() {
    const QTime time = localTime_.now();
    const QString now = clockText(time);
    if (ui_->Label9->text() != now)
        ui_->Label9->setText(now);
    animation_->drawHeld();
    // The label changes once a second: wake then rather than poll.
    Timer7.setPeriod(clock::msUntilNextSecond(time.msec()));
}

void TForm1::Timer9Timer() {
    bool turnedRed = false;
    for (StatId id : kWarnedStats) {
        BarGauge* gauge = gauges_[index(id)];
        const QColor colour = warningColour(state_.get(id));
        turnedRed = turnedRed || (colour == BarGauge::kRed && gauge->fillColor() != colour);
        gauge->setFillColor(colour);
    }
    quietWarningColoursUnlessDue();
    // A pet left alone calls its player, once each time a gauge turns red.
    if (turnedRed && !isActiveWindow())
        emit callsPlayer();
}

void TForm1::followSight() {
    if (!outOfSight_)
        return; // still being made
    const bool windowSeen = isVisible() && !isMinimized() && sight_ && sight_->seen();
    outOfSight_->follow(windowSeen, windowSeen && !ui_->Label9->isHidden());
    if (!Timer7.isArmed())
        animation_->drawHeld(); // no clock frame to wait for
}

void TForm1::quietWarningColoursUnlessDue() {
    bool due = false;
    for (StatId id : kWarnedStats)
        due = due || gauges_[index(id)]->fillColor() != warningColour(state_.get(id));
    Timer9.setQuiet(!due);
}

// --- settings --------------------------------------------------------------------------

void TForm1::applySettings(const DisplaySettings& settings) {
    // The client area takes the colour; the menu bar, like the system's, does not.
    QPalette palette = ui_->centralwidget->palette();
    palette.setColor(QPalette::Window, settings.windowColor);
    ui_->centralwidget->setPalette(palette);
    ui_->centralwidget->setAutoFillBackground(true);

    ui_->Image2->setToolTip(settings.hints ? petHint() : QString());
    for (const StatInfo& stat : kStats)
        gauges_[index(stat.id)]->setToolTip(settings.hints ? statHint(stat) : QString());
    ui_->Label9->setVisible(settings.clock);
    followSight();
    applySpeedStep(Timer4, Timer5, Timer8, settings.doubleSpeed);
}
