/*
 * Builds, caches and runs the timed steps of the bar system against a generated busy year of data.
 * Main gets the cached database from BaseMovimentada, which builds it once through CriaEsquema,
 * Constroi, ConstroiRetaguarda and the stock-card completion. Main then calls Roda for each mode:
 * embedded, through the loopback server and, when a delay proxy starts, through that proxy. Each
 * Roda copies the database and points the global Logon at its own connection. It then warms the
 * step, records the step's statements in an undone transaction, times them as a floor with Piso,
 * times the step itself, and prints medians, ratios and missed goals. NovaComanda, ItensDaComanda
 * and the steps made by PassoRelatorio and PassoFechamento work through the global Logon, so they
 * only make sense while Roda has it set.
 */
#include "common/Bench.h"
#include "common/BenchEstoque.h"
#include "common/Proxy.h"

#include "finance/Fechamento.h"
#include "foundation/Impressao.h"
#include "foundation/PacoteProdutos.h"
#include "foundation/PacotesEstoque.h"
#include "foundation/Schema.h"
#include "foundation/Shared.h"
#include "platform/FirebirdFile.h"
#include "platform/Installation.h"
#include "platform/LeituraEmBloco.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

namespace Bench {

namespace {

// Reads a size knob from the environment. An unset variable, a non-number, zero or a negative
// value all give the default, since qEnvironmentVariableIntValue answers 0 in the first three
// cases.
int Botao(const char* variavel, int padrao)
{
    const int v = qEnvironmentVariableIntValue(variavel);
    return v > 0 ? v : padrao;
}

// These counts feed the execute blocks below as %-arguments but are not part of the cached file's
// name. Changing one leaves an old cached database in use unless kVersaoConstrutor is raised too.
constexpr int kClientes = 300;
constexpr int kFornecedores = 20;
constexpr int kEntregadores = 8;
// Raised whenever the builder writes other rows: the cached database is rebuilt.
constexpr int kVersaoConstrutor = 2;
// With the default 100,000 products this marks 2,500 kits. The kit block in Constroi starts at
// kCadaKit and steps by it, so its KITMASTER codes are exactly the products EhKit flags.
constexpr int kCadaKit = 40;  // every 40th product is a kit
bool EhKit(int produto) { return produto % kCadaKit == 0; }

// Answers the folder that holds the cached and per-run databases. It is the folder named by the
// environment when set, otherwise db beside the executable, and it is created when missing.
QString Pasta()
{
    QString d = qEnvironmentVariable("KESTROM_BENCH_DIR");
    if (d.isEmpty())
        d = QCoreApplication::applicationDirPath() + QStringLiteral("/db");
    QDir().mkpath(d);
    // The loopback server runs as its own user and must reach the copies.
    QFile::setPermissions(d, QFileDevice::Permissions(QFlag(0x7777)));
    return d;
}

// Turns a failed prepare or exec into a SqlError that carries the driver's message and the
// statement text. The catch in BaseMovimentada or Roda then reports the failure.
void Exige(QSqlQuery& q, bool ok)
{
    if (!ok)
        throw SqlError(q.lastError().text(), q.lastQuery());
}

// Product names: category, flavour and size, so that three typed letters meet
// both names that begin with them and names that hold them further in.
const char* const kCategorias[] = {"PIZZA", "CERVEJA", "REFRIGERANTE", "SUCO", "PORCAO", "PRATO", "LANCHE",
                                   "SOBREMESA", "VINHO", "DRINK", "CAFE", "SALADA", "MASSA", "CARNE",
                                   "PEIXE", "FRANGO", "ESPETO", "CALDO", "TORTA", "SORVETE"};
// Fifty flavours indexed by (i / 20) % 50. Twenty consecutive product numbers share one flavour,
// one product in each category.
const char* const kSabores[] = {"CALABRESA", "MUSSARELA", "PORTUGUESA", "MARGUERITA", "ATUM", "BACON", "FRANGO",
                                "CATUPIRY", "QUATRO QUEIJOS", "NAPOLITANA", "PALMITO", "ALHO", "CEBOLA",
                                "TOMATE", "MILHO", "ERVILHA", "PRESUNTO", "LOMBO", "PICANHA", "ALCATRA",
                                "MAMINHA", "COSTELA", "TILAPIA", "SALMAO", "CAMARAO", "LULA", "POLVO", "LARANJA",
                                "LIMAO", "MORANGO", "ABACAXI", "MARACUJA", "UVA", "MANGA", "GOIABA", "COCO",
                                "CHOCOLATE", "BAUNILHA", "CREME", "DOCE DE LEITE", "BRIGADEIRO", "PISTACHE",
                                "NOZES", "CASTANHA", "MEL", "CANELA", "GENGIBRE", "HORTELA", "ROMA", "KIWI"};
// Indexed by (i / 1000) % 10, so the size word changes once every thousand products.
const char* const kTamanhos[] = {"P", "M", "G", "GG", "300ML", "600ML", "LATA", "1L", "KG", "UN"};

// Fills the sales side in three committed transactions: the catalogue, then the year of closed
// sales, then the open comandas. The three sizes are read once here so that every block and loop
// below agrees on them.
void Constroi(TLogon& l)
{
    QSqlDatabase& db = l.Db();
    const int produtos = Produtos(), vendas = Vendas(), abertas = ComandasAbertas();
    {
        Transacao t(l);
        // Points every CONTCAIXA row at kCaixa, the cash period that Roda also makes current
        // through CaixaAtual.
        l.Executa(QStringLiteral("update CONTCAIXA set CAIXA = ?"), {kCaixa});
        // Twenty sellers, codes 1 to 20, the same range as the mod(i, 20) + 1 seller of every
        // generated sale. Only kGarcom gets a plain name.
        for (int v = 1; v <= 20; ++v)
            l.Executa(QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (?, ?)"),
                      {v, v == kGarcom ? QStringLiteral("JOAO") : QStringLiteral("GARCOM %1").arg(v)});
        // The product groups (one per category), their complements, and the customers.
        for (int c = 0; c < 20; ++c) {
            // Group c + 1 belongs to category c, so each product's CLASSE of c + 1 finds its
            // group. Each group gets ten complements coded c * 10 + k, priced 2.5 when k is 3, 6
            // or 9 and zero otherwise.
            l.Executa(QStringLiteral("insert into TIPOS (CODIGO, NOME, ATIVO) values (?, ?, 'S')"),
                      {c + 1, QLatin1String(kCategorias[c])});
            for (int k = 1; k <= 10; ++k)
                l.Executa(QStringLiteral("insert into COMPLEMENTO (CODIGO, NOME, GRUPO, VALOR) values (?, ?, ?, ?)"),
                          {c * 10 + k, QStringLiteral("COMPL %1").arg(c * 10 + k), c + 1, k % 3 ? 0.0 : 2.5});
        }
        // Customer 1, the consumer, is a new database's own.
        l.Executa(QStringLiteral(
            "execute block as declare i integer = 2; begin while (i <= %1) do begin "
            "insert into CLIENTES (CODIGO, NOME, ENDERECO, CIDADE, BLOQUEIO) values (:i, 'CLIENTE ' || :i, "
            "'RUA ' || :i, 'CIDADE', 'N'); i = i + 1; end end")
                      .arg(kClientes));
        // One prepared insert is reused for every product, and only the values are rebound per
        // row. The ID comes from the PRODUTOS generator inside the statement.
        QSqlQuery q(db);
        Exige(q, q.prepare(QStringLiteral("insert into PRODUTOS (ID, CODIGO, NOME, VALOR, CUSTO, CLAS, CLASSE, JUNTAR, "
                                          "COMPOSICAO, ATIVO) values (GEN_ID(PRODUTOS, 1), ?, ?, ?, ?, ?, ?, 'N', ?, 'S')")));
        for (int i = 1; i <= produtos; ++i) {
            // Worked example for product 1234. c = 14 (PEIXE), s = 61 % 50 = 11 (ALHO), t2 = 1
            // (M), suffix 1234 % 7 + 1 = 3. That gives code 001234, name "PEIXE ALHO M 3", price
            // 69.50, cost 36.00, kitchen printer 4 and group 15.
            const int c = i % 20, s = (i / 20) % 50, t2 = (i / 1000) % 10;
            // The code is zero-padded to six digits, the same form the SQL blocks rebuild with
            // lpad(..., 6, '0') when they pick products by number.
            q.bindValue(0, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
            // The three-string arg fills %1 to %3. The later arg(int) then fills the only
            // placeholder left, %4, with a number from 1 to 7.
            q.bindValue(1, QStringLiteral("%1 %2 %3 %4")
                               .arg(QLatin1String(kCategorias[c]), QLatin1String(kSabores[s]),
                                    QLatin1String(kTamanhos[t2]))
                               .arg(i % 7 + 1));
            // Prices and costs are bound as text with a decimal point. Prices run from 5.50 to
            // 94.50 and costs from 2.00 to 41.00.
            q.bindValue(2, QStringLiteral("%1.50").arg(5 + i % 90));
            q.bindValue(3, QStringLiteral("%1.00").arg(2 + i % 40));
            q.bindValue(4, QString::number(i % 5));  // kitchen printer 0-4
            q.bindValue(5, c + 1);
            // Index 6 is COMPOSICAO, which is 'S' only for the products EhKit marks, so the kit
            // rows written below belong to products flagged as kits.
            q.bindValue(6, EhKit(i) ? QStringLiteral("S") : QStringLiteral("N"));
            Exige(q, q.exec());
        }
        // Kits of three components, and three add-on lines for every tenth product.
        l.Executa(QStringLiteral(
            "execute block as declare i integer = %2; declare c varchar(6); begin "
            "while (i <= %1) do begin c = lpad(:i, 6, '0'); "
            "insert into KITMASTER (CODIGO, NOME, VALOT, CLASSE) values (:c, 'KIT ' || :c, 30, 1); "
            "insert into KITPROD (CODIGO, CODPROD, QUANT) values (:c, lpad(mod(:i * 7, %1) + 1, 6, '0'), 1); "
            "insert into KITPROD (CODIGO, CODPROD, QUANT) values (:c, lpad(mod(:i * 11, %1) + 1, 6, '0'), 2); "
            "insert into KITPROD (CODIGO, CODPROD, QUANT) values (:c, lpad(mod(:i * 13, %1) + 1, 6, '0'), 1); "
            "i = i + %2; end "
            "i = 10; while (i <= %1) do begin c = lpad(:i, 6, '0'); "
            "insert into ACOMPANHA (CODIGO, QUANT, PRODUTO) values (:c, 1, 'SEM CEBOLA'); "
            "insert into ACOMPANHA (CODIGO, QUANT, PRODUTO) values (:c, 1, 'QUEIJO EXTRA 2,50'); "
            "insert into ACOMPANHA (CODIGO, QUANT, PRODUTO) values (:c, 1, 'BEM PASSADO'); "
            "i = i + 10; end end")
                      .arg(produtos)
                      .arg(kCadaKit));
        // The catalogue is committed before any sale is generated. In the kit block, kit i uses
        // components mod(i * 7), mod(i * 11) and mod(i * 13) of the product count plus one, with
        // quantities 1, 2 and 1. For kit 40 of 100,000 that is 000281, 000441 and 000521. The
        // sales block writes the same products as a kit's component rows.
        t.Commit();
    }
    // A year of closed sales, generated inside the engine: note, payments (cash,
    // and a card on every other sale), service, and the stock-card rows of two to
    // five items each: a kit gives its row and its components', a half-and-half
    // its row and one per flavour, any other item one row.
    {
        // One execute block writes the whole year, so the sales cost one round trip. Period cx = i
        // / 400 + 1 in integer division. Sales 1 to 399 fall in period 1 and each later 400 share
        // one period, so 150,000 sales end in period 376. The dates step back a day per sale and
        // repeat every 365 sales. Every fifth sale names customer mod(i, 300) + 1 and the rest the
        // consumer.
        Transacao t(l);
        // An item where (i + k) % 10 = 0 becomes the next kit at or above its product, wrapping to
        // the first kit past the end. It gets three component rows without NFISCAL and the kit's
        // own row. Where the remainder is 1, it is a half-and-half: its code is left 14 of
        // '/a/b/', that is '/a/b', plus a 0.5 row per flavour. Any other item gets one 15.50 row.
        l.Executa(QStringLiteral(
            "execute block as "
            "declare i integer = 1; declare d date; declare cx integer; declare k integer; declare n integer; "
            "declare p integer; declare c varchar(6); declare f varchar(30); declare total numeric(15,2); "
            "declare cli integer; declare v integer; "
            "begin "
            "  while (i <= %1) do begin "
            "    d = dateadd(-mod(i, 365) day to date '2026-11-30'); cx = i / 400 + 1; v = mod(i, 20) + 1; "
            "    cli = iif(mod(i, 5) = 0, mod(i, %3) + 1, 1); "
            "    n = 2 + mod(i, 4); k = 1; total = 0; "
            "    while (k <= n) do begin "
            "      p = mod(i * 7 + k * 131, %2) + 1; c = lpad(p, 6, '0'); "
            "      if (mod(i + k, 10) = 0) then begin "
            "        p = (p / %4 + 1) * %4; if (p > %2) then p = %4; c = lpad(p, 6, '0'); "
            "        insert into ESTFIC (ID, DATA, CODIGO, HISTORICO, SAIDA, VALOR, NFISCAL, PEDIDO, VENDEDOR, CLIENTE, "
            "          CAIXA, TERMINAL) values (gen_id(ESTFIC, 1), :d, lpad(mod(:p * 7, %2) + 1, 6, '0'), "
            "          'Cli: 1   Valor: 30', 1, 30, null, :i, :v, :cli, :cx, 1); "
            "        insert into ESTFIC (ID, DATA, CODIGO, HISTORICO, SAIDA, VALOR, NFISCAL, PEDIDO, VENDEDOR, CLIENTE, "
            "          CAIXA, TERMINAL) values (gen_id(ESTFIC, 1), :d, lpad(mod(:p * 11, %2) + 1, 6, '0'), "
            "          'Cli: 1   Valor: 30', 2, 30, null, :i, :v, :cli, :cx, 1); "
            "        insert into ESTFIC (ID, DATA, CODIGO, HISTORICO, SAIDA, VALOR, NFISCAL, PEDIDO, VENDEDOR, CLIENTE, "
            "          CAIXA, TERMINAL) values (gen_id(ESTFIC, 1), :d, lpad(mod(:p * 13, %2) + 1, 6, '0'), "
            "          'Cli: 1   Valor: 30', 1, 30, null, :i, :v, :cli, :cx, 1); "
            "        insert into ESTFIC (ID, DATA, CODIGO, HISTORICO, SAIDA, VALOR, NFISCAL, PEDIDO, VENDEDOR, CLIENTE, "
            "          CAIXA, TERMINAL) values (gen_id(ESTFIC, 1), :d, :c, 'KIT ' || :c, 1, 30, :i, :i, :v, :cli, :cx, 1); "
            "        total = total + 30; "
            "      end else if (mod(i + k, 10) = 1) then begin "
            "        f = '/' || c || '/' || lpad(mod(p * 3, %2) + 1, 6, '0') || '/'; "
            "        insert into ESTFIC (ID, DATA, CODIGO, HISTORICO, SAIDA, VALOR, NFISCAL, PEDIDO, VENDEDOR, CLIENTE, "
            "          CAIXA, TERMINAL) values (gen_id(ESTFIC, 1), :d, left(:f, 14), 'PIZZA MEIA A MEIA', 1, 42, :i, :i, "
            "          :v, :cli, :cx, 1); "
            "        insert into ESTFIC (ID, DATA, CODIGO, HISTORICO, SAIDA, VALOR, NFISCAL, PEDIDO, VENDEDOR, CLIENTE, "
            "          CAIXA, TERMINAL) values (gen_id(ESTFIC, 1), :d, :c, 'Cli: 1   Valor: 42', 0.5, 42, null, :i, "
            "          :v, :cli, :cx, 1); "
            "        insert into ESTFIC (ID, DATA, CODIGO, HISTORICO, SAIDA, VALOR, NFISCAL, PEDIDO, VENDEDOR, CLIENTE, "
            "          CAIXA, TERMINAL) values (gen_id(ESTFIC, 1), :d, lpad(mod(:p * 3, %2) + 1, 6, '0'), "
            "          'Cli: 1   Valor: 42', 0.5, 42, null, :i, :v, :cli, :cx, 1); "
            "        total = total + 42; "
            "      end else begin "
            "        insert into ESTFIC (ID, DATA, CODIGO, HISTORICO, SAIDA, VALOR, NFISCAL, PEDIDO, VENDEDOR, CLIENTE, "
            "          CAIXA, TERMINAL) values (gen_id(ESTFIC, 1), :d, :c, 'Cli: 1   Valor: 15,5', 1, 15.5, :i, :i, "
            "          :v, :cli, :cx, 1); "
            "        total = total + 15.5; "
            "      end "
            "      k = k + 1; "
            "    end "
            "    insert into FATURA (ID, NOTA, DATA, CLIENTE, VALOR, VENDEDOR, COMANDA, CAIXA, TERMINAL) "
            "      values (gen_id(FATURA, 1), :i, :d, 'CONSUMIDOR', :total * 1.1, :v, mod(:i, 300), :cx, 1); "
            "    insert into SERVICO (ID, DATA, TIPO, CAIXA, VALOR, CODIGO, CONTROLE, TERMINAL) "
            "      values (gen_id(OUTROS, 1), :d, 1, :cx, :total * 0.1, :v, :i, 1); "
            "    if (mod(i, 2) = 0) then begin "
            "      insert into RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VENDEDOR, NFISCAL, "
            "        CAIXA, TERMINAL, VALOR) values (gen_id(RECARQ, 1), '01-' || lpad(:i, 6, '0'), :cli, 'CONSUMIDOR', "
            "        :d, :d, :d, :v, :i, :cx, 1, :total * 1.1 - 20); "
            "      insert into RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VENDEDOR, NFISCAL, "
            "        CAIXA, TERMINAL, VALOR) values (gen_id(RECARQ, 1), '03-' || lpad(:i, 6, '0'), :cli, 'CONSUMIDOR', "
            "        :d, dateadd(30 day to :d), null, :v, :i, :cx, 1, 20); "
            "    end else "
            "      insert into RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VENDEDOR, NFISCAL, "
            "        CAIXA, TERMINAL, VALOR) values (gen_id(RECARQ, 1), '01-' || lpad(:i, 6, '0'), :cli, 'CONSUMIDOR', "
            "        :d, :d, :d, :v, :i, :cx, 1, :total * 1.1); "
            "    i = i + 1; "
            "  end "
            "end")
                      .arg(vendas)
                      .arg(produtos)
                      .arg(kClientes)
                      .arg(kCadaKit));
        // Advances BORDA by Vendas(). The sales above use 1 to Vendas() as NFISCAL and PEDIDO, and
        // the delivery sales of ConstroiRetaguarda draw their numbers from this generator.
        l.Valor(QStringLiteral("select gen_id(BORDA, %1) from rdb$database").arg(vendas));
        // Sale 2 traced through the block. It has n = 2 + 2 = 4 items, and i + k runs from 3 to 6,
        // so there is no kit or half: four 15.50 rows, total 62. FATURA holds 68.20 with the 10%
        // service and SERVICO holds 6.20. The sale being even, there is a settled payment of 48.20
        // and a 20.00 title due in 30 days with no BAIXA.
        t.Commit();
    }
    // The open comandas of a busy evening: five items each with their kitchen
    // rows, the first with two add-ons.
    {
        // Open comandas use table numbers from 100001 upward (lpad of 100000 + c) and stay at
        // STATUS 0. Each has five items picked by mod(c * 31 + k * 97, products) + 1 and one
        // kitchen row per item tied by IDMESA. Only the first item gets two add-ons.
        Transacao t(l);
        l.Executa(QStringLiteral(
            "execute block as "
            "declare c integer = 1; declare k integer; declare m varchar(10); declare id integer; "
            "begin "
            "  while (c <= %1) do begin "
            "    m = lpad(100000 + c, 6, '0'); "
            "    insert into CABMESA (ID, MESA, VENDEDOR, CLIENTE, STATUS, DATA, HORA, TAXA, COUVER) "
            "      values (gen_id(CABMESA, 1), :m, mod(:c, 20) + 1, 0, 0, current_date, '20:00:00', 'N', 'N'); "
            "    k = 1; "
            "    while (k <= 5) do begin "
            "      id = gen_id(MESA, 1); "
            "      insert into MESA (ID, IDMESA, MESA, QUANT, CODIGO, NOMEP, COZINHA, VALOR, VEND) "
            "        select :id, 0, :m, 1, CODIGO, NOME, '2', VALOR, mod(:c, 20) + 1 "
            "        from PRODUTOS where CODIGO = lpad(mod(:c * 31 + :k * 97, %2) + 1, 6, '0'); "
            "      insert into COZINHA2 (ID, HORA, MESA, GARCOM, QUANT, PRODUTO, OK, CAIXA, IDMESA) "
            "        values (gen_id(COZINHA2, 1), '20:00', :m, mod(:c, 20) + 1, 1, 'ITEM', 'N', %3, :id); "
            "      if (k = 1) then begin "
            "        insert into ACOMPMESA (ID, CODIGO, PRODUTO, QUANT, IDMESA) values (gen_id(ACOMPMESA, 1), '', "
            "          'SEM CEBOLA', 1, :id); "
            "        insert into ACOMPMESA (ID, CODIGO, PRODUTO, QUANT, IDMESA) values (gen_id(ACOMPMESA, 1), '', "
            "          'QUEIJO EXTRA 2,50', 1, :id); "
            "      end "
            "      k = k + 1; "
            "    end "
            "    c = c + 1; "
            "  end "
            "end")
                      .arg(abertas)
                      .arg(produtos)
                      .arg(kCaixa));
        t.Commit();
    }
}

// The back office of the busy year, written as its windows write it: the cash
// periods with their openings, withdrawals, top-up and expenses; the customers'
// current accounts (hand-made debits and payments, some partial); payable titles;
// the cash book of a cash box and two bank accounts; purchase orders and invoice
// entries; and the delivery orders of both roads with their deliverers' ledger.
void ConstroiRetaguarda(TLogon& l)
{
    // Everything below runs in one transaction with one commit. The lookup rows are written first
    // because the execute block refers to their codes: deliverers, suppliers, accounts, expense
    // codes and cost centres.
    Transacao t(l);
    l.Executa(QStringLiteral("update CONTCAIXA set NUMEDADOR = ?"), {kCaixa});
    // Deliverers are coded 1 to kEntregadores, the range that mod(c + k, kEntregadores) + 1 picks
    // from in the delivery sales. Deliverer 1's phone is "9" followed by 00000001.
    for (int e = 1; e <= kEntregadores; ++e)
        l.Executa(QStringLiteral("insert into DELICAD (ID, CODIGO, NOME, CIDADE, FONE) values (gen_id(DELICAD, 1), ?, ?, "
                                 "'CIDADE', ?)"),
                  {e, QStringLiteral("MOTOBOY %1").arg(e), QStringLiteral("9%1").arg(e, 8, 10, QLatin1Char('0'))});
    // Ten neighbourhoods with a fee of 5 + b % 3 * 2, so b = 1, 2 and 3 give 7, 9 and 5.
    for (int b = 1; b <= 10; ++b)
        l.Executa(QStringLiteral("insert into ENTREGA (ID, BAIRRO, TAXA) values (gen_id(ENTREGA, 1), ?, ?)"),
                  {QStringLiteral("BAIRRO %1").arg(b), 5 + b % 3 * 2});
    // Suppliers are coded 1 to kFornecedores, the range that the payable titles and purchase
    // orders pick from with mod(..., kFornecedores) + 1.
    for (int f = 1; f <= kFornecedores; ++f)
        l.Executa(QStringLiteral("insert into FORNECEDOR (ID, CODIGO, NOME, CIDADE) values (gen_id(FORNECEDOR, 1), ?, ?, "
                                 "'CIDADE')"),
                  {f, QStringLiteral("FORNECEDOR %1").arg(f)});
    // Account 1 is the cash box and 2 and 3 are the banks. The cash book below sends k 1 to 8 to
    // account 1, k 9 to 11 to account 2 and k 12 to account 3.
    const char* const contas[] = {"CAIXA", "BANCO DO BRASIL", "BANCO ITAU"};
    for (int c = 1; c <= 3; ++c)
        l.Executa(QStringLiteral("insert into CONTA (ID, CONTA, NOME) values (gen_id(CONTA, 1), ?, ?)"),
                  {c, QLatin1String(contas[c - 1])});
    // The cash book uses code 1 for receipts and mod(k, 9) + 2 for payments. k = 3, 6, 9 and 12
    // are the payments and give codes 5, 8, 2 and 5.
    const char* const codigos[] = {"VENDAS", "FORNECEDORES", "SALARIOS", "ALUGUEL", "ENERGIA",
                                   "AGUA", "IMPOSTOS", "TARIFAS", "MANUTENCAO", "TRANSFERENCIA"};
    for (int c = 1; c <= 10; ++c)
        l.Executa(QStringLiteral("insert into DESPESA (ID, CODIGO, NOME) values (gen_id(OUTROS, 1), ?, ?)"),
                  {c, QLatin1String(codigos[c - 1])});
    // Cost centres 1 to 3 match DESPLOJA's CCUSTO, which is mod(c, 3) + 1 for the gas and 1 for
    // the ice.
    const char* const centros[] = {"COZINHA", "SALAO", "ADMINISTRACAO"};
    for (int c = 1; c <= 3; ++c)
        l.Executa(QStringLiteral("insert into CENTROCUSTO (ID, CODIGO, NOME, TIPO) values (gen_id(CENTROCUSTO, 1), ?, ?, 1)"),
                  {c, QLatin1String(centros[c - 1])});

    // Period c is dated the day before period c + 1; the open one is 2026-11-30.
    l.Executa(QStringLiteral(
        "execute block as "
        "declare c integer = 1; declare d date; declare k integer; declare j integer; declare cli integer; "
        "declare n integer; declare e integer; declare f integer; declare p integer; declare nf integer = 5000; "
        "declare pedido integer = 0; declare v numeric(15,2); declare tx numeric(15,2); declare itens numeric(15,2); "
        "declare cod varchar(6); declare fone varchar(10); "
        "begin "
        "  while (c <= %1) do begin "
        "    d = dateadd(c - %1 day to date '2026-11-30'); "
        "    insert into CONTDATA (ID, CAIXA, DATA, ABERTURA, OPERADOR) "
        "      values (gen_id(CONTCAIXA, 1), :c, :d, 150 + mod(:c, 5) * 10, 'ANA'); "
        // Three withdrawals and a top-up, two expenses.
        "    k = 1; while (k <= 3) do begin "
        "      insert into SANGRIA (ID, CAIXA, TERMINAL, VALOR, DC, HISTORICO) "
        "        values (gen_id(SANGRIA, 1), :c, 1, 100 + mod(:c * :k, 7) * 25, '1', 'RETIRADA'); "
        "      k = k + 1; end "
        "    insert into SANGRIA (ID, CAIXA, TERMINAL, VALOR, DC, HISTORICO) "
        "      values (gen_id(SANGRIA, 1), :c, 1, 50, '2', 'REFORCO DE CAIXA'); "
        "    insert into DESPLOJA (ID, DATA, CAIXA, TERMINAL, HISTORICO, VALOR, CCUSTO) "
        "      values (gen_id(DESPESAS, 1), :d, :c, 1, 'GAS', 35 + mod(:c, 4) * 5, mod(:c, 3) + 1); "
        "    insert into DESPLOJA (ID, DATA, CAIXA, TERMINAL, HISTORICO, VALOR, CCUSTO) "
        "      values (gen_id(DESPESAS, 1), :d, :c, 1, 'GELO', 12.5, 1); "
        // Four customers run up a debit; those of a week ago pay: two in full, one half.
        "    k = 1; while (k <= 4) do begin "
        "      cli = mod(:c * 4 + :k * 73, %2 - 1) + 2; "
        "      insert into RECARQ (ID, CODIGO, NOME, EMISSAO, VALOR) "
        "        values (gen_id(RECARQ, 1), :cli, 'CONSUMO NA CONTA', :d, 40 + mod(:cli, 6) * 10); "
        "      if (c > 7 and k < 4) then begin "
        "        cli = mod((:c - 7) * 4 + :k * 73, %2 - 1) + 2; v = 40 + mod(:cli, 6) * 10; "
        "        if (k = 3) then v = v / 2; "
        "        insert into RECARQ (ID, CODIGO, NOME, BAIXA, EMISSAO, VALOR, CAIXABAIXA, VALOR3) "
        "          values (gen_id(RECARQ, 1), :cli, 'PAGAMENTO', :d, :d, :v, :c, :v); "
        "      end "
        "      k = k + 1; end "
        // Two payable titles, paid two days before they fall due, except the last month's.
        "    k = 1; while (k <= 2) do begin "
        "      f = mod(:c * 2 + :k, %3) + 1; "
        "      insert into PAGARQ (ID, DUPLICATA, VALOR, CODIGO, NOME, JUROS, EMISSAO, VENCIMENTO, BAIXA) "
        "        values (gen_id(PAGARQ, 1), 'NF' || :c || '-' || :k, 200 + mod(:c * :k * 13, 40) * 25, :f, "
        "        'FORNECEDOR ' || :f, 0, :d, dateadd(30 day to :d), iif(:c <= %1 - 30, dateadd(28 day to :d), null)); "
        "      k = k + 1; end "
        // The cash book: eight entries in the cash box, three and one in the banks.
        "    k = 1; while (k <= 12) do begin "
        "      e = iif(k <= 8, 1, iif(k <= 11, 2, 3)); "
        "      if (mod(k, 3) = 0) then "
        "        insert into CAIXA (ID, CONTA, DATA, HISTORICO, DEBITO, CREDITO, DESP) values (gen_id(CAIXA, 1), :e, :d, "
        "          'PAGAMENTO ' || :c || '/' || :k, 80 + mod(:c * :k, 17) * 10, 0, mod(:k, 9) + 2); "
        "      else "
        "        insert into CAIXA (ID, CONTA, DATA, HISTORICO, DEBITO, CREDITO, DESP) values (gen_id(CAIXA, 1), :e, :d, "
        "          'RECEBIMENTO ' || :c || '/' || :k, 0, 150 + mod(:c * :k, 23) * 10, 1); "
        "      k = k + 1; end "
        // Every third period a purchase order of eight lines; it becomes an invoice
        // a period later (the order leaves), except the last ten, still open.
        "    if (mod(c, 3) = 0) then begin "
        "      pedido = pedido + 1; f = mod(:pedido, %3) + 1; "
        "      if (c > %1 - 30) then begin "
        "        insert into COMPRAS (ID, CODIGO, FORNE, DATA, ENTREGA, PRAZO, OBS) values (gen_id(COMPRAS, 1), :pedido, "
        "          :f, :d, dateadd(7 day to :d), '30 DIAS', 'PEDIDO SEMANAL'); "
        "        k = 1; while (k <= 8) do begin "
        "          insert into COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO, ICM, IPI) values (gen_id(OUTROS, 1), :pedido, "
        "            lpad(mod(:pedido * 97 + :k * 1013, %4) + 1, 6, '0'), 12, 2 + mod(:k, 5), 18, 0); "
        "          k = k + 1; end "
        "      end else begin "
        "        nf = nf + 1; "
        "        k = 1; while (k <= 8) do begin "
        "          insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, VALOR, NFISCAL) "
        "            values (gen_id(ESTFIC, 1), lpad(mod(:pedido * 97 + :k * 1013, %4) + 1, 6, '0'), "
        "            dateadd(1 day to :d), 'NF:' || :nf || ' OBS:PEDIDO ' || :pedido, 12, null, 2 + mod(:k, 5), :nf); "
        "          k = k + 1; end "
        "      end "
        "    end "
        // Ten delivery sales: six orders of the delivery screen, four dispatched
        // comandas; three items each, the fee, the payment, the deliverer's ledger.
        "    k = 1; while (k <= 10) do begin "
        "      n = gen_id(BORDA, 1); e = mod(:c + :k, %5) + 1; tx = 5 + mod(:k, 3) * 2; "
        "      cli = mod(:c * 10 + :k * 37, %2 - 1) + 2; itens = 0; "
        "      j = 1; while (j <= 3) do begin "
        "        p = mod(:n * 7 + :j * 131, %4) + 1; cod = lpad(:p, 6, '0'); "
        "        insert into ESTFIC (ID, DATA, CODIGO, HISTORICO, SAIDA, VALOR, NFISCAL, PEDIDO, VENDEDOR, CLIENTE, "
        "          CAIXA, TERMINAL) values (gen_id(ESTFIC, 1), :d, :cod, 'Cli: ' || :cli || '   Valor: 15,5', 1, 15.5, "
        "          :n, :n, iif(:k <= 6, 0, :e), :cli, :c, 1); "
        "        itens = itens + 15.5; j = j + 1; end "
        "      insert into FATURA (ID, NOTA, CAIXA, DATA, CLIENTE, VALOR, VENDEDOR, COMANDA, DELYENTREGA, DELYTAXA, TERMINAL) "
        "        values (gen_id(FATURA, 1), :n, :c, :d, 'CLIENTE ' || :cli, iif(:k <= 6, :itens, :itens + :tx), :e, "
        "        iif(:k <= 6, :n, 900000000 + :cli), :e, :tx, 1); "
        "      insert into SERVICO (ID, DATA, TIPO, CAIXA, VALOR, CODIGO, CONTROLE, TERMINAL) "
        "        values (gen_id(OUTROS, 1), :d, 9, :c, :tx, :e, :n, 1); "
        "      insert into RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VENDEDOR, NFISCAL, CAIXA, "
        "        TERMINAL, VALOR) values (gen_id(RECARQ, 1), '01-' || lpad(:n, 6, '0'), :cli, 'CLIENTE ' || :cli, :d, :d, "
        "        :d, iif(:k <= 6, 0, :e), :n, :c, 1, :itens + :tx); "
        "      if (k <= 6) then "
        "        insert into DELIFIC (ID, CODIGO, DATA, VALORENTREGA, COMISSAO) "
        "          values (gen_id(DELIFIC, 1), :e, :d, :itens, :itens + :tx); "
        "      else if (c > %1 - 2) then "
        "        insert into DELIVERE (ID, CODIGO, HORA, DATA, VALOR, MOTOBOY, CLIENTE) values (gen_id(DELIVERE, 1), :e, "
        "          '20:30:00', :d, :itens, :itens + :tx, 'CLIENTE ' || :cli || ' RUA ' || :cli); "
        "      else "
        "        insert into DELIFIC (ID, CODIGO, DATA, VALORENTREGA, COMISSAO) "
        "          values (gen_id(DELIFIC, 1), :e, dateadd(1 day to :d), :itens, :itens + :tx); "
        "      k = k + 1; end "
        "    c = c + 1; "
        "  end "
        "  update EMPRESA set SCL5 = :pedido; "
        // Five orders on the delivery screen now, two items each.
        "  k = 1; while (k <= 5) do begin "
        "    n = gen_id(DELIPED, 1); fone = '9' || lpad(:k * 1234567, 8, '0'); "
        "    insert into DELIPED (ID, MESA, NOME, STATUS, DATA, HORA, TAXA, VENDEDOR, PAGAMENTO, FP1, FP2, FP3) "
        "      values (:n, :fone, 'CLIENTE ' || :k, 'PEDIDO', date '2026-11-30', '20:10:00', 1, mod(:k, %5) + 1, 0, 1, 2, 3); "
        "    j = 1; while (j <= 2) do begin "
        "      insert into MESA (ID, IDMESA, MESA, QUANT, CODIGO, NOMEP, COZINHA, VALOR, VEND) "
        "        select gen_id(MESA, 1), 0, 'D' || :n, 1, CODIGO, NOME, '0', VALOR, 0 from PRODUTOS "
        "        where CODIGO = lpad(:k * 311 + :j, 6, '0'); "
        "      j = j + 1; end "
        "    k = k + 1; end "
        "end")
                  .arg(kCaixa)
                  .arg(kClientes)
                  .arg(kFornecedores)
                  .arg(Produtos())
                  .arg(kEntregadores));
    // The block walks periods 1 to kCaixa, with period c dated kCaixa - c days before the open
    // one. A payment repays the debit written seven periods earlier with the same k, so period 8
    // repays period 1's first three debits, the third by half. Payable titles and purchase orders
    // of the last 30 periods stay open. Older orders become ESTFIC entries under invoice numbers
    // from 5001 up. Delivery sales 1 to 6 settle in DELIFIC that day and 7 to 10 the next day,
    // except in the last two periods, where they wait in DELIVERE.
    t.Commit();
}

// Holds the last table number NovaComanda handed out, so new comandas start at 300001, above the
// generated ones from 100001 as long as fewer than 200,000 are built. The counter keeps rising
// across the modes of one process.
int g_comanda = 300000;

// A statement that reads a pack: the plain floor reads its rows otherwise.
bool LePacote(const QString& sql)
{
    // Decides from the table names in the text alone. Roda uses it to split a recorded run into
    // pack reads, which the plain-reads floor replaces with the step's leituraSimples, and all
    // other statements.
    return sql.contains(QLatin1String("ESTFIC_PACOTE")) || sql.contains(QLatin1String("PRODPAC"));
}

// The floor: the statements of one run, each distinct text prepared once, in one
// transaction with one commit. Answers milliseconds.
double Piso(TLogon& l, const QList<Sentenca>& sentencas, bool soExecucoes, bool bruto = false)
{
    // The clock covers the begin too. Prepare and commit time are taken out at the end only when
    // soExecucoes is set.
    QElapsedTimer t;
    t.start();
    QSqlDatabase& db = l.Db();
    if (!db.transaction())
        throw SqlError(db.lastError().text(), QStringLiteral("begin"));
    double fora = 0;  // prepares and commit, when only the executes count
    {
        // Keyed by the exact SQL text, so a statement repeated a thousand times with other values
        // is prepared once and only rebound. The floor carries no per-statement prepare cost even
        // when the step does.
        std::map<QString, std::unique_ptr<QSqlQuery>> preparadas;
        std::map<QString, double> custo;  // KESTROM_BENCH_DETALHE: where the floor's time goes
        const bool detalhe = qEnvironmentVariableIsSet("KESTROM_BENCH_DETALHE");
        // Creates a query on first use of a text. Forward-only keeps the driver from holding rows
        // behind the cursor, and high precision makes the driver return numeric values as text
        // with all their digits rather than as doubles.
        auto prepara = [&](const QString& sql) -> QSqlQuery& {
            auto& q = preparadas[sql];
            if (!q) {
                q = std::make_unique<QSqlQuery>(db);
                q->setForwardOnly(true);
                q->setNumericalPrecisionPolicy(QSql::HighPrecision);
                Exige(*q, q->prepare(sql));
            }
            return *q;
        };
        // Prepares every distinct text before the loop and moves that time into fora, leaving only
        // executes and fetches to count.
        if (soExecucoes) {
            QElapsedTimer tp;
            tp.start();
            for (const Sentenca& s : sentencas)
                prepara(s.sql);
            fora += tp.nsecsElapsed() / 1e6;
        }
        for (const Sentenca& s : sentencas) {
            QElapsedTimer ts;
            ts.start();
            // With bruto, a select bypasses the prepared queries. Its rows come through the block
            // reader on a snapshot, and its time still lands in the per-text cost.
            if (bruto && s.sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive)) {
                // A blob column is read whole: its bytes are what such a row holds.
                // A pack's are decoded too, as a select's rows are fetched: its rows
                // are what the report reads.
                const auto foto = l.FotoEmBloco();
                QByteArray dados;
                QString erro;
                // For each row, every blob column that is neither empty nor null is read whole. It
                // is then decoded as a stock pack, or as a product pack when that decode fails,
                // and the decoded products are discarded.
                l.LeEmBloco(*foto, s.sql, s.valores, [&](const LeituraEmBloco::Linha& linha) {
                    for (int c = 0; c < linha.Colunas(); ++c) {
                        if (linha.Blob(c).isEmpty() || linha.Nulo(c))
                            continue;
                        if (!foto->LeBlob(linha.Blob(c), &dados, &erro))
                            throw SqlError(erro, s.sql);
                        PacotesEstoque::Pacote p;
                        if (!PacotesEstoque::Decodifica(dados, &p))
                            PacoteProdutos::Decodifica(dados, [](const PacoteProdutos::Produto&) {});
                    }
                });
                custo[s.sql] += ts.nsecsElapsed() / 1e6;
                continue;
            }
            // The driver path binds each recorded value by position through ValorSql onto the
            // query prepared for that text.
            QSqlQuery* q = &prepara(s.sql);
            for (int i = 0; i < s.valores.size(); ++i)
                q->bindValue(i, ValorSql(s.valores[i]));
            // A replayed write may now find its row gone or taken; the cost is what counts.
            // A DELETE ... RETURNING or an EXECUTE BLOCK ... RETURNS has one row: the
            // driver, reading forward only, would hand it out again and again.
            const bool umaLinha = s.sql.contains(QLatin1String("return"), Qt::CaseInsensitive);
            // Only a select or a returning statement has rows: the driver crashes when
            // asked for the row of an EXECUTE BLOCK that returns none.
            const bool linhas = umaLinha || s.sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive);
            // A failed exec is not raised. For a select, next runs until it answers false,
            // fetching every row. For a returning statement, the loop stops after its first next
            // because umaLinha ends it. Other statements fetch nothing.
            if (q->exec() && linhas)
                while (q->next() && !umaLinha) {
                }
            custo[s.sql] += ts.nsecsElapsed() / 1e6;
        }
        // With the detail variable set, prints each text's total time in this floor, its text
        // simplified and cut to 110 characters.
        if (detalhe)
            for (const auto& [sql, ms] : custo)
                std::printf("  %8.3f ms  %s\n", ms, qPrintable(sql.simplified().left(110)));
        // Finishes every query so no result set is still open when the transaction commits. The
        // map frees the queries at the closing brace.
        for (auto& [sql, q] : preparadas)
            q->finish();
    }
    QElapsedTimer tc;
    tc.start();
    // A failed commit throws like a failed begin. The commit time leaves the result only when
    // soExecucoes is set.
    if (!db.commit())
        throw SqlError(db.lastError().text(), QStringLiteral("commit"));
    if (soExecucoes)
        fora += tc.nsecsElapsed() / 1e6;
    // Example: 12 ms in all, with 3 ms of prepares and 1 ms of commit, answers 8 ms with
    // soExecucoes and 12 ms without.
    return t.nsecsElapsed() / 1e6 - fora;
}

// Takes its list by value, so sorting leaves the caller's list as it was. For example, 3, 1, 2 and
// 10 sort to 1, 2, 3, 10, and the median is (2 + 3) / 2 = 2.5. An empty list answers 0.
double Mediana(QList<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One mode: a private copy of the busy year, the step measured against its floor.
int Roda(const QString& nome, const QString& modo, const QString& base,
         const std::function<Passo(Ambiente&)>& monta, Proxy* rede = nullptr)
{
    // The file is named by process id and mode, so parallel runs and the modes of one run never
    // share a copy. A leftover with the same name is removed before copying.
    const QString arquivo = Pasta() + QStringLiteral("/run-%1-%2.fdb").arg(QCoreApplication::applicationPid()).arg(modo);
    QFile::remove(arquivo);
    if (!QFile::copy(base, arquivo)) {
        std::printf("%s [%s]: could not copy the database\n", qPrintable(nome), qPrintable(modo));
        return 1;
    }
    // Read and write for every class of user, so the server process can open and write the copy.
    QFile::setPermissions(arquivo, QFileDevice::Permissions(QFlag(0x6666)));
    // Removes the copy on every exit from here on, including the skipped and failed ones. TLogon
    // is declared after it, so the connection closes before the file goes.
    struct Limpa {
        QString f;
        ~Limpa() { QFile::remove(f); }
    } limpa{arquivo};

    QString host = qEnvironmentVariable("KESTROM_TEST_SERVER");
    if (host.isEmpty())
        host = QStringLiteral("127.0.0.1");
    if (rede)
        host = QStringLiteral("127.0.0.1/%1").arg(rede->Porta());
    const QString banco = modo == QLatin1String("embedded") ? arquivo : host + u':' + arquivo;
    TLogon l;
    QString erro;
    // When a server mode cannot connect, it is reported as skipped and returns 0, so a machine
    // without a server still passes. An embedded failure returns 1.
    if (!l.Conecta(banco, &erro)) {
        if (modo != QLatin1String("embedded")) {
            std::printf("%-28s [%-8s] skipped: loopback Firebird server not available (%s)\n", qPrintable(nome),
                        qPrintable(modo), qPrintable(erro.simplified().left(80)));
            return 0;
        }
        std::printf("%s [%s]: %s\n", qPrintable(nome), qPrintable(modo), qPrintable(erro));
        return 1;
    }
    // Swaps the global Logon for this run's connection, since the steps and helpers use the
    // global. The previous one is restored before returning.
    TLogon* anterior = Logon;
    Logon = &l;
    RootFixture root;
    Ambiente amb{&l, modo, &root};
    // The default kitchen setup is written before monta runs, so a step that writes its own setup,
    // such as PassoFechamento, replaces it.
    amb.Escreve(QStringLiteral("bares/setup.INI"), SetupCozinha());
    CaixaAtual = kCaixa;
    NomeEmpresa = QStringLiteral("BAR DO ZE");
    int rc = 0;
    try {
        Passo p = monta(amb);
        // Three untimed rounds, each calling prepara before executa as the measured rounds do.
        for (int i = 0; i < 3; ++i) {  // warm caches and prepared metadata
            p.prepara();
            p.executa();
        }
        QList<double> tempos, pisos, pisosDriver, pisosSimples;
        qint64 sentencas = 0, commits = 0, sentencasPiso = 0, sentencasSimples = 0, idas = 0;
        // Each repetition calls prepara, records executa in an undone transaction, and computes
        // the floors from that record. It then calls prepara again and times executa. The second
        // prepara gives the timed run fresh input, such as a new table name for a step that
        // counts.
        for (int i = 0; i < p.repeticoes; ++i) {
            // The statements of this run, recorded in a transaction that is undone.
            p.prepara();
            QList<Sentenca> rastro;
            // The hook receives every statement the connection sends, with its values, while the
            // recorded run executes.
            l.rastro = [&rastro](const QString& sql, const QVariantList& v) { rastro.append({sql, v}); };
            {
                // This transaction is never committed, so by its own name it is undone, and the
                // recorded work does not stay in the copy.
                Transacao desfeita(l);
                p.executa();
            }
            l.rastro = nullptr;
            // A run that read no pack (a report that reads its rows through a server)
            // answers to its own statements.
            if (!p.leituraSimples.isEmpty()
                && std::any_of(rastro.begin(), rastro.end(), [](const Sentenca& s) { return LePacote(s.sql); })) {
                // First: its wide reads leave the engine's cache to the packs again.
                QList<Sentenca> simples = p.leituraSimples;
                for (const Sentenca& s : rastro)
                    if (!LePacote(s.sql))
                        simples << s;
                pisosSimples << Piso(l, simples, p.pisoSoExecucoes, true) / p.partes;
                sentencasSimples = simples.size();
            }
            // Every floor is divided by partes, as the timing is. A 20 ms floor for a four-key
            // step counts 5 ms per key. The driver's floor replays the same record without the
            // block reader.
            pisos << Piso(l, rastro, p.pisoSoExecucoes, p.pisoBruto) / p.partes;
            if (p.pisoBruto)
                pisosDriver << Piso(l, rastro, p.pisoSoExecucoes) / p.partes;
            sentencasPiso = rastro.size();

            p.prepara();
            const qint64 s0 = l.statements, c0 = l.commits, i0 = rede ? rede->IdasEVoltas() : 0;
            QElapsedTimer t;
            // KESTROM_BENCH_DETALHE on the last run: the time from each statement to
            // the next (its own cost and the code after it), by text.
            std::map<QString, double> custo;
            QString anterior = QStringLiteral("(start)");
            qint64 marca = 0;
            // The detail breakdown runs on the last repetition only, so earlier repetitions keep
            // the hook cleared.
            const bool detalhe = qEnvironmentVariableIsSet("KESTROM_BENCH_DETALHE") && i + 1 == p.repeticoes;
            if (detalhe)
                l.rastro = [&](const QString& sql, const QVariantList&) {
                    const qint64 agora = t.nsecsElapsed();
                    custo[anterior] += (agora - marca) / 1e6;
                    anterior = sql;
                    marca = agora;
                };
            t.start();
            p.executa();
            tempos << t.nsecsElapsed() / 1e6 / p.partes;
            if (detalhe) {
                l.rastro = nullptr;
                custo[anterior + QStringLiteral(" (to the end)")] += (t.nsecsElapsed() - marca) / 1e6;
                std::printf(" step:\n");
                for (const auto& [sql, ms] : custo)
                    std::printf("  %8.3f ms  %s\n", ms, qPrintable(sql.simplified().left(110)));
            }
            // These counts are assigned rather than summed, so the printed statements, commits and
            // round trips are those of the last repetition.
            sentencas = l.statements - s0;
            commits = l.commits - c0;
            if (rede)
                idas = rede->IdasEVoltas() - i0;
        }
        const bool simples = !pisosSimples.isEmpty();
        const double m = Mediana(tempos), proprio = Mediana(pisos);
        // The ratio uses the plain-reads floor when there is one, otherwise the step's own floor.
        // A 30 ms median over a 12 ms floor gives 2.50. A zero floor gives a ratio of 0 rather
        // than dividing.
        const double piso = simples ? Mediana(pisosSimples) : proprio;
        const double razao = piso > 0 ? m / piso : 0;
        // A goal of zero disables its check. alvoMs applies only without the proxy and alvoRedeMs
        // only through it, and round trips are checked only through the proxy. Counts are compared
        // per part. A missed goal is printed but leaves rc unchanged.
        QStringList falhas;
        if (p.alvoRazao > 0 && razao > p.alvoRazao)
            falhas << QStringLiteral("ratio > %1").arg(p.alvoRazao);
        if (!rede && p.alvoMs > 0 && m >= p.alvoMs)
            falhas << QStringLiteral("time >= %1 ms").arg(p.alvoMs);
        if (rede && p.alvoRedeMs > 0 && m >= p.alvoRedeMs)
            falhas << QStringLiteral("time >= %1 ms").arg(p.alvoRedeMs);
        if (rede && p.alvoIdas > 0 && idas / p.partes > p.alvoIdas)
            falhas << QStringLiteral("round trips > %1").arg(p.alvoIdas);
        if (p.alvoSentencas > 0 && sentencas / p.partes > p.alvoSentencas)
            falhas << QStringLiteral("statements > %1").arg(p.alvoSentencas);
        const QString rotulo = rede ? QStringLiteral("rtt %1").arg(rede->IdaEVoltaMs()) : modo;
        // Printed after the floor: the driver's floor, and the own statements' when the
        // floor is the plain reads.
        QString aoLado =
            p.pisoBruto ? QStringLiteral(" (driver's floor %1 ms)").arg(Mediana(pisosDriver), 0, 'f', 3) : QString();
        if (simples)
            aoLado = QStringLiteral(" | own statements %1 ms (%2 statements)%3, ratio %4")
                         .arg(proprio, 0, 'f', 3)
                         .arg(sentencasPiso / p.partes)
                         .arg(aoLado)
                         .arg(proprio > 0 ? m / proprio : 0, 0, 'f', 2);
        // Without a proxy, fifteen spaces stand in for the round trips so the columns stay
        // aligned.
        const QString voltas = rede ? QStringLiteral("%1 round trips").arg(double(idas) / p.partes, 3, 'f', 0)
                                    : QString(15, u' ');
        std::printf("%-28s [%-8s] median %8.3f ms/%s  %3lld statements %2lld commits %s | floor %8.3f ms "
                    "(%s%lld statements, 1 commit)%s | ratio %5.2f  %s\n",
                    qPrintable(nome), qPrintable(rotulo), m, qPrintable(p.unidade), sentencas / p.partes,
                    commits, qPrintable(voltas), piso, simples ? "plain reads, " : "",
                    (simples ? sentencasSimples : sentencasPiso) / p.partes, qPrintable(aoLado), razao,
                    falhas.isEmpty() ? "ok" : qPrintable("MISSED: " + falhas.join(", ")));
        std::fflush(stdout);
    } catch (const SqlError& e) {
        std::printf("%s [%s]: %s\n  %s\n", qPrintable(nome), qPrintable(modo), qPrintable(e.Text()),
                    qPrintable(e.Sql().left(300)));
        rc = 1;
    }
    Logon = anterior;
    return rc;
}

}  // namespace

// Answers the path of the cached busy-year database, building it first when missing. On failure it
// answers an empty string and sets *error.
QString BaseMovimentada(QString* error)
{
    const QString dir = Pasta();
    // The size knobs are part of the name: each size is built once; the builder's
    // version rebuilds it when the builder writes other rows.
    const QString file = dir + QStringLiteral("/movimentada-b%5-%1-p%2-v%3-c%4.fdb")
                                   .arg(Schema::Assinatura())
                                   .arg(Produtos())
                                   .arg(Vendas())
                                   .arg(ComandasAbertas())
                                   .arg(kVersaoConstrutor);
    // A finished file is taken without locking; a file only ever gets this name once its build is
    // complete.
    if (QFileInfo::exists(file))
        return file;
    // Keeps two processes from building the same file at once. A lock older than 600,000 ms is
    // treated as stale and taken over.
    QLockFile lock(dir + QStringLiteral("/movimentada.lock"));
    lock.setStaleLockTime(600000);
    if (!lock.lock()) {
        *error = QStringLiteral("could not lock the benchmark database");
        return {};
    }
    // Checks again under the lock, since another process may have finished the build while this
    // one waited.
    if (QFileInfo::exists(file))
        return file;
    std::printf("building the busy year's database (once; cached as %s)...\n", qPrintable(file));
    std::fflush(stdout);
    QElapsedTimer t;
    t.start();
    // Builds under a separate name and renames only after success, so a failed build never leaves
    // a file the checks above would accept. A leftover from an earlier attempt is removed first.
    const QString building = file + QStringLiteral(".building");
    QFile::remove(building);
    const QString user = Installation::DatabaseUser(), password = Installation::DatabasePassword();
    if (!FirebirdFile::Create(building, user, password, error))
        return {};
    // With forced writes off, the build's commits are not flushed to disk one by one.
    FirebirdFile::SetForcedWrites(building, user, password, false, nullptr);
    try {
        // The connection is scoped to the try block, so it closes before forced writes change and
        // before the rename.
        TLogon l;
        if (!l.Conecta(building, error))
            return {};
        const QStringList falhas = CriaEsquema(l);
        if (!falhas.isEmpty()) {
            *error = QStringLiteral("schema: ") + falhas.join(QStringLiteral("; "));
            return {};
        }
        // The order matters: the sales and back office are written first, and the stock cards are
        // completed from them.
        Constroi(l);
        ConstroiRetaguarda(l);
        BenchEstoque::CompletaFicha(l);
    } catch (const SqlError& e) {
        *error = e.Text() + QStringLiteral("\n") + e.Sql().left(200);
        return {};
    }
    // Measured as an installation runs: every commit reaches the disk.
    FirebirdFile::SetForcedWrites(building, user, password, true, nullptr);
    if (!QFile::rename(building, file)) {
        *error = QStringLiteral("could not place the benchmark database");
        return {};
    }
    std::printf("built in %.1f s\n", t.elapsed() / 1000.0);
    return file;
}

// Makes a step that runs the report and throws when it answers no lines. It runs five repetitions
// with a 1,000 ms goal in the local modes.
Passo PassoRelatorio(std::function<qsizetype()> linhas)
{
    Passo p;
    p.executa = [linhas = std::move(linhas)] {
        if (linhas() == 0)
            throw SqlError(QStringLiteral("no lines"), QString());
    };
    p.repeticoes = 5;
    p.unidade = QStringLiteral("report");
    p.alvoMs = 1000;
    p.alvoRedeMs = 0;  // through the network a report answers to its floor only
    return p;
}

// Overwrites the setup that Roda wrote before monta. The step builds the full closing of the
// period and terminal, with cancellations, and routes it to the payment printer. It throws unless
// there are at least 100 lines and the route answers NaoImpresso.
Passo PassoFechamento(Ambiente& a, int periodo, int terminal)
{
    a.Escreve(QStringLiteral("bares/setup.INI"), SetupCozinha({{15, QStringLiteral("Nao Imprimir")}}));
    Passo p;
    p.executa = [periodo, terminal] {
        Fechamento::Opcoes o;
        o.completo = true;
        o.cancelamentos = true;
        const Fechamento::Cabecalho c{NomeEmpresa, EnderecoEmpresa, CidadeEmpresa, EstadoEmpresa,
                                      QString::number(periodo), QString::number(terminal)};
        ImpTexto t;
        IniciaTexto(t);
        t.Lines = Fechamento::Monta(Fechamento::Le(*Logon, periodo, terminal), o, c);
        if (t.Lines.size() < 100 || DirecionaImpressao(t, Impressora::Pagamento) != ResultadoImpressao::NaoImpresso)
            throw SqlError(QStringLiteral("report not built"), QString::number(t.Lines.size()));
    };
    p.alvoMs = 200;
    p.alvoRedeMs = 0;  // a report: through the network it answers to its floor only
    return p;
}

// Merges periods primeiro to ultimo into ultimo. The six tables' rows move to ultimo, and ultimo's
// CONTDATA row takes the earliest date in the range; the other CONTDATA rows stay. With 1 and
// kCaixa, the whole year becomes one period. The packing runs after the commit, so it sees the
// moved rows.
void PeriodoLongo(TLogon& l, int primeiro, int ultimo)
{
    Transacao t(l);
    for (const char* tabela : {"ESTFIC", "SERVICO", "RECARQ", "FATURA", "DESPLOJA", "SANGRIA"})
        l.Executa(QStringLiteral("update %1 set CAIXA = ? where CAIXA between ? and ?").arg(QLatin1String(tabela)),
                  {ultimo, primeiro, ultimo});
    // Opened when the first of them opened.
    l.Executa(QStringLiteral("update CONTDATA set DATA = (select min(DATA) from CONTDATA where CAIXA between ? and ?) "
                             "where CAIXA = ?"),
              {primeiro, ultimo, ultimo});
    t.Commit();
    // The finished months packed once, as the first long report would: the runs
    // measure the report, not the packing.
    PacotesEstoque::PreparaTudo(l);
}

// Exposes the floor to other files with prepares and commit always counted.
double PisoDe(TLogon& l, const QList<Sentenca>& sentencas, bool bruto) { return Piso(l, sentencas, false, bruto); }

// Size knobs with their defaults. They are read again on every call, so they stay equal to the
// values baked into the cached file's name.
int Produtos() { return Botao("KESTROM_BENCH_PRODUTOS", 100000); }
int Vendas() { return Botao("KESTROM_BENCH_VENDAS", 150000); }
int ComandasAbertas() { return Botao("KESTROM_BENCH_COMANDAS", 300); }

// Writes a new comanda under the next table number with kGarcom and commits it. Items are picked
// by (g_comanda * 37 + k * 101) % products + 1. For table 300001, item 1 is product 139, code
// 000139. The cozinha text is stored in each item's COZINHA column.
QString NovaComanda(int itens, const QString& cozinha)
{
    const QString mesa = QString::number(++g_comanda);
    Transacao t(*Logon);
    Logon->Executa(QStringLiteral("insert into CABMESA (ID, MESA, VENDEDOR, CLIENTE, STATUS, DATA, HORA, TAXA, COUVER) "
                                  "values (GEN_ID(CABMESA, 1), ?, ?, 0, 0, current_date, '20:00:00', 'N', 'N')"),
                   {mesa, kGarcom});
    for (int k = 1; k <= itens; ++k)
        Logon->Executa(QStringLiteral("insert into MESA (ID, IDMESA, MESA, QUANT, CODIGO, NOMEP, COZINHA, VALOR, VEND) "
                                      "select GEN_ID(MESA, 1), 0, ?, 1, CODIGO, NOME, ?, VALOR, ? from PRODUTOS "
                                      "where CODIGO = ?"),
                       {mesa, cozinha, kGarcom, QStringLiteral("%1").arg((g_comanda * 37 + k * 101) % Produtos() + 1, 6, 10,
                                                                         QLatin1Char('0'))});
    t.Commit();
    return mesa;
}

// Reads a comanda's items in ID order, which is insertion order for generator IDs. Quantity and
// value come back as Decimal, and the query is finished before returning.
QList<ItemVenda> ItensDaComanda(const QString& mesa)
{
    QList<ItemVenda> r;
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Pesquisa"),
                                     QStringLiteral("select ID, CODIGO, NOMEP, QUANT, VALOR, VEND from MESA "
                                                    "where MESA = ? order by ID"),
                                     {mesa}, QStringLiteral("OPEN"));
    while (q.next())
        r << ItemVenda{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                       Decimal::FromVariant(q.value(3)), Decimal::FromVariant(q.value(4)), q.value(5).toInt()};
    q.finish();
    return r;
}

int Main(int argc, char** argv, const QString& nome, const std::function<Passo(Ambiente&)>& monta)
{
    // Forces the offscreen platform unless one is already chosen, so windows can be shown and
    // grabbed without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString erro;
    // The database is built or found once, before any mode, and every mode copies the same file.
    const QString base = BaseMovimentada(&erro);
    if (base.isEmpty()) {
        std::printf("%s: %s\n", qPrintable(nome), qPrintable(erro));
        return 1;
    }
    // The proxy's round trip defaults to 2.5 ms. --rtt accepts both "--rtt N" and "--rtt=N", and a
    // value that is not a number gives 0.
    double rtt = 2.5;
    bool rede = true;
    bool embutido = false;  // "--embutido": the embedded run only
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rtt") && i + 1 < args.size())
            rtt = args[++i].toDouble();
        else if (args[i].startsWith(QLatin1String("--rtt=")))
            rtt = args[i].mid(6).toDouble();
        else if (args[i] == QLatin1String("--sem-rede"))
            rede = false;
        else if (args[i] == QLatin1String("--embutido"))
            embutido = true;
    }
    // Embedded always runs first. --embutido stops after it, and --sem-rede skips the proxy. The
    // return codes are ORed, so any mode that answers 1 makes the whole run answer 1.
    int rc = Roda(nome, QStringLiteral("embedded"), base, monta);
    if (embutido)
        return rc;
    rc |= Roda(nome, QStringLiteral("server"), base, monta);
    if (rede) {
        // The proxy forwards to the server's port with the chosen delay. If it cannot open a port,
        // the network mode is reported as skipped and rc is unchanged.
        Proxy proxy(PortaDoServidor(), rtt);
        if (proxy.Ok())
            rc |= Roda(nome, QStringLiteral("network"), base, monta, &proxy);
        else
            std::printf("%-28s [network ] skipped: no proxy port\n", qPrintable(nome));
    }
    return rc;
}

}  // namespace Bench
