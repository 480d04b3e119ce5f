// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "widgets/GaugeNews.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

namespace {

// One notice, its words as told.
class Notice : public QWidget {
    Q_OBJECT
public:
    // Each notice is a child of the window, so Qt deletes it with the window, and it is hidden at
    // once so it never shows on screen.
    explicit Notice(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("GaugeNotice"));
        hide();
    }
    // The notice's text, rewritten by tell each time the ring comes back to this notice; a screen
    // reader gets it as the notice's name.
    QString words;
};

class NoticeAccessible : public QAccessibleWidget {
public:
    explicit NoticeAccessible(Notice* notice)
        : QAccessibleWidget(notice, QAccessible::Notification) {}

    // Only the name is the notice's words; every other text comes from the base class.
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name)
            return static_cast<const Notice*>(object())->words;
        return QAccessibleWidget::text(type);
    }
};

class StatusAccessible : public QAccessibleWidget {
public:
    explicit StatusAccessible(StatusPanel* panel)
        : QAccessibleWidget(panel, QAccessible::StatusBar) {}

    // The name is worked out each time it is asked for, from the panel's reading function; it is
    // empty while none is set.
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name)
            return static_cast<const StatusPanel*>(object())->reading();
        return QAccessibleWidget::text(type);
    }
};

// A gauge's caption, which names its gauge: shown, but not read again on its own.
class CaptionAccessible : public QAccessibleWidget {
public:
    explicit CaptionAccessible(QLabel* caption)
        : QAccessibleWidget(caption, QAccessible::StaticText) {}

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name)
            return static_cast<const QLabel*>(object())->text();
        return QAccessibleWidget::text(type);
    }
    // The caption is marked invisible so a reader skips it on its own, while captionOf still gets
    // its words through the gauge's name.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

// Qt calls this factory with each object's class name; returning null leaves the object to Qt's
// own interfaces. A QLabel counts as a caption only if its buddy is a progress bar and its parent
// a StatusPanel.
QAccessibleInterface* newsInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("Notice"))
        return new NoticeAccessible(static_cast<Notice*>(object));
    if (className == QLatin1String("StatusPanel"))
        return new StatusAccessible(static_cast<StatusPanel*>(object));
    if (className == QLatin1String("QLabel")) {
        auto* label = static_cast<QLabel*>(object);
        if (qobject_cast<QProgressBar*>(label->buddy()) &&
            qobject_cast<StatusPanel*>(label->parentWidget()))
            return new CaptionAccessible(label);
    }
    return nullptr;
}

// The caption that labels a gauge, as the screen reader reads it.
QString captionOf(QProgressBar* gauge) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(gauge);
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

void GaugeNews::installReading() {
    // The static is initialised once, so the factory is installed only on the first call; later
    // calls, one per GaugeNews, do nothing.
    static const bool installed = (QAccessible::installFactory(newsInterface), true);
    Q_UNUSED(installed);
}

GaugeNews::GaugeNews(QWidget* window) : QObject(window), window_(window) {
    installReading();
    setObjectName(QStringLiteral("GaugeNews"));
    for (int i = 0; i < kKept; ++i)
        notices_.append(new Notice(window));
}

void GaugeNews::watch(QProgressBar* gauge, std::function<bool(int)> danger) {
    // The starting state comes from the current value. With danger = value < 30 and a value of 27,
    // a change to 25 is not a warning; 35 and then 27 is.
    const bool inDanger = danger && danger(gauge->value());
    watched_.append({gauge, std::move(danger), inDanger});
    connect(gauge, &QProgressBar::valueChanged, this, [this, gauge] { changed(gauge); });
}

void GaugeNews::add(const QString& line) {
    // Lines that come before the window is visible, or after fallSilent, are dropped.
    if (silent_ || !window_->isVisible())
        return;
    // Schedule runs before the append because it tests whether the queues are empty.
    schedule();
    lines_.append(line);
}

void GaugeNews::schedule() {
    // A command changes several gauges at once; they make one notice, in the order changed.
    if (pending_.isEmpty() && lines_.isEmpty())
        QTimer::singleShot(0, this, &GaugeNews::tell);
}

void GaugeNews::changed(QProgressBar* gauge) {
    // Nobody listens before the window is up.
    if (silent_ || !window_->isVisible())
        return;
    schedule();
    // A gauge changed twice is told once, in its first place, with its value at tell time.
    if (!pending_.contains(gauge))
        pending_.append(gauge);
}

void GaugeNews::fallSilent() {
    // A timer already armed still runs tell, which returns here.
    silent_ = true;
    pending_.clear();
    lines_.clear();
}

QString GaugeNews::latestWords() const {
    return latest_ ? static_cast<const Notice*>(latest_)->words : QString();
}

void GaugeNews::tell() {
    if (silent_)
        return;
    QStringList lines;
    for (const QPointer<QProgressBar>& gauge : std::as_const(pending_)) {
        // A gauge deleted since it was queued is skipped.
        if (!gauge)
            continue;
        QString line = captionOf(gauge) + QLatin1Char(' ') + gauge->text() + QLatin1Char('.');
        for (Watched& watched : watched_) {
            if (watched.gauge != gauge || !watched.danger)
                continue;
            const bool inDanger = watched.danger(gauge->value());
            // The warning is given only on entering danger, not again while the gauge stays there.
            if (inDanger && !watched.inDanger)
                line.prepend(QCoreApplication::translate("GaugeNews", "Внимание! "));
            watched.inDanger = inDanger;
        }
        lines.append(line);
    }
    pending_.clear();
    lines.append(lines_);
    lines_.clear();
    if (lines.isEmpty())
        return;
    auto* notice = static_cast<Notice*>(notices_[next_]);
    // With kKept = 4 the notices go 0, 1, 2, 3, 0, so a notice is rewritten only on every fourth
    // tell.
    next_ = (next_ + 1) % kKept;
    latest_ = notice;
    notice->words = lines.join(QLatin1Char(' '));
    // A notice that appears is what the reader speaks unasked.
    QAccessibleEvent appeared(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&appeared);
}

#include "GaugeNews.moc"
