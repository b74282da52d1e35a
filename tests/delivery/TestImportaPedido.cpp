// The clipboard order import: the reading of the text, the rows it writes, the
// refusals that write nothing, and random and mutated texts.
#include "DeliveryTeste.h"
#include "delivery/FormCadPedDeli.h"
#include "delivery/FormRecTexto.h"
#include "delivery/ImportaPedido.h"
#include "foundation/Janelas.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QRandomGenerator>
#include <QTest>

namespace {

// Customer section: phone with the area code in parentheses, then name, street, number, complement
// and reference, separated by ";" and closed by [FIM].
const QString kCliente = "[CLIENTE](11)987654321;Cliente Teste;Rua das Flores;120;apto 3;perto da praça[FIM]";

// Product section: code, name, quantity and value.
QString SecaoProduto(const QString& codigo, const QString& nome, const QString& quant, const QString& valor)
{
    return "[PRODUTO]" + codigo + ";" + nome + ";" + quant + ";" + valor + "[FIM]";
}

// Pads an add-on to 37 characters, so several can follow one another inside one [EXTRA] section;
// "BACON" becomes 5 letters and 32 spaces.
QString Slot(const QString& nome) { return nome.leftJustified(37, ' '); }

// The texts of the fuzzing: well formed ones and pieces to splice in.
const QStringList kSementes{
    kCliente + "\r\n" + SecaoProduto("12", "Pizza Calabresa", "1", "45.90"),
    kCliente + SecaoProduto("12", "X", "2,5", "3") + "[EXTRA]" + Slot("CATUPIRY") + Slot("BACON") + "[FIM]" +
        "[RETIRAR]cebola e tomate[FIM]",
    kCliente + kCliente + SecaoProduto("101", "P", "1", "30;") + "\n[RETIRAR]x[FIM]",
};
// Pieces that hit the reader's edges: tags, separators, NUL, a thousands-formatted number, a
// number past 32 bits, a non-ASCII letter and a quote.
const QStringList kPedacos{"[CLIENTE]", "[PRODUTO]", "[EXTRA]", "[RETIRAR]", "[FIM]", ";", "(", ")", "\r\n",
                           "\t", QString(QChar(0)), "1.234,50", "99999999999", "ç", "[", "]", "'", "-1"};

QString Muta(QString t, QRandomGenerator& g)
{
    // One to four mutations per text.
    const int passos = 1 + g.bounded(4);
    for (int i = 0; i < passos; ++i) {
        // Ranges from 0 to the size, so an insertion can also append at the end.
        const int pos = t.isEmpty() ? 0 : g.bounded(int(t.size()) + 1);
        switch (g.bounded(5)) {
        case 0:  // a piece spliced in
            t.insert(pos, kPedacos[g.bounded(int(kPedacos.size()))]);
            break;
        case 1:  // a stretch cut out
            // QString::remove stops at the end of the text, so a stretch near the end is just
            // shortened.
            t.remove(pos, g.bounded(12));
            break;
        case 2:  // one character replaced by anything
            // pos can equal the size, which has no character to replace.
            if (pos < t.size())
                t[pos] = QChar(char16_t(g.bounded(0x3000)));
            break;
        case 3:  // a stretch repeated
            // The copied stretch starts anywhere up to the end; QString::mid gives an empty string
            // there, so nothing is inserted.
            t.insert(pos, t.mid(g.bounded(int(t.size()) + 1), g.bounded(60)));
            break;
        default:  // random characters
            // Zero to seven ASCII characters, control characters included.
            for (int k = g.bounded(8); k > 0; --k)
                t.insert(pos, QChar(char16_t(g.bounded(128))));
        }
    }
    return t;
}

int Conta(const QString& tabela) { return Le("select count(*) from " + tabela).toInt(); }

// Rows of every table the import writes, as one figure to compare.
QString Contagens()
{
    // Four counts in one string such as "1/1/2/3", so a single QCOMPARE covers every table.
    return QStringLiteral("%1/%2/%3/%4")
        .arg(Conta("CLIENTES"))
        .arg(Conta("DELIPED"))
        .arg(Conta("MESA"))
        .arg(Conta("ACOMPMESA"));
}

// What a text that reads promises: no control characters, six-digit codes,
// quantities above 0, add-ons that fit their column.
void ConfereLeitura(const LeituraImportacao& l, const QString& texto)
{
    const auto limpo = [](const QString& s) {
        for (QChar c : s)
            if (c.unicode() < 32)
                return false;
        return true;
    };
    // A refused reading must carry no order, so nothing half-read can reach the write.
    if (!l.Ok()) {
        QVERIFY2(l.pedidos.isEmpty(), qPrintable(texto));
        return;
    }
    for (const PedidoImportado& p : l.pedidos) {
        // The phone is digits only, without the area code, 6 to 10 long.
        QVERIFY2(p.fone.size() >= 6 && p.fone.size() <= 10, qPrintable(texto));
        QVERIFY2(limpo(p.nome) && limpo(p.endereco) && limpo(p.complemento) && limpo(p.referencia), qPrintable(texto));
        QVERIFY(p.nome.size() <= 39 && p.endereco.size() <= 50 && p.referencia.size() <= 50);
        for (const ItemImportado& i : p.itens) {
            // Codes are zero-padded to six digits, so "12" reads as "000012".
            QVERIFY2(i.codigo.size() >= 6, qPrintable(texto));
            // Quantity must be above zero; the value may be zero but not negative.
            QVERIFY2(i.quant > Decimal() && !(i.valor < Decimal()), qPrintable(texto));
            QVERIFY(i.nome.size() <= 24 && limpo(i.nome));
            for (const QString& a : i.adicionais)
                QVERIFY2(a.size() <= 38 && limpo(a), qPrintable(texto));
        }
    }
}

}  // namespace

// The reading alone: what is accepted and what is refused, with the section and line.
class TestLeituraImportacao : public QObject {
    Q_OBJECT
private slots:
    void leitura_data()
    {
        QTest::addColumn<QString>("texto");
        // The error column holds only part of the message; rows that read leave it empty.
        QTest::addColumn<QString>("erro");  // part of the message; empty: read
        QTest::addColumn<QString>("lido");  // orders/items/add-on rows of the last item
        const QString p12 = SecaoProduto("12", "Pizza Calabresa", "1", "45.90");
        QTest::newRow("well formed") << kCliente + "\r\n" + p12 << "" << "1/1/0";
        QTest::newRow("customer only") << kCliente << "" << "1/0/0";
        QTest::newRow("empty") << "  \r\n " << "" << "0/0/0";
        // Two orders; the second customer has the last two products, so "2/2/0".
        QTest::newRow("two customers") << kCliente + p12 + kCliente + p12 + p12 << "" << "2/2/0";
        // The value stops at the first ";", so "3,5;obs" reads as 3,5.
        QTest::newRow("value ends at ;") << kCliente + SecaoProduto("12", "X", "2.5", "3,5;obs") << "" << "1/1/0";
        // Six add-on rows: " Adicionar ", three add-ons, " Retirar  " and the removal line.
        QTest::newRow("add-ons and removal")
            << kCliente + p12 + "[EXTRA]" + Slot("CATUPIRY") + Slot("BACON") + Slot("OVO") + "[FIM][RETIRAR]cebola[FIM]"
            << "" << "1/1/6";
        // Add-ons may also come one per line instead of in 37-character slots: the header plus
        // two.
        QTest::newRow("add-ons by line") << kCliente + p12 + "[EXTRA]\r\nCATUPIRY\r\nBACON\r\n[FIM]" << "" << "1/1/3";
        QTest::newRow("product first") << p12 + kCliente << "[PRODUTO] da linha 1: produto antes de um [CLIENTE]"
                                       << "";
        QTest::newRow("extra first") << kCliente + "\n[EXTRA]" + Slot("BACON") + "[FIM]" + p12
                                     << "[EXTRA] da linha 2: não há um [PRODUTO]" << "";
        QTest::newRow("removal first") << kCliente + "\n\n[RETIRAR]sal[FIM]" << "[RETIRAR] da linha 3" << "";
        QTest::newRow("no [FIM]") << kCliente + "\n" + "[PRODUTO]12;X;1;2" << "[PRODUTO] da linha 2: falta o [FIM]"
                                  << "";
        QTest::newRow("next tag before [FIM]") << "[CLIENTE](11)9876;A;B;1;C;D\n[PRODUTO]12;X;1;2[FIM]"
                                               << "[CLIENTE] da linha 1: falta o [FIM]" << "";
        // Text outside any section is refused with its line and quoted text, not skipped.
        QTest::newRow("text outside") << kCliente + "\n[OBS] sem cebola\n" << "linha 2: texto fora das seções [CLIENTE], "
                                                                          "[PRODUTO], [EXTRA] e [RETIRAR]: \"[OBS] sem cebola\""
                                      << "";
        QTest::newRow("lower case tag") << "[cliente](11)9876;A[FIM]" << "linha 1: texto fora" << "";
        QTest::newRow("phone without area code") << "[CLIENTE]987654321;Ana[FIM]" << "[CLIENTE] da linha 1: telefone"
                                                 << "";
        // Only digits may follow the area code; the hyphen makes the phone invalid.
        QTest::newRow("phone with letters") << "[CLIENTE](11)9876-5432;Ana[FIM]" << "telefone \"(11)9876-5432\"" << "";
        QTest::newRow("phone too long") << "[CLIENTE](11)98765432101;Ana[FIM]" << "telefone" << "";
        QTest::newRow("code not a number") << kCliente + SecaoProduto("1A", "X", "1", "2") << "código \"1A\" não é um número"
                                           << "";
        QTest::newRow("code beyond 32 bits") << kCliente + SecaoProduto("99999999999", "X", "1", "2") << "código" << "";
        // Thousands separators are refused; only one decimal point or comma is read.
        QTest::newRow("quantity with thousands")
            << kCliente + SecaoProduto("12", "X", "1.234,50", "2") << "quantidade \"1.234,50\" não é um número" << "";
        QTest::newRow("quantity zero") << kCliente + SecaoProduto("12", "X", "0", "2") << "quantidade \"0\"" << "";
        QTest::newRow("value not a number") << kCliente + SecaoProduto("12", "X", "1", "R$ 2") << "valor \"R$ 2\"" << "";
        QTest::newRow("value negative") << kCliente + SecaoProduto("12", "X", "1", "-2") << "valor \"-2\"" << "";
        QTest::newRow("fields missing") << kCliente + "[PRODUTO]12;X;1[FIM]" << "esperados código;nome" << "";
        // The street is cut to 35 characters and two spaces come before the number: 35 + 2 + 14
        // digits = 51, past the 50 the address holds.
        QTest::newRow("number too long for the address")
            << "[CLIENTE](11)9876;Ana;" + QString(35, 'R') + ";" + QString(14, '1') + ";;[FIM]"
            << "endereço e número passa de 50" << "";

    }
    void leitura()
    {
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        QFETCH(QString, lido);
        const LeituraImportacao l = LeTextoImportado(texto);
        // Every refusal starts with the same prefix and leaves no order.
        if (!erro.isEmpty()) {
            QVERIFY2(l.erro.contains(erro), qPrintable(l.erro));
            QVERIFY(l.erro.startsWith("  Pedido não importado, nada foi gravado."));
            QVERIFY(l.pedidos.isEmpty());
            return;
        }
        QVERIFY2(l.Ok(), qPrintable(l.erro));
        // Items and add-on rows are counted on the last order and its last item only.
        const int itens = l.pedidos.isEmpty() ? 0 : int(l.pedidos.last().itens.size());
        const int adicionais = itens ? int(l.pedidos.last().itens.last().adicionais.size()) : 0;
        QCOMPARE(QStringLiteral("%1/%2/%3").arg(l.pedidos.size()).arg(itens).arg(adicionais), lido);
    }

    // A street longer than its part of the address is cut to 35 characters
    // before the number; a name longer than the order's column is cut there and
    // reported; a code not registered comes in as written, reported by code.
    void cortesENaoCadastrados()
    {
        DB_FIXTURE(fx);
        SemeiaDelivery();
        const QString texto = "[CLIENTE](11)987654321;MARIA APARECIDA DOS SANTOS OLIVEIRA;"
                              "Avenida Presidente Juscelino Kubitschek de Oliveira;1200;;[FIM]" +
                              SecaoProduto("999", "PASTEL DE VENTO", "2", "7,50") + SecaoProduto("12", "X", "1", "20");
        const ResultadoImportacao r = GravaImportacao(LeTextoImportado(texto), *Logon);
        QVERIFY2(r.recusa.isEmpty(), qPrintable(r.recusa));
        // 35 characters of the street, two spaces, then the number.
        QCOMPARE(Linhas("select endereco from clientes where codigo = 987654321"),
                 QStringList{"Avenida Presidente Juscelino Kubits  1200"});
        // The order keeps 30 characters of the name; the customer row keeps the full name.
        QCOMPARE(Linhas("select nome from deliped"), QStringList{"MARIA APARECIDA DOS SANTOS OLI"});
        // Code 999 is padded to 000999 and kept although no product has it; 7,50 is stored as 7.5.
        QCOMPARE(Linhas("select codigo, nomep, quant, valor from mesa order by id"),
                 (QStringList{"000999|PASTEL DE VENTO|2|7.5", "000012|X|1|20"}));
        QCOMPARE(r.avisos, (QStringList{"Nome \"MARIA APARECIDA DOS SANTOS OLIVEIRA\" cortado para "
                                        "\"MARIA APARECIDA DOS SANTOS OLI\" no pedido",
                                        "Produtos não cadastrados: 000999"}));
    }

    void campos()
    {
        // Spaces around fields are trimmed: " 7 " reads as code 000007 and " 2.5 " as 2,5.
        const LeituraImportacao l = LeTextoImportado(
            "[CLIENTE](21) 987654321 ;" + QString(45, 'N') + ";Rua A;12;;ref; com ;[FIM]" +
            SecaoProduto(" 7 ", "Nome de produto bem comprido", " 2.5 ", "10,90") + "[RETIRAR]" + QString(40, 'c') +
            "[FIM]");
        QVERIFY2(l.Ok(), qPrintable(l.erro));
        const PedidoImportado& p = l.pedidos[0];
        QCOMPARE(p.ddd, "21");
        QCOMPARE(p.fone, "987654321");
        QCOMPARE(p.nome, QString(39, 'N'));  // the name is read to 39 characters
        QCOMPARE(p.endereco, "Rua A  12");
        QCOMPARE(p.referencia, "ref; com ;");  // everything after the fifth ";"
        const ItemImportado& i = p.itens[0];
        QCOMPARE(i.codigo, "000007");
        // The item name is cut to 24 characters.
        QCOMPARE(i.nome, "Nome de produto bem comp");
        QCOMPARE(i.quant.Format(1), "2,5");
        QCOMPARE(i.valor.Format(2), "10,90");
        // A long removal is kept whole, in pieces that fit the column.
        QCOMPARE(i.adicionais, QStringList({" Retirar  ", "   " + QString(35, 'c'), "   ccccc"}));
    }

    // Nothing is lost to a pass limit or a cut after 1000 characters.
    void semLimites()
    {
        QString texto = kCliente;
        // 31 items with one add-on each, then 1500 spaces, then a 32nd item, so the text runs well
        // past 1000 characters.
        for (int i = 0; i < 31; ++i)
            texto += SecaoProduto("12", "X", "1", "1") + "[EXTRA]" + Slot("A") + "[FIM]";
        texto += QString(1500, ' ') + SecaoProduto("101", "Y", "1", "1");
        const LeituraImportacao l = LeTextoImportado(texto);
        QVERIFY2(l.Ok(), qPrintable(l.erro));
        QCOMPARE(l.pedidos[0].itens.size(), 32);
        QCOMPARE(l.pedidos[0].itens.last().codigo, "000101");
        // One " Adicionar " header per import, on the first item.
        QCOMPARE(l.pedidos[0].itens[0].adicionais, QStringList({" Adicionar ", "A"}));
        QCOMPARE(l.pedidos[0].itens[1].adicionais, QStringList({"A"}));
        // One character over kTamanhoMaximoImportacao is refused by size.
        QVERIFY(LeTextoImportado(QString(kTamanhoMaximoImportacao + 1, ' ')).erro.contains("passa de"));
    }

    // Random and mutated texts: the reader never crashes, and what it accepts keeps its promises.
    void fuzz()
    {
        // qEnvironmentVariableIntValue gives 0 when the variable is unset, so the run is seeded 35
        // and repeats unless the seed is set.
        QRandomGenerator g(qEnvironmentVariableIntValue("KESTROM_FUZZ_SEED") + 35);
        QElapsedTimer t;
        t.start();
        int lidos = 0, n = 0;
        // Stops at 200000 texts or 2.5 seconds, whichever comes first.
        for (; n < 200000 && t.elapsed() < 2500; ++n) {
            QString texto;
            // One text in ten is raw noise: up to 199 UTF-16 units below 0x800.
            if (n % 10 == 0) {
                for (int k = g.bounded(200); k > 0; --k)
                    texto += QChar(char16_t(g.bounded(0x800)));
            } else {
                texto = Muta(kSementes[g.bounded(int(kSementes.size()))], g);
            }
            const LeituraImportacao l = LeTextoImportado(texto);
            ConfereLeitura(l, texto);
            // Returns at the first failure, so the text that broke a promise is the one reported.
            if (QTest::currentTestFailed())
                return;
            lidos += l.Ok();
        }
        qInfo("%d texts, %d read", n, lidos);
        // Some texts must read and some must be refused, so both paths were run.
        QVERIFY(lidos > 0 && lidos < n);
    }
};

// The import against the database: the rows written, all or nothing.
class TestImportaPedido : public QObject {
    Q_OBJECT
private slots:
    // Registers the windows so the import can open the order form.
    void initTestCase() { Janelas::RegistraTodas(); }

    void pedidoCompleto()
    {
        DB_FIXTURE(fx);
        SemeiaDelivery();
        const QString texto = kCliente + "\r\n" + SecaoProduto("12", "Pizza Calabresa", "1", "45.90") + "[EXTRA]" +
                              Slot("CATUPIRY") + Slot("BACON") + Slot("OVO") + "[FIM]" +
                              SecaoProduto("101", "Pizza", "2,5", "30") + "[EXTRA]" + Slot("MILHO") + "[FIM]" +
                              "[RETIRAR]sem cebola[FIM]";
        // A fixed time, so the stored hour can be compared as 14:35:07.
        const ResultadoImportacao r = GravaImportacao(LeTextoImportado(texto), *Logon, QTime(14, 35, 7));
        QVERIFY2(r.recusa.isEmpty(), qPrintable(r.recusa));
        QCOMPARE(r.pedidos, 1);
        QCOMPARE(Linhas("select ddd, nome, endereco, cendereco, ref from clientes where codigo = 987654321"),
                 QStringList({"11|Cliente Teste|Rua das Flores  120|apto 3|perto da praça"}));
        // The order's mesa is the phone; fee and seller start at 0.
        QCOMPARE(Linhas("select mesa, nome, status, taxa, vendedor, substring(cast(hora as varchar(13)) from 1 for 8) from deliped where id = ?",
                        {r.pedido}),
                 QStringList({"987654321|Cliente Teste|PEDIDO|0|0|14:35:07"}));
        const QString mesa = MesaPedido(r.pedido);
        const QStringList itens = Linhas("select id, codigo, nomep, quant, valor, cozinha, compl from mesa "
                                         "where mesa = ? order by id",
                                         {mesa});
        QCOMPARE(itens.size(), 2);
        const QString id1 = itens[0].section('|', 0, 0), id2 = itens[1].section('|', 0, 0);
        // compl holds the item's own row id.
        QCOMPARE(itens[0].section('|', 1), "000012|Pizza Calabresa|1|45.9|0|" + id1);
        QCOMPARE(itens[1].section('|', 1), "000101|Pizza|2.5|30|0|" + id2);
        // Add-ons hang on their item's ID; the headers go once per import.
        QCOMPARE(Linhas("select idmesa, produtos2, quant, cod from acompmesa order by id"),
                 QStringList({id1 + "| Adicionar |0|0", id1 + "|CATUPIRY|0|0", id1 + "|BACON|0|0",
                              id1 + "|OVO|0|0", id2 + "|MILHO|0|0", id2 + "| Retirar  |0|0",
                              id2 + "|   sem cebola|0|0"}));
        // 45.90 + 2.5 x 30 = 45.90 + 75 = 120.90.
        QCOMPARE(Le("select cast(valor as varchar(20)) from deliped where id = ?", {r.pedido}).toString(), "120.90");
    }

    void clienteExistenteDoisPedidos()
    {
        DB_FIXTURE(fx);
        SemeiaDelivery();
        // An existing customer with this phone, whose name and address must survive the import.
        Logon->Executa("insert into clientes (id, codigo, nome, endereco) values (1, 987654321, 'ANA', 'RUA X')");
        const QString p = SecaoProduto("12", "X", "1", "20");
        const ResultadoImportacao r =
            GravaImportacao(LeTextoImportado(kCliente + p + "[CLIENTE](11)55554444;Bia;R;1;;[FIM]" + p + p), *Logon);
        QVERIFY2(r.recusa.isEmpty(), qPrintable(r.recusa));
        QCOMPARE(r.pedidos, 2);
        QCOMPARE(Linhas("select nome, endereco from clientes where codigo = 987654321"), QStringList({"ANA|RUA X"}));
        QCOMPARE(Linhas("select nome from clientes where codigo = 55554444"), QStringList({"Bia"}));
        QCOMPARE(Conta("deliped"), 2);
        // Items after the second customer belong to the second order, which is the one answered.
        QCOMPARE(Le("select count(*) from mesa where mesa = ?", {MesaPedido(r.pedido)}).toInt(), 2);
        // The order answered is the last one imported.
        QCOMPARE(Le("select mesa from deliped where id = ?", {r.pedido}).toString(), "55554444");
    }

    void recusasNadaGravam_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("caixaFechado");
        QTest::addColumn<QString>("mensagem");
        const QString bom = kCliente + SecaoProduto("12", "X", "1", "20");
        QTest::newRow("closed period") << bom << true << " Caixa Fechado";
        // A good order before a malformed one is not written either, since the reading refuses the
        // whole text.
        QTest::newRow("malformed after good orders") << bom + kCliente + "[PRODUTO]12;X;abc;1[FIM]" << false
                                                     << "quantidade \"abc\"";
    }
    void recusasNadaGravam()
    {
        QFETCH(QString, texto);
        QFETCH(bool, caixaFechado);
        QFETCH(QString, mensagem);
        DB_FIXTURE(fx);
        SemeiaDelivery();
        if (caixaFechado)
            Logon->Executa("update CONTCAIXA set CAIXA = 0");
        const QString antes = Contagens();
        const ResultadoImportacao r = GravaImportacao(LeTextoImportado(texto), *Logon);
        QVERIFY2(r.recusa.contains(mensagem), qPrintable(r.recusa));
        // A refusal answers no order id.
        QCOMPARE(r.pedido, 0);
        QCOMPARE(Contagens(), antes);
    }

    // The window: the order window opens on the new order; a refused text opens nothing.
    void janela()
    {
        DB_FIXTURE(fx);
        SemeiaDelivery();
        QString aberto;
        // Records the text of Label1 when the order form opens, and closes it at once.
        Modal::Override o([&](QDialog& d) {
            if (auto* f = qobject_cast<TFormCadPedDeli*>(&d))
                aberto = f->Label1->text();
            return int(QDialog::Rejected);
        });
        {
            Dialogs::Script s;
            TFormRecTexto f;
            // A refusal returns -1 and shows one notice.
            QCOMPARE(f.Importa(kCliente + "[PRODUTO]12;X;1;2"), -1);
            QCOMPARE(s.Notices().size(), 1);
            QVERIFY(s.Notices()[0].contains("[PRODUTO] da linha 1: falta o [FIM]"));
            QVERIFY(aberto.isEmpty());
            QCOMPARE(Conta("deliped"), 0);
        }
        Dialogs::Script s;
        TFormRecTexto f;
        const qint64 id = f.Importa(kCliente + SecaoProduto("12", "X", "1", "2"));
        QVERIFY(id > 0);
        // The order form opened on the id the import returned.
        QCOMPARE(aberto, QString::number(id));
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

    // ESC and BEL in the text the clipboard brings are dropped before anything is
    // stored: customer, order, item, add-on and removal texts.
    void semControles()
    {
        DB_FIXTURE(fx);
        SemeiaDelivery();
        Modal::Override o([](QDialog&) { return int(QDialog::Rejected); });
        // ESC and BEL are dropped, while the "@" between them is kept, as in "Ana@ Maria".
        const QString esc = QString("\x1b@\x07");
        QGuiApplication::clipboard()->setText("[CLIENTE](11)987654321;Ana" + esc + " Maria;Rua" + esc + " A;12;apto;perto" +
                                              esc + "[FIM]" + SecaoProduto("12", "Pizza" + esc, "1", "30") +
                                              "[EXTRA]" + Slot("BAC" + esc + "ON") + "[FIM][RETIRAR]sem" + esc +
                                              " sal[FIM]");
        Dialogs::Script s;
        TFormRecTexto f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The button reads the text placed on the clipboard above.
        QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);  // "Importar Pedido do Zumel"
        QCOMPARE(s.Notices(), QStringList{});
        QCOMPARE(Linhas("select nome, endereco, ref from clientes where codigo = 987654321"),
                 QStringList{"Ana@ Maria|Rua@ A  12|perto@"});
        QCOMPARE(Linhas("select nome from deliped"), QStringList{"Ana@ Maria"});
        QCOMPARE(Linhas("select nomep from mesa"), QStringList{"Pizza@"});
        QCOMPARE(Linhas("select produtos2 from acompmesa order by id"),
                 (QStringList{" Adicionar ", "BAC@ON", " Retirar  ", "   sem@ sal"}));
    }

    // Mutated texts against the database: a refused text writes nothing, an
    // accepted one writes exactly its orders.
    void fuzzGravacao()
    {
        DB_FIXTURE(fx);
        SemeiaDelivery();
        // Seeded like fuzz, with another offset, so the texts differ from the reading test's.
        QRandomGenerator g(qEnvironmentVariableIntValue("KESTROM_FUZZ_SEED") + 77);
        QElapsedTimer t;
        t.start();
        int gravados = 0, n = 0;
        // At most 300 texts or 4 seconds, since each one runs against the database.
        for (; n < 300 && t.elapsed() < 4000; ++n) {
            const QString texto = Muta(kSementes[g.bounded(int(kSementes.size()))], g);
            const LeituraImportacao l = LeTextoImportado(texto);
            const int pedidos = Conta("deliped");
            const QString antes = Contagens();
            ResultadoImportacao r;
            // Any SQL error fails the test with the text that caused it.
            try {
                r = GravaImportacao(l, *Logon);
            } catch (const SqlError& e) {
                QFAIL(qPrintable(e.Text() + " <- " + texto));
            }
            // Refused at the reading or at the write, the text must leave every table's count as
            // it was.
            if (!l.Ok() || !r.recusa.isEmpty()) {
                QVERIFY2(!r.recusa.isEmpty(), qPrintable(texto));
                QCOMPARE(Contagens(), antes);
            } else {
                // An accepted text adds one DELIPED row for each order read.
                QCOMPARE(Conta("deliped"), pedidos + int(l.pedidos.size()));
                ++gravados;
            }
        }
        qInfo("%d texts, %d written", n, gravados);
    }
};

KESTROM_TEST(TestLeituraImportacao)
KESTROM_DB_TEST(TestImportaPedido)
#include "TestImportaPedido.moc"
