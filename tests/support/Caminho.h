#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QTest>

// Keys of the walk tests, pressed as a user presses them on whatever has the focus.

inline QWidget* Foco() { return QApplication::focusWidget(); }

// What the user types into the field that has the focus (blanks included).
inline void Digita(const QString& texto)
{
    QVERIFY(Foco());
    QTest::keyClicks(Foco(), texto);
    QCoreApplication::processEvents();
}

// A button reached by Tab and pressed with the space bar (a mnemonic clicks only
// after its animation, a timer later).
inline void Aperta(QAbstractButton* b)
{
    b->setFocus(Qt::TabFocusReason);
    QTest::keyClick(b, Qt::Key_Space);
    QCoreApplication::processEvents();
}
