#pragma once
// Keys and clicks as a person presses them, for the dialogs of the closing tests.
#include <QApplication>
#include <QMap>
#include <QStringList>
#include <QTest>
#include <QWidget>

// Presses the keys as a person does, each into the widget that has the focus:
// "<Tab>", "<Enter>", "<End>", "<F11>", "<Esc>", "<Ctrl+A>", "<clique:Nome>" (a click on the
// field of `campos` so named), or a text typed key by key. The fields' exit steps
// run before the next key.
inline void Digita(const QStringList& teclas, const QMap<QString, QWidget*>& campos = {})
{
    const QMap<QString, Qt::Key> especiais{{"<Tab>", Qt::Key_Tab}, {"<Enter>", Qt::Key_Return},
                                           {"<F11>", Qt::Key_F11}, {"<End>", Qt::Key_End},
                                           {"<Esc>", Qt::Key_Escape}};
    for (const QString& t : teclas) {
        QWidget* w = QApplication::focusWidget();
        QVERIFY2(w, qPrintable(t));
        if (t.startsWith("<clique:")) {
            QWidget* alvo = campos.value(t.mid(8).chopped(1));
            QVERIFY2(alvo, qPrintable(t));
            QTest::mouseClick(alvo, Qt::LeftButton);
        } else if (t == "<Ctrl+A>") {
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        } else if (especiais.contains(t)) {
            QTest::keyClick(w, especiais.value(t));
        } else {
            QTest::keyClicks(w, t);
        }
        QCoreApplication::processEvents();
    }
}

// Shows the dialog as the active window, so that keys and clicks reach it.
inline bool Ativa(QWidget& w)
{
    // A window that Modal::Run shows under a test's Override is kept off the screen,
    // where no key reaches it.
    if (w.testAttribute(Qt::WA_DontShowOnScreen)) {
        w.hide();
        w.setAttribute(Qt::WA_DontShowOnScreen, false);
    }
    w.show();
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
}
