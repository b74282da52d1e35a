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
