#include "foundation/Config.h"
#include "foundation/FormSetCom.h"
#include "platform/Dialogs.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// An S/N answer takes S or N and nothing else, whichever way the cashier tries to
// walk on: real keys on the comanda set-up, whose answers are all S/N fields.
class TestCampoSimNao : public QObject {
    Q_OBJECT

private slots:
    void outraLetraRecusada()
    {
        RootFixture root;
        PrintCapture cap;
        Dialogs::Script todos;  // no real message box, whatever happens
        TFormSetCom f;
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        const auto campos = f.SimNaoVisiveis();
        QVERIFY(campos.size() >= 4);
        for (const auto& [e, legenda] : campos) {
            const QString recusa = QStringLiteral("  O campo \"%1\" aceita somente S ou N  ").arg(legenda);
            e->setFocus();
            QCOMPARE(QApplication::focusWidget(), e);
            QTest::keyClicks(e, "x");
            QCOMPARE(e->text(), QStringLiteral("X"));
            // Leaving by Tab, then Enter: refused naming the field, the focus kept.
            for (const Qt::Key tecla : {Qt::Key_Tab, Qt::Key_Return}) {
                Dialogs::Script s;
                QTest::keyClick(e, tecla);
                QVERIFY2(s.Notices() == QStringList{recusa},
                         qPrintable(legenda + ": " + s.Notices().join(" / ")));
                QVERIFY2(QApplication::focusWidget() == e, qPrintable(legenda));
                QCOMPARE(e->text(), QStringLiteral("X"));
            }
            // Confirming with it saves nothing.
            {
                Dialogs::Script s;
                f.BitBtn1->click();
                QCOMPARE(s.Notices(), QStringList{recusa});
                QVERIFY(f.isVisible());
                QVERIFY(!ExisteConfig(Config::Setup));
                QCOMPARE(QApplication::focusWidget(), e);
            }
            // N typed over it passes and the focus moves on.
            Dialogs::Script s;
            QTest::keyClicks(e, "n");
            QTest::keyClick(e, Qt::Key_Tab);
            QCOMPARE(s.Notices(), QStringList());
            QCOMPARE(e->text(), QStringLiteral("N"));
            QVERIFY2(QApplication::focusWidget() != e, qPrintable(legenda));
        }
        Dialogs::Script s;
        f.BitBtn1Click();
        QCOMPARE(s.Notices(), QStringList());
        QVERIFY(ExisteConfig(Config::Setup));
    }
};

KESTROM_TEST(TestCampoSimNao)
#include "TestCampoSimNao.moc"
