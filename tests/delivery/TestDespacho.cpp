/*
 * Tests the delivery dispatch window and the fee a comanda is charged. TestTaxaEntrega feeds
 * TaxaEntrega pairs of stored delivery and delytaxa values and compares the two-decimal text.
 * TestDespacho opens a comanda under kFone and builds a TFormDelivere through Janela, which fills
 * it as the pre-bill would, then types a fee and a note and clicks confirm. It then reads back
 * delivere and cabmesa through Despachos and Comanda, the EntregadorEscolhido global, and the
 * Entregador.INI and contdeli.INI config files. Dialogs::Script records every message shown, so
 * refusals are checked by their exact notice text.
 */
#include "closing/ComandaTeste.h"
#include "closing/Despacho.h"
#include "closing/FormDelivere.h"
#include "foundation/Config.h"
#include "foundation/FormBusca.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Relogio.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// The comanda is opened under this value; it is typed in Edit7, shown in the customer label and
// begins the cliente text stored in delivere.
const QString kFone = "988776655";

// The window as the pre-bill fills it, standing alone (it stores on confirming).
struct Janela {
    TFormDelivere f;
    // Edit7 names the comanda, Label3 becomes delivere.cliente, Label5 is the items total and
    // MaskEdit1 is the hour stored in delivere.hora.
    Janela()
    {
        f.Edit7->setText(kFone);
        f.Label3->setText(kFone + " - ANA");
        f.Label5->setText("40,00");
        f.MaskEdit1->setText("21:30");
    }
    void Confirma(const QString& taxa, const QString& nota = "TOCAR INTERFONE")
    {
        // The field is cleared first because the window preloads the last fee, and the fee is
        // typed key by key so it passes through the field's own key handling.
        f.Edit1->clear();
        QTest::keyClicks(f.Edit1, taxa);
        f.Edit2->setText(nota);
        f.BitBtn1->click();
    }
};

QStringList Comanda()
{
    // Columns split on '|' in this order; tests read value(0), so one open comanda is assumed.
    return Linhas("select cast(delivery as varchar(20)), delytaxa, delyentrega, vendedor, obs, cliente from cabmesa");
}

QStringList Despachos()
{
    return Linhas("select codigo, hora, cast(valor as varchar(20)), cast(motoboy as varchar(20)), cliente from delivere");
}

}  // namespace

// The fee a comanda is charged, from what the dispatch and the pre-bill stored.
class TestTaxaEntrega : public QObject {
    Q_OBJECT
private slots:
    void taxa_data()
    {
        QTest::addColumn<QVariant>("delivery");
        QTest::addColumn<QVariant>("delytaxa");
        QTest::addColumn<QString>("cobrada");
        const QVariant nulo;
        // Each row pins the charge from the pair cabmesa may hold: small marker values such as
        // 0.010, 1 or 0.012 with no typed delytaxa charge nothing, as do a null or a negative
        // delivery.
        QTest::newRow("pre-billed, not dispatched") << QVariant("0.010") << nulo << "0,00";
        QTest::newRow("marker 1 without a dispatch") << QVariant("1") << nulo << "0,00";
        QTest::newRow("shows as 0,01") << QVariant("0.012") << nulo << "0,00";
        QTest::newRow("fee of 1,00 typed") << QVariant("1") << QVariant(1.0) << "1,00";
        // The float 0.01f is not exactly one cent, yet the expected charge is still 0,01.
        QTest::newRow("fee of 0,01 typed") << QVariant("0.010") << QVariant(0.01f) << "0,01";
        // A delivery of 0.010 beside a delytaxa of 1.0 charges nothing, while 5.500 beside 5.5
        // charges 5,50.
        QTest::newRow("re-billed after a dispatch of 1,00") << QVariant("0.010") << QVariant(1.0) << "0,00";
        QTest::newRow("fee 5,50") << QVariant("5.500") << QVariant(5.5) << "5,50";
        QTest::newRow("an older row rounded to 6") << QVariant("6") << QVariant(5.5) << "6,00";
        QTest::newRow("none") << nulo << nulo << "0,00";
        QTest::newRow("negative") << QVariant("-2") << nulo << "0,00";
    }
    void taxa()
    {
        QFETCH(QVariant, delivery);
        QFETCH(QVariant, delytaxa);
        QFETCH(QString, cobrada);
        QCOMPARE(TaxaEntrega(delivery, delytaxa).Format(2), cobrada);
    }
};

class TestDespacho : public QObject {
    Q_OBJECT
private slots:
    // Set before each test so that the check made right after a window opens shows the window
    // cleared it, rather than it being empty already.
    void init() { EntregadorEscolhido = "ANTIGO"; }

    // The fee stored for the closing is the fee typed, to the cent.
    void feeIsStoredAsTyped_data()
    {
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<QString>("delivery");
        QTest::addColumn<QString>("motoboy");
        QTest::addColumn<QString>("cobrada");
        QTest::addColumn<QString>("itens");  // the items total the window shows
        QTest::addColumn<QString>("valor");
        // Worked row: a fee of 5,50 on items of 40,00 stores delivery 5.500 in cabmesa, and valor
        // 40.000 and motoboy 45.500 (40 + 5,50) in delivere. With items of 1.234,56, motoboy is
        // 1234.56 + 5.50 = 1240.060.
        QTest::newRow("5,50") << "5,50" << "5.500" << "45.500" << "5,50" << "40,00" << "40.000";
        QTest::newRow("0,50") << "0,50" << "0.500" << "40.500" << "0,50" << "40,00" << "40.000";
        QTest::newRow("1,00") << "1,00" << "1.000" << "41.000" << "1,00" << "40,00" << "40.000";
        QTest::newRow("1,49") << "1,49" << "1.490" << "41.490" << "1,49" << "40,00" << "40.000";
        QTest::newRow("fee with a point") << "8.50" << "8.500" << "48.500" << "8,50" << "40,00" << "40.000";
        QTest::newRow("no fee") << "0" << "0.000" << "40.000" << "0,00" << "40,00" << "40.000";
        QTest::newRow("fee with thousands") << "1.234,56" << "1234.560" << "1274.560" << "1234,56" << "40,00"
                                            << "40.000";
        QTest::newRow("items with thousands") << "5,50" << "5.500" << "1240.060" << "5,50" << "1.234,56"
                                              << "1234.560";
        QTest::newRow("items with a point") << "5,50" << "5.500" << "45.500" << "5,50" << "40.00" << "40.000";
    }
    void feeIsStoredAsTyped()
    {
        // The clock is fixed so that delivere.data can be compared with Relogio::Hoje() even
        // across midnight.
        const Relogio::Fixo relogio(Relogio::Agora());
        QFETCH(QString, taxa);
        QFETCH(QString, delivery);
        QFETCH(QString, motoboy);
        QFETCH(QString, cobrada);
        QFETCH(QString, itens);
        QFETCH(QString, valor);
        DB_FIXTURE(fx);
        Entregador(3, "ENTREGADOR TESTE");
        Entregador(4, "OUTRO");
        AbreComanda(kFone, 7, 1, 1);
        Dialogs::Script script;
        Janela j;
        j.f.Label5->setText(itens);
        // With deliverers 3 and 4 registered, the combo starts on 3, shown as its five-digit code
        // and name.
        QCOMPARE(j.f.ComboBox1->currentText(), QStringLiteral("00003 - ENTREGADOR TESTE"));
        QCOMPARE(EntregadorEscolhido, QString());
        j.Confirma(taxa);
        // A valid confirmation must show no message box of any kind.
        QCOMPARE(script.Texts(), QStringList{});
        QCOMPARE(j.f.result(), int(QDialog::Accepted));
        QCOMPARE(Despachos(), QStringList{"3|21:30|" + valor + "|" + motoboy + "|" + kFone + " - ANA"});
        QCOMPARE(Le("select data from delivere").toDate(), Relogio::Hoje());
        const QStringList c = Comanda();
        QCOMPARE(c.value(0).section('|', 0, 0), delivery);
        // From the third field on, delyentrega and vendedor both take deliverer 3, obs takes the
        // note, and cliente stays 0 because no customer was picked.
        QCOMPARE(c.value(0).section('|', 2), QStringLiteral("3|3|TOCAR INTERFONE|0"));
        // Reading the stored columns back through TaxaEntrega must give the fee typed, which ties
        // the dispatch's writes to the charge rule tested above.
        QCOMPARE(TaxaEntrega(Le("select delivery from cabmesa"), Le("select delytaxa from cabmesa")).Format(2), cobrada);
        QCOMPARE(EntregadorEscolhido, QStringLiteral("00003 - ENTREGADOR TESTE"));
        // Saved with the decimal comma for the next dispatch, whichever mark was typed.
        QCOMPARE(LeConfigLinhas("Entregador.INI"), QStringList{cobrada});
    }

    // A refused confirmation writes nothing, so confirming again gives one dispatch.
    void refusalsWriteNothing_data()
    {
        QTest::addColumn<QString>("entregador");
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<QString>("nota");
        QTest::addColumn<QString>("mesa");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QString>("itens");
        // Each row gives one bad input and the exact notice expected; the note here has 22
        // characters, past the 20 the notice names.
        QTest::newRow("note longer than OBS")
            << "" << "5,50" << "TOCAR O INTERFONE DUAS" << kFone
            << "|  A primeira linha da observação passa de 20 caracteres  |" << "40,00";
        QTest::newRow("fee no number") << "" << "cinco" << "" << kFone
                                       << "'cinco' não é um valor de ponto flutuante válido" << "40,00";
        QTest::newRow("fee with two commas") << "" << "1,234,56" << "" << kFone
                                             << "'1,234,56' não é um valor de ponto flutuante válido" << "40,00";
        QTest::newRow("deliverer no number") << "JOSE" << "5" << "" << kFone << "'JOSE' não é um valor inteiro válido"
                                             << "40,00";
        QTest::newRow("comanda gone") << "" << "5" << "" << "000099" << "|     Comanda não Localizada      |"
                                      << "40,00";
        QTest::newRow("items total no number") << "" << "5" << "" << kFone
                                               << "'abc' não é um valor de ponto flutuante válido" << "abc";
        QTest::newRow("items total empty") << "" << "5" << "" << kFone
                                           << "'' não é um valor de ponto flutuante válido" << "";
    }
    void refusalsWriteNothing()
    {
        QFETCH(QString, entregador);
        QFETCH(QString, taxa);
        QFETCH(QString, nota);
        QFETCH(QString, mesa);
        QFETCH(QString, aviso);
        QFETCH(QString, itens);
        DB_FIXTURE(fx);
        Entregador(3, "ENTREGADOR TESTE");
        AbreComanda(kFone, 7, 1, 1);
        const QStringList antes = Comanda();
        Dialogs::Script script;
        Janela j;
        j.f.Label5->setText(itens);
        j.f.Edit7->setText(mesa);
        if (!entregador.isEmpty())
            j.f.ComboBox1->setEditText(entregador);
        j.Confirma(taxa, nota);
        QCOMPARE(script.Notices(), QStringList{aviso});
        // The window stays rejected, and every store a confirmation touches is checked: delivere,
        // cabmesa, the chosen-deliverer global and both config files.
        QCOMPARE(j.f.result(), int(QDialog::Rejected));
        QCOMPARE(Despachos(), QStringList{});
        QCOMPARE(Comanda(), antes);
        QCOMPARE(EntregadorEscolhido, QString());
        QVERIFY(!ExisteConfig("Entregador.INI"));
        QVERIFY(!ExisteConfig("contdeli.INI"));

        // Valid inputs are restored, index 0 undoing the typed "JOSE", to show that a refusal
        // leaves nothing that blocks the next confirmation.
        j.f.Edit7->setText(kFone);
        j.f.Label5->setText("40,00");
        j.f.ComboBox1->setCurrentIndex(0);
        j.Confirma("5", "INTERFONE");
        // A second click after the accepted one adds no delivere row.
        j.Confirma("5", "INTERFONE");
        QCOMPARE(Despachos().size(), 1);
    }

    void controlNumbersAndLastFee()
    {
        DB_FIXTURE(fx);
        AbreComanda(kFone, 7, 1, 1);
        Dialogs::Script script;
        {
            Janela j;
            // No deliverers are registered in this test, so the combo is empty.
            QCOMPARE(j.f.ComboBox1->count(), 0);
            // With no contdeli.INI, the control number starts at 000001 and the fee field at 0,00.
            QCOMPARE(j.f.Label8->text(), QStringLiteral("000001"));
            QCOMPARE(j.f.Edit1->text(), QStringLiteral("0,00"));
            j.Confirma("4,25");
        }
        // Confirming stores the number used.
        QCOMPARE(LeConfigLinhas("contdeli.INI"), QStringList{"000001"});
        {
            Janela j;
            QCOMPARE(j.f.Label8->text(), QStringLiteral("000002"));
            QCOMPARE(j.f.Edit1->text(), QStringLiteral("4,25"));
            // This window shows the next number and the last fee typed, but closing it without
            // confirming leaves contdeli.INI at 000001.
            j.f.close();
        }
        QCOMPARE(LeConfigLinhas("contdeli.INI"), QStringList{"000001"});
        // Without deliverers the dispatch carries deliverer 0.
        QCOMPARE(Linhas("select codigo from delivere"), QStringList{"0"});
        QCOMPARE(script.Texts(), QStringList{});
    }

    // A customer picked in the window reaches the comanda only with the dispatch.
    void customerPickedGoesWithTheDispatch_data()
    {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("confirmed") << true;
        QTest::newRow("left unconfirmed") << false;
    }
    void customerPickedGoesWithTheDispatch()
    {
        QFETCH(bool, confirma);
        DB_FIXTURE(fx);
        Logon->Executa("insert into clientes (codigo, nome) values (55, 'BRUNO')");
        AbreComanda(kFone, 7, 1, 1);
        Dialogs::Script script;
        // Answers every modal dialog: the search window returns customer 55 as if it had been
        // picked, and any other dialog is refused.
        Modal::Override busca([](QDialog& d) {
            if (!qobject_cast<TFormBusca*>(&d))
                return int(QDialog::Rejected);
            CodigoEscolhido = "55";
            return int(QDialog::Accepted);
        });
        Janela j;
        j.f.SpeedButton1->click();
        QCOMPARE(j.f.Label3->text(), kFone + " - BRUNO");
        // The label changes at once, but cabmesa.cliente stays 0 until the dispatch is confirmed.
        QCOMPARE(Le("select cliente from cabmesa").toInt(), 0);
        if (confirma)
            j.Confirma("5");
        QCOMPARE(Le("select cliente from cabmesa").toInt(), confirma ? 55 : 0);
        QCOMPARE(Linhas("select cliente from delivere"), confirma ? QStringList{kFone + " - BRUNO"} : QStringList{});
    }
};

KESTROM_TEST(TestTaxaEntrega)
KESTROM_DB_TEST(TestDespacho)
#include "TestDespacho.moc"
