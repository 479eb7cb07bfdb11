#pragma once

// Whether a window as shown fits its screen: its frame within the screen's
// free area, and every button, label and box title with the room its text
// needs.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QWidget>

inline void expectFitsTheScreen(QWidget& window)
{
    QApplication::processEvents();
    const QScreen* screen = window.screen();
    ASSERT_NE(screen, nullptr);
    // The run on a given screen checks it got that one.
    const QString wanted = qEnvironmentVariable("VARNEK_SCREEN_WIDTH");
    if (!wanted.isEmpty()) {
        ASSERT_EQ(screen->geometry().width(), wanted.toInt());
    }
    const QRect room = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(room.contains(frame))
        << window.objectName().toStdString() << ": frame " << frame.x() << "," << frame.y() << " "
        << frame.width() << "x" << frame.height() << " on a screen of " << room.width() << "x"
        << room.height();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty()) continue;
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible()) continue;
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
    for (const QGroupBox* box : window.findChildren<QGroupBox*>()) {
        if (!box->isVisible()) continue;
        EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(box->title()))
            << box->title().toStdString();
    }
}
