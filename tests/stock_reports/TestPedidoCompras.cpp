#include "platform/Dialogs.h"
#include "service/ComandaFixture.h"
#include "stock_reports/FormAltItens.h"
#include "stock_reports/FormCompras.h"
#include "stock_reports/Movimentos.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The purchase order window driven by keys and clicks, read back from COMPRAS.
class TestPedidoCompras : public QObject {
    Q_OBJECT
private slots:
    // "Novo Pedido" leaves the cursor at the start of "Data pedido": a date typed at
    // once, or typed after a click into the field, is the order's date, and the
    // rest of the header follows it.
    void pedidoDigitado_data()
    {
        QTest::addColumn<int>("clique");  // 0 none, 1 from another field, 2 into the field holding the focus
        QTest::newRow("typed at once") << 0;
        QTest::newRow("after a click") << 1;
        QTest::newRow("after a click into the focused field") << 2;
    }
    void pedidoDigitado()
    {
        QFETCH(int, clique);
        DB_FIXTURE(fx);
        Logon->Executa("insert into FORNECEDOR (CODIGO, NOME) values (7, 'ACME')");
        Dialogs::Script s;
        s.Answer(true);  // "Cadastrar um novo pedido de Compras ?"
        TFormCompras f;
        QVERIFY(AtivaJanela(f));
        QTest::mouseClick(f.BitBtn7, Qt::LeftButton);
        QCOMPARE(s.Questions(), QStringList{"Cadastrar um novo pedido de Compras ?"});
        QCOMPARE(f.Pedido(), 1);
        QCOMPARE(QApplication::focusWidget(), f.DBEdit3);
        if (clique) {
            if (clique == 1)
                QTest::mouseClick(f.DBEdit5, Qt::LeftButton);
            QTest::mouseClick(f.DBEdit3, Qt::LeftButton, {}, QPoint(f.DBEdit3->width() - 4, f.DBEdit3->height() / 2));
        }
        Teclas(QStringLiteral("141226"));
        QCOMPARE(f.DBEdit3->text(), QString("14/12/26"));
        Teclas(QStringLiteral("Return 201226 Return 30/60 Return 7 Return URGENTE Return"));
        QCOMPARE(QApplication::focusWidget(), f.BitBtn6);
        QCOMPARE(f.LabelFornecedor->text(), QString("ACME"));
        QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
        QVERIFY2(s.Notices().isEmpty(), qPrintable(s.Notices().join('|')));
        QCOMPARE(Logon->Valor("select DATA || '|' || ENTREGA || '|' || PRAZO || '|' || FORNE || '|' || OBS from COMPRAS")
                     .toString(),
                 QString("2026-12-14|2026-12-20|30/60|7|URGENTE"));
    }

    // An order whose date, term or supplier did not read is refused naming the
    // field, the focus there, and nothing of it is saved.
    void pedidoIncompletoRecusado()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into FORNECEDOR (CODIGO, NOME) values (7, 'ACME')");
        Dialogs::Script s;
        s.Answer(true);
        TFormCompras f;
        QVERIFY(AtivaJanela(f));
        f.BitBtn7Click();
        const auto confirma = [&](const QString& recusa, QWidget* foco) {
            s.shown.clear();
            f.BitBtn6Click();
            QCOMPARE(s.Notices(), QStringList{recusa});
            QCOMPARE(QApplication::focusWidget(), foco);
            QCOMPARE(Logon->Valor("select count(*) from COMPRAS where DATA is null and PRAZO is null and FORNE is null")
                         .toInt(),
                     1);
        };
        confirma("  O campo \"Data pedido\" precisa ser uma data (dd/mm/aa)  ", f.DBEdit3);
        Teclas(QStringLiteral("1412"));  // "14/12/__"
        confirma("  O campo \"Data pedido\" precisa ser uma data (dd/mm/aa)  ", f.DBEdit3);
        Teclas(QStringLiteral("141226 Return 3112"));
        confirma("  O campo \"Data para entrega\" precisa ser uma data (dd/mm/aa)  ", f.DBEdit4);
        f.DBEdit4->clear();  // no delivery date is allowed
        confirma("  O campo \"Prazo\" precisa ser preenchido  ", f.DBEdit5);
        Teclas(QStringLiteral("30 Return"));
        f.DBEdit2->setText("ABC");
        confirma(kFornecedorNaoLocalizado, f.DBEdit2);
        f.DBEdit2->setText("8");
        confirma(kFornecedorNaoLocalizado, f.DBEdit2);
        f.DBEdit2->setText("7");
        s.shown.clear();
        f.BitBtn6Click();
        QVERIFY2(s.Notices().isEmpty(), qPrintable(s.Notices().join('|')));
        QCOMPARE(Logon->Valor("select DATA || '|' || coalesce(cast(ENTREGA as varchar(10)), '-') || '|' || PRAZO || '|' || FORNE "
                              "from COMPRAS")
                     .toString(),
                 QString("2026-12-14|-|30|7"));
    }

    // An item altered by keys: its quantity typed "1.500" is 1,5, and the cost it
    // shows to the thousandth ("4,125") is stored as it was, not cut to the cent.
    void itemAlteradoNosMilesimos()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into PRODUTOS (ID, CODIGO, NOME, CUSTO, VALOR, COMPOSICAO) "
                       "values (GEN_ID(PRODUTOS, 1), '000005', 'ARROZ', 4.125, 8.5, 'N')");
        Logon->Executa("insert into COMPRAS (ID, CODIGO) values (GEN_ID(COMPRAS, 1), 1)");
        Logon->Executa("insert into COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO, ICM, IPI) "
                       "values (GEN_ID(OUTROS, 1), 1, '000005', 2, 4.125, 0, 0)");
        Dialogs::Script s;
        TFormAltItens f(1, Compras::Itens(*Logon, 1).value(0));
        QVERIFY(AtivaJanela(f));
        QCOMPARE(f.Edit3->text(), QString("4,125"));
        QTest::mouseClick(f.Edit2, Qt::LeftButton);
        Teclas("1.500 Return Return Return Return");
        QCOMPARE(QApplication::focusWidget(), f.BitBtn1);
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        QVERIFY2(s.Notices().isEmpty(), qPrintable(s.Notices().join('|')));
        QCOMPARE(Linhas("select QUANT, CUSTO from COMPPED"), QStringList{"1.5|4.125"});
    }
};
KESTROM_DB_TEST(TestPedidoCompras)

#include "TestPedidoCompras.moc"
