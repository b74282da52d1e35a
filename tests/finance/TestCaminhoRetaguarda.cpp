#include "finance/FormDesp.h"
#include "finance/FormFecMes.h"
#include "finance/FormFecha.h"
#include "finance/FormSangria.h"
#include "foundation/FormAbrFec.h"
#include "foundation/Shared.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "service/ComandaFixture.h"
#include "support/DbFixture.h"
#include "support/Janela.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QToolButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QWidget* Foco() { return QApplication::focusWidget(); }

// What the manager types into the field that has the focus.
void Digita(const QString& texto)
{
    QVERIFY(Foco());
    QTest::keyClicks(Foco(), texto);
}

void Tecla(Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QVERIFY(Foco());
    QTest::keyClick(Foco(), tecla, mod);
}

void Enter() { Tecla(Qt::Key_Return); }

// A button reached by Tab and pressed with the space bar (a mnemonic clicks only
// after its animation, a timer later).
void Aperta(QAbstractButton* b)
{
    b->setFocus(Qt::TabFocusReason);
    QTest::keyClick(b, Qt::Key_Space);
}

// The field with the focus emptied, then typed into.
void Troca(const QString& texto)
{
    QLineEdit* e = qobject_cast<QLineEdit*>(Foco());
    QVERIFY2(e, Foco() ? Foco()->metaObject()->className() : "no focus");
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, texto);
}

QString Hoje() { return QDate::currentDate().toString("dd/MM/yy"); }
QString HojeDigitos() { return QDate::currentDate().toString("ddMMyy"); }

// The lines of the last job whose lines contain `marca`.
QStringList Impresso(const PrintCapture& cap, const QString& marca)
{
    for (qsizetype i = cap.jobs.size() - 1; i >= 0; --i) {
        const QStringList l = cap.jobs[i].Lines();
        if (l.join('\n').contains(marca))
            return l;
    }
    return {};
}

QString Linha(const QStringList& linhas, const QString& comeco)
{
    for (const QString& l : linhas)
        if (l.startsWith(comeco))
            return l;
    return QStringLiteral("<sem linha %1>").arg(comeco);
}

}  // namespace

// One day of the back office as the manager types it: the figures of every report
// are the hand count of what was typed, every typed value is stored as typed, and
// no second save, second Enter or second F7 doubles a row.
class TestCaminhoRetaguarda : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { App::InstalaEnterNosBotoes(); }
    void init()
    {
        NumTerminal = "02";
        NomeOperador = "GERENTE";
        UltimoLiberador = "GERENTE";
        NomeEmpresa = "BAR DO ZE";
        CodImpNormal.clear();
    }

    // Opening the period, a withdrawal, a top-up and two expenses, then the
    // closing report and the revenue report of the day.
    void caixaDoDia()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        l.Executa("insert into CENTROCUSTO (ID, CODIGO, NOME) values (1, 1, 'BAR')");
        l.Executa("insert into CENTROCUSTO (ID, CODIGO, NOME) values (2, 2, 'COZINHA')");
        fx.Write("bares/setup.INI", SetupCozinha({{15, "Visualizar"}}));
        PrintCapture cap;
        Dialogs::Script s;

        {   // The period: date and float by the keyboard.
            TFormAbrFec f;
            QVERIFY(AtivaJanela(f));
            Aperta(f.BitBtn2);
            QCOMPARE(Foco(), f.MaskEdit1);
            Digita(HojeDigitos());
            Enter();
            QCOMPARE(Foco(), f.Edit3);
            Troca("1.250,75");
            Enter();
            QCOMPARE(Foco(), f.BitBtn4);
            Enter();
            QCOMPARE(s.Notices().value(0), QString("|             Foi Aberto Novo Caixa             |"));
            QCOMPARE(f.result(), int(QDialog::Accepted));
        }
        QCOMPARE(Linhas("select CAIXA, DATA, ABERTURA, OPERADOR from CONTDATA"),
                 QStringList{"1|" + QDate::currentDate().toString(Qt::ISODate) + "|1250.75|GERENTE"});

        const auto sangria = [&](const QString& valor, const QString& tipo, const QString& historico) {
            TFormSangria f;
            QVERIFY(AtivaJanela(f));
            f.Edit1->setFocus();
            Troca(valor);
            Enter();
            QCOMPARE(Foco(), f.Edit2);
            Troca(tipo);
            Enter();
            Digita(historico);
            Enter();
            QCOMPARE(Foco(), f.BitBtn1);
            Enter();
            QVERIFY2(f.result() == QDialog::Accepted, qPrintable(s.Notices().join('|')));
        };
        sangria("200.5", "1", "DEPOSITO BANCO");
        sangria("35,25", "2", "TROCO");
        QCOMPARE(Linhas("select CAIXA, TERMINAL, VALOR, DC, HISTORICO from SANGRIA order by ID"),
                 (QStringList{"1|2|200.5|1|DEPOSITO BANCO", "1|2|35.25|2|TROCO"}));

        {   // Two expenses, each with its cost centre; Confirmar pressed twice for the first.
            TFormDesp f;
            QVERIFY(AtivaJanela(f));
            Aperta(f.SpeedButton1);
            QCOMPARE(Foco(), f.Edit1);
            Digita("GAS DE COZINHA");
            Tecla(Qt::Key_Tab);
            Digita("89,90");
            f.ComboBox1->setFocus();
            Tecla(Qt::Key_Down);
            QCOMPARE(f.ComboBox1->currentText(), QString("002  COZINHA"));
            Aperta(f.SpeedButton6);
            Aperta(f.SpeedButton6);
            Aperta(f.SpeedButton1);
            Digita("GELO");
            Tecla(Qt::Key_Tab);
            Digita("12,35");
            f.ComboBox1->setFocus();
            Tecla(Qt::Key_Up);
            Aperta(f.SpeedButton6);
            Aperta(f.SpeedButton5);
        }
        QCOMPARE(Linhas("select CAIXA, TERMINAL, HISTORICO, VALOR, CCUSTO from DESPLOJA order by ID"),
                 (QStringList{"1|2|GAS DE COZINHA|89.9|2", "1|2|GELO|12.35|1"}));

        {   // The closing report of the period, as "Imprimir" and Enter print it.
            TFormFecha f;
            QVERIFY(AtivaJanela(f));
            QCOMPARE(f.Edit1->text(), QString("1"));
            f.Edit1->setFocus();
            Enter();
            QCOMPARE(Foco(), f.BitBtn2);
            Enter();
        }
        const QStringList fecha = Impresso(cap, "MOVIMENTO DO CAIXA");
        QCOMPARE(Linha(fecha, "Cx.:"), "Cx.:0000001 Data..:" + Hoje());
        QCOMPARE(Linha(fecha, "Operador:"), QString("Operador:GERENTE"));
        QCOMPARE(Linha(fecha, "Rec vendas dinheiro"), QString("Rec vendas dinheiro           0,00"));
        QCOMPARE(Linha(fecha, "Reforço Caixa(+)"), QString("Reforço Caixa(+)             35,25"));
        QCOMPARE(Linha(fecha, "Despesas(-)"), QString("Despesas(-)                 102,25"));
        QCOMPARE(Linha(fecha, "Sangria Caixa(-)"), QString("Sangria Caixa(-)            200,50"));
        QCOMPARE(Linha(fecha, "Fundo de Caixa(+)"), QString("Fundo de Caixa(+)         1.250,75"));
        // 0 - 102,25 + 35,25 - 200,50 + 1.250,75
        QCOMPARE(Linha(fecha, "Total c/Reserva"), QString("Total c/Reserva             983,25"));
        QCOMPARE(Linha(fecha, "GAS DE COZINHA"), QString("GAS DE COZINHA               89,90"));
        QCOMPARE(Linha(fecha, "Ttl das Despesas"), QString("Ttl das Despesas            102,25"));
    }
};

KESTROM_DB_TEST(TestCaminhoRetaguarda)
#include "TestCaminhoRetaguarda.moc"
