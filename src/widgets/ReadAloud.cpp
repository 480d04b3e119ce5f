// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "widgets/ReadAloud.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>

// Collects only the card's direct child labels and orders them by their vertical position, so the
// reading follows the layout rather than the order the labels were made in; stable_sort keeps that
// made order for labels on the same row. A label with empty text adds no line, so there are no
// blank lines; a card with no text gives an empty string.
QString TextCard::text() const {
    QList<QLabel*> lines = findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QLabel* a, const QLabel* b) { return a->y() < b->y(); });
    QStringList texts;
    for (const QLabel* line : std::as_const(lines)) {
        if (!line->text().isEmpty())
            texts.append(line->text());
    }
    return texts.join(QLatin1Char('\n'));
}

namespace {

// One text, with nothing under it to read a second time.
class SpokenText : public QAccessibleWidget {
public:
    SpokenText(QWidget* widget, std::function<QString()> text)
        : QAccessibleWidget(widget, QAccessible::StaticText), text_(std::move(text)) {}

    // Only the name comes from the callback, and it is called at each ask, so the reader gets the
    // text of that moment; every other role is answered as for any widget.
    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? text_() : QAccessibleWidget::text(type);
    }
    // Reporting no children keeps the reader from reading the card's labels or the label's own
    // text a second time after the name.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

private:
    std::function<QString()> text_;
};

// Qt asks this factory with the object's class name; anything it does not know gets null, so Qt
// falls back to its usual interface. Each static_cast holds only because the name matched.
QAccessibleInterface* readAloudInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("TextCard")) {
        auto* card = static_cast<TextCard*>(object);
        return new SpokenText(card, [card] { return card->text(); });
    }
    if (className == QLatin1String("ReadingLabel")) {
        auto* label = static_cast<ReadingLabel*>(object);
        return new SpokenText(label, [label] { return label->reading(); });
    }
    return nullptr;
}

} // namespace

namespace zorbik::ui {

void installReadAloud() {
    // The static is initialised once per program, so installing through the comma expression
    // happens on the first call only, however often this is called.
    static const bool installed = (QAccessible::installFactory(readAloudInterface), true);
    Q_UNUSED(installed);
}

} // namespace zorbik::ui
