#include "finance/FechamentoPeriodo.h"
#include "finance/FormSangria.h"
#include "foundation/Shared.h"
#include "service/ComandaFixture.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/Relogio.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

namespace {
Decimal V(const char* s) { return *Decimal::ParseAny(QString::fromLatin1(s)); }
}  // namespace

// Withdrawals and top-ups: what is refused at confirmation, the row, the voucher.
class TestSangria : public QObject {
    Q_OBJECT
private slots:
    // The period the window opened on must still be open; the amount above zero;
    // the kind 1 or 2. A refusal writes nothing.
    void recusas_data()
    {
        QTest::addColumn<int>("aberto");  // CONTCAIXA.CAIXA at confirmation
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("dc");
        QTest::addColumn<QString>("recusa");
        QTest::newRow("closed meanwhile") << 0 << "10" << 1 << FechamentoPeriodo::kCaixaFechado;
        QTest::newRow("closed and another opened") << 8 << "10" << 2 << FechamentoPeriodo::kCaixaTrocado;
        QTest::newRow("zero") << 7 << "0" << 1 << FechamentoPeriodo::kValorInvalido;
        QTest::newRow("negative") << 7 << "-5" << 2 << FechamentoPeriodo::kValorInvalido;
        QTest::newRow("kind 3") << 7 << "10" << 3 << Sangria::kTipoInvalido;
        QTest::newRow("written") << 7 << "10,5" << 2 << QString();
    }
    void recusas()
    {
        QFETCH(int, aberto);
        QFETCH(QString, valor);
        QFETCH(int, dc);
        QFETCH(QString, recusa);
        DB_FIXTURE(fx);
        fx.logon().Executa("update CONTCAIXA set CAIXA = ?", {aberto});
        const Sangria::Lancamento l{7, "02", V(qPrintable(valor)), dc, "UM HISTORICO DE MAIS DE VINTE E CINCO"};
        QCOMPARE(Sangria::Grava(fx.logon(), l), recusa);
        QCOMPARE(Linhas("select CAIXA, TERMINAL, VALOR, DC, HISTORICO from SANGRIA"),
                 recusa.isEmpty() ? QStringList{"7|2|10.5|2|UM HISTORICO DE MAIS DE V"} : QStringList{});
    }

    // The window: a kind other than 1 or 2 becomes 1, a typed point reads as the decimal mark, the
    // voucher prints the whole description, and the window closes after the row.
    void janela()
    {
        DB_FIXTURE(fx);
        OpcoesSCC5 = 512;  // the voucher prints the address only when the options ask for it
        const auto semOpcoes = qScopeGuard([] { OpcoesSCC5 = 0; });
        SemeiaComanda(fx.logon());
        NumTerminal = "02";
        NomeOperador = "ANA";
        CodImpNormal.clear();
        EnderecoEmpresa = "RUA A, 1";
        CidadeEmpresa = "SANTOS";
        EstadoEmpresa = "SP";
        fx.Write("bares/setup.INI", SetupCozinha({{15, "Visualizar"}}));
        TFormSangria f;
        QCOMPARE(f.Label5->text(), QString("7"));
        f.Edit1->clear();
        QTest::keyClicks(f.Edit1, "12.5");
        QCOMPARE(f.Edit1->text(), QString("12.5"));  // kept as typed, read as 12,5
        f.Edit2->setText("3");
        f.Edit3->setText("PAGAMENTO DO FORNECEDOR DE GELO");
        Dialogs::Script s;
        Modal::Override m([](QDialog&) { return 0; });
        const Relogio::Fixo relogio(QDateTime(QDate(2026, 12, 17), QTime(14, 3, 3)));
        f.BitBtn1Click();
        QCOMPARE(f.Edit2->text(), QString("1"));
        QCOMPARE(Linhas("select CAIXA, TERMINAL, VALOR, DC, HISTORICO from SANGRIA"),
                 QStringList{"7|2|12.5|1|PAGAMENTO DO FORNECEDOR D"});
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(f.imptexto.Lines.mid(0, 14),
                 (QStringList{"MOVIMENTO DO CAIXA", "REGISTRO DE SANGRIA", "BAR DO ZE", "RUA A, 1", "SANTOS  -  SP",
                              "17/12/26 - 14:03:03", "Terminal :02", QString(33, '='), " Valor .:12,50", "",
                              " Historico.:PAGAMENTO DO FORNECEDOR DE GELO", "", QString(33, '='), "Op.: ANA"}));
        QCOMPARE(f.imptexto.Lines.size(), 22);
        QVERIFY(s.Notices().isEmpty());
        QCOMPARE(m.calls, 1);  // the preview
    }

    // Before any print set-up the voucher finds no printer: the row is kept, and the cashier is
    // told it was stored, so the withdrawal or top-up is not typed a second time.
    void semImpressora_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("withdrawal") << "1" << "  A sangria foi gravada, mas o comprovante nao foi impresso.  ";
        QTest::newRow("top-up") << "2" << "  O reforço foi gravado, mas o comprovante nao foi impresso.  ";
    }
    void semImpressora()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, aviso);
        DB_FIXTURE(fx);
        SemeiaComanda(fx.logon());
        TFormSangria f;
        f.Edit1->clear();
        QTest::keyClicks(f.Edit1, "30");
        f.Edit2->setText(tipo);
        Dialogs::Script s;
        f.BitBtn1Click();
        QCOMPARE(Linhas("select VALOR, DC from SANGRIA"), QStringList{"30|" + tipo});
        QCOMPARE(s.Notices().size(), 2);
        QVERIFY2(s.Notices()[0].contains("Erro ao tentar imprimir"), qPrintable(s.Notices()[0]));
        QCOMPARE(s.Notices()[1], aviso);
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

    // An amount that is no number stops before anything is written; the window stays.
    void valorInvalido()
    {
        DB_FIXTURE(fx);
        SemeiaComanda(fx.logon());
        TFormSangria f;
        f.Edit1->setText("ABC");
        Dialogs::Script s;
        f.BitBtn1Click();
        QCOMPARE(s.Notices().size(), 1);
        QCOMPARE(Linhas("select count(*) from SANGRIA"), QStringList{"0"});
        QCOMPARE(f.result(), 0);
    }
};

KESTROM_DB_TEST(TestSangria)
#include "TestSangria.moc"
