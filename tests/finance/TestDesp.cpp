#include "finance/FechamentoPeriodo.h"
#include "finance/FormDesp.h"
#include "foundation/Cadastro.h"
#include "foundation/Janelas.h"
#include "foundation/Shared.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "service/ComandaFixture.h"
#include "support/Caminho.h"
#include "support/DbFixture.h"
#include "support/Janela.h"
#include "support/TestRegistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QTest>

namespace {
Decimal V(const char* s) { return *Decimal::ParseAny(QString::fromLatin1(s)); }

QStringList Gravadas() { return Linhas("select DATA, CAIXA, TERMINAL, HISTORICO, VALOR, CCUSTO from DESPLOJA order by ID"); }
}  // namespace

// Daily expenses: booked against the open period with their cost centre,
// corrected and deleted only while that period is open.
class TestDesp : public QObject {
    Q_OBJECT
private slots:
    void recusas_data()
    {
        QTest::addColumn<int>("aberto");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("historico");
        QTest::addColumn<QString>("recusa");
        QTest::newRow("closed meanwhile") << 0 << "10" << "GAS" << FechamentoPeriodo::kCaixaFechado;
        QTest::newRow("another period open") << 8 << "10" << "GAS" << FechamentoPeriodo::kCaixaTrocado;
        QTest::newRow("zero") << 7 << "0" << "GAS" << FechamentoPeriodo::kValorInvalido;
        QTest::newRow("negative") << 7 << "-1" << "GAS" << FechamentoPeriodo::kValorInvalido;
        QTest::newRow("description too long") << 7 << "10" << QString(41, 'X') << Despesas::kHistoricoLongo;
    }
    void recusas()
    {
        QFETCH(int, aberto);
        QFETCH(QString, valor);
        QFETCH(QString, historico);
        QFETCH(QString, recusa);
        DB_FIXTURE(fx);
        fx.logon().Executa("update CONTCAIXA set CAIXA = ?", {aberto});
        Despesas::Despesa d{std::nullopt, 7, "02", QDate(2024, 3, 5), historico, V(qPrintable(valor)), 1};
        QCOMPARE(Despesas::Grava(fx.logon(), d), recusa);
        QVERIFY(Gravadas().isEmpty());
    }

    // A new row carries its centre; a correction changes the text, value and
    // centre only; a row of another period is neither corrected nor deleted.
    void gravaCorrigeExclui()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        l.Executa("update CONTCAIXA set CAIXA = 7");
        Despesas::Despesa d{std::nullopt, 7, "02", QDate(2024, 3, 5), "GAS", V("12.3"), 4};
        QCOMPARE(Despesas::Grava(l, d), QString());
        QVERIFY(d.id);
        QCOMPARE(Gravadas(), QStringList{"2024-03-05|7|2|GAS|12.3|4"});
        Despesas::Despesa c{d.id, 7, "05", QDate(2025, 1, 1), "GAS DE COZINHA", V("13"), std::nullopt};
        QCOMPARE(Despesas::Grava(l, c), QString());
        QCOMPARE(Gravadas(), QStringList{"2024-03-05|7|2|GAS DE COZINHA|13|0"});

        l.Executa("insert into DESPLOJA (ID, CAIXA, TERMINAL, HISTORICO, VALOR) values (900, 6, 2, 'VELHA', 5)");
        Despesas::Despesa velha{900, 7, "02", {}, "MUDADA", V("1"), 1};
        QCOMPARE(Despesas::Grava(l, velha), Cadastro::kExcluidoOutroTerminal);
        QCOMPARE(Despesas::Exclui(l, 7, 900), QString());
        QCOMPARE(Linhas("select HISTORICO from DESPLOJA where ID = 900"), QStringList{"VELHA"});
        QCOMPARE(Despesas::Exclui(l, 7, *d.id), QString());
        QCOMPARE(Linhas("select count(*) from DESPLOJA where CAIXA = 7"), QStringList{"0"});
        l.Executa("update CONTCAIXA set CAIXA = 0");
        QCOMPARE(Despesas::Exclui(l, 6, 900), FechamentoPeriodo::kCaixaFechado);
        QCOMPARE(Linhas("select count(*) from DESPLOJA"), QStringList{"1"});
    }

    // The window lists every terminal's expenses of the period, books the centre
    // chosen, and "Retornar" clears the zero-value rows of every period.
    void janela()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        SemeiaComanda(l);
        NumTerminal = "02";
        l.Executa("insert into CENTROCUSTO (ID, CODIGO, NOME) values (1, 2, 'COZINHA')");
        l.Executa("insert into CENTROCUSTO (ID, CODIGO, NOME) values (2, 1, 'BAR')");
        l.Executa("insert into DESPLOJA (ID, CAIXA, TERMINAL, HISTORICO, VALOR) values (800, 7, 3, 'GELO', 4)");
        l.Executa("insert into DESPLOJA (ID, CAIXA, TERMINAL, HISTORICO, VALOR) values (801, 2, 1, 'ZERO', 0)");
        TFormDesp f;
        QCOMPARE(f.Caixa, 7);
        QCOMPARE(f.ComboBox1->count(), 2);
        QCOMPARE(f.ComboBox1->itemText(0), QString("001  BAR"));
        QCOMPARE(f.ListView1->Linhas(), 1);
        f.ComboBox1->setCurrentIndex(1);
        f.SpeedButton1Click();
        f.Edit1->setText("");
        f.Edit2->setText("8,50");
        Dialogs::Script s;
        f.SpeedButton6Click();
        QVERIFY2(s.Notices().isEmpty(), qPrintable(s.Notices().join('|')));
        QCOMPARE(f.Edit1->text(), QString("*"));
        QCOMPARE(f.ListView1->Linhas(), 2);
        QStringList valores{f.ListView1->item(0, 3)->text(), f.ListView1->item(1, 3)->text()};
        valores.sort();
        QCOMPARE(valores, (QStringList{"4,00", "8,50"}));  // money with a comma, two decimals
        QCOMPARE(Linhas("select TERMINAL, HISTORICO, VALOR, CCUSTO from DESPLOJA where CAIXA = 7 order by TERMINAL desc"),
                 (QStringList{"3|GELO|4|0", "2|*|8.5|2"}));
        f.Edit2->setText("abc");
        f.SpeedButton6Click();
        QCOMPARE(s.Notices(), QStringList{"  O campo \"Valor\" precisa ser um número: abc  "});
        // No voucher for a value that is no number: refused naming the field, not printed as 0,00.
        Modal::Override previa([](QDialog&) { return 0; });
        f.SpeedButton4Click();
        QCOMPARE(previa.calls, 0);
        QCOMPARE(s.Notices().size(), 2);
        QCOMPARE(s.Notices().last(), s.Notices().first());
        f.Edit2->setText("8,50");
        f.SpeedButton4Click();
        QCOMPARE(previa.calls, 1);
        f.SpeedButton5Click();
        QCOMPARE(Linhas("select count(*) from DESPLOJA where VALOR = 0"), QStringList{"0"});
    }

    // Every opener of the window (the main menu's "&B-Despesas Diarias" opens it by
    // name) says the period is closed instead of showing a window that refuses
    // only at "Confirmar"; once a period is open it opens.
    void abreSoComCaixaAberto()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        Janelas::RegistraTodas();
        Dialogs::Script s;
        Modal::Override janela([](QDialog& d) { return qobject_cast<TFormDesp*>(&d) ? 0 : -1; });
        l.Executa("update CONTCAIXA set CAIXA = 0");
        QVERIFY(Janelas::Abre("TFormDesp"));
        QCOMPARE(s.Notices(), QStringList{"|         Caixa Fechado, Abrir primeiro o caixa      |"});
        QCOMPARE(janela.calls, 0);
        l.Executa("update CONTCAIXA set CAIXA = 7");
        QVERIFY(Janelas::Abre("TFormDesp"));
        QCOMPARE(janela.calls, 1);
        QCOMPARE(s.Notices().size(), 1);
    }

    // Enter goes from "Historico" to "Valor" and on to "Confirmar": "GAS" Enter
    // "1.500" Enter Enter books GAS for 1.500,00, not the text "GAS1.500".
    void enterDoHistoricoAoValor()
    {
        DB_FIXTURE(fx);
        SemeiaComanda(fx.logon());
        App::InstalaEnterNosBotoes();
        TFormDesp f;
        QVERIFY(AtivaJanela(f));
        Aperta(f.SpeedButton1);
        QCOMPARE(Foco(), f.Edit1);
        Dialogs::Script s;
        Digita("GAS");
        Tecla(Qt::Key_Return);
        QCOMPARE(Foco(), f.Edit2);
        Digita("1.500");
        Tecla(Qt::Key_Return);
        QCOMPARE(Foco(), f.SpeedButton6);
        Tecla(Qt::Key_Return);
        QCOMPARE(s.Notices(), QStringList());
        QCOMPARE(f.Edit1->text(), QString("GAS"));
        QCOMPARE(Linhas("select HISTORICO, VALOR from DESPLOJA"), QStringList{"GAS|1500"});
        // A value the rule refuses keeps Enter in the field.
        Aperta(f.SpeedButton1);
        Digita("GELO");
        Tecla(Qt::Key_Return);
        Digita("abc");
        Tecla(Qt::Key_Return);
        QCOMPARE(s.Notices(), QStringList{"  O campo \"Valor\" precisa ser um número: abc  "});
        QCOMPARE(Foco(), f.Edit2);
    }
};

KESTROM_DB_TEST(TestDesp)
#include "TestDesp.moc"
