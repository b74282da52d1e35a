#include "foundation/Janelas.h"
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
};
KESTROM_DB_TEST(TestJanelasEstoque)

#include "TestJanelasEstoque.moc"
