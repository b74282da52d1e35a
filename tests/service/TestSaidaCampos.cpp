// Every field of the service screen has a way out by the keyboard: Escape leaves a
// field whose check refuses, and "Sair" closes the screen, the refusal told once.
#include "foundation/Janelas.h"
#include "foundation/LoginSupport.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "service/ComandaFixture.h"
#include "service/FormBalcao.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

class TestSaidaCampos : public QObject {
    Q_OBJECT
private slots:
    void init() { TelaDeTeste(); }

    // A new database without a waiter: table 10 opened, "1" typed as its waiter and
    // refused; Escape, or "Sair" by its letters, gets out. The comanda stays open and
    // empty, as its opening left it; nothing else is written.
    void waiterRefusedThenLeft_data()
    {
        QTest::addColumn<QString>("saida");
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("Z-Sair by its letters") << "Sair";
        QTest::newRow("Escape on the emptied field") << "vazio";
    }
    void waiterRefusedThenLeft()
    {
        QFETCH(QString, saida);
        DB_FIXTURE(fx);
        SemeiaComanda();
        Logon->Executa("delete from VENDEDOR");
        Dialogs::Script s;
        s.Answer(true);  // "Mesa não foi aberta, dejesa abrir?"
        TFormBalcao f;
        QVERIFY(AtivaJanela(f));
        QVERIFY(EsperaTimer(*f.Timer1));  // the map built after opening
        f.PageControl1->setCurrentIndex(0);
        f.Edit1->setFocus();
        Teclas("10 Return");
        QCOMPARE(QApplication::focusWidget(), f.Edit2);
        Teclas("1 Return");
        QCOMPARE(s.Notices(), QStringList{" Atendente não localizado....   "});
        QCOMPARE(QApplication::focusWidget(), f.Edit2);
        if (saida == "vazio") {
            QTest::keyClick(f.Edit2, Qt::Key_Backspace);
            QCOMPARE(f.Edit2->text(), QString());
        }
        if (saida == "Sair") {
            QTest::keyClick(f.Edit2, Qt::Key_Z, Qt::AltModifier);
            QCoreApplication::processEvents();
            QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QTest::keyClick(menu, Qt::Key_S);
            QCoreApplication::processEvents();
            QTRY_VERIFY(!f.isVisible());
        } else {
            QTest::keyClick(f.Edit2, Qt::Key_Escape);
            QCoreApplication::processEvents();
            QCOMPARE(QApplication::focusWidget(), f.Edit1);
            QVERIFY(f.isVisible());
            QCOMPARE(f.Edit2->text(), QString());  // the refused code is not kept
        }
        QCOMPARE(s.Notices(), QStringList{" Atendente não localizado....   "});
        QCOMPARE(Linhas("select MESA, coalesce(VENDEDOR, 0) from CABMESA where MESA = '000010'"),
                 QStringList{"000010|0"});
        QCOMPARE(Linhas("select count(*) from MESA where MESA = '000010'"), QStringList{"0"});
        f.close();
    }

    // Waiter 8 (no such) typed over waiter 7 of table 5 while the item's code is
    // read, and refused: no road past the refusal stores it, neither in the item nor
    // as the table's waiter; the launch waits for a known waiter and then goes.
    void refusedWaiterNeverStored_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::newRow("F2") << "F2";
        QTest::newRow("the confirm button") << "botao";
        QTest::newRow("a click on the quantity, F2") << "clique";
        QTest::newRow("Tab, F2") << "Tab";
    }
    void refusedWaiterNeverStored()
    {
        QFETCH(QString, caminho);
        DB_FIXTURE(fx);
        SemeiaComanda();
        fx.Write("bares/setup.INI", SetupCozinha({{5, "S"}, {13, "Nao Imprimir"}}));
        Dialogs::Script s;
        TFormBalcao f;
        QVERIFY(AtivaJanela(f));
        f.PageControl1->setCurrentIndex(0);
        f.Timer1Timer();
        f.Edit1->setFocus();
        Teclas("5 Return Return 12 Return");
        QCOMPARE(QApplication::focusWidget(), f.Edit4);
        QTest::mouseClick(f.Edit2, Qt::LeftButton);
        QCoreApplication::processEvents();
        Teclas("8 Return");
        const QString recusa = " Atendente não localizado....   ";
        QCOMPARE(s.Notices(), QStringList{recusa});
        QCOMPARE(QApplication::focusWidget(), f.Edit2);
        if (caminho == "F2") {
            Teclas("F2");
        } else if (caminho == "botao") {
            f.SpeedButton31->click();
        } else if (caminho == "clique") {
            QTest::mouseClick(f.Edit4, Qt::LeftButton);
            QCoreApplication::processEvents();
            Teclas("F2");
        } else {
            Teclas("Tab F2");
        }
        QCoreApplication::processEvents();
        QVERIFY(s.Notices().size() >= 2);
        QVERIFY2(s.Notices().filter(recusa).size() == s.Notices().size(), qPrintable(s.Notices().join("|")));
        QCOMPARE(ItensMesa(), QStringList());
        QCOMPARE(Linhas("select VENDEDOR from CABMESA where MESA = '000005'"), QStringList{"7"});
        QCOMPARE(QApplication::focusWidget(), f.Edit2);
        // A known waiter, and the item goes.
        f.Edit2->selectAll();
        Teclas("7 Return 12 Return F2");
        QCOMPARE(ItensMesa(), QStringList{"000005|1|000012|PICANHA|0|20|7"});
        f.close();
    }

    // The counter's payment panel with a discount above the bill: Escape closes the
    // panel as "Retornar" does, the refusal told once, nothing recorded.
    void counterDiscountLeft()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        Entra("ANA", 32, "N");
        Dialogs::Script s;
        TFormBalcao f;
        QVERIFY(AtivaJanela(f));
        f.PageControl1->setCurrentWidget(f.TabSheet2);
        f.Edit16->setFocus();
        Teclas("12 Return Return Return Return F9 50 Return");
        QCOMPARE(s.Notices(), QStringList{"  O campo \"Descontos\" aceita no máximo 20,00  "});
        QCOMPARE(QApplication::focusWidget(), f.Edit35);
        QTest::keyClick(f.Edit35, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(f.Panel6->isHidden());
        QCOMPARE(QApplication::focusWidget(), f.Edit16);
        QCOMPARE(s.Notices().size(), 1);
        QCOMPARE(Linhas("select count(*) from FATURA"), QStringList{"0"});
        f.close();
    }
};
KESTROM_DB_TEST(TestSaidaCampos)

#include "TestSaidaCampos.moc"
