#include "foundation/Janelas.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "service/ComandaFixture.h"
#include "stock_reports/FormBalMen.h"
#include "stock_reports/FormMovEst.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Every stock window opens from its registered opener on a fresh database and
// fits a 1024x768 screen.
class TestJanelasEstoque : public QObject {
    Q_OBJECT
private slots:
    // Enter on a button presses it, as in the program.
    void initTestCase() { App::InstalaEnterNosBotoes(); }

    void abremECabemNaTela_data()
    {
        QTest::addColumn<QString>("classe");
        for (const char* c : {"TFormMovEst", "TFormNFEntrada", "TFormCompras", "TFormAltLan", "TFormBalMen", "TFormEstMin",
                              "TFormEntrada", "TFormRelSai", "TFormFicMov2", "TFormImpRap", "TFormDatValid",
                              "TFormListGeral", "TFormVenda", "TFormRelSaiABC", "TFormKitVend", "TFormApura",
                              "TFormFecAnalitico", "TFormRelVenGar", "TFormVendGarcom"})
            QTest::newRow(c) << QString(c);
    }
    void abremECabemNaTela()
    {
        QFETCH(QString, classe);
        DB_FIXTURE(fx);
        Janelas::RegistraTodas();
        QSize tamanho;
        Modal::Override o([&](QDialog& d) {
            d.show();
            tamanho = d.frameGeometry().size().expandedTo(d.minimumSizeHint());
            return int(QDialog::Rejected);
        });
        QVERIFY(Janelas::Abre(classe));
        QCOMPARE(o.calls, 1);
        QVERIFY2(tamanho.width() <= 1024 && tamanho.height() <= 768, qPrintable(classe));
    }

    // The monthly balance: Enter goes from the start date to the end date, then to "&Imprimir".
    void balanceteEnterAvanca()
    {
        DB_FIXTURE(fx);
        TFormBalMen f(nullptr);
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.MaskEdit1->setFocus();
        QTest::keyClick(f.MaskEdit1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.MaskEdit2);
        QTest::keyClick(f.MaskEdit2, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.BitBtnImprimir);
    }

    // "Calcular Preço Venda" as a clerk uses it on an entry of ARROZ (cost 10,00,
    // price 8,50): a click into the margin, the margin typed, a click into the cost,
    // the cost typed and Enter. The price is money to the cent, rounded half up; a
    // margin or a price out of its range is refused naming its field, the price
    // kept. The cases run in turn in one window.
    void margemDoPrecoDeVenda()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into PRODUTOS (ID, CODIGO, NOME, CUSTO, VALOR, COMPOSICAO) "
                       "values (GEN_ID(PRODUTOS, 1), '000005', 'ARROZ', 10, 8.5, 'N')");
        const QString margem = "\"Calcular Preço Venda\"";
        struct Caso {
            const char* nome;
            QString margem, custo;
            QString venda;   // empty: the price as it stood
            QString recusa;  // part of the one notice expected
            QLineEdit* TFormMovEst::*foco = nullptr;  // where a refusal leaves the focus
        };
        const Caso casos[] = {
            {"no margin keeps the loaded price", "0", "10", "", ""},
            {"thousandths kept: 100,01 % of 10,00", "100,01", "10", "20,001", ""},
            {"whole", "50", "10", "15,00", ""},
            {"thousandths kept", "30", "3,33", "4,329", ""},
            {"half a thousandth rounds up", "50", "0,001", "0,002", ""},
            {"thousands", "10", "1.234,56", "1358,016", ""},
            {"negative margin", "-10", "", "", margem + " não aceita valor negativo", &TFormMovEst::Edit7},
            {"margin past its range", "1000,01", "", "", margem + " aceita no máximo 1.000,00", &TFormMovEst::Edit7},
            {"price past its column", "10", "999.999.999.999,99", "", "\"Venda\" aceita no máximo", &TFormMovEst::Edit5},
            {"cost that is no number", "10", "x", "", "\"Custo\" precisa ser um número", &TFormMovEst::Edit4},
        };
        Dialogs::Script s;
        TFormMovEst f;
        QVERIFY(AtivaJanela(f));
        f.Edit1->setFocus();
        Teclas("5 Return Return Return 1 Return 2 Return");
        QCOMPARE(QApplication::focusWidget(), f.Edit4);
        QCOMPARE(f.Edit5->text(), QString("8,50"));
        for (const Caso& c : casos) {
            const QString antes = f.Edit5->text();
            const qsizetype avisos = s.Notices().size();
            QTest::mouseClick(f.Edit7, Qt::LeftButton);
            QTest::keyClick(f.Edit7, Qt::Key_A, Qt::ControlModifier);
            Teclas(c.margem);
            QTest::mouseClick(f.Edit4, Qt::LeftButton);
            if (QApplication::focusWidget() == f.Edit4) {
                QTest::keyClick(f.Edit4, Qt::Key_A, Qt::ControlModifier);
                Teclas(c.custo + " Return");
            }
            QVERIFY2(f.Edit5->text() == (c.venda.isEmpty() ? antes : c.venda), c.nome);
            const QStringList novos = s.Notices().mid(avisos);
            QVERIFY2(c.recusa.isEmpty() ? novos.isEmpty() : novos.size() == 1 && novos[0].contains(c.recusa),
                     qPrintable(QString(c.nome) + ": " + novos.join('|')));
            if (c.foco)
                QVERIFY2(QApplication::focusWidget() == f.*c.foco, c.nome);
            if (c.foco == &TFormMovEst::Edit7) {
                // A margin of 0 lets the next case in.
                f.Edit7->selectAll();
                Teclas("0");
            }
        }
    }

    // A point typed in the stock movement's quantity, cost and sale price is the
    // decimal comma, as the clerk means it: an entry of "1.234" at "4.125" sold at
    // "12.500", then an exit of "1.500" and one of "1.000,250" (thousands beside a
    // comma), read back from the stock card and the product.
    void pontoNaMovimentacao()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into FORNECEDOR (CODIGO, NOME) values (7, 'ACME')");
        Logon->Executa("insert into PRODUTOS (ID, CODIGO, NOME, CUSTO, VALOR, MEDIO, FORNECEDOR, COMPOSICAO) "
                       "values (GEN_ID(PRODUTOS, 1), '000005', 'ARROZ', 10, 8.5, 2, 7, 'N')");
        Logon->Executa("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA) "
                       "values (GEN_ID(ESTFIC, 1), '000005', current_date, 'X', 10, 0)");
        Dialogs::Script s;
        TFormMovEst f;
        QVERIFY(AtivaJanela(f));
        f.Edit1->setFocus();
        Teclas("5 Return Return Return 1 Return 1.234 Return");
        QCOMPARE(QApplication::focusWidget(), f.Edit4);
        Teclas("4.125 Return 12.500 Return Return Return");
        QCOMPARE(QApplication::focusWidget(), f.BitBtn1);
        Teclas("Return");
        for (const char* quant : {"1.500", "1.000,250"}) {
            QCOMPARE(QApplication::focusWidget(), f.Edit1);
            Teclas(QString("5 Return Return Return 0 Return %1 Return").arg(quant));
            QCOMPARE(QApplication::focusWidget(), f.BitBtn1);
            Teclas("Return");
        }
        QCOMPARE(s.Notices(), QStringList());
        QCOMPARE(Linhas("select ENTRADA, SAIDA, VALOR from ESTFIC where HISTORICO = '->' order by ID"),
                 (QStringList{"1.234|0|12.5", "0|1.5|12.5", "0|1000.25|12.5"}));
        // (2 x 10 + 1,234 x 4,125) / 11,234 = 2,233 (1234 units would give 4,108).
        QCOMPARE(Linhas("select cast(CUSTO as numeric(15,3)) || '|' || cast(MEDIO as numeric(15,3)) || '|' || "
                        "cast(VALOR as numeric(15,3)) from PRODUTOS"),
                 QStringList{"4.125|2.233|12.500"});
    }
};
KESTROM_DB_TEST(TestJanelasEstoque)

#include "TestJanelasEstoque.moc"
