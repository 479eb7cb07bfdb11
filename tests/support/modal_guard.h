#pragma once

// Keeps a test from hanging in a modal window nobody answers: while the
// guard lives, a modal window that stays open longer than `limit` is
// closed and the test fails, naming the window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class ModalGuard {
public:
    explicit ModalGuard(int limitMs = 3000) : limit_(limitMs)
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }

    ModalGuard(const ModalGuard&) = delete;
    ModalGuard& operator=(const ModalGuard&) = delete;

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            seen_ = nullptr;
            return;
        }
        if (modal != seen_) {
            seen_ = modal;
            open_.start();
            return;
        }
        if (open_.elapsed() < limit_) return;
        ADD_FAILURE() << "a modal window was still open after " << limit_
                      << " ms and was closed: " << modal->metaObject()->className() << " \""
                      << modal->windowTitle().toStdString() << '"';
        seen_ = nullptr;
        // Hiding ends the window's own event loop, so the test goes on.
        modal->hide();
    }

    const int limit_;
    QTimer timer_;
    QElapsedTimer open_;
    QPointer<QWidget> seen_;
};
