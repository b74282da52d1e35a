// The delivery commission and delivery sales reports: rows, text, page and totals
// for a period holding both delivery roads.
#include "DeliveryTeste.h"
#include "delivery/FinalizaDelivery.h"
#include "delivery/FormEntCom.h"
#include "delivery/FormEntComQ.h"
#include "delivery/FormVenDiaDely.h"
#include "delivery/FormVenDiaQuiDely.h"
#include "foundation/Cadastro.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/PageReport.h"
#include "platform/PrintDevices.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QComboBox>
#include <QTest>

namespace {

// A receipt as the closings leave it.
void Nota(int nota, int caixa, const QString& cliente, const QString& valor, int comanda, int entregador,
          double taxa)
{
    // The receipt's date is day `caixa` of March 2022, so each receipt falls on the date of the
    // CONTDATA period of the same number that Periodos writes.
    Logon->Executa("insert into FATURA (ID, NOTA, CAIXA, DATA, CLIENTE, VALOR, COMANDA, DELYENTREGA, DELYTAXA) "
                   "values (GEN_ID(FATURA, 1), ?, ?, ?, ?, ?, ?, ?, ?)",
                   {nota, caixa, QDate(2022, 3, caixa), cliente, valor, comanda, entregador, taxa});
}

void Periodos()
{
    // Periods 9 to 13 are each dated the same day of March 2022, which keeps the caixa number and
    // the printed date in step, e.g. caixa 12 prints as 12/03/22.
    for (int c = 9; c <= 13; ++c)
        Logon->Executa("insert into CONTDATA (ID, CAIXA, DATA) values (GEN_ID(CONTCAIXA, 1), ?, ?)",
                       {c, QDate(2022, 3, c)});
    // The two deliverers have IDs that differ from their CODIGO. "ZECA…" sorts after "ANTONIO",
    // which is what the first-item check in the commission window relies on.
    Logon->Executa("insert into DELICAD (ID, CODIGO, NOME) values (2, 4, 'ZECA DA MOTO VELOZ')");
    Logon->Executa("insert into DELICAD (ID, CODIGO, NOME) values (3, 1, 'ANTONIO')");
}

void Escolhe(QComboBox* c, const QVariant& dado)
{
    // findData returns -1 when no item carries the value; QVERIFY then records the failure and
    // returns from this helper only.
    const int i = c->findData(dado);
    QVERIFY(i >= 0);
    c->setCurrentIndex(i);
}

// No company row and no address option: one empty centred line.
const QStringList kEmpresa{Centraliza("")};

}  // namespace

class TestRelatoriosDelivery : public QObject {
    Q_OBJECT
private slots:
    // Clears the company globals and OpcoesSCC5 before every test, so the report header reduces to
    // the single empty centred line of kEmpresa.
    void init()
    {
        NomeEmpresa.clear();
        EnderecoEmpresa.clear();
        CidadeEmpresa.clear();
        EstadoEmpresa.clear();
        OpcoesSCC5 = 0;
    }

    void comissao()
    {
        DB_FIXTURE(fx);
        SemeiaDelivery();
        Periodos();
        // Receipts are inserted out of date order. For caixas 10 to 12 and deliverer 3 only 101,
        // 102 and 105 qualify (103 has deliverer 4; 100 and 104 fall outside the range), so the
        // rows print by date and the fees add to 5 + 4,50 + 6 = 15,50.
        Nota(105, 12, "CAIO", "30", 105, 3, 6);
        Nota(101, 10, "ANA", "30", 101, 3, 5);
        Nota(102, 11, "BIA", "55", 45, 3, 4.5);
        Nota(103, 11, "DUDA", "20", 46, 4, 3);
        Nota(104, 13, "EVA", "20", 104, 3, 9);
        Nota(100, 9, "FABI", "20", 100, 3, 9);
        Dialogs::Script s;
        PrintCapture cap;
        TFormEntCom f;
        QCOMPARE(f.DBLookupComboBox1->itemText(0), "ANTONIO");  // by name
        Escolhe(f.DBLookupComboBox1, 3);
        Escolhe(f.ComboBox1, 10);
        Escolhe(f.ComboBox2, 12);
        f.ImprimirClick();
        QVERIFY(s.Notices().isEmpty());
        QCOMPARE(f.TabComissao.size(), 3);
        QCOMPARE(cap.jobs.size(), 1);
        QCOMPARE(int(cap.Last().kind), int(PrintDevices::PrintJob::Preview));
        // The printed lines are ordered by date, not by insertion, and end with eight empty lines
        // after the total.
        QCOMPARE(f.imptexto.Lines,
                 QStringList({"  Relatorio de Comissão de Entrega", "           Delivery"}) + kEmpresa +
                     QStringList({"Entregador:MOTOBOY", QString(37, '='), "DATA      NOTA      CAIXA     VALOR",
                                  QString(37, '='), "10/03/22   101        10        5,00    ",
                                  "11/03/22   102        11        4,50    ", "12/03/22   105        12        6,00    ",
                                  QString(37, '='), LinhaValor("Total", "15,50"), "", "", "", "", "", "", "", ""}));

        // The page form is built from the rows the window already gathered. Its labels are set
        // directly, since only the window fills them on a real run.
        TFormEntComQ q(f.TabComissao);
        q.QRLabelPeriodo = "10 A 12";
        q.QRLabelEntregador = "Codigo/Nome 3 MOTOBOY";
        const QString pagina = q.Relatorio()->TextoPlano();
        for (const char* t : {"PERIODO DE 10 A 12", "Codigo/Nome 3 MOTOBOY", "Total Comissão", "15,50"})
            QVERIFY2(pagina.contains(t), qPrintable(pagina));

        // A range the other way round is refused before anything is read.
        Escolhe(f.ComboBox1, 12);
        Escolhe(f.ComboBox2, 10);
        // The notices already present are counted first, so mid() looks only at what the refused
        // run adds.
        const qsizetype avisos = s.Notices().size();
        f.ImprimirClick();
        QCOMPARE(s.Notices().mid(avisos), QStringList{kCaixaFinalAnterior});
        // The three rows from the earlier run are still there, showing that the reversed range
        // stopped the run before any query replaced them.
        QCOMPARE(f.TabComissao.size(), 3);
    }

    // A delivery order finalized and a dispatched comanda closed in the same period:
    // the fee is counted once, in "VALOR ENTREGAS".
    void vendasDuasVias()
    {
        DB_FIXTURE(fx);
        SemeiaDelivery();
        Periodos();
        Logon->Executa("insert into CONTDATA (ID, CAIXA, DATA) values (GEN_ID(CONTCAIXA, 1), 7, '2022-03-07')");
        // The 24-character name is longer than the report's client column; the expected row cuts
        // "nota + name" to 27 characters.
        Logon->Executa("insert into CLIENTES (ID, CODIGO, NOME) values (GEN_ID(CLIENTE,1), 9876, ?)",
                       {"ANA MARIA DA SILVA SAURO"});
        // This is the first road: an order with one item of 20 and a fee of 5, finalized on 7
        // March so that its own receipt lands in period 7.
        const qint64 p = CriaPedido(*Logon);
        ItemDelivery x = ItemDe(p, "000012", "X-BURGUER", "1", "20");
        x.pedido.nome = "ANA MARIA DA SILVA SAURO";
        x.pedido.taxa = 5;
        x.pedido.vendedor = 3;
        QVERIFY(LancaItemDelivery(x, *Logon).recusa.isEmpty());
        const ResultadoFinalizacao r = FinalizaPedido(p, *Logon, QDate(2022, 3, 7));
        QVERIFY2(r.ok, qPrintable(r.mensagem));
        // The comanda's receipt holds its whole bill: 50 of items and the fee of 5.
        Nota(900000, 7, "BIA", "55", 45, 3, 5);
        // A receipt without a deliverer is left out of VendasDelivery, which is why three sales
        // are expected.
        Nota(900001, 7, "CAIO", "30", 46, 0, 0);     // no deliverer
        // With deliverer 9 absent from DELICAD, the sale is still listed, at 12 - 2 = 10,00, with
        // an empty deliverer name.
        Nota(900002, 7, "DUDA", "12", 47, 9, 2);     // deliverer deleted since
        const QList<VendaDelivery> v = VendasDelivery(*Logon, 7);
        QCOMPARE(v.size(), 3);
        QCOMPARE(v[0].nota, r.venda.numero);
        QCOMPARE(v[0].valor.Format(2), "20,00");
        QCOMPARE(v[1].valor.Format(2), "50,00");
        QCOMPARE(v[2].nomeEntregador, "");

        Dialogs::Script s;
        PrintCapture cap;
        TFormVenDiaDely f;
        Escolhe(f.ComboBox1, 7);
        f.ImprimirClick();
        QCOMPARE(cap.jobs.size(), 1);
        const QString nota = QString::number(r.venda.numero).rightJustified(6, ' ');
        // SUB-TOTAL is 20 + 50 + 10 = 80,00. VALOR ENTREGAS is the fees 5 + 5 + 2 = 12,00. TOTAL
        // is 92,00.
        QCOMPARE(f.imptexto.Lines,
                 QStringList({"  RELATÓRIO DE VENDA  - DELIVERY"}) + kEmpresa +
                     QStringList({"Caixa n.7  07/03/22", QString(37, '='), "NOTA   CLIENTES              VALOR",
                                  QString(37, '='), (nota + " ANA MARIA DA SILVA SAU").left(27) + "    20,00",
                                  "900000 BIA                     50,00", "900002 DUDA                    10,00",
                                  QString(37, '='), "SUB-TOTAL                      80,00",
                                  "VALOR ENTREGAS                 12,00", "TOTAL                          92,00", "", "",
                                  "", "", "", "", "", ""}));

        TFormVenDiaQuiDely q(f.Vendas);
        q.QRLabelPeriodo = "Caixa de Numero.:7";
        const auto pagina = q.Relatorio();
        QCOMPARE(pagina->NumeroLinhas(), 4);
        const QString texto = pagina->TextoPlano();
        for (const char* t : {"Caixa de Numero.:7", "ENTREGADOR", "MOTOBOY", "80,00", "12,00"})
            QVERIFY2(texto.contains(t), qPrintable(texto));

        // A period without delivery sales: headings and zero totals.
        Escolhe(f.ComboBox1, 9);
        f.ImprimirClick();
        QCOMPARE(f.imptexto.Lines.mid(7, 3), QStringList({"SUB-TOTAL                       0,00",
                                                           "VALOR ENTREGAS                  0,00",
                                                           "TOTAL                           0,00"}));
    }

    // "Imprimir" takes the conference printer's route of setup.INI line 12.
    void destino()
    {
        DB_FIXTURE(fx);
        Periodos();
        // An INI of 20 empty lines is written with only index 12 filled, so that the printer route
        // is the one thing the setup file sets.
        QStringList setup(20);
        setup[12] = "Nao Imprimir";
        fx.Write("bares/setup.INI", setup);
        PrintCapture cap;
        TFormVenDiaDely f;
        // With the second option, the job follows the setup route, and "Nao Imprimir" captures no
        // job. With the first option, a single job is captured.
        f.RadioGroup2->SetItemIndex(1);
        f.ImprimirClick();
        QCOMPARE(cap.jobs.size(), 0);
        f.RadioGroup2->SetItemIndex(0);
        f.ImprimirClick();
        QCOMPARE(cap.jobs.size(), 1);
    }
};

KESTROM_DB_TEST(TestRelatoriosDelivery)
#include "TestRelatoriosDelivery.moc"
