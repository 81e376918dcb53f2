#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest>

// What a user does with the keyboard and the mouse to the usual controls. For widget tests.

// Makes a window the active one, as the window manager does with a new window, and waits until
// the application agrees.
inline bool Activate(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// Types over the whole text of an edit, one key per character, characters beyond ASCII too (as a
// keyboard that has them sends them).
inline void TypeOver(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (QChar c : text) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &key);
    }
}

// A click on the box of a check box or radio button, where a user clicks it.
inline void Tick(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
}

// Picks an item of a closed drop-down list with the keys: End for the last one, otherwise Home
// and the arrow down, which selects every item on the way.
inline void Choose(QComboBox* list, int item) {
    list->setFocus();
    if (item == list->count() - 1) {
        QTest::keyClick(list, Qt::Key_End);
        return;
    }
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < item; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}
