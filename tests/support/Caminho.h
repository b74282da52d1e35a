#pragma once
#include "foundation/Shared.h"
#include "support/PrintCapture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

// Keys of the walk tests, pressed as a user presses them on whatever has the focus.

// The back office of the walks: the manager at terminal 02, printing to no printer code.
inline void GerenteNoTerminal()
{
    NumTerminal = QStringLiteral("02");
    NomeOperador = QStringLiteral("GERENTE");
    CodImpNormal.clear();
}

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

// A key pressed on the field that has the focus; the steps it posts (a field's
// exit) run before the next key, as between keystrokes.
inline void Tecla(Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QVERIFY(Foco());
    QTest::keyClick(Foco(), tecla, mod);
    QCoreApplication::processEvents();
}

inline void Enter() { Tecla(Qt::Key_Return); }

// The field with the focus emptied, then typed into.
inline void Troca(const QString& texto)
{
    QLineEdit* e = qobject_cast<QLineEdit*>(Foco());
    QVERIFY2(e, Foco() ? Foco()->metaObject()->className() : "no focus");
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, texto);
    QCoreApplication::processEvents();
}

// The lines of the last job whose lines contain `marca`.
inline QStringList Impresso(const PrintCapture& cap, const QString& marca)
{
    for (qsizetype i = cap.jobs.size() - 1; i >= 0; --i) {
        const QStringList l = cap.jobs[i].Lines();
        if (l.join('\n').contains(marca))
            return l;
    }
    return {};
}

// The first of the lines that starts with `comeco`.
inline QString Linha(const QStringList& linhas, const QString& comeco)
{
    for (const QString& l : linhas)
        if (l.startsWith(comeco))
            return l;
    return QStringLiteral("<sem linha %1>").arg(comeco);
}
