// The deliverer's accounting of dispatched comandas: a dispatch is settled once.
#include "DeliveryTeste.h"
#include "delivery/AcertoEntrega.h"
#include "delivery/FormPCEDelivere.h"
#include "foundation/Janelas.h"
#include "platform/Dialogs.h"
#include "platform/Relogio.h"
#include "service/FormBalcaoInterno.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Inserts one dispatch into DELIVERE for 9 March 2022 at 20:00, with a fresh id from the DELIVERE
// generator. The third argument lands in the MOTOBOY column, which the settlement copies into
// delific as comissao (45.5 in acerta).
void Despacho(int codigo, const QString& valor, const QString& motoboy, const QString& cliente)
{
    Logon->Executa("insert into DELIVERE (ID, CODIGO, DATA, HORA, VALOR, MOTOBOY, CLIENTE) "
                   "values (GEN_ID(DELIVERE, 1), ?, '2022-03-09', '20:00', ?, ?, ?)",
                   {codigo, valor, motoboy, cliente});
}

}  // namespace

class TestAcertoEntrega : public QObject {
    Q_OBJECT
private slots:
    // Registers every window once before the tests, so Janelas::Abre in direitos can find
    // "TFormPCEDelivere" by name.
    void initTestCase() { Janelas::RegistraTodas(); }

    // The window settles the chosen row into the ledger and lists the rest.
    void acerta()
    {
        // Freezes the clock for the whole test, so the settlement's date equals Relogio::Hoje() in
        // the check below.
        const Relogio::Fixo relogio(Relogio::Agora());
        DB_FIXTURE(fx);
        Despacho(3, "40", "45.5", "000012 - ANA");
        Despacho(4, "20", "25", "000013 - BIA");
        Dialogs::Script s;
        TFormPCEDelivere f;
        QCOMPARE(f.DBGrid1->rowCount(), 2);
        // The amount column shows two decimals with a comma, so "40" becomes "40,00".
        QCOMPARE(f.DBGrid1->item(0, 3)->text(), "40,00");
        f.DBGrid1->setCurrentCell(0, 1);
        f.CopiaAtual();
        QCOMPARE(f.Label3->text(), "000012 - ANA");
        // Label4 is padded to twelve characters: seven blanks before the five of "40,00".
        QCOMPARE(f.Label4->text(), "       40,00");
        QCOMPARE(f.Edit1->text(), "40,00");
        // Settles the current row without any notice; the grid is then read again, leaving only
        // BIA's dispatch.
        f.BitBtn1->click();
        QVERIFY(s.Notices().isEmpty());
        QCOMPARE(Linhas("select codigo, data, valorentrega, comissao from delific"),
                 QStringList({"3|" + Relogio::Hoje().toString(Qt::ISODate) + "|40|45.5"}));
        QCOMPARE(f.DBGrid1->rowCount(), 1);
        QCOMPARE(f.DBGrid1->item(0, 1)->text(), "000013 - BIA");
    }

    // A retry, or a second terminal working from a list read before, pays nothing twice.
    void acertoUnico()
    {
        DB_FIXTURE(fx);
        Despacho(3, "40", "45.5", "ANA");
        const qint64 id = Le("select id from delivere").toLongLong();
        auto outro = fx.OutroTerminal();
        // An empty string means the settlement went through. Any later call for the same id, from
        // either connection, returns kDespachoJaAcertado, so delific gains one row and the
        // dispatch leaves DELIVERE.
        QCOMPARE(AcertaDespacho(id, *outro), QString());
        QCOMPARE(AcertaDespacho(id, *Logon), kDespachoJaAcertado);
        QCOMPARE(AcertaDespacho(id, *outro), kDespachoJaAcertado);
        QCOMPARE(Le("select count(*) from delific").toInt(), 1);
        QCOMPARE(Le("select count(*) from delivere").toInt(), 0);

        // The window shows the refusal and lists what is left.
        Despacho(3, "10", "12", "BIA");
        Dialogs::Script s;
        TFormPCEDelivere f;
        // Settles the window's first listed dispatch from the other terminal behind its back, so
        // the window's list is stale when BitBtn1 is clicked.
        AcertaDespacho(f.Despachos[0].id, *outro);
        f.BitBtn1->click();
        QCOMPARE(s.Notices(), QStringList{kDespachoJaAcertado});
        QCOMPARE(f.DBGrid1->rowCount(), 0);
        QCOMPARE(Le("select count(*) from delific").toInt(), 2);
        // An empty list writes nothing.
        f.BitBtn1->click();
        QCOMPARE(Le("select count(*) from delific").toInt(), 2);
    }

    // Columns: the text typed into Edit1, the scripted answer to any question, how many questions
    // are expected, what Edit1Exit returns, and the text left in the field. Worked case: "35"
    // against a dispatch of 40 is short, so one question is asked and its answer decides; 40 or 50
    // ask nothing and pass.
    void valorEntregue_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("resposta");
        QTest::addColumn<int>("perguntas");
        QTest::addColumn<bool>("segue");
        QTest::addColumn<QString>("campo");
        QTest::newRow("short, No") << "35" << false << 1 << false << "35";
        QTest::newRow("short, Yes") << "35" << true << 1 << true << "35";
        QTest::newRow("equal") << "40" << false << 0 << true << "40";
        QTest::newRow("more") << "50" << false << 0 << true << "50";
        QTest::newRow("text") << "abc" << false << 0 << false << "abc";
    }
    void valorEntregue()
    {
        QFETCH(QString, digitado);
        QFETCH(bool, resposta);
        QFETCH(int, perguntas);
        QFETCH(bool, segue);
        QFETCH(QString, campo);
        DB_FIXTURE(fx);
        Despacho(3, "40", "45.5", "ANA");
        Dialogs::Script s;
        s.Answer(resposta);
        TFormPCEDelivere f;
        // Edit1Exit compares against the current row, so one must be selected.
        f.DBGrid1->setCurrentCell(0, 0);
        f.Edit1->setText(digitado);
        QCOMPARE(f.Edit1Exit(), segue);
        QCOMPARE(f.Edit1->text(), campo);
        QCOMPARE(s.Questions().size(), perguntas);
        // Text is no amount: refused naming the field, kept for the operator to mend.
        QCOMPARE(s.Notices(), digitado == "abc" ? QStringList{"  O campo \"Valor Entregue\" precisa ser um número: abc  "}
                                                : QStringList{});
        // The caption is checked only in the rows where a question was asked.
        if (perguntas)
            QCOMPARE(s.shown[0].caption, "Falta na Prestação de Contas");
        // The amount typed is only checked: nothing is written.
        QCOMPARE(Le("select count(*) from delific").toInt(), 0);
    }

    // The opener asks for rights bit 32, the supervisor's when the user lacks it.
    void direitos()
    {
        DB_FIXTURE(fx);
        // CHEFE holds bit 32 and CAIXA only 16, while MARIA logs on with no rights, so every
        // opening in the loop needs a supervisor. The passwords are typed in small letters against
        // stored capitals.
        InsereUsuario(fx.logon(), "CHEFE", "C1", "N", 32);
        InsereUsuario(fx.logon(), "CAIXA", "K1", "N", 16);
        Entra("MARIA", 0, "N");
        for (const auto& [nome, senha, abre] :
             {std::tuple{QString("CHEFE"), QString("c1"), true}, {QString("CAIXA"), QString("k1"), false}}) {
            Dialogs::Script s;
            int abertas = 0;
            // Counts the modal dialogs that are the settlement window and rejects each, so nothing
            // blocks.
            Simula usuario(nome, senha, [&](QDialog& d) {
                abertas += qobject_cast<TFormPCEDelivere*>(&d) != nullptr;
                return int(QDialog::Rejected);
            });
            QVERIFY(Janelas::Abre("TFormPCEDelivere"));
            QCOMPARE(usuario.supervisor, 1);
            QCOMPARE(abertas, abre ? 1 : 0);
            QCOMPARE(s.Notices(), abre ? QStringList() : QStringList{"       Acesso não autorizado         "});
        }
        // JOAO holds bit 32 himself: no supervisor is asked, and exactly one window opens.
        Entra("JOAO", 32, "N");
        Simula usuario({}, {});
        QVERIFY(Janelas::Abre("TFormPCEDelivere"));
        QCOMPARE(usuario.supervisor, 0);
        QCOMPARE(usuario.janelas, 1);
    }

    // The delivery page's buttons reach the import, the settlement and both reports.
    void entradasDaPagina()
    {
        DB_FIXTURE(fx);
        Entra("JOAO", 32, "N");
        Dialogs::Script s;
        QStringList abertas;
        // Records each modal dialog's class name and rejects it, so each button click returns and
        // the next one runs.
        Modal::Override m([&](QDialog& d) {
            abertas << d.metaObject()->className();
            return int(QDialog::Rejected);
        });
        PaginaDelivery pg;
        // The click order here must match the order of the expected class names below.
        for (QToolButton* b : {pg.SpeedButton36, pg.SpeedButton45, pg.SpeedButton40, pg.SpeedButton41}) {
            QVERIFY(!b->isHidden());
            b->click();
        }
        QCOMPARE(abertas, QStringList({"TFormRecTexto", "TFormPCEDelivere", "TFormEntCom", "TFormVenDiaDely"}));
    }
};

KESTROM_DB_TEST(TestAcertoEntrega)
#include "TestAcertoEntrega.moc"
