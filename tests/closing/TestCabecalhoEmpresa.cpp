/*
 * Builds each printed document of the closing, finance, counter and delivery code from fixed
 * sample values, and checks how its company header reacts to the two option bits of OpcoesSCC5.
 * Documento picks a builder by the data row's name and returns the printed lines. The two reprint
 * rows insert a FATURA row, so only they open a database; the others need only a root folder for
 * the setup file. The company globals and OpcoesSCC5 are shared state: they are set before each
 * build and read by the builders, and OpcoesSCC5 is put back to zero at the end.
 */
#include "closing/ComandaOps.h"
#include "closing/FormPagaantes.h"
#include "closing/FormVisComFec.h"
#include "closing/ItensComanda.h"
#include "closing/MudaMesa.h"
#include "delivery/RelatoriosDelivery.h"
#include "finance/ContaCliente.h"
#include "finance/FormReCupom.h"
#include "finance/FormSangria.h"
#include "foundation/Shared.h"
#include "service/VendaBalcao.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QRegularExpression>
#include <QTest>
#include <optional>

// The company lines of the counter receipt and of the slips follow the options:
// the name always, the address and city with " Incluir Endereco da empresa" (512),
// the CNPJ with " Colocar CNPJ no cupom não fiscal" (128) as well.
class TestCabecalhoEmpresa : public QObject {
    Q_OBJECT

    static QStringList Documento(const QString& qual)
    {
        // A fixed receipt number and time, built into an ImpTexto whose Lines are the printed
        // page.
        if (qual == "counter receipt") {
            Balcao::CupomBalcao c;
            c.cupom = "000123";
            c.agora = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 33));
            ImpTexto t;
            Balcao::MontaCupomBalcao(t, c);
            return t.Lines;
        }
        if (qual == "item deletion") {
            GrupoExclusao g;
            g.nomep = "PICANHA";
            g.valor = Decimal::FromInt(20);
            g.quant = Decimal::FromInt(1);
            return NotaExclusaoItens("000012", {g}, "ERRO");
        }
        if (qual == "transfer") {
            ItemOrigem i;
            i.nomep = "PICANHA";
            i.valor = Decimal::FromInt(20);
            i.tq = Decimal::FromInt(1);
            return NotaTransferencia("000012", "000013", "ERRO", {i});
        }
        if (qual == "comanda deletion")
            return NotaExclusao("000012", "000012", "ERRO", true, {ItemExcluido{Decimal::FromInt(1), Decimal::FromInt(20), "PICANHA"}});
        if (qual == "advance payment")
            return ReciboAntecipado("000012", "01 DINHEIRO", Decimal::FromInt(15), QDate(2024, 3, 5));
        if (qual == "table move")
            return NotaTroca({"000012"}, "000013", "JUNTAR", {UnidadeOrigem{}});
        if (qual == "closed-bill reprint") {
            // The CNPJ comes from the company row, read at the reprint.
            Logon->Executa("update empresa set cnpj = '12.345.678/0001-99', iestadual = '123456'");
            // The reprint looks up nota 123 of this date; value_or turns a missing reprint into an
            // empty list, which then fails the name count.
            Logon->Executa("insert into fatura (nota, data, comanda, caixa, valor, terminal) "
                           "values (123, '2024-03-05', 12, 3, 0, 1)");
            return ReimpressaoCupom(123, QDate(2024, 3, 5), *Logon).value_or(QStringList{});
        }
        if (qual == "sale-note reprint") {
            Logon->Executa("insert into fatura (id, nota, data, cliente, valor, caixa, terminal) "
                           "values (1, 123, '2024-03-05', 'ANA', 10, 3, 1)");
            ImpTexto t;
            MontaReCupom(t, *Logon, 1);
            return t.Lines;
        }
        if (qual == "payment receipt") {
            ResultadoLancamentoConta r;
            r.valor = Decimal::FromInt(50);
            return ReciboPagamento({"MARIA", "RUA B", "SANTOS", "SP", ""}, {"5", "10/03/24", "", "MARIA", "C", "N", "50"},
                                   r, QDateTime(QDate(2024, 3, 10), QTime(9, 5, 7)));
        }
        if (qual == "delivery commission report" || qual == "delivery sales report") {
            ImpTexto t;
            if (qual == "delivery commission report")
                TextoComissaoEntrega(t, {}, "00003 - JOAO");
            else
                TextoVendasDelivery(t, {}, 4, QDate(2024, 3, 5));
            return t.Lines;
        }
        // Names not matched above reach this point: "withdrawal" builds a kind 1 entry, and any
        // other name ("top-up") builds a kind 2 entry.
        Sangria::Lancamento l{4, "01", Decimal::FromInt(50), qual == "withdrawal" ? 1 : 2, "TROCO"};
        return Sangria::Comprovante(l, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 33)));
    }

private slots:
    void linhasPelasOpcoes_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<int>("scc5");
        // Thirteen documents times four option values gives 52 rows; 640 is the 512 and 128 bits
        // together.
        for (const char* d : {"counter receipt", "item deletion", "transfer", "withdrawal", "top-up", "comanda deletion",
                              "advance payment", "table move", "closed-bill reprint", "sale-note reprint", "payment receipt",
                              "delivery commission report", "delivery sales report"})
            for (int scc5 : {0, 128, 512, 512 + 128})
                QTest::addRow("%s, options %d", d, scc5) << QString(d) << scc5;
    }
    void linhasPelasOpcoes()
    {
        QFETCH(QString, documento);
        QFETCH(int, scc5);
        std::optional<DbFixture> db;
        std::optional<RootFixture> root;
        // Only the reprints touch tables, so only they get a DbFixture; a database that cannot be
        // reached skips the row when the fixture reports it as skipped, and fails it otherwise.
        if (documento.contains("reprint")) {
            db.emplace();
            if (!db->Ok()) {
                if (db->Skipped())
                    QSKIP(qPrintable(db->Reason()));
                QFAIL(qPrintable(db->Reason()));
            }
            // setup.INI is written with 23 empty lines, so every setting the builders read from it
            // is blank.
            db->Write("bares/setup.INI", QStringList(23));
        } else {
            root.emplace();
            root->Write("bares/setup.INI", QStringList(23));
        }
        NomeEmpresa = "BAR DO ZE";
        EnderecoEmpresa = "RUA A, 1";
        CidadeEmpresa = "SALVADOR";
        EstadoEmpresa = "BA";
        CnpjEmpresa = "12.345.678/0001-99";
        OpcoesSCC5 = scc5;
        const QStringList linhas = Documento(documento);
        const QString tudo = linhas.join('\n');
        // Counts matching lines rather than occurrences, so a line holding the text twice still
        // counts as one.
        auto conta = [&](const QString& trecho) {
            int n = 0;
            for (const QString& l : linhas)
                n += l.contains(trecho) ? 1 : 0;
            return n;
        };
        // The CNPJ shows only when both bits are set: 128 alone gives neither the address nor the
        // CNPJ, 512 gives the address only, and 640 gives both.
        const bool endereco = scc5 & 512, cnpj = endereco && (scc5 & 128);
        QVERIFY2(conta("BAR DO ZE") == 1, qPrintable(tudo));
        QVERIFY2(conta("RUA A, 1") == (endereco ? 1 : 0), qPrintable(tudo));
        QVERIFY2(conta("SALVADOR") == (endereco ? 1 : 0), qPrintable(tudo));
        QVERIFY2(conta("CNPJ: 12.345.678/0001-99") == (cnpj ? 1 : 0), qPrintable(tudo));
        // Counting the bare word as well proves that no other line, such as an empty CNPJ label,
        // shows up when the option is off.
        QVERIFY2(conta("CNPJ") == (cnpj ? 1 : 0), qPrintable(tudo));
        // The company lines stay together, right under the document's title lines.
        const int nome = int(linhas.indexOf(QRegularExpression(".*BAR DO ZE.*")));
        // The address and the city must be the two lines directly after the name line.
        if (endereco)
            QVERIFY2(linhas.value(nome + 1).contains("RUA A, 1") && linhas.value(nome + 2).contains("SALVADOR"),
                     qPrintable(tudo));
        // Clears the shared option so that later tests start with no header bits.
        OpcoesSCC5 = 0;
    }
};

KESTROM_DB_TEST(TestCabecalhoEmpresa)
#include "TestCabecalhoEmpresa.moc"
