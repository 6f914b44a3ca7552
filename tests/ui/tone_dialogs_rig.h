#pragma once
// Driving the 2-Tone and 5-Tone editors: a shown, active dialog on a main
// window rig, typing into boxes and leaving them.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "main_window_rig.h"
#include "ui/dialogs/tone_dialog_parts.h"

namespace tevra::testing {

template <typename T = QWidget>
T* Find(QWidget* dialog, const char* name) {
    auto* w = dialog->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

inline void ShowActive(QWidget* dialog) {
    dialog->show();
    QApplication::setActiveWindow(dialog);
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
}

// Types `text` into a box (replacing what it holds) through its key rules.
inline void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// Moves the focus away from `box` and lets the leaving rules run.
inline void Leave(QLineEdit* box, QWidget* to) {
    to->setFocus();
    QTest::qWait(1);
    QCoreApplication::processEvents();
    (void)box;
}

inline void Choose(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    emit list->activated(index);
}

inline void Click(QWidget* dialog, const char* name) {
    auto* b = Find<QPushButton>(dialog, name);
    if (b) b->click();
}

}  // namespace tevra::testing
