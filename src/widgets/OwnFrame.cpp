// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "widgets/OwnFrame.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

namespace zorbik::ui {

namespace {

constexpr int kButton = 18;
constexpr int kRightMargin = 8;
constexpr int kIconSize = 22;

// Places the close box at the right end of the title strip, centred in its height. For a window
// 300 wide with the 30-pixel top of kOwnFrame, it gives x = 300 - 18 - 8 = 274, y = (30 - 18) / 2
// = 6, and a box 18 by 18.
QRect closeBox(const QWidget* window) {
    return {window->width() - kButton - kRightMargin, (kOwnFrame.top() - kButton) / 2, kButton,
            kButton};
}

// Qt drawing a frame of its own shows as a top frame margin above zero. A hidden window counts as
// unframed, since it may have no margins yet.
bool framedByQt(const QWindow* window) {
    return window && window->isVisible() && window->frameMargins().top() > 0;
}

// Watches one window, draws the frame beneath the window's own painting and handles the title
// strip's clicks. closing_ records that a left press began inside the close box.
class Frame : public QObject {
public:
    explicit Frame(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_)
            return false;
        switch (event->type()) {
        case QEvent::Paint:
            paint(); // under the window's own painting, which leaves the frame alone
            break;
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            const QPoint at = press->position().toPoint();
            // Only left presses inside the title strip (y below kOwnFrame.top()) are taken; any
            // other press goes on to the window.
            if (press->button() != Qt::LeftButton || at.y() >= kOwnFrame.top())
                break;
            if (closeBox(window_).contains(at)) {
                // The close waits for the release, so a press dragged out of the box before
                // release closes nothing.
                closing_ = true;
            } else if (QWindow* handle = window_->windowHandle()) {
                // The compositor carries out the drag, since a Wayland client cannot place its own
                // window.
                handle->startSystemMove();
            }
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto* release = static_cast<QMouseEvent*>(event);
            // A release with no press in the close box before it passes on untouched.
            if (!closing_)
                break;
            closing_ = false;
            if (closeBox(window_).contains(release->position().toPoint()))
                window_->close();
            return true;
        }
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange:
        case QEvent::ActivationChange:
            // Only the title strip is repainted, since the title, the icon and the ink colour
            // (which follows activation) live there.
            window_->update(0, 0, window_->width(), kOwnFrame.top());
            break;
        default:
            break;
        }
        return false;
    }

private:
    void paint() {
        QPainter p(window_);
        // The desktop's colours, not the window's own (the credits are black).
        const QPalette palette = QGuiApplication::palette();
        const bool active = window_->isActiveWindow();
        const QColor ink =
            palette.color(active ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
        const QRect all = window_->rect();
        p.fillRect(QRect(0, 0, all.width(), kOwnFrame.top()), palette.color(QPalette::Window));
        p.setPen(palette.color(QPalette::Mid));
        // Shrunk by one pixel so the pen's right and bottom edges fall inside the window.
        p.drawRect(all.adjusted(0, 0, -1, -1));

        const int left = kOwnFrame.left() + 5;
        const QIcon icon = window_->windowIcon();
        if (!icon.isNull())
            icon.paint(&p, QRect(left, (kOwnFrame.top() - kIconSize) / 2, kIconSize, kIconSize));

        const QRect close = closeBox(window_);
        QFont font = p.font();
        font.setPixelSize(14);
        p.setFont(font);
        p.setPen(ink);
        // Keeps the title centred on the whole window by leaving equal room on both sides. At
        // width 300 the close box starts at 274, so side = 31 and the text spans 31 to 269.
        const int side = all.width() - close.left() + 5;
        p.drawText(QRect(side, 0, all.width() - 2 * side, kOwnFrame.top()), Qt::AlignCenter,
                   window_->windowTitle());

        QPen cross(ink);
        cross.setWidth(2);
        p.setPen(cross);
        p.setRenderHint(QPainter::Antialiasing);
        // Inset by 5 on each side, the 18-pixel box leaves an 8 by 8 cross.
        const QRectF x = QRectF(close).adjusted(5, 5, -5, -5);
        p.drawLine(x.topLeft(), x.bottomRight());
        p.drawLine(x.bottomLeft(), x.topRight());
    }

    QWidget* window_;
    bool closing_ = false;
};

} // namespace

bool wantsOwnFrame(const QWidget* parent) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return false;
    // With a parent, its top-level window decides; without one, any visible top-level window that
    // Qt frames does.
    if (parent)
        return framedByQt(parent->window()->windowHandle());
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (framedByQt(window))
            return true;
    }
    return false;
}

void giveOwnFrame(QWidget* window) {
    // Title and button hints would take the frameless hint away again.
    window->setWindowFlags((window->windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
    if (window->layout()) {
        // The margins push the layout inside the frame, and the window keeps its size.
        window->setContentsMargins(kOwnFrame);
    } else {
        for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->move(child->pos() + QPoint(kOwnFrame.left(), kOwnFrame.top()));
        const QSize client = window->size();
        // For example, a 200 by 100 client becomes 206 by 133.
        const QSize framed = client.grownBy(kOwnFrame);
        // A window fixed at one size stays fixed, now at the framed size.
        if (window->minimumSize() == window->maximumSize())
            window->setFixedSize(framed);
        else
            window->resize(framed);
    }
    // Frame is parented to the window, so it is deleted along with it.
    window->installEventFilter(new Frame(window));
}

} // namespace zorbik::ui
